#pragma once
// Silences for GCC 12 false positives, named once. Each BEGIN goes right before the line it covers and
// ORVEL_WARNINGS_END right after it. "-Wpragmas" keeps GCC quiet about the clang-only name and
// "-Wunknown-warning-option" keeps clang quiet about the GCC-only names.

#define ORVEL_DETAIL_PRAGMA(text) _Pragma(#text)

// GCC 12 misreads the bounds of an inlined std::string copy (append, concatenation, initializer lists of
// strings) and reports reads and writes past buffers that the copy never touches.
#define ORVEL_GCC12_STRING_COPY_BEGIN                                                                                  \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic push)                                                                           \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wpragmas")                                                            \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wunknown-warning-option")                                             \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Warray-bounds")                                                       \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wrestrict")                                                           \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wstringop-overflow")                                                  \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wstringop-overread")

// The unity build joins sources, so GCC 12 takes a type from an anonymous namespace (or a local type held in
// a coroutine's frame) for one that a type with linkage uses; these types never leave their own file.
#define ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN                                                                            \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic push)                                                                           \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wpragmas")                                                            \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wunknown-warning-option")                                             \
    ORVEL_DETAIL_PRAGMA(GCC diagnostic ignored "-Wsubobject-linkage")

#define ORVEL_WARNINGS_END ORVEL_DETAIL_PRAGMA(GCC diagnostic pop)
