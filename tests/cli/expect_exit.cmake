# Runs lapswap and checks its exit code and its one-line message.
#   -DLAPSWAP=path -DARGS="a|b|c" -DCODE=2 -DMATCH=regex [-DUNSET_DISPLAY=ON]
string(REPLACE "|" ";" args "${ARGS}")
set(env_prefix)
if(UNSET_DISPLAY)
  set(env_prefix ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY)
endif()
execute_process(COMMAND ${env_prefix} ${LAPSWAP} ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "lapswap ${args}: exit ${code}, expected ${CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
string(STRIP "${err}" message)
if(message MATCHES "\n")
  message(FATAL_ERROR "lapswap ${args}: expected one line on stderr, got:\n${err}")
endif()
if(NOT message MATCHES "${MATCH}")
  message(FATAL_ERROR "lapswap ${args}: stderr \"${message}\" does not match \"${MATCH}\"")
endif()
