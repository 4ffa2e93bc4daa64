# Runs PROGRAM (through EMULATOR, when given) with an engine it does not know and fails unless it
# refuses to run, naming the flag.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --engine=quick OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ran with --engine=quick")
endif()
if(NOT err MATCHES "unknown engine in '--engine=quick'")
  message(FATAL_ERROR "${PROGRAM} --engine=quick exited with ${status} and wrote:\n${out}${err}")
endif()
