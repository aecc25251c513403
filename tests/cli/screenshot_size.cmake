# Renders a screenshot without a display and checks the PNG's signature and
# the width and height in its IHDR chunk.
#   -DLAPSWAP=path -DWORK=dir -DWIDTH=540 -DHEIGHT=960
set(png ${WORK}/shot.png)
file(REMOVE ${png})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${LAPSWAP} --screenshot ${png} --size ${WIDTH}x${HEIGHT} --frames 30 --data-dir ${WORK}/data
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit ${code}\n${err}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no file written at ${png}")
endif()
file(READ ${png} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 24 8 chunk)
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "not a PNG: ${head}")
endif()
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "PNG is ${width}x${height}, expected ${WIDTH}x${HEIGHT}")
endif()
