# check_png(PNG WIDTH HEIGHT): fails unless PNG is a PNG file of WIDTH x
# HEIGHT (read from its IHDR chunk) with more than a blank picture in it.
# A one-colour screen compresses to a few kilobytes; every screen of the game
# is well above this.
set(png_min_bytes 10000)

function(check_png png width height)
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
  math(EXPR w "0x${width_hex}")
  math(EXPR h "0x${height_hex}")
  if(NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "PNG is ${w}x${h}, expected ${width}x${height}")
  endif()
  file(SIZE ${png} bytes)
  if(bytes LESS png_min_bytes)
    message(FATAL_ERROR "${png} is only ${bytes} bytes: a blank screen?")
  endif()
endfunction()
