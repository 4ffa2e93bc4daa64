# Lists the tests of PROGRAM twice and fails unless both lists are the same and no parameter
# prints as raw bytes, which is what gtest shows for a parameter type without a printer: such
# bytes hold addresses and padding, so a name built from them cannot be named twice. EMULATOR,
# when given, is the command that runs PROGRAM.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE first
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests exited with ${status}")
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two listings of ${PROGRAM} differ")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${first}")
if(raw)
  list(JOIN raw "\n" lines)
  message(FATAL_ERROR "parameters without a printer, give their type a PrintTo:\n${lines}")
endif()
