# "lapswap save new" writes a file that "lapswap save show" reads back.
#   -DLAPSWAP=path -DWORK=dir
set(file ${WORK}/objH.dat)
file(MAKE_DIRECTORY ${WORK})
file(REMOVE ${file})
execute_process(COMMAND ${LAPSWAP} save new ${file} --track-best 1=12 --last-track 2
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save new: exit ${code}\n${err}")
endif()
execute_process(COMMAND ${LAPSWAP} save show ${file} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save show: exit ${code}\n${err}")
endif()
string(JSON best GET "${out}" player trackScores 1)
string(JSON track GET "${out}" lastSelectedTrack)
if(NOT best EQUAL 12 OR NOT track EQUAL 2)
  message(FATAL_ERROR "save show read back track 2 best ${best}, last track ${track}: ${out}")
endif()
