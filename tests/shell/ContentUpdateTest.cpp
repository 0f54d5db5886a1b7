/*
 * Checks the content update of start-up, from its size and progress texts to whole runs against a
 * loopback server. A run checks the remote catalog, measures what has changed, downloads it and
 * switches the asset catalog over, reporting to a progress view on the way. Bundles shipped with
 * the package are listed in a map of names and hashes, and a matching copy is read in place of a
 * download. The fixture records labels, bar changes, server requests and version reloads, so each
 * test can tell which steps ran.
 */
#include "shell/content/ContentUpdate.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/assets/RemoteContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Sha256.h"
#include "platform/http/CurlHttpClient.h"
#include "shell/content/MyExtension.h"
#include "support/AssetFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvel::shell {
namespace {

using orvel::test::FixtureAsset;
using platform::assets::AssetCatalog;
using platform::assets::DownloadStatus;
using platform::assets::ResourceLocation;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MyExtensionTest, SizesReadInWholeUnits) {
    struct Case {
        int64_t size;
        int unit;
        const char* text;
    };
    // Each step up divides by 1024 in whole numbers, so 1536 bytes are 1 kb and the decimals stay
    // zero. The second argument is the unit the size is already in: 2048 with unit 1 means 2048
    // kb, which gives 2 mb.
    const Case cases[] = {
        {0, 0, "0.00 byte"},        {1023, 0, "1023.00 byte"},
        {1024, 0, "1.00 kb"},       {1536, 0, "1.00 kb"}, // the remainder is dropped, not rounded
        {1048575, 0, "1023.00 kb"}, {1048576, 0, "1.00 mb"},
        {5LL << 30, 0, "5.00 gb"},  {1LL << 40, 0, "1024.00 gb"}, // gb is the last unit
        {2048, 1, "2.00 mb"},                                     // counted from kb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(MyExtension::ConvertToPrettySize(c.size, c.unit), c.text);
    }
    EXPECT_EQ(MyExtension::ToPrettySize(int32_t{2048}), "2.00 kb");
}

TEST(ContentUpdateTextTest, DownloadTextShowsThePercentageAndBothSizes) {
    struct Case {
        DownloadStatus status;
        const char* text;
    };
    // The percentage keeps real decimals, 100 of 300 being 33.33, while the sizes are cut to whole
    // units. A finished download of zero bytes must read 100% and not divide by zero.
    const Case cases[] = {
        {{.totalBytes = 2048, .downloadedBytes = 1024}, "50.00% 1.00 kb/2.00 kb"},
        {{.totalBytes = 3 << 20, .downloadedBytes = 0}, "0.00% 0.00 byte/3.00 mb"},
        {{.totalBytes = 300, .downloadedBytes = 100}, "33.33% 100.00 byte/300.00 byte"},
        {{.totalBytes = 0, .downloadedBytes = 0, .isDone = true}, "100.00% 0.00 byte/0.00 byte"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentUpdate::GetDownloadText(c.status), c.text);
    }
}

TEST(ContentUpdateMapTest, ReadsNameHashLinesAndSkipsNamesThatAreNotPlainFiles) {
    const std::string text = "a.pb$$$h1\n"
                             "b.pb$$$h2\r\n" // the carriage return stays in the hash
                             "\n"
                             "../x.pb$$$h3\n"
                             "sub/c.pb$$$h4\n"
                             "nosep\n"
                             "d.pb$$$h5$$$ignored\n"
                             "a.pb$$$again\n"
                             "e\\f.pb$$$h6";
    platform::log::Capture capture;
    const auto map = ContentUpdate::ParseBuiltInMap(text, "/package/Bundles");

    std::vector<std::string> keys;
    for (const auto& [key, info] : map) {
        keys.push_back(key);
        EXPECT_EQ(info.PrimaryKey, key);
        EXPECT_EQ(info.localPath, std::filesystem::path("/package/Bundles") / key);
    }
    EXPECT_THAT(keys, ElementsAre("a.pb", "b.pb", "d.pb"));
    EXPECT_EQ(map.at("a.pb").hash, "h1") << "the first of a repeated name stays";
    EXPECT_EQ(map.at("b.pb").hash, "h2\r");
    EXPECT_EQ(map.at("d.pb").hash, "h5");
    for (const char* skipped : {"\"../x.pb\" is not a plain file name", "\"sub/c.pb\" is not a plain file name",
                                "line 6: no \"$$$\"", "\"a.pb\" is listed twice", "\"e\\f.pb\" is not a plain"}) {
        EXPECT_TRUE(capture.Contains(skipped, platform::log::Level::Error)) << skipped;
    }
}

