# Every outside library the project uses comes from a Debian 12 package (see scripts/packages.txt).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
# The programs' command lines (header-only).
find_package(CLI11 2 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
# Linked statically: the generated messages' thousands of references to its classes are then resolved at link
# time instead of by the dynamic loader at every start.
set(Protobuf_USE_STATIC_LIBS ON)
# A build folder configured before this found the shared library: look again.
foreach(found Protobuf_LIBRARY_RELEASE Protobuf_LIBRARY_DEBUG Protobuf_LITE_LIBRARY_RELEASE Protobuf_LITE_LIBRARY_DEBUG)
    if(${found} MATCHES "\\.so$")
        unset(${found} CACHE)
    endif()
endforeach()
find_package(Protobuf REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
# The content builder rasterizes the game's SVG art.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# Atlas pages are stored as zstd-packed pixels.
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
if(ORVEL_BUILD_TESTS)
    find_package(GTest REQUIRED)
    find_package(httplib QUIET)
endif()
if(ORVEL_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
