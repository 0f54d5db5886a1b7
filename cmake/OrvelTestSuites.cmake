# Registers a GoogleTest program's cases with CTest one test per suite, read by ctest before it runs the tests
# (a TEST_INCLUDE_FILES script, as _orvel_test_executable writes it). A process per suite pays the sanitizers'
# start-up and leak check once for all its cases; a suite of more than <cases_per_process> cases runs in
# parts of equal size, "Suite-1of3" and on, each well inside the per-test timeout. A failed case is named in
# gtest's summary at the end of its suite's output.
#
# The list is read from the program (--gtest_list_tests) when it is newer than the list written last.

set(_orvel_suites_script "${CMAKE_CURRENT_LIST_FILE}")

# _orvel_suite_tests(<out> <listing> <cases_per_process> <program> <work_dir>): the CTest script that adds
# the suites of <program>'s --gtest_list_tests output <listing>, run in <work_dir>.
function(_orvel_suite_tests out listing cases_per_process program work_dir)
    # Comments after a name (" # GetParam() = ...", " # TypeParam = ...") may hold any character.
    string(REGEX REPLACE " +#[^\n]*" "" listing "${listing}")
    string(REPLACE ";" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(cases_${suite} "")
        elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)$")
            list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
        endif()
    endforeach()

    set(script "")
    foreach(suite IN LISTS suites)
        set(enabled "")
        if(NOT suite MATCHES "^DISABLED_|/DISABLED_")
            foreach(case IN LISTS cases_${suite})
                if(NOT case MATCHES "^DISABLED_")
                    list(APPEND enabled "${suite}.${case}")
                endif()
            endforeach()
        endif()
        list(LENGTH enabled count)
        set(properties "WORKING_DIRECTORY [==[${work_dir}]==]")
        set(parts 1)
        if(count EQUAL 0)
            string(APPEND properties " DISABLED TRUE")
        else()
            math(EXPR parts "(${count} + ${cases_per_process} - 1) / ${cases_per_process}")
        endif()
        if(parts EQUAL 1)
            set(names "${suite}")
            set(filters "${suite}.*")
        else()
            set(names "")
            set(filters "")
            foreach(part RANGE 1 ${parts})
                # Part p takes the cases [count * (p - 1) / parts, count * p / parts).
                math(EXPR first "${count} * (${part} - 1) / ${parts}")
                math(EXPR last "${count} * ${part} / ${parts} - 1")
                set(filter "")
                foreach(index RANGE ${first} ${last})
                    list(GET enabled ${index} name)
                    list(APPEND filter "${name}")
                endforeach()
                list(JOIN filter ":" filter)
                list(APPEND names "${suite}-${part}of${parts}")
                list(APPEND filters "${filter}")
            endforeach()
        endif()
        foreach(name filter IN ZIP_LISTS names filters)
            string(APPEND script "add_test([==[${name}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
                                 "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
        endforeach()
    endforeach()
    set(${out} "${script}" PARENT_SCOPE)
endfunction()

# orvel_add_suites(<program> <tests_file> <work_dir> <cases_per_process>)
function(orvel_add_suites program tests_file work_dir cases_per_process)
    if(NOT EXISTS "${program}")
        get_filename_component(name "${program}" NAME)
        add_test("${name}_NOT_BUILT" "${name}_NOT_BUILT")
        return()
    endif()
    if(NOT EXISTS "${tests_file}" OR NOT "${tests_file}" IS_NEWER_THAN "${program}"
       OR NOT "${tests_file}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
       OR NOT "${tests_file}" IS_NEWER_THAN "${_orvel_suites_script}")
        execute_process(COMMAND "${program}" --gtest_list_tests WORKING_DIRECTORY "${work_dir}" TIMEOUT 60
                        OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Listing the tests of ${program} failed (${result}):\n${listing}${errors}")
        endif()
        _orvel_suite_tests(script "${listing}" ${cases_per_process} "${program}" "${work_dir}")
        file(WRITE "${tests_file}" "${script}")
    endif()
    include("${tests_file}")
endfunction()
