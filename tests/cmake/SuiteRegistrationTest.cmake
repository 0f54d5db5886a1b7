# Run with cmake -P: the tests cmake/OrvelTestSuites.cmake registers for a program's --gtest_list_tests output:
# one per suite (names as gtest prints them, comments left out, disabled cases passed over) and a big suite in
# parts that take each case once.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/OrvelTestSuites.cmake)

set(listing [==[Running main() from ./googletest/src/gtest_main.cc
Plain.
  First
  Second
Big.
  C0
  C1
  C2
  C3
  C4
Rows/Param.
  Case/0  # GetParam() = "a;b [c"
  Case/1  # GetParam() = 40-byte object <C0-DB 47-00>
Prefix/Typed/0.  # TypeParam = std::pair<int, char>
  Works
Half.
  DISABLED_Off
  On
DISABLED_Gone.
  Any
]==])

# The registered tests as "name|filter|properties" lines.
function(add_test name program filter)
    set_property(GLOBAL APPEND PROPERTY registered "${name}|${filter}")
endfunction()
function(set_tests_properties name keyword)
    get_property(tests GLOBAL PROPERTY registered)
    list(POP_BACK tests last)
    list(JOIN ARGN " " properties)
    list(APPEND tests "${last}|${properties}")
    set_property(GLOBAL PROPERTY registered "${tests}")
endfunction()

_orvel_suite_tests(script "${listing}" 2 /bin/prog /work)
cmake_language(EVAL CODE "${script}")
get_property(registered GLOBAL PROPERTY registered)

set(expected
    "Plain|--gtest_filter=Plain.*|WORKING_DIRECTORY /work"
    "Big-1of3|--gtest_filter=Big.C0|WORKING_DIRECTORY /work"
    "Big-2of3|--gtest_filter=Big.C1:Big.C2|WORKING_DIRECTORY /work"
    "Big-3of3|--gtest_filter=Big.C3:Big.C4|WORKING_DIRECTORY /work"
    "Rows/Param|--gtest_filter=Rows/Param.*|WORKING_DIRECTORY /work"
    "Prefix/Typed/0|--gtest_filter=Prefix/Typed/0.*|WORKING_DIRECTORY /work"
    "Half|--gtest_filter=Half.*|WORKING_DIRECTORY /work"
    "DISABLED_Gone|--gtest_filter=DISABLED_Gone.*|WORKING_DIRECTORY /work DISABLED TRUE")
if(NOT registered STREQUAL expected)
    list(JOIN registered "\n  " got)
    list(JOIN expected "\n  " want)
    message(FATAL_ERROR "registered:\n  ${got}\nexpected:\n  ${want}")
endif()
