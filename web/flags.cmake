# Flags of the browser build that every target shares (included by the top
# CMakeLists.txt when the compiler is emscripten's).

# CLI11 reports a bad command line by throwing, and tests check throws:
# C++ exceptions are on (they cost the page about @EXCEPTION_COST@; see web/README.md).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Programs run by node with the command line of the native binary: the real
# file system (NODERAWFS), and the exit code of main.
set(LAPSWAP_COMMAND_LINE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# emcc's JavaScript tools need Debian's node modules (acorn) whichever node
# runs them, also when the build is started by hand.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
