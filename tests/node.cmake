# The browser build's command-line program under node against the native one:
# the same arguments give the same summary line (hash included) and the same
# save and preference bytes, for every screen script and a few bot races.
# The native binary comes from the native build (scripts/test builds it
# first); without it these checks are skipped.
set(LAPSWAP_NATIVE_BINARY ${CMAKE_SOURCE_DIR}/build/lapswap CACHE FILEPATH "The native lapswap the node build is compared with")
set(node_work ${CMAKE_CURRENT_BINARY_DIR}/node_work)

function(add_same_summary_test name)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} "-DNODE=${CMAKE_CROSSCOMPILING_EMULATOR}" -DLAPSWAP_JS=$<TARGET_FILE:lapswap>
                   -DNATIVE=${LAPSWAP_NATIVE_BINARY} -DWORK=${node_work}/${name} "-DARGS=${args}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/node/same_summary.cmake)
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: no native lapswap")
endfunction()

include(${CMAKE_CURRENT_SOURCE_DIR}/screens.cmake)
foreach(entry ${screens})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 screen)
  list(GET fields 1 frames)
  list(LENGTH fields count)
  set(extra "")
  if(count GREATER 2)
    list(GET fields 2 extra)
  endif()
  add_same_summary_test(node_same_summary_${screen} --headless --frames ${frames} --input
                        ${CMAKE_CURRENT_SOURCE_DIR}/screens/${screen}.txt ${extra})
endforeach()

# track | seed
foreach(race "1|3" "2|11" "3|5" "4|8")
  string(REPLACE "|" ";" fields "${race}")
  list(GET fields 0 track)
  list(GET fields 1 seed)
  add_same_summary_test(node_same_race_${track}_seed_${seed} --headless --race ${track} --autoplay --frames 3600
                        --seed ${seed})
endforeach()
