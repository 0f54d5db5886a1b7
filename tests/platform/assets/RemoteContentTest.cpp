/*
 * Drives content updates from a check through a download to the switch, against real files in
 * temporary folders. The tests of the first fixture send real HTTP transfers to a loopback server
 * that counts requests and can serve wrong or truncated bytes; those of the second use scripted
 * replies. In both, a hook pumps the HTTP client and the catalog, so an operation moves on as the
 * test runs frames. A download needs an earlier successful check, and its result shows in what the
 * catalog then loads and in the files under data/content.
 */
#include "platform/assets/RemoteContent.h"

#include "platform/core/Sha256.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/FakeHttpClient.h"
#include "support/AssetFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace orvel::platform::assets {
namespace {

using test::FixtureAsset;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// What the device ships with. Tests compare against these exact bytes, and one changes the
// prefab's labels by its index 2, so keep the order. The prefab must also stay identical in
// kNewer, or the expected downloads grow from three files to four.
const std::vector<FixtureAsset> kBuiltIn = {
    {"Configs/PBItems", "items-v1", {"Preload"}, "Configs/PBItems.pb"},
    {"Configs/PBShop", "shop-v1", {"Preload"}, "Configs/PBShop.pb"},
    {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"},
};
// The server's newer content: two tables changed, one added, the prefab as it was.
const std::vector<FixtureAsset> kNewer = {
    {"Configs/PBItems", "items-v2", {"Preload"}, "Configs/PBItems.pb"},
    {"Configs/PBNew", "a new table", {"Preload"}, "Configs/PBNew.pb"},
    {"Configs/PBShop", "shop-v2, longer", {"Preload"}, "Configs/PBShop.pb"},
    {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"},
};

// Adds up the lengths without terminators, which gives the expected download sizes. For
// "items-v2", "a new table" and "shop-v2, longer" that is 8 + 11 + 15 = 34.
int64_t Bytes(std::initializer_list<const char*> texts) {
    int64_t total = 0;
    for (const char* text : texts) {
        total += static_cast<int64_t>(std::string(text).size());
    }
    return total;
}

// A content server on the loopback interface: "<url>/catalog.json" and the files at their catalog paths.
class ContentServer {
public:
    // Files are published before the route exists, so the first request already finds a catalog.
    // The handler captures this, so the object must stay where it was built.
    explicit ContentServer(const std::vector<FixtureAsset>& assets) {
        Publish(assets);
        m_server.Routes().Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The capture group is the path after /content/, which has the same form as the keys
            // of m_files, for example "Configs/PBShop.pb".
            const std::string path = request.matches[1];
            std::lock_guard lock(m_mutex);
            // Counted before the lookup, so requests that end in a 404 or a cut transfer count
            // too.
            ++m_requests[path];
            auto file = m_files.find(path);
            if (file == m_files.end()) {
                response.status = 404;
                return;
            }
            if (m_cutShort.count(path)) {
                // Announces the whole length, sends half of it and closes the connection.
                std::string bytes = file->second;
                // The provider runs after this handler has returned and released the lock, hence
                // the lambda's own copy of the bytes. Returning false makes httplib abort the
                // response: for "items-v2" the client is promised 8 bytes and gets at most 4.
                response.set_content_provider(bytes.size(), "application/octet-stream",
                                              [bytes](size_t, size_t, httplib::DataSink& sink) {
                                                  sink.write(bytes.data(), bytes.size() / 2);
                                                  return false;
                                              });
                return;
            }
            response.set_content(file->second, "application/octet-stream");
        });
    }
    bool Start() { return m_server.Start(); }
    std::string Url() const { return m_server.Url("/content/"); }

    // Replaces the whole set of files and builds the catalog from the same list, so hashes and
    // sizes match until Corrupt changes a file. Request counts and cut-short marks are left alone.
    void Publish(const std::vector<FixtureAsset>& assets) {
        std::lock_guard lock(m_mutex);
        m_files.clear();
        for (const FixtureAsset& asset : assets) {
            m_files[asset.File()] = asset.bytes;
        }
        m_files["catalog.json"] = test::CatalogJson(assets);
    }
    // Serves other bytes than the catalog says.
    void Corrupt(const std::string& file, std::string bytes) {
        std::lock_guard lock(m_mutex);
        m_files[file] = std::move(bytes);
    }
    // The mark stays for the life of the server; there is no call that takes it back.
    void CutShort(const std::string& file) {
        std::lock_guard lock(m_mutex);
        m_cutShort.insert(file);
    }
    int Requests(const std::string& file) {
        std::lock_guard lock(m_mutex);
        // Indexing adds a zero entry for a path that was not requested, so the caller gets 0 and
        // the method cannot be const.
        return m_requests[file];
    }

private:
    // Guards the two maps and the set below: httplib calls the handler on its own threads while
    // the test thread publishes files and reads counts.
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::set<std::string> m_cutShort;
    std::map<std::string, int> m_requests;
    // Declared last so that it is destroyed first, while the mutex and the containers used by its
    // route handler still exist.
    test::LoopbackServer m_server;
};

// Wires a catalog over a temporary folder to a real HTTP client and a running ContentServer that
// offers kNewer, while the device starts with kBuiltIn.
class RemoteContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalog object exists by now but has not been initialized, so the asset folder must
        // be written before Initialize.
        test::WriteAssetFolder(m_dir / "assets", kBuiltIn);
        ASSERT_TRUE(m_catalog->Initialize());
        ASSERT_TRUE(m_server.Start());
        // Ties both pumps to the frame. A test that starts an operation and runs no frames can
        // therefore rely on it not being done yet.
        m_engine.AddFrameHook(FramePhase::AfterUpdate, [this] {
            m_http.Pump();
            m_catalog->Pump();
        });
    }

    // Reads m_dir and is called by the initializer of m_catalog, so m_dir has to be declared
    // before it. Building another catalog from the same options imitates a restart of the game.
    AssetCatalogOptions Options() const { return {m_dir / "assets", m_dir / "data/content"}; }
    std::filesystem::path CachedFiles() const { return m_dir / "data/content/files"; }

    // Runs frames until the handle is done (ten seconds at most: real transfers on the loopback).
    void RunUntilDone(const AsyncOperationHandleBase& handle, std::vector<DownloadStatus>* progress = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!handle.IsDone() && std::chrono::steady_clock::now() < deadline) {
            m_engine.RunFrame();
            // Sampled after the frame, so the last entry shows the state in which the operation
            // finished. A handle that is done on entry adds no entries.
            if (progress) {
                progress->push_back(handle.GetDownloadStatus());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal failure here leaves just this helper, not the calling test, which goes on to its
        // own status checks.
        ASSERT_TRUE(handle.IsDone());
    }

    // Gives the asset's bytes, or the error in angle brackets, so one string comparison covers
    // both outcomes and a failed load cannot pass for fixture content. The bytes are copied before
    // the handle is released.
    std::string Load(AssetCatalog& catalog, const char* address) {
        AssetHandle handle = catalog.LoadAssetAsync(address);
        const std::shared_ptr<const Asset>& asset = handle.WaitForCompletion();
        std::string bytes = asset ? asset->bytes : "<" + handle.Error() + ">";
        catalog.Release(handle);
        return bytes;
    }
    std::string Load(const char* address) { return Load(*m_catalog, address); }

    test::TempDir m_dir;
    Engine m_engine;
    http::CurlHttpClient m_http;
    std::unique_ptr<AssetCatalog> m_catalog = std::make_unique<AssetCatalog>(Options());
    ContentServer m_server{kNewer};
};

