# Renders one screen of the game from a fresh data folder: plays the input
# script SCRIPT with its own options (its "# render:" line, | separated in
# OPTIONS) at WIDTHxHEIGHT without a display, then checks the PNG.
#   -DLAPSWAP=path -DWORK=dir -DSCRIPT=file -DOPTIONS=a|b -DWIDTH=W -DHEIGHT=H
include(${CMAKE_CURRENT_LIST_DIR}/png_check.cmake)
get_filename_component(screen ${SCRIPT} NAME_WE)
set(png ${WORK}/${screen}-${WIDTH}x${HEIGHT}.png)
file(REMOVE ${png})
file(REMOVE_RECURSE ${WORK}/data-${screen}-${WIDTH}x${HEIGHT})
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${LAPSWAP} --screenshot ${png} --size ${WIDTH}x${HEIGHT} ${options}
                        --input ${SCRIPT} --data-dir ${WORK}/data-${screen}-${WIDTH}x${HEIGHT}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
check_png(${png} ${WIDTH} ${HEIGHT})
