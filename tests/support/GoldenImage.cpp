#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace orvel::test {

void ExpectMatchesGolden(PixelImage actual, const std::filesystem::path& golden, std::string_view name) {
    // The renderer's target keeps alpha where nothing opaque was drawn; a screen shows it opaque.
    for (uint32_t& pixel : actual.argb) {
        pixel |= 0xFF000000u;
    }
    const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(SavePng(actual, golden));
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    const auto expected = LoadImageFile(golden);
    ASSERT_TRUE(expected.has_value()) << "no stored picture at " << golden;
    const ImageDiff diff = CompareImages(actual, *expected, 24);
    if (!diff.Matches(0.002, actual.argb.size())) {
        const std::filesystem::path out = std::filesystem::path(ORVEL_BINARY_DIR) / "screen-diff";
        std::filesystem::create_directories(out);
        SavePng(actual, out / (std::string(name) + ".actual.png"));
        SavePng(diff.highlight, out / (std::string(name) + ".diff.png"));
        ADD_FAILURE() << name << ": " << diff.differingPixels << " pixels differ (largest channel delta "
                      << diff.maxChannelDelta << "); see " << out;
    }
}

} // namespace orvel::test