// Walks the whole path in order: check, download with progress, switch, a second check, a restart,
// and a restart with a cached file missing. Each part depends on the state left by the one before.
TEST_F(RemoteContentTest, UpdateDownloadsTheChangedFilesWithProgressThenSwitches) {
    RemoteContent::Options options;
    options.maxParallelDownloads = 1; // one file per step, so that progress has steps to see
    RemoteContent remote(*m_catalog, m_http, m_server.Url(), options);

    UpdateCheckHandle check = remote.CheckForUpdateAsync();
    EXPECT_FALSE(check.IsDone());
    RunUntilDone(check);
    ASSERT_EQ(check.Status(), AsyncStatus::Succeeded) << check.Error();
    const ContentUpdateInfo& info = check.Result();
    EXPECT_TRUE(info.hasUpdate);
    // ElementsAre also fixes the order, here sorted by address. The new table counts as changed;
    // the prefab is absent because its bytes and labels are the same on both sides.
    EXPECT_THAT(info.changedAddresses, ElementsAre("Configs/PBItems", "Configs/PBNew", "Configs/PBShop"));
    const int64_t size = Bytes({"items-v2", "a new table", "shop-v2, longer"});
    EXPECT_EQ(info.downloadFiles, 3u);
    EXPECT_EQ(info.downloadBytes, size);
    EXPECT_EQ(remote.GetDownloadSize(), size);
    EXPECT_EQ(Load("Configs/PBItems"), "items-v1") << "a check changes nothing";

    std::vector<DownloadStatus> progress;
    ContentDownloadHandle download = remote.DownloadUpdateAsync();
    EXPECT_FALSE(download.IsDone());
    // The total comes from the check, so it is known before the first byte arrives.
    EXPECT_EQ(download.GetDownloadStatus().totalBytes, size);
    RunUntilDone(download, &progress);
    ASSERT_EQ(download.Status(), AsyncStatus::Succeeded) << download.Error();

    // Downloaded bytes may not fall from one sample to the next, and the total must stay at 34. At
    // least one sample has to lie strictly between 0 and 34, such as 8 when just "items-v2" is in.
    int64_t last = 0;
    bool sawAStep = false;
    for (const DownloadStatus& status : progress) {
        EXPECT_EQ(status.totalBytes, size);
        EXPECT_GE(status.downloadedBytes, last);
        last = status.downloadedBytes;
        sawAStep = sawAStep || (status.downloadedBytes > 0 && status.downloadedBytes < size);
    }
    EXPECT_EQ(last, size);
    EXPECT_TRUE(sawAStep);
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);

    EXPECT_TRUE(m_catalog->UsesDownloadedContent());
    EXPECT_EQ(Load("Configs/PBItems"), "items-v2");
    EXPECT_EQ(Load("Configs/PBShop"), "shop-v2, longer");
    EXPECT_EQ(Load("Configs/PBNew"), "a new table");
    EXPECT_EQ(Load("UI/UI_Login"), "login-prefab");
    EXPECT_EQ(m_catalog->AddressesWithLabel("Preload").size(), 3u);
    // One request covers both the check and the download: the download works from the catalog that
    // the check fetched.
    EXPECT_EQ(m_server.Requests("catalog.json"), 1);
    EXPECT_EQ(m_server.Requests("Configs/PBItems.pb"), 1);
    EXPECT_EQ(m_server.Requests("UI/UI_Login.json"), 0) << "the built-in copy has the same bytes";
    // Cached files are named by the SHA-256 of their bytes, not by address or path. The prefab has
    // no entry because it is still read from the built-in folder.
    EXPECT_THAT(test::ListFiles(CachedFiles()),
                UnorderedElementsAre(platform::Sha256Hex("items-v2"), platform::Sha256Hex("a new table"), platform::Sha256Hex("shop-v2, longer")));

    // Current now: nothing more to fetch.
    UpdateCheckHandle again = remote.CheckForUpdateAsync();
    RunUntilDone(again);
    EXPECT_FALSE(again.Result().hasUpdate);
    EXPECT_EQ(again.Result().downloadBytes, 0);

    // The next start uses the downloaded content...
    AssetCatalog restarted(Options());
    // Needs neither the server nor a check: what the download left in data/content is enough.
    ASSERT_TRUE(restarted.Initialize());
    EXPECT_TRUE(restarted.UsesDownloadedContent());
    EXPECT_EQ(Load(restarted, "Configs/PBNew"), "a new table");
    // ...but not when a file it needs has gone.
    std::filesystem::remove(CachedFiles() / platform::Sha256Hex("a new table"));
    // Must exist before Initialize, which logs the warning.
    log::Capture capture;
    AssetCatalog damaged(Options());
    ASSERT_TRUE(damaged.Initialize());
    EXPECT_FALSE(damaged.UsesDownloadedContent());
    EXPECT_TRUE(capture.Contains("\"Configs/PBNew\", whose file is not on the device", log::Level::Warning));
    EXPECT_EQ(Load(damaged, "Configs/PBItems"), "items-v1");
}

