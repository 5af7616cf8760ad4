# qorvalin_e2e(<name> <script.py> [TIMEOUT s] [LABELS ...])
# An end-to-end test: a Python 3 script that drives the real Windows programs
# under Wine through tests/harness/qvharness.py. It shares the desktop and the
# clipboard, so no two such tests run at once.
find_package(Python3 COMPONENTS Interpreter REQUIRED)

function(qorvalin_e2e name script)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(arg "" "TIMEOUT" "LABELS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${script})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${arg_TIMEOUT}
    LABELS "e2e;${arg_LABELS}"
    RESOURCE_LOCK desktop
    ENVIRONMENT "QV_BUILD=${CMAKE_BINARY_DIR};PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/harness;QV_TEST_NAME=${name};PYTHONDONTWRITEBYTECODE=1;QV_NO_SKIPS=1")
endfunction()
