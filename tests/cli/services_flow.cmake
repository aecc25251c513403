# The online services with the local profile ("services.json" beside the
# save file), from the command line, each case on a data folder of its own:
# a fresh start signs in by itself, and with --services offline fails to and
# does not try again at the next start; a run reports its laps and the
# achievements, which the store keeps; signing out and quitting means the next
# start does not sign in; a best held only by the service comes back into the
# save; a damaged store reads as empty, is kept as services.json.bad, and the
# game plays on.
#   -DLAPSWAP=path -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/agree.txt "30 click Agree\n")
file(WRITE ${WORK}/agree_play.txt "30 click Agree\n60 click PlayGameBtn\n")
file(WRITE ${WORK}/sign_out.txt "30 click Agree\n60 click OpenLeaderboardDialog\n120 click SignOutBtn\n180 quit\n")

# Runs lapswap headless on data folder `data` with ARGN; stderr goes to `err`.
function(run_game data err)
  execute_process(COMMAND ${LAPSWAP} --headless --data-dir ${data} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE text)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "lapswap ${ARGN}: exit ${code}\n${text}")
  endif()
  set(${err} "${text}" PARENT_SCOPE)
endfunction()

function(expect_trace file pattern)
  file(READ ${file} trace)
  if(NOT trace MATCHES "${pattern}")
    message(FATAL_ERROR "${file} has no ${pattern}")
  endif()
endfunction()

function(expect_no_trace file pattern)
  file(READ ${file} trace)
  if(trace MATCHES "${pattern}")
    message(FATAL_ERROR "${file} has ${pattern}")
  endif()
endfunction()

set(sign_in_request "\"operation\":\"signIn\",\"phase\":\"request\"")

# A fresh start signs in by itself and reads the four track leaderboards.
set(data ${WORK}/fresh)
run_game(${data} err --frames 60 --input ${WORK}/agree.txt --trace ${WORK}/fresh.jsonl)
expect_trace(${WORK}/fresh.jsonl "${sign_in_request}")
expect_trace(${WORK}/fresh.jsonl "\"operation\":\"signIn\",\"phase\":\"complete\",\"success\":true")
expect_trace(${WORK}/fresh.jsonl "\"id\":\"lapswap.track4\",\"operation\":\"loadScores\",\"phase\":\"complete\",\"success\":true")

# A player without an account: the sign-in fails and the next start does not try.
set(data ${WORK}/offline)
run_game(${data} err --frames 60 --input ${WORK}/agree.txt --services offline --trace ${WORK}/offline.jsonl)
expect_trace(${WORK}/offline.jsonl "\"operation\":\"signIn\",\"phase\":\"complete\",\"success\":false")
run_game(${data} err --frames 10 --services offline --trace ${WORK}/offline_again.jsonl)
expect_no_trace(${WORK}/offline_again.jsonl "${sign_in_request}")

# A run with a best of 30 on track 2 already saved: the run's laps go to the
# track 1 leaderboard, the achievements of the bests are unlocked in the store.
set(data ${WORK}/run)
file(MAKE_DIRECTORY ${data})
execute_process(COMMAND ${LAPSWAP} save new ${data}/objH.dat --track-best 1=30 RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save new: exit ${code}")
endif()
run_game(${data} err --seconds 40 --input ${WORK}/agree_play.txt --trace ${WORK}/run.jsonl)
file(READ ${WORK}/run.jsonl trace)
if(NOT trace MATCHES "\"event\":\"crash\",\"frame\":[0-9]+,\"laps\":([0-9]+)")
  message(FATAL_ERROR "the run did not end in a crash")
endif()
set(laps ${CMAKE_MATCH_1})
expect_trace(${WORK}/run.jsonl "\"id\":\"lapswap.track1\",\"operation\":\"reportScore\",\"phase\":\"request\",\"value\":${laps}}")
math(EXPR total "30 + ${laps}")
expect_trace(${WORK}/run.jsonl "\"id\":\"lapswap.total\",\"operation\":\"reportScore\",\"phase\":\"request\",\"value\":${total}}")
foreach(achievement track2.master track2.ninja total10 total20 total30)
  expect_trace(${WORK}/run.jsonl "\"id\":\"lapswap.${achievement}\",\"operation\":\"reportProgress\",\"phase\":\"request\"")
endforeach()
file(READ ${data}/services.json store)
string(JSON stored GET "${store}" leaderboards lapswap.track1)
string(JSON unlocked GET "${store}" achievements lapswap.track2.ninja)
if(NOT stored EQUAL laps OR unlocked STREQUAL "")
  message(FATAL_ERROR "the store holds track 1 = ${stored} (expected ${laps}), track 2 ninja '${unlocked}': ${store}")
endif()

# Signing out in the leaderboard dialog, then quitting: the next start stays signed out.
set(data ${WORK}/sign_out)
run_game(${data} err --frames 240 --input ${WORK}/sign_out.txt --trace ${WORK}/sign_out.jsonl)
expect_trace(${WORK}/sign_out.jsonl "\"operation\":\"signOut\",\"phase\":\"request\"")
run_game(${data} err --frames 60 --trace ${WORK}/after_sign_out.jsonl)
expect_no_trace(${WORK}/after_sign_out.jsonl "${sign_in_request}")
expect_trace(${WORK}/after_sign_out.jsonl "\"operation\":\"activate\"")

# A best of 15 on track 2 held only by the service reaches the save after the sign-in.
set(data ${WORK}/online_best)
file(WRITE ${data}/services.json "{\"version\": 1, \"leaderboards\": {\"lapswap.track2\": 15}, \"achievements\": {}}\n")
run_game(${data} err --frames 60 --input ${WORK}/agree.txt)
execute_process(COMMAND ${LAPSWAP} save show ${data}/objH.dat OUTPUT_VARIABLE saved RESULT_VARIABLE code)
string(JSON best GET "${saved}" player trackScores 1)
if(NOT code EQUAL 0 OR NOT best EQUAL 15)
  message(FATAL_ERROR "save show: exit ${code}, track 2 best ${best}, expected 15: ${saved}")
endif()

# A damaged store: an empty profile, the damaged copy kept aside, a run reported as usual.
set(data ${WORK}/damaged)
set(damaged "{\"version\": 1, \"leaderboards\": [tr")
file(WRITE ${data}/services.json "${damaged}")
run_game(${data} err --seconds 40 --input ${WORK}/agree_play.txt --trace ${WORK}/damaged.jsonl)
if(NOT err MATCHES "services\\.json is damaged")
  message(FATAL_ERROR "no word of the damaged store: ${err}")
endif()
file(READ ${data}/services.json.bad kept)
if(NOT kept STREQUAL damaged)
  message(FATAL_ERROR "services.json.bad holds '${kept}', expected the damaged store")
endif()
expect_trace(${WORK}/damaged.jsonl "\"id\":\"lapswap.track1\",\"operation\":\"loadScores\",\"phase\":\"complete\",\"success\":true")
expect_trace(${WORK}/damaged.jsonl "\"operation\":\"reportScore\",\"phase\":\"complete\",\"success\":true")
file(READ ${data}/services.json store)
string(JSON version ERROR_VARIABLE bad GET "${store}" version)
if(bad OR NOT version EQUAL 1)
  message(FATAL_ERROR "the store was not rewritten after the run: ${store}")
endif()
