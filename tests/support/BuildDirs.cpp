/*
 * Returns the folders from the macros this unit is compiled with.
 */
#include "support/BuildDirs.h"

namespace orvel::test {

const char* SourceDir() {
    return ORVEL_SOURCE_DIR;
}

const char* BinaryDir() {
    return ORVEL_BINARY_DIR;
}

} // namespace orvel::test
