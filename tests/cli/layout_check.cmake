# Checks the layout of one screen of the game from a fresh data folder: plays
# the input script SCRIPT with its own options (its "# render:" line, |
# separated in OPTIONS) at WIDTHxHEIGHT without a display and expects
# --check-layout to find no problem, or with EXPECT to find problems of that
# rule (exit 1). The data folder is removed afterwards.
#   -DLAPSWAP=path -DWORK=dir -DSCRIPT=file -DOPTIONS=a|b -DWIDTH=W -DHEIGHT=H [-DEXPECT=rule]
get_filename_component(screen ${SCRIPT} NAME_WE)
set(data ${WORK}/data-${screen}-${WIDTH}x${HEIGHT})
file(REMOVE_RECURSE ${data})
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${LAPSWAP} --check-layout --size ${WIDTH}x${HEIGHT} ${options}
                        --input ${SCRIPT} --data-dir ${data}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${data})
string(STRIP "${out}" problems)
if(EXPECT)
  if(NOT code EQUAL 1 OR NOT problems MATCHES "\"rule\":\"${EXPECT}\"")
    message(FATAL_ERROR "${screen} at ${WIDTH}x${HEIGHT}: expected ${EXPECT} problems and exit 1, got exit ${code}\n"
                        "problems: ${problems}\n${err}")
  endif()
elseif(NOT code EQUAL 0 OR NOT problems STREQUAL "[]")
  message(FATAL_ERROR "${screen} at ${WIDTH}x${HEIGHT}: exit ${code}\nproblems: ${problems}\n${err}")
endif()
