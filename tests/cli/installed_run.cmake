# A packaged install: `cmake --install` into PREFIX, then the installed binary
# runs headless from another folder and finds its assets under the prefix.
#   -DBUILD=build dir -DPREFIX=dir -DWORK=dir
file(REMOVE_RECURSE ${PREFIX} ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install: exit ${code}\n${out}${err}")
endif()
foreach(file bin/lapswap share/lapswap/assets/tracks/track1.json share/lapswap/assets/links.json
             share/applications/lapswap.desktop)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(WRITE ${WORK}/agree.txt "5 click Agree\n")
# No LAPSWAP_ASSETS and a cwd outside both trees: only the prefix can serve the tracks.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LAPSWAP_ASSETS
                        ${PREFIX}/bin/lapswap --headless --frames 600 --input ${WORK}/agree.txt --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "installed run: exit ${code}\n${out}${err}")
endif()
if(NOT out MATCHES "\"scene\":\"Home\"" OR err MATCHES "home scene:")
  message(FATAL_ERROR "the installed game did not reach Home with its tracks:\n${out}${err}")
endif()
find_program(desktop_validate desktop-file-validate)
if(desktop_validate)
  execute_process(COMMAND ${desktop_validate} ${PREFIX}/share/applications/lapswap.desktop
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "desktop entry: ${out}${err}")
  endif()
endif()
