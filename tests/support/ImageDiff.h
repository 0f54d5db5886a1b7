#pragma once
// Compares two images pixel by pixel, for golden-image tests of the renderer.
//
// A pixel differs when any channel (A, R, G, B) is off by more than `channelTolerance`; an image matches
// when the share of differing pixels is at most `pixelShare`. Small font-rasteriser or blend-rounding
// differences stay inside the tolerance; a missing shape, a moved text or a wrong colour do not.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvel::test {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // 0xAARRGGBB, row by row
};

// Any format SDL2_image reads; nullopt when the file is missing or unreadable.
std::optional<PixelImage> LoadImageFile(const std::filesystem::path& path);
bool SavePng(const PixelImage& image, const std::filesystem::path& path);

struct ImageDiff {
    bool sameSize = false;
    size_t differingPixels = 0;
    int maxChannelDelta = 0;
    // Differing pixels in red over a faded copy of `actual`.
    PixelImage highlight;

    bool Matches(double pixelShare, size_t pixelCount) const {
        return sameSize && static_cast<double>(differingPixels) <= pixelShare * static_cast<double>(pixelCount);
    }
};

ImageDiff CompareImages(const PixelImage& actual, const PixelImage& expected, int channelTolerance);

// Golden pictures: with ORVEL_UPDATE_GOLDEN=1 in the environment, UpdateGolden writes `actual` as the stored
// picture and returns true (the test then skips); otherwise MatchesGolden compares, and on a mismatch writes
// "<name>.actual.png" and "<name>.diff.png" into "<build>/ui-diff" and returns the reason.
//   if (UpdateGolden(shot, golden)) { GTEST_SKIP() << "golden image written to " << golden; }
//   EXPECT_EQ(MatchesGolden(shot, golden, "BlurBackdrop"), "");
bool UpdateGolden(const PixelImage& actual, const std::filesystem::path& golden);
std::string MatchesGolden(const PixelImage& actual, const std::filesystem::path& golden, const std::string& name,
                          int channelTolerance = 24, double pixelShare = 0.002);

} // namespace orvel::test