// The catalog's location transform may hand a local copy in place of a file's address; the copy is checked
// like a download, so a wrong one fails the update instead of being stored.
TEST_F(RemoteContentTest, LocationTransformReadsLocalCopiesInPlaceOfDownloads) {
    // Each case differs in the bytes of the local copy. Both texts are 15 bytes long, so a size
    // check could not tell them apart and the hash has to.
    struct Case {
        const char* name;
        std::string copyBytes; // what lies at the local path of "PBShop.pb"
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"an identical copy", "shop-v2, longer", true},
        {"a copy with other bytes", "shop-v2, LONGER", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and catalog per case: content cached by the first case would otherwise
        // leave the second with nothing to download. The server, the client and the engine are
        // shared.
        test::TempDir dir;
        test::WriteAssetFolder(dir / "assets", kBuiltIn);
        AssetCatalog catalog({dir / "assets", dir / "data/content"});
        ASSERT_TRUE(catalog.Initialize());
        const std::filesystem::path copy = dir / "package/PBShop.pb";
        test::WriteFile(copy, c.copyBytes);
        std::vector<ResourceLocation> asked;
        catalog.SetLocationTransform([&](const ResourceLocation& location) {
            asked.push_back(location);
            // The primary key is the bare file name, not the address "Configs/PBShop". Other
            // locations are returned unchanged and so still come from the server.
            return location.primaryKey == "PBShop.pb" ? copy.string() : location.internalId;
        });
        // The fixture's hook pumps m_catalog, not this local one, so it needs its own.
        const FrameHookId pump = m_engine.AddFrameHook(FramePhase::AfterUpdate, [&catalog] { catalog.Pump(); });
        // The server outlives the cases, so the test compares against the count at this point
        // instead of against zero.
        const int shopRequests = m_server.Requests("Configs/PBShop.pb");
        RemoteContent remote(catalog, m_http, m_server.Url());
        UpdateCheckHandle check = remote.CheckForUpdateAsync();
        RunUntilDone(check);
        ContentDownloadHandle download = remote.DownloadUpdateAsync();
        RunUntilDone(download);
        // The hook refers to a catalog that dies with this iteration, so it must go before the
        // next case runs frames.
        m_engine.RemoveFrameHook(pump);

        EXPECT_EQ(m_server.Requests("Configs/PBShop.pb"), shopRequests) << "the local copy stood in";
        // One call per file to fetch: items, new and shop. The prefab needs no fetch, so the
        // transform is not asked about it.
        ASSERT_EQ(asked.size(), 3u);
        const auto shop = std::find_if(asked.begin(), asked.end(),
                                       [](const ResourceLocation& l) { return l.primaryKey == "PBShop.pb"; });
        ASSERT_NE(shop, asked.end());
        // The transform sees the full server address and, in the bundle options, the hash from the
        // catalog. That expected hash is what the local copy is measured against.
        EXPECT_EQ(shop->internalId, m_server.Url() + "Configs/PBShop.pb");
        ASSERT_TRUE(shop->bundleOptions.has_value());
        EXPECT_EQ(shop->bundleOptions->hash, platform::Sha256Hex("shop-v2, longer"));
        EXPECT_EQ(download.Status() == AsyncStatus::Succeeded, c.succeeds) << download.Error();
        EXPECT_EQ(catalog.UsesDownloadedContent(), c.succeeds);
        AssetHandle loaded = catalog.LoadAssetAsync("Configs/PBShop");
        EXPECT_EQ(loaded.WaitForCompletion()->bytes, c.succeeds ? "shop-v2, longer" : "shop-v1");
    }
}

