# "lapswap save new" writes a save file that a separate reader, written in
# Python from the published MS-NRBF format and sharing no code with ours,
# parses record by record and finds laid out as the game writes it, with the
# bests 7 and 12 and the legacy score 5 nowhere in plain form. Skipped when no
# Python 3 interpreter was found (scripts/setup installs one).
#   -DLAPSWAP=path -DWORK=dir -DPYTHON=interpreter -DCHECKER=nrbf_check.py
if(NOT PYTHON)
  message("SKIP: python3 missing")
  return()
endif()
set(file ${WORK}/objH.dat)
file(MAKE_DIRECTORY ${WORK})
file(REMOVE ${file})
execute_process(COMMAND ${LAPSWAP} save new ${file} --track-best 0=7 --track-best 1=12 --legacy-score 5
                        --last-track 3
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save new: exit ${code}\n${err}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECKER} ${file} --plain-best 0=7 --plain-best 1=12 --plain-score 5
                        --last-track 3
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "nrbf_check: exit ${code}\n${err}")
endif()
message("${out}")
