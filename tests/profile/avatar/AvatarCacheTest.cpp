// The head picture cache in a temporary data folder, on a fixed-step engine, with a stand-in head renderer
// that fills the picture with a colour of the look and counts its draws (keeping a copy of each).

#include "profile/avatar/AvatarDownloadManager.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture2D.h"
#include "schema/protocol/UserRules.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace orvel::profile::avatar {
namespace {

namespace fs = std::filesystem;
using platform::render::Texture2D;
using schema::protocol::HeadDigest;

constexpr std::string_view kLook = "110000,150001,160002";
constexpr std::string_view kOtherLook = "110003,150001";

class AvatarCache : public ::testing::Test {
protected:
    AvatarCache() {
        platform::GameObject* host = m_engine.GetScene().CreateObject("AvatarDownloadManager");
        m_manager = &AvatarDownloadManager::Install(
            *host, AvatarFiles{.dataFolder = m_dir.Path(), .renderHead = [this](std::string_view look) {
                                   renders.emplace_back(look);
                                   auto head = std::make_shared<Texture2D>(480, 400, false);
                                   std::span<uint32_t> pixels = head->EditPixels();
                                   std::fill(pixels.begin(), pixels.end(), 0xFF000000u | (renders.size() * 0x203040u));
                                   for (size_t i = 0; i < pixels.size(); i += 7) {
                                       pixels[i] ^= 0x00FF00u; // something for the scaling and the PNG to keep
                                   }
                                   drawnPngs.push_back(head->EncodeToPNG());
                                   return head;
                               },
                                          .prepareHead = [this](std::string_view look) {
                                              return prepare ? prepare(look) : true;
                                          }});
    }
    ~AvatarCache() override {
        m_engine.GetScene().Clear();
        AvatarDownloadManager::Uninstall();
    }

