# Runs m3sim with ARGS and fails unless it exits with EXPECT.
execute_process(COMMAND ${M3SIM} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc STREQUAL "${EXPECT}")
    message(FATAL_ERROR "m3sim ${ARGS} exited with ${rc}, expected ${EXPECT}:\n${err}")
endif()
