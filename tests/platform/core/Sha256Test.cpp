/*
 * Compares Sha256Hex with fixed lowercase hex digests for empty, short and zero-byte input.
 */
#include "platform/core/Sha256.h"

#include <gtest/gtest.h>

namespace orvel::platform {
namespace {

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The explicit length keeps the zero byte, which a plain literal would lose.
    EXPECT_EQ(Sha256Hex(std::string_view("\0", 1)),
              "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d");
}

} // namespace
} // namespace orvel::platform
