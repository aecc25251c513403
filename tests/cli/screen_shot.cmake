# Renders one screen of the game from a fresh data folder: plays the input
# script SCRIPT for FRAMES frames at WIDTHxHEIGHT without a display, then
# checks the PNG. EXTRA holds further options (e.g. --autoplay), | separated.
#   -DLAPSWAP=path -DWORK=dir -DSCRIPT=file -DFRAMES=N -DWIDTH=W -DHEIGHT=H [-DEXTRA=…]
include(${CMAKE_CURRENT_LIST_DIR}/png_check.cmake)
get_filename_component(screen ${SCRIPT} NAME_WE)
set(png ${WORK}/${screen}-${WIDTH}x${HEIGHT}.png)
file(REMOVE ${png})
file(REMOVE_RECURSE ${WORK}/data-${screen}-${WIDTH}x${HEIGHT})
string(REPLACE "|" ";" extra "${EXTRA}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${LAPSWAP} --screenshot ${png} --size ${WIDTH}x${HEIGHT} --frames ${FRAMES}
                        --input ${SCRIPT} --data-dir ${WORK}/data-${screen}-${WIDTH}x${HEIGHT} ${extra}
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
check_png(${png} ${WIDTH} ${HEIGHT})
