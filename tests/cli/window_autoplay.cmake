# The game in a real window under Xvfb with SDL's dummy audio: past the terms
# (a script agrees), the bot presses play and plays until the frame limit;
# the process exits 0 and its trace shows the run. Without xvfb-run the check
# is skipped (scripts/setup installs it).
#   -DLAPSWAP=path -DWORK=dir
find_program(xvfb_run xvfb-run)
if(NOT xvfb_run)
  message("SKIP: xvfb-run missing")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/agree.txt "5 click Agree\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy --unset=WAYLAND_DISPLAY
                        ${xvfb_run} -a ${LAPSWAP} --frames 1200 --autoplay --input ${WORK}/agree.txt
                        --data-dir ${WORK}/data --trace ${WORK}/trace.jsonl
                RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
file(READ ${WORK}/trace.jsonl trace)
foreach(step "\"name\":\"Home\"" "\"to\":\"StartCounting\"" "\"to\":\"Play\"" "\"event\":\"lap\"")
  string(FIND "${trace}" "${step}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace has no ${step}:\n${trace}")
  endif()
endforeach()
file(READ ${WORK}/data/prefs.json prefs)
if(NOT prefs MATCHES "\"window.width\": 540")
  message(FATAL_ERROR "the window's size was not remembered:\n${prefs}")
endif()