    fs::path PictureOf(std::string_view look, bool thumbnail) {
        return m_dir.Path() / "temp/avatar" / AvatarProcess::CacheKey(look) /
               (thumbnail ? "avatar_190x148.png" : "avatar_480x400.png");
    }
    fs::path MarkerOf(std::string_view userId) {
        return m_dir.Path() / "temp/user" / schema::protocol::AvatarCacheName(userId) / "data.txt";
    }
    // Requests and counts what arrives: the sizes of the pictures, 0 for none.
    void Request(std::string_view userId, std::string_view look, bool thumbnail) {
        m_manager->RequestAvatar(userId, look, thumbnail, [this](Picture picture) {
            delivered.push_back(picture != nullptr ? picture->Width() : 0);
        });
    }
    void Frames(int count) { m_engine.RunFrames(count); }
    // Frames until every asked head is drawn and kept and its files are written.
    void FramesUntilDrawn() {
        for (int frame = 0; frame < 20'000 && m_manager->HeadsPending(); ++frame) {
            m_engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(m_manager->HeadsPending());
    }
    // Frames until `count` pictures arrived: the files are read on another thread.
    void FramesUntilDelivered(size_t count) {
        for (int frame = 0; frame < 20'000 && delivered.size() < count; ++frame) {
            m_engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    test::TempDir m_dir;
    platform::Engine m_engine;
    AvatarDownloadManager* m_manager = nullptr;
    // The stand-in's answer whether a look's pictures are ready (none: at once).
    std::function<bool(std::string_view look)> prepare;
    std::vector<std::string> renders;
    std::vector<std::string> drawnPngs; // each drawn head as a PNG, before it is scaled
    std::vector<int> delivered;
};

TEST_F(AvatarCache, OneLookIsOneLoaderAndOnePairOfFilesForEveryUserWearingIt) {
    Request("1001", kLook, true);
    Request("1002", kLook, true);
    FramesUntilDrawn();
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_EQ(m_manager->LoaderCount(), 1u);
    EXPECT_EQ(delivered, (std::vector<int>{190, 190}));
    EXPECT_TRUE(fs::exists(PictureOf(kLook, true)));
    EXPECT_TRUE(fs::exists(PictureOf(kLook, false))) << "both sizes are written whatever was asked";
    for (const char* user : {"1001", "1002"}) {
        EXPECT_EQ(platform::ReadWholeFile(MarkerOf(user)), AvatarProcess::CacheKey(kLook)) << user;
    }
    const auto thumbnail = Texture2D::ReadPngFile(PictureOf(kLook, true).parent_path(), "avatar_190x148.png");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->Width(), 190);
    EXPECT_EQ(thumbnail->Height(), 148);
}

TEST_F(AvatarCache, AStandardPictureAfterAThumbnailComesFromTheFile) {
    Request("1001", kLook, true);
    FramesUntilDrawn();
    Request("1001", kLook, false);
    EXPECT_EQ(renders.size(), 1u);
    FramesUntilDelivered(2);
    EXPECT_EQ(renders.size(), 1u) << "loaded, not drawn again";
    EXPECT_EQ(delivered, (std::vector<int>{190, 480})) << "a standard picture read from its file is 480 wide";
}

TEST_F(AvatarCache, AStaleMarkerDrawsTheNewLook) {
    Request("1001", kLook, true);
    FramesUntilDrawn();
    m_manager->InvalidAvatarCache("1001", true);
    Request("1001", kOtherLook, true);
    FramesUntilDrawn();
    EXPECT_EQ(renders, (std::vector<std::string>{std::string(kLook), std::string(kOtherLook)}));
    EXPECT_EQ(platform::ReadWholeFile(MarkerOf("1001")), AvatarProcess::CacheKey(kOtherLook));
}

// Builds before the versioned key named a look's pictures, and wrote its markers, by the look's bare digest;
// their heads (drawn with the rig's full figure in front) are drawn again once, then read from the new files.
TEST_F(AvatarCache, HeadsCachedByAnEarlierDrawingAreDrawnAgainOnce) {
    const fs::path oldFolder = m_dir.Path() / "temp/avatar" / HeadDigest(kLook);
    fs::create_directories(oldFolder);
    const Texture2D oldHead(190, 148, false);
    for (const char* file : {"avatar_190x148.png", "avatar_480x400.png"}) {
        ASSERT_TRUE(platform::WriteFileAtomic(oldFolder / file, oldHead.EncodeToPNG()));
    }
    fs::create_directories(MarkerOf("1001").parent_path());
    ASSERT_TRUE(platform::WriteFileAtomic(MarkerOf("1001"), HeadDigest(kLook)));

    Request("1001", kLook, true);
    FramesUntilDrawn();
    EXPECT_EQ(renders, (std::vector<std::string>{std::string(kLook)})) << "not read from the old file";
    EXPECT_EQ(platform::ReadWholeFile(MarkerOf("1001")), AvatarProcess::CacheKey(kLook));

    m_manager->InvalidAvatarCache("1001", true);
    Frames(700); // the loader is gone: the next request reads the files
    ASSERT_EQ(m_manager->LoaderCount(), 0u);
    Request("1001", kLook, true);
    FramesUntilDelivered(2);
    FramesUntilDrawn();
    EXPECT_EQ(renders.size(), 1u) << "drawn once";
    EXPECT_EQ(delivered, (std::vector<int>{190, 190}));
}

TEST_F(AvatarCache, FiveFailedLoadsThenTheLookIsDrawnAgain) {
    Request("1001", kLook, true);
    FramesUntilDrawn();
    m_manager->InvalidAvatarCache("1001", true);
    Frames(700); // the first loader is gone
    ASSERT_EQ(m_manager->LoaderCount(), 0u);
    fs::remove_all(PictureOf(kLook, true).parent_path());
    delivered.clear();
    platform::log::Capture capture;
    bool ready = false;
    prepare = [&ready](std::string_view) { return ready; };
    Request("1001", kLook, true);
    for (int frame = 0; frame < 20'000 && capture.Count("load url: ") == 0; ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Frames(2);
    EXPECT_EQ(renders.size(), 1u) << "drawn again in the heads' turn, once its pictures are ready";
    EXPECT_TRUE(delivered.empty());
    ready = true;
    FramesUntilDelivered(1);
    FramesUntilDrawn();
    EXPECT_EQ(capture.Count("load url: "), 1u);
    EXPECT_EQ(capture.Count("url: file://"), 6u) << "five failed reads, then the final line";
    EXPECT_EQ(renders.size(), 2u);
    EXPECT_EQ(delivered, (std::vector<int>{190}));
    EXPECT_TRUE(fs::exists(PictureOf(kLook, true)));
}

TEST_F(AvatarCache, APictureNobodyShowsIsFreedTenSecondsLater) {
    const uint64_t id = m_manager->Subscribe("1001", true, [](Picture) {}, {});
    Request("1001", kLook, true);
    Frames(700);
    EXPECT_EQ(m_manager->LoaderCount(), 1u) << "still shown";
    m_manager->Unsubscribe("1001", true, id);
    Frames(1);
    const AvatarProcess* loader = m_manager->FindLoader(PictureOf(kLook, true).string());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->loadState(), LoadState::Release);
    EXPECT_NE(loader->Avatar(), nullptr) << "kept during the grace";
    Frames(9 * 60);
    EXPECT_EQ(m_manager->LoaderCount(), 1u);
    Frames(61);
    EXPECT_EQ(m_manager->LoaderCount(), 0u);
}

TEST_F(AvatarCache, AViewerBackWithinTheGraceFindsThePictureInMemory) {
    const uint64_t id = m_manager->Subscribe("1001", true, [](Picture) {}, {});
    Request("1001", kLook, true);
    FramesUntilDrawn();
    m_manager->Unsubscribe("1001", true, id);
    Frames(5 * 60);
    m_manager->Subscribe("1001", true, [](Picture) {}, {});
    Request("1001", kLook, true);
    Frames(20 * 60);
    EXPECT_EQ(m_manager->LoaderCount(), 1u);
    EXPECT_EQ(renders.size(), 1u);
}

TEST_F(AvatarCache, TheFrameTickAllocatesNothing) {
    for (int user = 0; user < 20; ++user) {
        m_manager->Subscribe(std::to_string(1000 + user), true, [](Picture) {}, {});
        Request(std::to_string(1000 + user), user % 2 == 0 ? kLook : kOtherLook, true);
    }
    FramesUntilDrawn();
    match3::test::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(AvatarCache, CustomSuitsAreKeyedBySlotAndAnIdNeverBecomesAPath) {
    const std::vector<int32_t> first = {110003, 150001};
    m_manager->RequestCustomizeSuitAvatar("1001", 0, &first, {});
    m_manager->RequestCustomizeSuitAvatar("1001", 1, nullptr, {});
    FramesUntilDrawn();
    EXPECT_EQ(platform::ReadWholeFile(MarkerOf("1001c0")), AvatarProcess::CacheKey("110003,150001"));
    EXPECT_EQ(platform::ReadWholeFile(MarkerOf("1001c1")), AvatarProcess::CacheKey(kLook)) << "no items: the default look";

    Request("../../evil", kLook, true);
    FramesUntilDrawn();
    EXPECT_TRUE(fs::exists(MarkerOf("../../evil")));
    EXPECT_EQ(MarkerOf("../../evil").parent_path().parent_path(), m_dir.Path() / "temp/user");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "evil"));

    delivered.clear();
    Request("", kLook, true);
    EXPECT_TRUE(delivered.empty()) << "no user id: nothing";
}

// Heads are drawn in the order asked, one step a frame: a head drawn in one frame is kept (its thumbnail cut,
// its viewers told) in the next, and the next head is drawn in the frame after. Each viewer keeps its
// placeholder (nothing delivered) until then, and viewers of one look all get it in the same frame.
TEST_F(AvatarCache, HeadsAreDrawnInOrderOneStepAFrameAndDeliveredWhenKept) {
    const std::vector<std::string> looks = {"110000", "110001", "110002", "110003", "110004"};
    std::vector<size_t> deliveredPerUser(looks.size() + 1, 0);
    for (size_t i = 0; i <= looks.size(); ++i) {
        // The last user wears the first look: one head for both. The first user asks twice.
        for (int ask = 0; ask < (i == 0 ? 2 : 1); ++ask) {
            m_manager->RequestAvatar(std::to_string(2000 + i), looks[i % looks.size()], true,
                                     [&, i](Picture picture) { deliveredPerUser[i] += picture != nullptr ? 1 : 100; });
        }
    }
    EXPECT_TRUE(renders.empty()) << "nothing drawn inside the request";
    EXPECT_EQ(deliveredPerUser, std::vector<size_t>(looks.size() + 1, 0))
        << "the placeholders stay, nothing empty delivered";
    for (size_t frame = 1; frame <= 2 * looks.size(); ++frame) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        const size_t drawn = (frame + 1) / 2;
        const size_t kept = frame / 2;
        ASSERT_EQ(renders.size(), drawn);
        EXPECT_EQ(renders.back(), looks[drawn - 1]);
        for (size_t i = 0; i <= looks.size(); ++i) {
            const size_t asked = i == 0 ? 2 : 1;
            EXPECT_EQ(deliveredPerUser[i], i % looks.size() < kept ? asked : 0u) << "user " << i;
        }
    }
    FramesUntilDrawn();
    EXPECT_EQ(renders.size(), looks.size());
}

// A head whose pictures are not ready is asked about once a frame and drawn in the frame after the one in
// which they became ready (that frame decoded them). A head whose viewers all left before it was drawn is not
// drawn; asked again, it is.
TEST_F(AvatarCache, AHeadIsDrawnTheFrameAfterItsPicturesAreReadyAndNotOnceNobodyWaits) {
    int asks = 0;
    prepare = [&](std::string_view) { return ++asks >= 3; };
    Request("1001", kLook, true);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(asks, frame);
        EXPECT_TRUE(renders.empty()) << "frame " << frame;
    }
    Frames(1);
    EXPECT_EQ(asks, 4);
    ASSERT_EQ(renders.size(), 1u) << "drawn in the frame after the pictures were ready";
    EXPECT_TRUE(delivered.empty());
    Frames(1);
    EXPECT_EQ(delivered, (std::vector<int>{190}));
    FramesUntilDrawn();

