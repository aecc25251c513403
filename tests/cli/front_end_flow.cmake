# The whole game from the command line, on one fresh data folder:
# the terms gate waits, "click Agree" passes to Home, a later start goes
# straight Home, a scripted run records a new best (read back with
# "lapswap save show"), the same run again only equals it, and the back key
# in the menu quits with exit code 0.
#   -DLAPSWAP=path -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)
file(WRITE ${WORK}/agree.txt "30 click Agree\n")
file(WRITE ${WORK}/play.txt "10 click PlayGameBtn\n")
file(WRITE ${WORK}/back.txt "20 back\n")

# Runs lapswap headless with ARGN and leaves the summary line in `out`.
function(run_game out)
  execute_process(COMMAND ${LAPSWAP} --headless --data-dir ${data} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "lapswap ${ARGN}: exit ${code}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Booleans read back as ON / OFF.
function(expect_field json field value)
  string(JSON got GET "${json}" ${field})
  if(NOT got STREQUAL value)
    message(FATAL_ERROR "${field} is ${got}, expected ${value}: ${json}")
  endif()
endfunction()

run_game(first --frames 120)
expect_field("${first}" scene Loader)
run_game(agreed --frames 60 --input ${WORK}/agree.txt)
expect_field("${agreed}" scene Home)
run_game(later --frames 2)
expect_field("${later}" scene Home)
expect_field("${later}" state Menu)

run_game(run --seconds 40 --input ${WORK}/play.txt --trace ${WORK}/run.jsonl)
file(READ ${WORK}/run.jsonl trace)
foreach(step "\"to\":\"StartCounting\"" "\"to\":\"Play\"" "\"event\":\"crash\"" "\"to\":\"Killed\""
        "\"from\":\"Killed\",\"to\":\"Menu\"" "\"event\":\"best\"")
  string(FIND "${trace}" "${step}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the run's trace has no ${step}")
  endif()
endforeach()
string(JSON best GET "${run}" bests 0)
if(best LESS 1)
  message(FATAL_ERROR "no best recorded: ${run}")
endif()
execute_process(COMMAND ${LAPSWAP} save show ${data}/objH.dat OUTPUT_VARIABLE saved RESULT_VARIABLE code)
string(JSON stored GET "${saved}" player trackScores 0)
if(NOT code EQUAL 0 OR NOT stored EQUAL best)
  message(FATAL_ERROR "save show: exit ${code}, track 1 best ${stored}, expected ${best}")
endif()

# The same seed and taps give the same laps: equal to the best, nothing recorded.
run_game(again --seconds 40 --input ${WORK}/play.txt --trace ${WORK}/again.jsonl)
file(READ ${WORK}/again.jsonl trace)
string(FIND "${trace}" "\"event\":\"best\"" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "an equal run recorded a best")
endif()

run_game(quit --seconds 5 --input ${WORK}/back.txt --trace ${WORK}/quit.jsonl)
expect_field("${quit}" quit ON)
file(READ ${WORK}/quit.jsonl trace)
string(FIND "${trace}" "\"event\":\"save\"" at)
if(at LESS 0)
  message(FATAL_ERROR "quitting wrote no save")
endif()