TEST(ContentUpdateMapTest, RedirectsPlainWebBundlesWhoseHashMatchesABuiltInCopy) {
    orvel::test::TempDir dir;
    orvel::test::WriteAssetFolder(dir / "assets", {{"UI/UI_Login", "login"}});
    orvel::test::WriteFile(dir / "assets" / ContentUpdate::kBuiltInMapFileName, "a.pb$$$h1\nb.pb$$$h2\r\n");
    AssetCatalog catalog({dir / "assets", {}});
    // Constructing the update is enough to initialise the catalog, read the map and install the
    // redirect.
    ContentUpdate update({.catalog = &catalog});
    EXPECT_TRUE(catalog.IsInitialized()) << "made on first use: the catalog is initialised";
    const std::string local = (dir / "assets/Bundles/a.pb").string();

    struct Case {
        const char* name;
        ResourceLocation location;
        std::string expected;
    };
    // Builds a web bundle location; the case without bundle options is written out below instead.
    const auto remote = [](std::string url, std::string key, std::string hash) {
        return ResourceLocation{.internalId = std::move(url),
                                .primaryKey = std::move(key),
                                .bundleOptions = platform::assets::BundleRequestOptions{.hash = std::move(hash)}};
    };
    // A redirect needs all of these: a plain `http` address, bundle options, a key found in the
    // map and an equal hash. "a.pb" with "h1" meets them and gives `assets/Bundles/a.pb`. No such
    // file is written here, so the map alone decides. The map's hash for "b.pb" is "h2" plus a
    // carriage return, so a plain "h2" does not match and the address stays.
    const std::vector<Case> cases = {
        {"a matching plain web bundle", remote("http://cdn.test/x/a.pb", "a.pb", "h1"), local},
        {"another hash", remote("http://cdn.test/x/a.pb", "a.pb", "h9"), "http://cdn.test/x/a.pb"},
        {"a secure address", remote("https://cdn.test/x/a.pb", "a.pb", "h1"), "https://cdn.test/x/a.pb"},
        {"a name not in the map", remote("http://cdn.test/x/z.pb", "z.pb", "h1"), "http://cdn.test/x/z.pb"},
        {"a hash that lost its carriage return", remote("http://cdn.test/x/b.pb", "b.pb", "h2"),
         "http://cdn.test/x/b.pb"},
        {"no bundle options", ResourceLocation{.internalId = "http://cdn.test/x/a.pb", .primaryKey = "a.pb"},
         "http://cdn.test/x/a.pb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(update.InternalIdTransformFunc(c.location), c.expected);
        EXPECT_EQ(catalog.TransformLocation(c.location), c.expected) << "installed as the catalog's hook";
    }
}

TEST(ContentUpdateMapTest, AMissingMapRedirectsNothing) {
    orvel::test::TempDir dir;
    orvel::test::WriteAssetFolder(dir / "assets", {{"UI/UI_Login", "login"}});
    AssetCatalog catalog({dir / "assets", {}});
    platform::log::Capture capture;
    ContentUpdate update({.catalog = &catalog});
    // Without the map file the update still constructs: it logs an error and has no built-in
    // copies to offer.
    EXPECT_TRUE(update.BuiltInCache().empty());
    EXPECT_TRUE(capture.Contains("builtInAssetBundleMap.txt", platform::log::Level::Error));
}

// What the update shows, in order.
class RecordingView : public IDownloadProgressView {
public:
    void SetBarVisible(bool visible) override { shown.push_back(visible); }
    void SetBarValue(float value) override { values.push_back(value); }
    // The text is copied into a string because a view need not outlive the call.
    void SetLabel(std::string_view text) override { labels.emplace_back(text); }

    std::vector<bool> shown;
    std::vector<float> values;
    std::vector<std::string> labels;
};

// This set is both the package content and, by default, the published content, so a test that
// publishes nothing else sees no difference.
const std::vector<FixtureAsset> kBuiltIn = {
    {"Configs/PBItems", "items-v1", {"Preload"}, "Configs/PBItems.pb"},
    {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"},
};

// The update over a loopback content server, run as start-up runs it: a routine on the start-up object.
class ContentUpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        orvel::test::WriteAssetFolder(m_dir / "assets", kBuiltIn);
        Publish(kBuiltIn);
        // The handler runs on the server's side while the test thread reads and changes the same
        // maps, so both sides take `m_mutex`. A request is counted before the file is looked up,
        // so one answered with 404 counts too.
        m_server.Routes().Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            const std::string path = request.matches[1];
            ++m_requests[path];
            const auto file = m_files.find(path);
            if (file == m_files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(file->second, "application/octet-stream");
        });
        ASSERT_TRUE(m_server.Start());
        // The HTTP client and the catalog make progress only as frames run, so the loop in
        // `RunUpdate` is what moves a download forward.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] {
            m_http.Pump();
            m_catalog.Pump();
        });
    }
    void TearDown() override {
        // The update goes first because it holds plain pointers to the remote content and to
        // `m_view`. As a member, `m_view` would otherwise be destroyed before it.
        m_update.reset();
        m_remote.reset();
    }

    // Call this before `RunUpdate`, which passes on whatever `m_remote` holds at that moment.
    void UseServer() {
        m_remote = std::make_unique<platform::assets::RemoteContent>(m_catalog, m_http, m_server.Url("/content"));
    }

    // Replaces everything on the server in one locked step, and makes the catalog from the same
    // assets so that the list and the files agree.
    void Publish(const std::vector<FixtureAsset>& assets) {
        std::lock_guard lock(m_mutex);
        m_files.clear();
        for (const FixtureAsset& asset : assets) {
            m_files[asset.File()] = asset.bytes;
        }
        m_files["catalog.json"] = orvel::test::CatalogJson(assets);
    }
    // Takes away the file but leaves the catalog as it is, so an asset can be listed and still
    // answer 404.
    void Unpublish(const std::string& file) {
        std::lock_guard lock(m_mutex);
        m_files.erase(file);
    }
    int Requests(const std::string& file) {
        std::lock_guard lock(m_mutex);
        // A file that was never requested gets a new entry of 0.
        return m_requests[file];
    }

    // Makes the update (first use) and runs UpdateProcess (or another of its routines) to its end, ten
    // seconds at most.
    void RunUpdate(platform::Routine (ContentUpdate::*routineOf)() = &ContentUpdate::UpdateProcess) {
        m_update = std::make_unique<ContentUpdate>(ContentUpdateServices{.catalog = &m_catalog,
                                                                         .remote = m_remote.get(),
                                                                         .isReachable = [this] { return m_reachable; },
                                                                         .reloadVersions = [this] { ++m_reloads; }});
        m_update->BindUI(&m_view);
        // Clears whatever was shown while the update was made and bound. Assigning keeps the
        // object's address, so the binding stays valid.
        m_view = RecordingView{};
        platform::GameObject* launch = m_engine.GetScene().CreateObject("Launch");
        const platform::RoutineHandle routine = launch->StartRoutine((m_update.get()->*routineOf)());
        // The limit is wall time and not a number of frames, because the answers come over a real
        // socket; the short sleep leaves time for them to arrive.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            m_engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(routine.IsRunning());
    }
    std::string Load(const char* address) {
        platform::assets::AssetHandle handle = m_catalog.LoadAssetAsync(address);
        const auto& asset = handle.WaitForCompletion();
        // The bytes are copied before the handle is released. A failed load returns its error in
        // angle brackets, so a mismatch shows the reason.
        std::string bytes = asset ? asset->bytes : "<" + handle.Error() + ">";
        m_catalog.Release(handle);
        return bytes;
    }

    orvel::test::TempDir m_dir;
    platform::Engine m_engine;
    platform::http::CurlHttpClient m_http;
    orvel::test::LoopbackServer m_server;
    // The first folder is the package content and the second takes the downloads. `m_dir` must be
    // declared before this, as both paths are built from it.
    AssetCatalog m_catalog{{m_dir / "assets", m_dir / "data/content"}};
    std::unique_ptr<platform::assets::RemoteContent> m_remote;
    std::unique_ptr<ContentUpdate> m_update;
    RecordingView m_view;
    bool m_reachable = true;
    int m_reloads = 0;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, int> m_requests;
};

