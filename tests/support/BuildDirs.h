#pragma once

// The checkout and build folders, for the sources of a test program's unity batches. They come from one
// compiled unit of the support library rather than from compile definitions, so that the batches compile
// alike in every checkout folder (and ccache hits across them). Other sources get the definitions as string
// literals.
namespace orvel::test {
const char* SourceDir();
const char* BinaryDir();
} // namespace orvel::test

#ifndef ORVEL_SOURCE_DIR
#define ORVEL_SOURCE_DIR (::orvel::test::SourceDir())
#endif
#ifndef ORVEL_BINARY_DIR
#define ORVEL_BINARY_DIR (::orvel::test::BinaryDir())
#endif
