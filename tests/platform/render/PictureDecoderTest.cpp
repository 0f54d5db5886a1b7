#include "platform/render/PictureDecoder.h"
#include "platform/assets/PixelPack.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvel::test {
namespace {

using platform::render::PictureDecoder;
using platform::render::Texture2D;

std::shared_ptr<const std::string> Png(int width, int height, uint32_t argb) {
    Texture2D texture(width, height, false);
    texture.SetPixels(std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
    return std::make_shared<const std::string>(texture.EncodeToPNG());
}

std::map<std::string, PictureDecoder::Result> TakeAll(PictureDecoder& decoder, size_t count) {
    std::map<std::string, PictureDecoder::Result> done;
    while (done.size() < count) {
        for (PictureDecoder::Result& result : decoder.TakeDone()) {
            done.emplace(result.name, std::move(result));
        }
        std::this_thread::yield();
    }
    return done;
}

// PNGs and packed pages decode to their pixels off the main thread, unapplied; bytes that are no picture give
// their reason; each is taken once.
TEST(PictureDecoderTest, DecodesEachPostedPictureOnItsThreadsAndHandsItOverOnce) {
    PictureDecoder decoder(3);
    const std::vector<uint32_t> packed(6 * 5, 0xFF102030u);
    decoder.Post("A/png", Png(7, 3, 0xFFAA0000u));
    decoder.Post("B/packed", std::make_shared<const std::string>(platform::assets::PackPixels(6, 5, packed)));
    decoder.Post("C/junk", std::make_shared<const std::string>("no picture"));
    decoder.Post("D/empty", std::make_shared<const std::string>());
    std::map<std::string, PictureDecoder::Result> done = TakeAll(decoder, 4);
    EXPECT_EQ(decoder.Outstanding(), 0u);
    EXPECT_TRUE(decoder.TakeDone().empty()) << "taken once";

    ASSERT_NE(done["A/png"].texture, nullptr) << done["A/png"].error;
    const Texture2D& png = *done["A/png"].texture;
    EXPECT_EQ(png.Name(), "A/png");
    EXPECT_EQ(png.Width(), 7);
    EXPECT_EQ(png.GetPixel(6, 2), 0xFFAA0000u);
    EXPECT_EQ(png.ApplyCount(), 0) << "the upload is the main thread's";
    ASSERT_NE(done["B/packed"].texture, nullptr) << done["B/packed"].error;
    EXPECT_EQ(done["B/packed"].texture->GetPixels().size(), packed.size());
    EXPECT_EQ(done["B/packed"].texture->GetPixel(5, 4), 0xFF102030u);
    for (const char* bad : {"C/junk", "D/empty"}) {
        EXPECT_EQ(done[bad].texture, nullptr) << bad;
        EXPECT_NE(done[bad].error.find("not readable"), std::string::npos) << done[bad].error;
    }
}

// Going with work still queued finishes what runs and drops the rest.
TEST(PictureDecoderTest, GoesWithPicturesStillQueued) {
    auto decoder = std::make_unique<PictureDecoder>(1);
    const std::shared_ptr<const std::string> big = Png(512, 512, 0xFF00FF00u);
    for (int i = 0; i < 20; ++i) {
        decoder->Post("P/" + std::to_string(i), big);
    }
    decoder.reset();
    EXPECT_EQ(big.use_count(), 1) << "no job keeps the bytes past the decoder";
}

} // namespace
} // namespace orvel::test
