#include "platform/core/Fnv1a.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvel::platform {
namespace {

TEST(Fnv1a, KnownValuesBytesAboveSevenBitsAndContinuation) {
    const struct {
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
    EXPECT_EQ(Fnv1a("bar", Fnv1a("foo")), Fnv1a("foobar"));
    static_assert(Fnv1a("a") == 0xaf63dc4c8601ec8cull, "usable in constant expressions");
}

} // namespace
} // namespace orvel::platform