// One bad file out of three must fail the update while the two good ones stay in the cache for a
// retry.
TEST_F(RemoteContentTest, CorruptFileKeepsTheOldContentAndReportsTheFailure) {
    m_server.Corrupt("Configs/PBShop.pb", "shop-v2, LONGER"); // same size, other bytes
    RemoteContent remote(*m_catalog, m_http, m_server.Url());
    UpdateCheckHandle check = remote.CheckForUpdateAsync();
    RunUntilDone(check);
    // The check still passes because catalog.json is untouched; the mismatch can show up only once
    // the file itself has been fetched.
    ASSERT_EQ(check.Status(), AsyncStatus::Succeeded);

    log::Capture capture;
    ContentDownloadHandle download = remote.DownloadUpdateAsync();
    RunUntilDone(download);
    EXPECT_EQ(download.Status(), AsyncStatus::Failed);
    EXPECT_THAT(download.Error(), HasSubstr("\"Configs/PBShop\" does not match its hash"));
    EXPECT_TRUE(capture.Contains("keeping the content in use", log::Level::Warning));

    EXPECT_FALSE(m_catalog->UsesDownloadedContent());
    EXPECT_EQ(Load("Configs/PBShop"), "shop-v1");
    EXPECT_EQ(Load("Configs/PBItems"), "items-v1") << "a verified file alone switches nothing";
    EXPECT_THAT(Load("Configs/PBNew"), HasSubstr("unknown address"));
    // The downloaded catalog is what makes a restart use new content, so it must not be on disk
    // while a file it lists is missing.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data/content/catalog.json"));
    EXPECT_THAT(test::ListFiles(CachedFiles()), UnorderedElementsAre(platform::Sha256Hex("items-v2"), platform::Sha256Hex("a new table")))
        << "the corrupt bytes are never stored";
    // 15 bytes are left of the original 34. The size is worked out again from what the cache
    // holds, without a new check.
    EXPECT_EQ(remote.GetDownloadSize(), Bytes({"shop-v2, longer"})) << "verified files are not fetched again";

    // Once the server is fixed, the next attempt fetches only what is left.
    m_server.Corrupt("Configs/PBShop.pb", "shop-v2, longer");
    // No second check is needed: the catalog from the successful one is still good for a retry.
    ContentDownloadHandle retry = remote.DownloadUpdateAsync();
    RunUntilDone(retry);
    ASSERT_EQ(retry.Status(), AsyncStatus::Succeeded) << retry.Error();
    EXPECT_EQ(m_server.Requests("Configs/PBItems.pb"), 1);
    // One request brought the corrupt bytes and one the right ones, while the items file above
    // stays at its single request.
    EXPECT_EQ(m_server.Requests("Configs/PBShop.pb"), 2);
    EXPECT_EQ(Load("Configs/PBShop"), "shop-v2, longer");
}