TEST_F(ContentUpdateRunTest, NoChangeShowsCatalogNoDiffAndHidesTheBar) {
    UseServer();
    platform::log::Capture capture;
    RunUpdate();
    EXPECT_THAT(m_view.labels, ElementsAre("Check Catalog File", "Catalog no diff"));
    EXPECT_THAT(m_view.shown, ElementsAre(true, false));
    EXPECT_TRUE(capture.Contains("need update catalog:0"));
    EXPECT_TRUE(capture.Contains("完成更新流程"));
    // Versions are reloaded even when nothing has changed.
    EXPECT_EQ(m_reloads, 1);
    EXPECT_EQ(Requests("catalog.json"), 1);
}

TEST_F(ContentUpdateRunTest, TheCheckAloneReportsNoDiffAndChangesNothing) {
    UseServer();
    RunUpdate(&ContentUpdate::CheckForUpdate);
    // Run alone, the check neither shows the bar nor announces itself; it reports the result and
    // hides the bar.
    EXPECT_THAT(m_view.labels, ElementsAre("Catalog no diff"));
    EXPECT_THAT(m_view.shown, ElementsAre(false));
    EXPECT_EQ(m_reloads, 0);
}

TEST_F(ContentUpdateRunTest, ZeroSizeUpdatePutsTheNewCatalogInUseWithoutDownloading) {
    std::vector<FixtureAsset> relabelled = kBuiltIn;
    // Only a label differs while the bytes stay the same, so the catalog is new but there is
    // nothing to download.
    relabelled[1].labels = {"Preload"};
    Publish(relabelled);
    UseServer();
    platform::log::Capture capture;
    RunUpdate();
    EXPECT_THAT(m_view.labels, ElementsAre("Check Catalog File", "Update Catalog File", "Update Catalog File Complete",
                                           "Get Download File Size", "Get Download File Size: 0KB"));
    EXPECT_THAT(m_view.shown, ElementsAre(true, false));
    EXPECT_FALSE(capture.Contains("下载开始"));
    EXPECT_TRUE(capture.Contains("下载更新结束"));
    EXPECT_TRUE(m_catalog.UsesDownloadedContent());
    // The new label took effect: the login prefab joins the table that already had it.
    EXPECT_EQ(m_catalog.AddressesWithLabel("Preload").size(), 2u);
    EXPECT_EQ(Requests("UI/UI_Login.json") + Requests("Configs/PBItems.pb"), 0);
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(ContentUpdateRunTest, DownloadShowsProgressThenSwitchesTheContent) {
    const std::string big(3000, 'x');
    // The changed table is 8 bytes and the new one 3000, while the login prefab equals the package
    // copy and is not counted. That gives 3008 bytes, shown as 2 KB after whole division by 1024.
    Publish({{"Configs/PBItems", "items-v2", {"Preload"}, "Configs/PBItems.pb"},
             {"Configs/PBBig", big, {}, "Configs/PBBig.pb"},
             {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"}});
    UseServer();
    platform::log::Capture capture;
    RunUpdate();
    EXPECT_THAT(m_view.labels, Contains("Get Download File Size: 2KB")); // 3008 bytes
    EXPECT_THAT(m_view.labels, Contains(HasSubstr("/2.00 kb")));
    ASSERT_FALSE(m_view.values.empty());
    // Progress may pause but must not run backwards.
    for (size_t i = 1; i < m_view.values.size(); ++i) {
        EXPECT_GE(m_view.values[i], m_view.values[i - 1]);
    }
    EXPECT_THAT(m_view.shown, ElementsAre(true, false));
    for (const char* line : {"下载开始", "下载结束", "下载更新结束", "获取下载文件大小: 3008", "完成更新流程"}) {
        EXPECT_TRUE(capture.Contains(line)) << line;
    }
    EXPECT_EQ(Load("Configs/PBItems"), "items-v2");
    EXPECT_EQ(Load("Configs/PBBig"), big);
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(ContentUpdateRunTest, FailedDownloadKeepsTheContentAndStartUpGoesOn) {
    Publish({{"Configs/PBItems", "items-v2", {"Preload"}, "Configs/PBItems.pb"},
             {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"}});
    // The new catalog still lists the table, so the failure comes during the download and not
    // during the check.
    Unpublish("Configs/PBItems.pb");
    UseServer();
    platform::log::Capture capture;
    RunUpdate();
    EXPECT_THAT(m_view.shown, ElementsAre(true)) << "the bar stays as it was";
    EXPECT_FALSE(capture.Contains("下载结束"));
    EXPECT_TRUE(capture.Contains("完成更新流程"));
    // The new catalog must not come into use when one of its files is missing, so the load below
    // still finds the package version.
    EXPECT_FALSE(m_catalog.UsesDownloadedContent());
    EXPECT_EQ(Load("Configs/PBItems"), "items-v1");
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(ContentUpdateRunTest, FailedCatalogCheckHidesTheBarAndEnds) {
    Unpublish("catalog.json");
    UseServer();
    RunUpdate();
    EXPECT_THAT(m_view.labels, ElementsAre("Check Catalog File"));
    // A failed check hides the bar again, unlike a failed download, which leaves it visible.
    EXPECT_THAT(m_view.shown, ElementsAre(true, false));
    EXPECT_EQ(m_reloads, 1);
}

TEST_F(ContentUpdateRunTest, UnreachableNetworkUpdatesNothing) {
    UseServer();
    // The update asks through the callback when it runs, so the flag must be set before
    // `RunUpdate`.
    m_reachable = false;
    RunUpdate();
    EXPECT_TRUE(m_view.labels.empty());
    EXPECT_EQ(Requests("catalog.json"), 0);
    EXPECT_EQ(m_reloads, 0) << "no version reload either";
}

TEST_F(ContentUpdateRunTest, BuiltInBundleCopiesStandInForTheirDownloads) {
    orvel::test::WriteFile(m_dir / "assets/Bundles/PBBig.pb", "big table");
    // The map is read when the update is constructed, so it must exist before `RunUpdate`. Its
    // hash is the SHA-256 of the published bytes, as the redirect needs both hashes to be equal.
    orvel::test::WriteFile(m_dir / "assets" / ContentUpdate::kBuiltInMapFileName,
                           "PBBig.pb$$$" + platform::Sha256Hex("big table") + "\n");
    Publish({{"Configs/PBItems", "items-v1", {"Preload"}, "Configs/PBItems.pb"},
             {"Configs/PBBig", "big table", {}, "Configs/PBBig.pb"},
             {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"}});
    UseServer();
    RunUpdate();
    // The server offers the same bytes, so the loaded content alone could not tell where it came
    // from; the request count does.
    EXPECT_EQ(Requests("Configs/PBBig.pb"), 0) << "read from the package";
    EXPECT_EQ(Load("Configs/PBBig"), "big table");
}

} // namespace
} // namespace orvel::shell
