#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::test {

void ExpectMatchesGolden(PixelImage actual, const std::filesystem::path& golden, std::string_view name) {
    // The renderer's target keeps alpha where nothing opaque was drawn; a screen shows it opaque.
    for (uint32_t& pixel : actual.argb) {
        pixel |= 0xFF000000u;
    }
    if (UpdateGolden(actual, golden)) {
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    const std::string mismatch = MatchesGolden(actual, golden, std::string(name));
    EXPECT_EQ(mismatch, "") << name;
}

} // namespace orvel::test