// The connection closes after 4 of the 8 announced bytes. Half a file must leave no cache entry
// under the final hash, no saved catalog and no change in what loads, even after a restart.
TEST_F(RemoteContentTest, InterruptedDownloadReplacesNothing) {
    m_server.CutShort("Configs/PBItems.pb");
    RemoteContent remote(*m_catalog, m_http, m_server.Url());
    UpdateCheckHandle check = remote.CheckForUpdateAsync();
    RunUntilDone(check);
    ContentDownloadHandle download = remote.DownloadUpdateAsync();
    RunUntilDone(download);

    EXPECT_EQ(download.Status(), AsyncStatus::Failed);
    EXPECT_THAT(download.Error(), HasSubstr("\"Configs/PBItems\""));
    EXPECT_LT(download.GetDownloadStatus().downloadedBytes, download.GetDownloadStatus().totalBytes);
    EXPECT_FALSE(m_catalog->UsesDownloadedContent());
    EXPECT_EQ(Load("Configs/PBItems"), "items-v1");
    // Looks just for the hash of the interrupted file. Whether the other downloads were stored
    // before the failure is left open.
    const std::vector<std::string> cached = test::ListFiles(CachedFiles());
    EXPECT_EQ(std::count(cached.begin(), cached.end(), platform::Sha256Hex("items-v2")), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data/content/catalog.json"));

    AssetCatalog restarted(Options());
    ASSERT_TRUE(restarted.Initialize());
    EXPECT_FALSE(restarted.UsesDownloadedContent());
    EXPECT_EQ(Load(restarted, "Configs/PBItems"), "items-v1");
}

// Checks that fail at the server, in its reply or before anything is sent: each reports why, on a later frame,
// and leaves the content and the cache as they were.
class RemoteContentFailureTest : public ::testing::Test {
protected:
    // The same wiring as in the loopback fixture, but with scripted replies. No real transfer has
    // to be waited for, so the tests can run a fixed number of frames.
    void SetUp() override {
        test::WriteAssetFolder(m_dir / "assets", kBuiltIn);
        ASSERT_TRUE(m_catalog.Initialize());
        m_engine.AddFrameHook(FramePhase::AfterUpdate, [this] {
            m_http.Pump();
            m_catalog.Pump();
        });
    }

    test::TempDir m_dir;
    Engine m_engine;
    http::FakeHttpClient m_http;
    AssetCatalog m_catalog{{m_dir / "assets", m_dir / "data/content"}};
};

TEST_F(RemoteContentFailureTest, FailedChecksReportWhyAndChangeNothing) {
    // One scripted address serves the cases with a content URL, given both with and without a
    // trailing slash; both forms must lead to the same catalog request.
    const std::string url = "http://cdn.test/orvel/catalog.json";
    std::vector<FixtureAsset> escaping = kNewer;
    // Index 1 is "Configs/PBNew". The resulting catalog is well formed, so the reply gets past
    // parsing and is refused for the path alone.
    escaping[1].file = "../../../outside.pb";
    struct Case {
        const char* name;
        std::string contentUrl;
        http::HttpResponse reply;
        const char* why;
    };
    const Case cases[] = {
        {"no server", "", {}, "no content server is configured"},
        {"unreachable", "http://cdn.test/orvel", http::HttpResponse::WithError(http::HttpError::ConnectionRefused),
         "cannot fetch the content catalog"},
        {"error status", "http://cdn.test/orvel/", http::HttpResponse::WithStatus(404), "HTTP 404"},
        {"not a catalog", "http://cdn.test/orvel", http::HttpResponse::WithStatus(200, "<html>"), "not valid"},
        {"an entry escapes", "http://cdn.test/orvel", http::HttpResponse::WithStatus(200, test::CatalogJson(escaping)),
         "file path that has a \"..\" part"},
    };
    for (const Case& c : cases) {
        m_http.Script(http::HttpMethod::Get, url, c.reply);
        RemoteContent remote(m_catalog, m_http, c.contentUrl);
        UpdateCheckHandle check = remote.CheckForUpdateAsync();
        // Holds for the missing server as well: an error known at once is still reported on a
        // later frame, so callers see one order of events.
        EXPECT_FALSE(check.IsDone()) << c.name;
        m_engine.RunFrames(3);
        ASSERT_TRUE(check.IsDone()) << c.name;
        EXPECT_EQ(check.Status(), AsyncStatus::Failed) << c.name;
        EXPECT_THAT(check.Error(), HasSubstr(c.why)) << c.name;
        EXPECT_EQ(remote.GetDownloadSize(), 0) << c.name;

        // A failed check leaves nothing to download from, so this fails with its own message and
        // not with the reason of the check.
        ContentDownloadHandle download = remote.DownloadUpdateAsync();
        m_engine.RunFrame();
        EXPECT_EQ(download.Status(), AsyncStatus::Failed) << c.name;
        EXPECT_THAT(download.Error(), HasSubstr("no update check has succeeded")) << c.name;
        EXPECT_FALSE(m_catalog.UsesDownloadedContent()) << c.name;
        EXPECT_EQ(m_catalog.Catalog().assets.size(), kBuiltIn.size()) << c.name;
    }
    // Looked at once after the loop, so it covers what any of the cases might have written.
    EXPECT_TRUE(test::ListFiles(m_dir / "data/content").empty());
}

TEST_F(RemoteContentFailureTest, AnUpdateWithNothingToDownloadSwitchesWithoutTransfers) {
    // The server relabels the prefab and drops nothing: every file it lists is built in.
    std::vector<FixtureAsset> relabelled = kBuiltIn;
    // Changes the labels of "UI/UI_Login" and not its bytes, so the catalogs differ while the file
    // hashes stay equal.
    relabelled[2].labels = {"Preload"};
    const std::string url = "http://cdn.test/orvel/catalog.json";
    m_http.Script(http::HttpMethod::Get, url, http::HttpResponse::WithStatus(200, test::CatalogJson(relabelled)));
    RemoteContent remote(m_catalog, m_http, "http://cdn.test/orvel");

    UpdateCheckHandle check = remote.CheckForUpdateAsync();
    // A second call while a check is running joins it and returns the same operation. The request
    // count of one further down depends on this.
    EXPECT_EQ(remote.CheckForUpdateAsync().Operation(), check.Operation()) << "one check at a time";
    m_engine.RunFrames(2);
    ASSERT_EQ(check.Status(), AsyncStatus::Succeeded);
    // An update can exist with a download size of 0, so the size alone does not tell whether there
    // is something to switch to.
    EXPECT_TRUE(check.Result().hasUpdate);
    EXPECT_THAT(check.Result().changedAddresses, ElementsAre("UI/UI_Login"));
    EXPECT_EQ(check.Result().downloadBytes, 0);

    ContentDownloadHandle download = remote.DownloadUpdateAsync();
    // Even with no transfers the switch waits for the next frame and does not happen inside the
    // call.
    EXPECT_FALSE(download.IsDone());
    m_engine.RunFrame();
    ASSERT_EQ(download.Status(), AsyncStatus::Succeeded) << download.Error();
    EXPECT_EQ(m_http.Requests().size(), 1u) << "only the catalog was fetched";
    // True because the catalog in use came from the server, although the files it names are the
    // built-in ones.
    EXPECT_TRUE(m_catalog.UsesDownloadedContent());
    EXPECT_THAT(m_catalog.AddressesWithLabel("Preload"),
                ElementsAre("Configs/PBItems", "Configs/PBShop", "UI/UI_Login"));
    AssetHandle login = m_catalog.LoadAssetAsync("UI/UI_Login");
    EXPECT_EQ(login.WaitForCompletion()->bytes, "login-prefab");
}

} // namespace
} // namespace orvel::platform::assets
