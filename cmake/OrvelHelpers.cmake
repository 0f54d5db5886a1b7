# orvel_library(<target> SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library of one folder. Headers are included from the repository root ("platform/core/Log.h").
function(orvel_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    orvel_coroutines_without_coverage(${ARG_SOURCES})
endfunction()

# clang 14 cannot emit fuzzer coverage for coroutines built with UBSan ("Cannot represent a difference across
# sections"): sources that hold coroutines are built without it under the fuzz preset.
function(orvel_coroutines_without_coverage)
    if(NOT ORVEL_FUZZ)
        return()
    endif()
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE)
        if(path MATCHES "\\.cpp$" AND EXISTS ${path})
            file(STRINGS ${path} coroutine REGEX "co_(await|return|yield)" LIMIT_COUNT 1)
            if(coroutine)
                set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
            endif()
        endif()
    endforeach()
endfunction()

# orvel_test(<target> SOURCES <files...> [DEPS <targets...>])
# A GoogleTest program whose cases are registered one by one with CTest.
function(orvel_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} orvel_test_support GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE ORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 ORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# orvel_bench(<target> SOURCES <files...> [DEPS <targets...>])
function(orvel_bench target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# orvel_add_subdirectories(<dirs...>): adds each folder that has a CMakeLists.txt, in the order given.
macro(orvel_add_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()

# orvel_proto_library(<target> PROTOS <files...> [DEPS <targets...>])
# Generated C++ lands flat in <build>/generated, so "PBLevelDef.proto" is included as "PBLevelDef.pb.h".
# Imports name files by their bare names; the config, protocol and save schemas share one import space, so file
# names must be unique across schema/config, schema/protocol and schema/player.
function(orvel_proto_library target)
    cmake_parse_arguments(ARG "" "" "PROTOS;DEPS" ${ARGN})
    set(out ${PROJECT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${out})
    add_library(${target} STATIC ${ARG_PROTOS})
    protobuf_generate(TARGET ${target} LANGUAGE cpp PROTOC_OUT_DIR ${out}
                      IMPORT_DIRS ${PROJECT_SOURCE_DIR}/schema/config ${PROJECT_SOURCE_DIR}/schema/protocol
                                  ${PROJECT_SOURCE_DIR}/schema/player)
    target_include_directories(${target} PUBLIC ${out} ${Protobuf_INCLUDE_DIRS})
    target_link_libraries(${target} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
    # Generated code is not ours to warn about.
    target_compile_options(${target} PRIVATE -w)
endfunction()
