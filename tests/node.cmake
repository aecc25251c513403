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

# Each screen script with the options of its "# render:" line (see cli.cmake).
file(GLOB screen_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.txt)
foreach(script ${screen_scripts})
  get_filename_component(screen ${script} NAME_WE)
  file(STRINGS ${script} render REGEX "^# render:")
  string(REGEX REPLACE "^# render: *" "" render "${render}")
  separate_arguments(render UNIX_COMMAND "${render}")
  add_same_summary_test(node_same_summary_${screen} --headless --input ${script} ${render})
endforeach()

# track | seed
foreach(race "1|3" "2|11" "3|5" "4|8")
  string(REPLACE "|" ";" fields "${race}")
  list(GET fields 0 track)
  list(GET fields 1 seed)
  add_same_summary_test(node_same_race_${track}_seed_${seed} --headless --race ${track} --autoplay --frames 3600
                        --seed ${seed})
endforeach()