    asks = 0;
    Request("1002", kOtherLook, true);
    Frames(1);
    m_manager->InvalidAvatarCache("1002", true); // its only viewer leaves
    FramesUntilDrawn();
    EXPECT_EQ(renders.size(), 1u) << "nobody waits for it: not drawn";
    Request("1002", kOtherLook, true);
    FramesUntilDrawn();
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders.back(), kOtherLook);
    ASSERT_GT(delivered.size(), 1u);
    EXPECT_EQ(delivered.back(), 190);
    EXPECT_EQ(platform::ReadWholeFile(MarkerOf("1002")), AvatarProcess::CacheKey(kOtherLook));
}

// Both files of a drawn head are written once, off the frame, atomically (no temporary file is left), with the
// bytes the head's own PNG encoding gives: the drawn head, and the delivered thumbnail.
TEST_F(AvatarCache, TheFilesAreWrittenOnceWithTheDrawnPictures) {
    Picture shown;
    m_manager->RequestAvatar("1001", kLook, true, [&](Picture picture) { shown = picture; });
    FramesUntilDrawn();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(drawnPngs.size(), 1u);
    EXPECT_EQ(platform::ReadWholeFile(PictureOf(kLook, false)), drawnPngs[0]);
    EXPECT_EQ(platform::ReadWholeFile(PictureOf(kLook, true)), shown->EncodeToPNG());
    const auto written = fs::last_write_time(PictureOf(kLook, true));
    for (int user = 0; user < 5; ++user) {
        Request(std::to_string(1100 + user), kLook, true);
    }
    FramesUntilDrawn();
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_EQ(fs::last_write_time(PictureOf(kLook, true)), written) << "not written again";
    for (const auto& entry : fs::directory_iterator(PictureOf(kLook, true).parent_path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

} // namespace
} // namespace orvel::profile::avatar
