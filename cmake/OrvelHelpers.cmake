# Build time. Every target made by the functions below gets these for free:
# - orvel_library: a precompiled header of the standard library and fmt, plus the protobuf runtime when the
#   library links protobuf (directly or through another library), for libraries of 4 or more sources. The two
#   headers are built once, by the carriers orvel_pch_std and orvel_pch_protobuf, and reused by every library
#   (same flags: the libraries add none of their own that change what the headers mean; one whose
#   dependencies add -pthread goes without).
# - orvel_test: one precompiled header of the standard library, fmt, the protobuf runtime, gtest and gmock,
#   built once by the orvel_test_pch program and reused by every test program (same flags: all are
#   executables of this build), and a unity build in batches of ORVEL_UNITY_BATCH_SIZE sources.
# - orvel_proto_library: a precompiled header of the standard library and the protobuf runtime, built once
#   by the carrier orvel_pch_generated with the generated sources' options.
# A new test program only has to use orvel_test (or a function built on it). A source that cannot share a
# batch with others (it defines a name another file of the program also defines at file scope) is best fixed
# by naming; otherwise exclude it with
#   set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in the folder that lists it. Precompiled headers hide a missing #include: configure with -DORVEL_PCH=OFF
# to check a change builds without them. scripts/setup.sh sets the ccache sloppiness that lets ccache cache
# compilations that use a precompiled header.
option(ORVEL_PCH "Precompile the standard library, fmt, protobuf and gtest headers" ON)
option(ORVEL_UNITY_TESTS "Build the test programs as unity builds" ON)
set(ORVEL_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch of a test program")
# A cold build compiles each library's headers once per batch instead of once per source; an edit rebuilds
# its whole batch.
option(ORVEL_UNITY_LIBRARIES "Build the libraries as unity builds" OFF)
set(ORVEL_UNITY_LIBRARY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch of a library")
# Library sources that define a name at file scope that another source of their library defines too: each is
# compiled alone.
include(${CMAKE_CURRENT_LIST_DIR}/UnityApart.cmake)
# The test preset builds at -Og, which compiles a fifth quicker than -O1 under the sanitizers; the libraries
# the tests run hot (the engine's sample-level plays, the renderer's pixel loops) stay at -O1.
set(ORVEL_HOT_COMPILE_OPTIONS "" CACHE STRING "Compile options added to the libraries marked HOT")
# The test programs' own units leave out the sanitizer's null and alignment checks, a quarter of their compile
# time: a null dereference still stops the test under the address sanitizer, and the libraries, the code under
# test, keep every check.
set(ORVEL_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options added to the test programs")

set(ORVEL_PCH_STD_HEADERS
    <algorithm> <array> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/format.h>)
set(ORVEL_PCH_PROTOBUF_HEADERS
    <google/protobuf/descriptor.h> <google/protobuf/generated_message_reflection.h> <google/protobuf/map.h>
    <google/protobuf/map_field_inl.h> <google/protobuf/message.h> <google/protobuf/repeated_field.h>)
set(ORVEL_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
# Generated code is not ours to warn about, nor to check for undefined behaviour (which doubles its compile
# time); the address sanitizer still covers it.
set(ORVEL_GENERATED_COMPILE_OPTIONS -w)
if(ORVEL_SANITIZE)
    list(APPEND ORVEL_GENERATED_COMPILE_OPTIONS -fno-sanitize=undefined)
endif()

# _orvel_link_closure(<out> <usage> <targets...>): the targets and every library they link, directly or through
# the libraries they link (names that are no target included, not followed). <usage> COMPILE leaves out what
# is linked only ($<LINK_ONLY:x>: its compile options do not reach the user), LINK keeps it.
function(_orvel_link_closure out usage)
    set(queue ${ARGN})
    set(seen "")
    while(queue)
        list(POP_FRONT queue item)
        if(usage STREQUAL "COMPILE" AND item MATCHES "^\\$<LINK_ONLY:")
            continue()
        endif()
        # $<LINK_ONLY:x>, $<LINK_LIBRARY:FEATURE,x>
        string(REGEX REPLACE "^\\$<LINK_[A-Z_]+:([^,>]*,)?([^>]+)>$" "\\2" item "${item}")
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(TARGET "${item}")
            get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
            if(libs)
                list(APPEND queue ${libs})
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# _orvel_links(<out> <wanted> <targets...>): TRUE when one of the targets is <wanted> or links it, directly or
# through the libraries it links.
function(_orvel_links out wanted)
    _orvel_link_closure(closure LINK ${ARGN})
    if(wanted IN_LIST closure)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# _orvel_adds_pthread(<out> <targets...>): TRUE when one of the targets, or a library it links, adds -pthread
# to its users' compile options (as glib's pkg-config flags do).
function(_orvel_adds_pthread out)
    _orvel_link_closure(closure COMPILE ${ARGN})
    foreach(item IN LISTS closure)
        if(TARGET "${item}")
            get_target_property(options ${item} INTERFACE_COMPILE_OPTIONS)
            if(options AND "-pthread" IN_LIST options)
                set(${out} TRUE PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# _orvel_pch_carrier(<carrier> HEADERS <headers...> DEPS <targets...> OPTIONS <options...>): a static library
# that only builds a precompiled header of the headers, for other targets to reuse (REUSE_FROM).
function(_orvel_pch_carrier carrier)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS;OPTIONS" ${ARGN})
    set(source ${PROJECT_BINARY_DIR}/${carrier}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Builds a shared precompiled header.\n")
    add_library(${carrier} STATIC ${source})
    target_link_libraries(${carrier} PRIVATE ${ARG_DEPS})
    target_precompile_headers(${carrier} PRIVATE ${ARG_HEADERS})
    target_compile_options(${carrier} PRIVATE ${ARG_OPTIONS})
endfunction()

# _orvel_precompile_library(<target>): the precompiled header of one library. A library of a few sources
# would spend more on its header than it saves. A library whose dependencies add -pthread compiles without
# the shared header: clang refuses a header built without POSIX thread support in a unit that has it.
function(_orvel_precompile_library target)
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(NOT ORVEL_PCH OR count LESS 4)
        return()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    _orvel_adds_pthread(threaded ${libs})
    if(threaded)
        return()
    endif()
    _orvel_links(uses_protobuf protobuf::libprotobuf ${libs})
    if(uses_protobuf)
        set(carrier orvel_pch_protobuf)
    else()
        set(carrier orvel_pch_std)
    endif()
    if(NOT TARGET ${carrier})
        set(headers ${ORVEL_PCH_STD_HEADERS})
        set(deps fmt::fmt)
        if(uses_protobuf)
            list(APPEND headers ${ORVEL_PCH_PROTOBUF_HEADERS})
            list(APPEND deps protobuf::libprotobuf)
        endif()
        _orvel_pch_carrier(${carrier} HEADERS ${headers} DEPS ${deps} OPTIONS -Winvalid-pch)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${carrier})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# _orvel_precompile_test(<target>): reuses the test programs' precompiled header, made by the first call.
function(_orvel_precompile_test target)
    if(NOT ORVEL_PCH)
        return()
    endif()
    if(NOT TARGET orvel_test_pch)
        set(main ${PROJECT_BINARY_DIR}/orvel_test_pch.cpp)
        file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
        add_executable(orvel_test_pch ${main})
        target_link_libraries(orvel_test_pch PRIVATE orvel_test_support GTest::gmock GTest::gtest)
        target_precompile_headers(orvel_test_pch PRIVATE ${ORVEL_PCH_STD_HEADERS} ${ORVEL_PCH_PROTOBUF_HEADERS}
                                                         ${ORVEL_PCH_TEST_HEADERS})
        target_compile_options(orvel_test_pch PRIVATE -Winvalid-pch ${ORVEL_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${target} REUSE_FROM orvel_test_pch)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# orvel_library(<target> [HOT] SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library of one folder. Headers are included from the repository root ("platform/core/Log.h").
# HOT: the tests spend their time in it (ORVEL_HOT_COMPILE_OPTIONS).
function(orvel_library target)
    cmake_parse_arguments(ARG "HOT" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(sources ${ARG_SOURCES})
    # The fuzz build sets options per coroutine source, which a batch would drop.
    if(ORVEL_UNITY_LIBRARIES AND NOT ORVEL_FUZZ)
        _orvel_unity_sources(sources ${target} LIBRARY ${sources})
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_HOT)
        target_compile_options(${target} PRIVATE ${ORVEL_HOT_COMPILE_OPTIONS})
    endif()
    _orvel_precompile_library(${target})
    orvel_coroutines_without_coverage(${ARG_SOURCES})
endfunction()

# clang 14 cannot emit fuzzer coverage nor UBSan's function-type check for coroutines ("Cannot represent a
# difference across sections"): sources that hold coroutines are built without either under the fuzz preset,
# and without their target's precompiled header, which was built with them (clang refuses an AST file of other
# target features).
function(orvel_coroutines_without_coverage)
    if(NOT ORVEL_FUZZ)
        return()
    endif()
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE)
        if(path MATCHES "\\.cpp$" AND EXISTS ${path})
            file(STRINGS ${path} coroutine REGEX "co_(await|return|yield)" LIMIT_COUNT 1)
            if(coroutine)
                set_source_files_properties(${source} PROPERTIES
                    COMPILE_OPTIONS "-fno-sanitize=fuzzer-no-link;-fno-sanitize=function" SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endif()
    endforeach()
endfunction()

# _orvel_unity_sources(<out> <target> TEST|LIBRARY <sources...>): the sources with the C++ ones gathered in
# unity batches (ORVEL_UNITY_BATCH_SIZE for a test program, ORVEL_UNITY_LIBRARY_BATCH_SIZE for a library), in
# the order given. A batch names its sources from the repository root ("tests/ui/level/X.cpp", found through
# the include path), not by absolute path as CMake's own unity build does, and a test batch has the checkout
# and build folders from support/BuildDirs.h, not as compile definitions, so that ccache (base_dir) hits
# across checkout folders. Sources marked SKIP_UNITY_BUILD_INCLUSION, sources with compile options or
# definitions of their own (set them before the target is made), generated sources and sources outside the
# repository stay apart; a test's, with the folders as definitions.
function(_orvel_unity_sources out target kind)
    if(kind STREQUAL "TEST")
        set(size ${ORVEL_UNITY_BATCH_SIZE})
        set(prelude "#include \"support/BuildDirs.h\"\n")
    else()
        set(size ${ORVEL_UNITY_LIBRARY_BATCH_SIZE})
        set(prelude "")
    endif()
    set(result "")
    set(batch "")
    set(count 0)
    set(index 0)
    foreach(source ${ARGN} "")
        if(NOT source STREQUAL "")
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
            file(RELATIVE_PATH built ${PROJECT_BINARY_DIR} ${path})
            get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
            get_source_file_property(options ${source} COMPILE_OPTIONS)
            get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
            get_source_file_property(generated ${source} GENERATED)
            if(relative IN_LIST ORVEL_UNITY_APART)
                set(skip ON)
            endif()
            if(skip OR options OR definitions OR generated OR NOT path MATCHES "\\.(cpp|cc|cxx)$"
               OR relative MATCHES "^\\.\\./" OR NOT built MATCHES "^\\.\\./")
                if(kind STREQUAL "TEST")
                    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
                                 ORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
                endif()
                list(APPEND result ${source})
                continue()
            endif()
            if(count EQUAL 0)
                set(batch "${prelude}")
            endif()
            string(APPEND batch "#include \"${relative}\"\n")
            math(EXPR count "${count} + 1")
        endif()
        if(count GREATER 0 AND (source STREQUAL "" OR count EQUAL size))
            set(unity ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cxx)
            file(CONFIGURE OUTPUT ${unity} CONTENT "${batch}" @ONLY)
            list(APPEND result ${unity})
            set(batch "")
            set(count 0)
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# _orvel_test_sources(<out> <target> <sources...>): a test program's sources as it compiles them.
function(_orvel_test_sources out target)
    if(ORVEL_UNITY_TESTS)
        _orvel_unity_sources(sources ${target} TEST ${ARGN})
    else()
        set(sources ${ARGN})
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# orvel_test_program(<prefix>): the test programs declared after it, in this folder and the folders it adds,
# are linked into one program, <prefix>_all_tests, as linking a sanitized program costs more than compiling a
# small one. Each keeps its name as the object library of its sources (built with its own definitions,
# include folders and unity batches, so names at file scope do not meet another's), and its tests keep
# their names; build the program to run them. A source listed by several is compiled once, in the first.
# Programs that replace operator new (tests/support/AllocationCounter.cpp) go to <prefix>_alloc_tests, so
# the others keep the sanitizer's own allocator checks.
macro(orvel_test_program prefix)
    set(ORVEL_TEST_PROGRAM ${prefix})
    set(ORVEL_TEST_PROGRAM_DIR ${CMAKE_CURRENT_BINARY_DIR})
endmacro()

set(ORVEL_TEST_CASES_PER_PROCESS 16 CACHE STRING
    "Most cases of a gtest suite run by one test process; a bigger suite runs in parts")

# _orvel_test_executable(<target>): what every test program has: gtest's main, the support library, a fresh
# platform::Context for each case (tests/support/FreshContext.cpp), and its suites registered with CTest when
# ctest starts, one test per suite (cmake/OrvelTestSuites.cmake): `ctest -R Suite` runs a suite,
# `<program> --gtest_filter=Suite.Case` one case.
function(_orvel_test_executable target)
    target_link_libraries(${target} PRIVATE orvel_test_support orvel_suite_clock orvel_test_context GTest::gmock
                                            GTest::gtest_main)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
         "include([==[${PROJECT_SOURCE_DIR}/cmake/OrvelTestSuites.cmake]==])
orvel_add_suites([==[$<TARGET_FILE:${target}>]==] [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==]
                 [==[${PROJECT_BINARY_DIR}]==] ${ORVEL_TEST_CASES_PER_PROCESS})
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# _orvel_test_member(<target> <sources...>): <target> as the object library of one program of the folder's
# shared test program (orvel_test_program).
function(_orvel_test_member target)
    set(sources "")
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND sources ${path})
    endforeach()
    set(program ${ORVEL_TEST_PROGRAM}_all_tests)
    if("${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp" IN_LIST sources)
        set(program ${ORVEL_TEST_PROGRAM}_alloc_tests)
    endif()
    if(NOT TARGET ${program})
        add_executable(${program})
        set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVEL_TEST_PROGRAM_DIR})
        _orvel_test_executable(${program})
        # The link options of its members (link-time settings on an object library do nothing), once every
        # folder is read.
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _orvel_finish_test_program [[${program}]])")
    endif()
    get_property(taken GLOBAL PROPERTY ORVEL_TEST_SOURCES_${program})
    set(own "")
    foreach(path ${sources})
        if(NOT path IN_LIST taken)
            list(APPEND own ${path})
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ORVEL_TEST_SOURCES_${program} ${own})
    set_property(GLOBAL APPEND PROPERTY ORVEL_TEST_MEMBERS_${program} ${target})
    _orvel_test_sources(own ${target} ${own})
    add_library(${target} OBJECT ${own})
    # The objects join an executable: compiled as its own sources are (-fPIE, not -fPIC), which the shared
    # precompiled header also needs.
    if(CMAKE_POSITION_INDEPENDENT_CODE)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    endif()
    set_target_properties(${target} PROPERTIES ORVEL_TEST_PROGRAM ${program} ORVEL_TEST_SOURCES "${sources}")
    target_link_libraries(${program} PRIVATE ${target})
endfunction()

function(_orvel_finish_test_program program)
    get_property(members GLOBAL PROPERTY ORVEL_TEST_MEMBERS_${program})
    foreach(member ${members})
        get_target_property(options ${member} LINK_OPTIONS)
        if(options)
            target_link_options(${program} PRIVATE ${options})
        endif()
        # LINK_LIBRARY_OVERRIDE_<library> (as orvel_link_config_types sets it) of the libraries it links.
        get_target_property(libs ${member} LINK_LIBRARIES)
        _orvel_link_closure(closure LINK ${libs})
        foreach(lib ${closure})
            get_target_property(feature ${member} LINK_LIBRARY_OVERRIDE_${lib})
            if(feature)
                set_property(TARGET ${program} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} ${feature})
            endif()
        endforeach()
    endforeach()
