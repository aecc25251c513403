# End-to-end checks of the lapswap command line (built only with the SDL platform).
if(NOT TARGET lapswap)
  return()
endif()

set(cli_dir ${CMAKE_CURRENT_SOURCE_DIR}/cli)
set(cli_work ${CMAKE_CURRENT_BINARY_DIR}/cli_work)
file(MAKE_DIRECTORY ${cli_work})
file(WRITE ${cli_work}/bad_line_3.txt "# a tap, then a typing error\n10 tap\n20 jump\n")
file(WRITE ${cli_work}/taps_then_quit.txt "30 tap\n60 touch 270 800\n90 back\n120 quit\n")

add_test(NAME cli_version COMMAND lapswap --version)
set_tests_properties(cli_version PROPERTIES PASS_REGULAR_EXPRESSION "^lapswap 3\\.0\\.0\n$")

add_test(NAME cli_help COMMAND lapswap --help)
set_tests_properties(cli_help PROPERTIES PASS_REGULAR_EXPRESSION "--headless.*--screenshot")

add_test(NAME cli_headless_repeats
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/repeats
                 -P ${cli_dir}/headless_repeats.cmake)

add_test(NAME cli_headless_script_quits
         COMMAND lapswap --headless --input ${cli_work}/taps_then_quit.txt --data-dir ${cli_work}/data)
set_tests_properties(cli_headless_script_quits PROPERTIES PASS_REGULAR_EXPRESSION "\"frames\":120,.*\"quit\":true")

# name | arguments (| separated) | exit code | message pattern
set(cli_rejects
    "bad_option|--bogus|2|--bogus"
    "bad_size|--headless|--size|0x5|2|--size"
    "bad_dt|--headless|--dt|-1|2|--dt"
    "bad_frames|--headless|--frames|-3|2|--frames"
    "unreadable_input|--headless|--input|${cli_work}/missing.txt|2|--input"
    "bad_script_line|--headless|--input|${cli_work}/bad_line_3.txt|2|input script line 3"
    "bad_services|--headless|--services|online|2|--services"
    "no_display|--frames|1|--data-dir|${cli_work}/data|1|--headless.*--screenshot")
foreach(entry ${cli_rejects})
  string(REPLACE "|" ";" fields "${entry}")
  list(POP_FRONT fields name)
  list(POP_BACK fields pattern)
  list(POP_BACK fields code)
  list(JOIN fields "|" args)
  set(unset_display OFF)
  if(name STREQUAL "no_display")
    set(unset_display ON)
  endif()
  add_test(NAME cli_${name}
           COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> "-DARGS=${args}" -DCODE=${code}
                   "-DMATCH=${pattern}" -DUNSET_DISPLAY=${unset_display} -P ${cli_dir}/expect_exit.cmake)
endforeach()

add_test(NAME cli_screenshot_size
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/shot -DWIDTH=540 -DHEIGHT=960
                 -P ${cli_dir}/screenshot_size.cmake)

add_test(NAME cli_save_round_trip
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/save
                 -P ${cli_dir}/save_round_trip.cmake)

# The save file read by an MS-NRBF parser of its own in Python (skipped without python3).
find_package(Python3 COMPONENTS Interpreter QUIET)
add_test(NAME cli_nrbf_independent
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/nrbf
                 "-DPYTHON=${Python3_EXECUTABLE}" -DCHECKER=${CMAKE_CURRENT_SOURCE_DIR}/tools/nrbf_check.py
                 -P ${cli_dir}/nrbf_independent.cmake)
set_tests_properties(cli_nrbf_independent PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: python3 missing")

# The full game: terms gate, Home, a recorded run, an equal run, quitting by the back key.
add_test(NAME cli_front_end_flow
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/front_end
                 -P ${cli_dir}/front_end_flow.cmake)

# One test per window size for a screen script: `kind` "screen" renders it
# (cli/screen_shot.cmake), "layout" checks its layout (cli/layout_check.cmake).
function(add_screen_tests kind screen script options)
  if(kind STREQUAL "screen")
    set(check screen_shot)
    set(work screens)
  else()
    set(check layout_check)
    set(work layout)
  endif()
  foreach(size ${ARGN})
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    add_test(NAME cli_${kind}_${screen}_${size}
             COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/${work}
                     -DSCRIPT=${script} "-DOPTIONS=${options}" -DWIDTH=${w} -DHEIGHT=${h}
                     -P ${cli_dir}/${check}.cmake)
  endforeach()
endfunction()

# Every screen of the game: one input script each in tests/screens/, whose
# "# render:" line gives the options that show it (--frames N, …). Each is
# rendered at the default window, the reference portrait canvas and a
# landscape desktop (the pictures stay in cli_work/screens for a look), and
# its layout is checked at phone and desktop sizes, portrait and landscape.
file(GLOB screen_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.txt)
foreach(script ${screen_scripts})
  get_filename_component(screen ${script} NAME_WE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  file(STRINGS ${script} render REGEX "^# render:")
  if(NOT render)
    message(FATAL_ERROR "${script}: no \"# render: --frames N\" line")
  endif()
  string(REGEX REPLACE "^# render: *" "" render "${render}")
  separate_arguments(render UNIX_COMMAND "${render}")
  list(JOIN render "|" options)
  add_screen_tests(screen ${screen} ${script} "${options}" 540x960 1080x1920 1920x1080)
  add_screen_tests(layout ${screen} ${script} "${options}" 540x960 1080x2400 1920x1080 1280x720 2400x1080)
endforeach()

# A window too small for readable text: the check reports it and fails.
add_test(NAME cli_layout_reports_small_text
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/layout
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/screens/menu.txt "-DOPTIONS=--frames|90" -DWIDTH=270
                 -DHEIGHT=480 -DEXPECT=text-size -P ${cli_dir}/layout_check.cmake)

# The online services with the local profile: sign-in at start, reports of a
# run, sign-out kept, an online best back in the save, a damaged store.
add_test(NAME cli_services_flow
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/services
                 -P ${cli_dir}/services_flow.cmake)

# A real window under Xvfb (skipped when xvfb-run is missing).
add_test(NAME cli_window_autoplay
         COMMAND ${CMAKE_COMMAND} -DLAPSWAP=$<TARGET_FILE:lapswap> -DWORK=${cli_work}/window
                 -P ${cli_dir}/window_autoplay.cmake)
set_tests_properties(cli_window_autoplay PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: xvfb-run missing" TIMEOUT 150)

# What the window's mixer sends to the sound card in 20 s of the bot's play,
# captured through SDL's disk audio driver: nothing at full scale, the peak
# between -6 and -1 dBFS (scripts/measure-mix, which runs 60 s by default).
add_test(NAME cli_window_mix
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/measure-mix --lapswap $<TARGET_FILE:lapswap> --seconds 20)
set_tests_properties(cli_window_mix PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: xvfb-run missing" TIMEOUT 150)

# Installed under a prefix inside the build tree and run from another folder.
add_test(NAME cli_installed_run
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${cli_work}/install/prefix
                 -DWORK=${cli_work}/install/elsewhere -P ${cli_dir}/installed_run.cmake)

# The game killed (SIGKILL) at random moments while it saves the save file, the
# preferences and the services profile: every file is always its old or a
# complete new version, and the next start leaves nothing of ours over.
if(Python3_EXECUTABLE)
  add_test(NAME cli_kill_during_saves
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/kill_during_saves.py
                   $<TARGET_FILE:lapswap> ${cli_work}/kill)
  set_tests_properties(cli_kill_during_saves PROPERTIES SKIP_REGULAR_EXPRESSION "SKIP: " TIMEOUT 120)
endif()
