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

} // namespace orvel::test
