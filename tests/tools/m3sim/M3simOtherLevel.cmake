# Records a scripted run of PBLevelDef_main_1, then plays the recording on PBLevelDef_main_2: refused with
# exit code 2, and played with a warning under --force.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${M3SIM} PBLevelDef_main_1 --script ${SCRIPT} --record ${WORK}/run.json --quiet
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "recording failed (${rc})")
endif()
execute_process(COMMAND ${M3SIM} PBLevelDef_main_1 --replay ${WORK}/run.json --quiet RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the recording's own level was refused (${rc}):\n${err}")
endif()
execute_process(COMMAND ${M3SIM} PBLevelDef_main_2 --replay ${WORK}/run.json --quiet RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "recorded on another level")
    message(FATAL_ERROR "another level: exit ${rc}, expected 2 and a line naming it:\n${err}")
endif()
execute_process(COMMAND ${M3SIM} PBLevelDef_main_2 --replay ${WORK}/run.json --force --quiet RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "warning: .* recorded on another level")
    message(FATAL_ERROR "--force: exit ${rc}, expected 0 and a warning:\n${err}")
endif()
