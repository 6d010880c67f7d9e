# The Pascal run-time unit that converted code uses (runtime/VBRuntime.pas):
# a test builds it and its test program with Free Pascal in Delphi mode and
# runs the checks. Everything it builds goes under the binary dir.
if(NOT DEFINED KESTREL_ROOT)
  set(KESTREL_ROOT ${CMAKE_SOURCE_DIR})
endif()
if(DEFINED KESTREL_TESTS AND NOT KESTREL_TESTS)
  return()
endif()

find_program(KESTREL_FPC fpc)
if(KESTREL_FPC)
  add_test(NAME runtime_tests
           COMMAND bash ${KESTREL_ROOT}/tests/runtime/run_tests.sh ${KESTREL_FPC}
                   ${KESTREL_ROOT} ${CMAKE_BINARY_DIR}/runtime-tests)
  set_tests_properties(runtime_tests PROPERTIES TIMEOUT 300)
  # Converted code calls the run-time unit and prints what VB prints.
  if(TARGET kestrel)
    add_test(NAME runtime_converted_tests
             COMMAND bash ${KESTREL_ROOT}/tests/runtime/run_converted.sh $<TARGET_FILE:kestrel>
                     ${KESTREL_FPC} ${KESTREL_ROOT} ${CMAKE_BINARY_DIR}/runtime-converted-tests)
    set_tests_properties(runtime_converted_tests PROPERTIES TIMEOUT 300)
  endif()
else()
  message(WARNING "fpc not found: the Pascal run-time unit is not tested (apt-get install fp-compiler)")
endif()
