#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/services/AlbumStandIn.h"
#include "platform/services/ServiceSink.h"
#include "platform/services/ShareStandIn.h"
#include "sdk/FacebookSDK.h"
#include "sdk/core/SDK.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace orvel::sdk {
namespace {

using platform::Task;
using platform::services::AlbumOptions;
using platform::services::AlbumStandIn;
using platform::services::ServiceWorker;
using platform::services::ShareOptions;
using platform::services::ShareStandIn;
namespace log = platform::log;

// Sorted because directory iteration has no fixed order. A missing folder gives an empty list, so
// a share that wrote nothing compares equal to {}.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ShareAlbumTest : public ::testing::Test {
protected:
    ~ShareAlbumTest() override {
        // The facade was given plain pointers, so it is cleared here, before the fixture's members
        // are destroyed.
        SDK::SetAlbum(nullptr);
        SDK::ResetForTests();
    }

    ShareStandIn& Share(std::string error) {
        m_share = std::make_unique<ShareStandIn>(ShareOptions{.folder = m_dir / "share",
                                                              .sinkFolder = std::nullopt,
                                                              .error = std::move(error),
                                                              .mode = ServiceWorker::Mode::Stepped});
        return *m_share;
    }
    ShareResult Await(Task<ShareResult> task) {
        // The sheet answers on the worker; the frames after it bring that answer to the main
        // thread and complete the task.
        m_share->Worker().WaitIdle();
        m_engine.RunFrames(2);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : ShareResult{.Error = "not answered"};
    }

    platform::Engine m_engine;
    orvel::test::TempDir m_dir;
    platform::services::ServiceSink m_facebookSink{"facebook", std::nullopt};
    std::unique_ptr<ShareStandIn> m_share;
};

TEST_F(ShareAlbumTest, FacebookSharesAPictureAFileOrALinkAsTheSheetAnswers) {
    { std::ofstream(m_dir / "card.png", std::ios::binary) << "png-bytes"; }
    struct Case {
        std::string name;
        std::string sheetError;
        // Kept as a function so that the share starts after the case's own wrapper has been
        // registered.
        std::function<Task<ShareResult>()> share;
        std::string error;
        std::vector<std::string> files;
    };
    const std::string card = (m_dir / "card.png").string();
    // Picture bytes are stored under a numbered name, an existing file keeps its own, and a link
    // becomes a text file. A cancelled or failed share leaves nothing behind.
    const Case cases[] = {
        {"picture",
         "",
         [] { return SDK::ShareImageAsync(ESDKType::Facebook, "my room", std::string("png")); },
         "",
         {"share_1.png"}},
        {"file", "", [&] { return SDK::ShareImageAsync(ESDKType::Facebook, card); }, "", {"card.png"}},
        {"link",
         "",
         [] { return SDK::ShareLinkAsync(ESDKType::Facebook, "https://orvel.example/r/1", "Come", "!"); },
         "",
         {"link_1.txt"}},
        {"cancelled",
         "cancel",
         [] { return SDK::ShareImageAsync(ESDKType::Facebook, "x", std::string("png")); },
         "cancel",
         {}},
        {"missing file",
         "",
         [&] { return SDK::ShareImageAsync(ESDKType::Facebook, card + ".gone"); },
         "no such file",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the case before, so the listing shows this case alone.
        std::filesystem::remove_all(m_dir / "share");
        SDK::ResetForTests();
        SDK::Register<FacebookSDK>(m_facebookSink, nullptr, &Share(c.sheetError));
        EXPECT_EQ(Await(c.share()).Error, c.error);
        EXPECT_EQ(FilesIn(m_dir / "share"), c.files);
    }
}

TEST_F(ShareAlbumTest, AKindWithoutAShareHandlerThrowsItsName) {
    log::Capture capture;
    // Nothing is registered in this test, so both kinds lack a handler. The message carries the
    // kind's name and is compared letter for letter.
    const std::pair<ESDKType, std::string> cases[] = {{ESDKType::Facebook, "Facebook ShareHander No Init"},
                                                      {ESDKType::Google, "Google ShareHander No Init"}};
    for (const auto& [type, message] : cases) {
        try {
            // The exception comes out of the call itself and not through the returned task, so the
            // result is not read.
            SDK::ShareLinkAsync(type, "https://orvel.example", "", "");
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_TRUE(capture.Contains(message, log::Level::Error));
    }
}

TEST_F(ShareAlbumTest, TheAlbumKeepsAPictureOnlyWithThePermission) {
    platform::render::Texture2D picture(4, 4, false, "shot");
    EXPECT_FALSE(SDK::SaveAlbum(picture)) << "no album";

    struct Case {
        std::string permission;
        bool saved;
    };
    // The order matters: both cases use the same folder, and a picture saved by "granted" would
    // make the refused case count one file.
    for (const Case& c : {Case{"refused", false}, Case{"granted", true}}) {
        SCOPED_TRACE(c.permission);
        // New for each case, so the warning of the refused save is not found again in the granted
        // one.
        log::Capture capture;
        AlbumStandIn album(
            AlbumOptions::FromServices({{"album_permission", c.permission}}, m_dir.Path(), std::nullopt));
        SDK::SetAlbum(&album);
        EXPECT_EQ(SDK::SaveAlbum(picture), c.saved);
        EXPECT_EQ(capture.Contains("No Permission", log::Level::Warning), !c.saved);
        const std::vector<std::string> files = FilesIn(m_dir / "DCIM" / "Brindle");
        ASSERT_EQ(files.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            // The file name is a random UUID of version 4: the third group starts with 4 and the
            // fourth with 8, 9, a or b.
            EXPECT_TRUE(std::regex_match(
                files[0], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png")))
                << files[0];
            ASSERT_EQ(album.Sink().Lines().size(), 2u);
            // The scan is the second of the two records and must name the file found in the
            // folder, so that the gallery learns of the right picture.
            EXPECT_EQ(album.Sink().Lines()[1]["op"], "media_scan");
            EXPECT_EQ(album.Sink().Lines()[1]["name"], files[0]);
        }
        // The album is local to this loop pass, so the facade must drop its pointer before the
        // album is destroyed.
        SDK::SetAlbum(nullptr);
    }
}

} // namespace
} // namespace orvel::sdk
