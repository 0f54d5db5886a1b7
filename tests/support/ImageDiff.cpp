#include "support/ImageDiff.h"

#include "support/BuildDirs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orvel::test {

std::optional<PixelImage> LoadImageFile(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return std::nullopt;
    }
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.argb.resize(static_cast<size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.argb.data() + static_cast<size_t>(row) * image.width,
                    static_cast<const char*>(converted->pixels) + static_cast<ptrdiff_t>(row) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_FreeSurface(converted);
    return image;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

ImageDiff CompareImages(const PixelImage& actual, const PixelImage& expected, int channelTolerance) {
    ImageDiff diff;
    diff.sameSize = actual.width == expected.width && actual.height == expected.height &&
                    actual.argb.size() == expected.argb.size();
    if (!diff.sameSize) {
        return diff;
    }
    diff.highlight = actual;
    for (size_t i = 0; i < actual.argb.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int a = static_cast<int>((actual.argb[i] >> (c * 8)) & 0xFF);
            const int e = static_cast<int>((expected.argb[i] >> (c * 8)) & 0xFF);
            worst = std::max(worst, std::abs(a - e));
        }
        diff.maxChannelDelta = std::max(diff.maxChannelDelta, worst);
        uint32_t& out = diff.highlight.argb[i];
        if (worst > channelTolerance) {
            ++diff.differingPixels;
            out = 0xFFFF0000u;
        } else {
            // Faded to a third so the red marks stand out.
            const uint32_t p = out;
            out = 0xFF000000u | ((((p >> 16) & 0xFF) / 3) << 16) | ((((p >> 8) & 0xFF) / 3) << 8) | ((p & 0xFF) / 3);
        }
    }
    return diff;
}

bool UpdateGolden(const PixelImage& actual, const std::filesystem::path& golden) {
    const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
    if (update == nullptr || std::string(update) != "1") {
        return false;
    }
    std::filesystem::create_directories(golden.parent_path());
    return SavePng(actual, golden);
}

std::string MatchesGolden(const PixelImage& actual, const std::filesystem::path& golden, const std::string& name,
                          int channelTolerance, double pixelShare) {
    const std::optional<PixelImage> expected = LoadImageFile(golden);
    if (!expected) {
        return "no golden image at " + golden.string();
    }
    const ImageDiff diff = CompareImages(actual, *expected, channelTolerance);
    if (diff.Matches(pixelShare, actual.argb.size())) {
        return {};
    }
    const std::filesystem::path out = std::filesystem::path(ORVEL_BINARY_DIR) / "ui-diff";
    std::filesystem::create_directories(out);
    SavePng(actual, out / (name + ".actual.png"));
    SavePng(diff.highlight, out / (name + ".diff.png"));
    return std::to_string(diff.differingPixels) + " pixels differ (largest channel delta " +
           std::to_string(diff.maxChannelDelta) + "); see " + out.string();
}

} // namespace orvel::test
