# Renders a screenshot without a display and checks the PNG's signature and
# the width and height in its IHDR chunk.
#   -DLAPSWAP=path -DWORK=dir -DWIDTH=540 -DHEIGHT=960
include(${CMAKE_CURRENT_LIST_DIR}/png_check.cmake)
set(png ${WORK}/shot.png)
file(REMOVE ${png})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${LAPSWAP} --screenshot ${png} --size ${WIDTH}x${HEIGHT} --frames 30 --data-dir ${WORK}/data
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
check_png(${png} ${WIDTH} ${HEIGHT})
