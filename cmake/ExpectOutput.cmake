# Runs a source check on its fixture and fails unless it fails with exactly
# the findings the fixture expects (FIXTURE/expected.txt).
#   cmake -DCHECK=<program> -DFIXTURE=<folder> -P ExpectOutput.cmake
# The program is run as: CHECK FIXTURE FIXTURE/files.txt
execute_process(COMMAND "${CHECK}" "${FIXTURE}" "${FIXTURE}/files.txt"
  OUTPUT_VARIABLE found RESULT_VARIABLE code)
file(READ "${FIXTURE}/expected.txt" expected)
if(NOT code EQUAL 1 OR NOT found STREQUAL expected)
  message(FATAL_ERROR "The check's findings on ${FIXTURE} (exit ${code}):\n${found}\n"
                      "where it should have found, exit 1:\n${expected}")
endif()
message(STATUS "The check found what the fixture holds, and nothing else")
