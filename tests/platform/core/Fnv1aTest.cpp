/*
 * Pins the 64-bit and 32-bit hashes to fixed results, checks that hashing can go on from an
 * earlier result, and requires both to work at compile time.
 */
#include "platform/core/Fnv1a.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvel::platform {
namespace {

TEST(Fnv1a, KnownValuesBytesAboveSevenBitsAndContinuation) {
    const struct {
        // A view carries its own length, so the last row really hashes one zero byte; a plain C
        // string would end there and hash as empty.
        std::string_view bytes;
        uint64_t hash;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
        {"\xff", 0xaf64724c8602eb6eull}, // a byte read unsigned, never sign-extended
        {std::string_view("\0", 1), 0xaf63bd4c8601b7dfull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fnv1a(c.bytes), c.hash) << c.bytes;
    }
    // The second argument is the starting state, so text hashed in pieces gives the same result as
    // one pass.
    EXPECT_EQ(Fnv1a("bar", Fnv1a("foo")), Fnv1a("foobar"));
    static_assert(Fnv1a("a") == 0xaf63dc4c8601ec8cull, "usable in constant expressions");
}

TEST(Fnv1a, The32BitFormKnownValuesBytesAboveSevenBitsAndContinuation) {
    const struct {
        std::string_view bytes;
        uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        {"\xff", 0x7a0b824eu},
        {std::string_view("\0", 1), 0x050c5d1fu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fnv1a32(c.bytes), c.hash) << c.bytes;
    }
    EXPECT_EQ(Fnv1a32("bar", Fnv1a32("foo")), Fnv1a32("foobar"));
    static_assert(Fnv1a32("a") == 0xe40c292cu, "usable in constant expressions");
}

} // namespace
} // namespace orvel::platform
