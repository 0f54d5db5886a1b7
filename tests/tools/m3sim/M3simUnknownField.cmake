# A level file with a misspelt field ("limitStepz") is refused naming the file and the field, exit 2; the
# same level spelt right runs (exit 0, whatever its result).
file(READ ${LEVEL} level)
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "\"limitSteps\"" "\"limitStepz\"" misspelt "${level}")
file(WRITE ${WORK}/PBLevelDef_misspelt.json "${misspelt}")
file(WRITE ${WORK}/PBLevelDef_right.json "${level}")
execute_process(COMMAND ${M3SIM} ${WORK}/PBLevelDef_misspelt.json --quiet --max-ticks 10
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "2" OR NOT err MATCHES "PBLevelDef_misspelt.json: unknown field \"limitStepz\"" OR out)
    message(FATAL_ERROR "the misspelt level: exit ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${M3SIM} ${WORK}/PBLevelDef_right.json --quiet --max-ticks=10
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL "0" OR NOT out MATCHES "result ")
    message(FATAL_ERROR "the level spelt right: exit ${rc}\n${out}${err}")
endif()
