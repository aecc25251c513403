# Flags of the browser build that every target shares (included by the top
# CMakeLists.txt when the compiler is emscripten's).

# C++ exceptions only where something catches them: CLI11 reports a bad
# command line by throwing, and tests check throws. Elsewhere they would cost
# the page 4 % of its gzipped size and slow every call that has a cleanup
# (emscripten catches through JavaScript). The link supports catching; it
# keeps malloc and free for the page's script (answers of fetch).
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/null/command_line.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
set(LAPSWAP_TEST_COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# Programs run by node with the command line of the native binary: the real
# file system (NODERAWFS), and the exit code of main.
set(LAPSWAP_COMMAND_LINE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# emcc's JavaScript tools need Debian's node modules (acorn) whichever node
# runs them, also when the build is started by hand.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