endfunction()

# orvel_test(<target> SOURCES <files...> [DEPS <targets...>])
# A GoogleTest program whose suites are registered with CTest, one test each; under orvel_test_program, one part
# of the folder's shared program.
function(orvel_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(ORVEL_TEST_PROGRAM)
        _orvel_test_member(${target} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} orvel_test_support GTest::gmock GTest::gtest)
    else()
        _orvel_test_sources(sources ${target} ${ARG_SOURCES})
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${ARG_DEPS})
        _orvel_test_executable(${target})
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    if(NOT ORVEL_UNITY_TESTS)
        target_compile_definitions(${target} PRIVATE ORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                     ORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
    endif()
    target_compile_options(${target} PRIVATE ${ORVEL_TEST_COMPILE_OPTIONS})
    _orvel_precompile_test(${target})
endfunction()

# orvel_screen_locale_test(<target> <locale> [EXCLUDE <tests...>])
# Runs a screenshot test program once more with its content screens in `locale` (ORVEL_SCREEN_LOCALE): only
# the texts' fit in their boxes is checked then, as the stored pictures are English. EXCLUDE names the tests
# that check English wording.
# A part of a shared program (orvel_test_program) runs the suites its own sources define.
function(orvel_screen_locale_test target locale)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    set(program ${target})
    set(filter "*")
    get_target_property(shared ${target} ORVEL_TEST_PROGRAM)
    if(shared)
        set(program ${shared})
        get_target_property(sources ${target} ORVEL_TEST_SOURCES)
        set(suites "")
        foreach(source ${sources})
            file(STRINGS ${source} lines REGEX "^[ \t]*(TYPED_)?TEST(_F|_P)?[ \t]*\\([ \t]*[A-Za-z_0-9]+")
            foreach(line IN LISTS lines)
                string(REGEX REPLACE "^[ \t]*(TYPED_)?TEST(_F|_P)?[ \t]*\\([ \t]*([A-Za-z_0-9]+).*" "\\3" suite "${line}")
                list(APPEND suites ${suite}.* */${suite}.* ${suite}/*)
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES suites)
        list(JOIN suites ":" filter)
    endif()
    if(ARG_EXCLUDE)
        list(JOIN ARG_EXCLUDE ":" excluded)
        set(filter "${filter}-${excluded}")
    endif()
    add_test(NAME ${target}.${locale} COMMAND ${program} --gtest_filter=${filter}
             WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${target}.${locale} PROPERTIES ENVIRONMENT ORVEL_SCREEN_LOCALE=${locale})
endfunction()

# orvel_test_costs(<test> <seconds> [<test> <seconds>...]): the seconds a test of this folder takes, as its
# COST. ctest starts the costliest first; without the times of a last run (a fresh build folder) every test
# costs the same, and the long roads, declared last, would start last and finish alone. Tests not
# declared in this configuration are passed over.
function(orvel_test_costs)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name seconds)
        if(TEST ${name})
            set_tests_properties(${name} PROPERTIES COST ${seconds})
        endif()
    endwhile()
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

# orvel_config_proto_list(<file>): writes the names of every config schema file as C string literals, one
# per line ("    \"PBItems.proto\",") for an #include inside an array, so lists built on it cover files added later.
function(orvel_config_proto_list output)
    file(GLOB protos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/schema/config/*.proto)
    set(names "")
    foreach(proto ${protos})
        get_filename_component(name ${proto} NAME)
        string(APPEND names "    \"${name}\",\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${names}")
endfunction()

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
    target_compile_options(${target} PRIVATE ${ORVEL_GENERATED_COMPILE_OPTIONS})
    # The generated sources reuse one precompiled header of the standard library and the protobuf runtime,
    # built with their options by the carrier orvel_pch_generated.
    if(ORVEL_PCH)
        if(NOT TARGET orvel_pch_generated)
            set(headers ${ORVEL_PCH_STD_HEADERS} ${ORVEL_PCH_PROTOBUF_HEADERS})
            list(REMOVE_ITEM headers <fmt/format.h>)
            _orvel_pch_carrier(orvel_pch_generated HEADERS ${headers} DEPS protobuf::libprotobuf
                               OPTIONS ${ORVEL_GENERATED_COMPILE_OPTIONS})
        endif()
        target_precompile_headers(${target} REUSE_FROM orvel_pch_generated)
    endif()
endfunction()

# orvel_module_folders(PREFIX <library prefix> NAMESPACE <namespace> MAKER <type> MAKER_HEADER <include>
#                      MODULES <library> TABLE_TEMPLATE <file.in> TABLE <file> LIBRARIES <variable>
#                      FOLDERS <folders...>)
# A list of module folders: adds each folder in order (a library <prefix>_<folder>), links it to the module
# library, and configures TABLE_TEMPLATE into TABLE with @ORVEL_MODULE_DECLARATIONS@ (each folder's
# `<namespace>::<folder>::Module()`) and @ORVEL_MODULE_ENTRIES@ (its `{"<folder>", <folder>::Module()}` entry,
# in list order). Each folder's sources are compiled with that declaration included, so a `Module()` of
# another return type fails to compile instead of linking. LIBRARIES names the variable set to the folders'
# libraries, in order.
function(orvel_module_folders)
    cmake_parse_arguments(ARG "" "PREFIX;NAMESPACE;MAKER;MAKER_HEADER;MODULES;TABLE_TEMPLATE;TABLE;LIBRARIES"
                          "FOLDERS" ${ARGN})
    set(ORVEL_MODULE_DECLARATIONS "")
    set(ORVEL_MODULE_ENTRIES "")
    set(libraries "")
    foreach(folder ${ARG_FOLDERS})
        add_subdirectory(${folder})
        set(library ${ARG_PREFIX}_${folder})
        target_link_libraries(${library} PUBLIC ${ARG_MODULES})
        list(APPEND libraries ${library})
        set(declaration "namespace ${ARG_NAMESPACE}::${folder} {\n${ARG_MAKER} Module();\n}\n")
        set(header ${CMAKE_CURRENT_BINARY_DIR}/module_declarations/${folder}/ModuleDeclaration.h)
        file(CONFIGURE OUTPUT ${header}
             CONTENT "// Made by CMake: the maker this folder's module file defines.\n#pragma once\n#include \"${ARG_MAKER_HEADER}\"\n\n${declaration}")
        target_compile_options(${library} PRIVATE "SHELL:-include ${header}")
        string(APPEND ORVEL_MODULE_DECLARATIONS "${declaration}")
        string(APPEND ORVEL_MODULE_ENTRIES "        {\"${folder}\", ${folder}::Module()},\n")
    endforeach()
    configure_file(${ARG_TABLE_TEMPLATE} ${ARG_TABLE} @ONLY)
    set(${ARG_LIBRARIES} ${libraries} PARENT_SCOPE)
endfunction()
