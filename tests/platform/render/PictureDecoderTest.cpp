#include "platform/render/PictureDecoder.h"
#include "platform/assets/PixelPack.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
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

// The results as they are handed over, waiting on the decoder (at most half a minute a wait) between takes.
std::map<std::string, PictureDecoder::Result> TakeAll(PictureDecoder& decoder, size_t count) {
    std::map<std::string, PictureDecoder::Result> done;
    for (int round = 0; round < 1000 && done.size() < count; ++round) {
        decoder.WaitDone(std::chrono::seconds(30));
        for (PictureDecoder::Result& result : decoder.TakeDone()) {
            done.emplace(result.name, std::move(result));
        }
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
    ASSERT_EQ(done.size(), 4u);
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

// A picture needed at once is taken from the decoder whether a thread decodes it, has done it or has not started it
// (one thread and a large first picture: the later ones likely still queued): each is handed over once, there and
// never again by TakeDone.
TEST(PictureDecoderTest, APictureTakenAtOnceIsDecodedOnceWhereverItWas) {
    PictureDecoder decoder(1);
    decoder.Post("Big/first", Png(1024, 1024, 0xFF00FF00u));
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("Small/" + std::to_string(i));
        decoder.Post(names.back(), Png(3 + i, 2, 0xFF000000u + static_cast<uint32_t>(i)));
    }
    decoder.Post("Bad/junk", std::make_shared<const std::string>("no picture"));
    names.push_back("Big/first");
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        SCOPED_TRACE(*name);
        std::optional<PictureDecoder::Result> now = decoder.TakeNow(*name);
        ASSERT_TRUE(now.has_value());
        ASSERT_NE(now->texture, nullptr) << now->error;
        EXPECT_EQ(now->name, *name);
        EXPECT_EQ(now->texture->Name(), *name);
        if (name->starts_with("Small/")) {
            const int i = std::stoi(name->substr(6));
            EXPECT_EQ(now->texture->Width(), 3 + i);
            EXPECT_EQ(now->texture->GetPixel(0, 0), 0xFF000000u + static_cast<uint32_t>(i));
        }
        EXPECT_FALSE(decoder.TakeNow(*name).has_value()) << "handed over once";
    }
    const std::optional<PictureDecoder::Result> junk = decoder.TakeNow("Bad/junk");
    ASSERT_TRUE(junk.has_value());
    EXPECT_EQ(junk->texture, nullptr);
    EXPECT_NE(junk->error.find("not readable"), std::string::npos) << junk->error;
    EXPECT_FALSE(decoder.TakeNow("Never/posted").has_value());
    EXPECT_EQ(decoder.Outstanding(), 0u);
    EXPECT_FALSE(decoder.WaitDone(std::chrono::seconds(30))) << "nothing on its way: no wait, nothing to take";
    EXPECT_TRUE(decoder.TakeDone().empty()) << "no thread decoded a taken picture a second time";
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
