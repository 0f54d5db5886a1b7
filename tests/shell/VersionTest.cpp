/*
 * Follows an app version check from parsing dotted texts, through reading a minimum and a latest
 * version from JSON, to the requests that fetch this JSON. The fixture scripts replies on a fake
 * HTTP client and pumps it from a frame hook, so answers arrive while the engine runs frames. The
 * manager compares what it reads with the app version given to Configure, and reports through a
 * status callback or, in the form without one, through events. Manager, download helper and loader
 * pool are shared by the whole process, so the tests undo what they set up there.
 */
#include "shell/version/Version.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/http/FakeHttpClient.h"
#include "shell/version/DownLoadUtil.h"
#include "shell/version/VersionSetting.h"
#include "shell/version/VersionUpdateMgr.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

using platform::http::FakeHttpClient;
using platform::http::HttpError;
using platform::http::HttpMethod;
using platform::http::HttpResponse;

TEST(VersionTest, ParsesDottedTextsAndPrintsFourNumbers) {
    struct Case {
        const char* text;
        const char* printed; // nullptr: the text is refused
    };
    // Missing parts count as 0 and a wholly empty text is accepted, but an empty part between dots
    // or after the last one is refused. Spaces around a number are skipped.
    const Case cases[] = {
        {"1.2", "1.2.0.0"},       {"", "0.0.0.0"},        {"1.2.3.4", "1.2.3.4"}, {"10.0.25", "10.0.25.0"},
        {"1.2.x", nullptr},       {"1.2.3.4.5", nullptr}, {"1..2", nullptr},      {"1.2.", nullptr},
        {"99999999999", nullptr}, {" 2 . 3", "2.3.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<Version> parsed = Version::Parse(c.text, &error);
        if (c.printed == nullptr) {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(parsed.has_value()) << error;
            EXPECT_EQ(parsed->ToString(), c.printed);
        }
    }
    // The lenient constructor keeps 0.0.0.0 for a text it cannot read.
    EXPECT_EQ(Version("1.2.x").ToString(), "0.0.0.0");
}

TEST(VersionTest, OrderComparesMajorAndMinorWhileEqualityAddsTheRevision) {
    struct Case {
        const char* a;
        const char* b;
        bool less, greater, equal;
    };
    // 1.2.3 and 1.2.9 are neither less, greater nor equal. "Not less and not greater" must
    // therefore not be read as equal, and a container ordered by < would take the two for one key.
    // Parts compare as numbers, so 1.10 comes after 1.9.
    const Case cases[] = {
        {"1.2.3", "1.2.9", false, false, false}, // the revision takes no part in ordering
        {"1.2.3", "1.3.0", true, false, false},     {"2.0.0", "1.9.9", false, true, false},
        {"1.2.3.4", "1.2.3.9", false, false, true}, // nor the build in equality
        {"1.2.3", "1.2.4", false, false, false},    {"1.10", "1.9", false, true, false},
        {"0.9", "1.0", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const Version a(c.a);
        const Version b(c.b);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
    }
}

TEST(VersionSettingTest, ReadsBothMembersWithDefaultsAndLogsWhatItCannotRead) {
    struct Case {
        const char* text;
        std::optional<std::string> min; // printed; nullopt: absent
        std::optional<std::string> latest;
        bool logsError;
    };
    const Case cases[] = {
        {R"({"minAppVersion":"1.2.0","LatestAppVersion":"1.4"})", "1.2.0.0", "1.4.0.0", false},
        {R"({})", "0.0.0.0", "0.0.0.0", false},
        {R"({"minAppVersion":"1.2.0","other":5})", "1.2.0.0", "0.0.0.0", false},
        {R"({"minAppVersion":"1.2.a","LatestAppVersion":"1.4"})", std::nullopt, std::nullopt, true},
        {R"({"minAppVersion":"1.2","LatestAppVersion":"x"})", "1.2.0.0", std::nullopt, true},
        {R"({"minAppVersion":12})", std::nullopt, std::nullopt, true},
        {"not json", std::nullopt, std::nullopt, true},
        {"[1,2]", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::log::Capture capture;
        const VersionSetting setting = VersionSetting::Parse(c.text);
        // Compared as printed texts because == on versions passes over the build. An absent value
        // stays nullopt and so differs from the default 0.0.0.0.
        EXPECT_EQ(setting.MinVersion ? std::optional(setting.MinVersion->ToString()) : std::nullopt, c.min);
        EXPECT_EQ(setting.LatestVersion ? std::optional(setting.LatestVersion->ToString()) : std::nullopt, c.latest);
        EXPECT_EQ(capture.Contains("parse version config error", platform::log::Level::Error), c.logsError);
    }
}

// The version manager over a fake content server, its requests run on a start-up object of a real engine.
class VersionUpdateMgrTest : public ::testing::Test {
protected:
    static constexpr const char* kUrl = "http://cdn.test/orvel/android/VersionConfig.json";

    // The catalog member was built with the folder's path before the folder had any content, so
    // the asset has to be written before Initialize. Init comes last, when the catalog and the
    // download helper are ready.
    void SetUp() override {
        orvel::test::WriteAssetFolder(
            m_dir / "assets",
            {{"ResVersion/ResVersion", R"({ "version": "1.0.7" })", {}, "ResVersion/ResVersion.json"}});
        ASSERT_TRUE(m_catalog.Initialize());
        // The fake client and the catalog make progress when pumped, so without this hook running
        // frames would bring no answers.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] {
            m_http.Pump();
            m_catalog.Pump();
        });
        m_host = m_engine.GetScene().CreateObject("Launch");
        DownLoadUtil::SetHttp(&m_http);
        DownLoadUtil::SetRoutineHost(m_host);
        Manager().Configure({.catalog = &m_catalog, .resUrl = "http://cdn.test/orvel", .appVersionText = "1.2.3"});
        Manager().Init();
    }
    // The helper and the manager outlive the fixture while the client, host and catalog they point
    // to do not. Running loaders are abandoned first, while their client is still set.
    void TearDown() override {
        DownLoadUtil::Abandon();
        DownLoadUtil::SetHttp(nullptr);
        DownLoadUtil::SetRoutineHost(nullptr);
        Manager().Configure({});
    }
    static VersionUpdateMgr& Manager() { return VersionUpdateMgr::Instance(); }

    // The start-up check's answer for a scripted reply.
    std::optional<VersionStatus> StartupCheck(HttpResponse reply) {
        // The reply is scripted before the request is made. The callback writes into a local
        // variable, so the answer has to come within the frames run here; if none came, the empty
        // result would match no expected status.
        m_http.Script(HttpMethod::Get, kUrl, std::move(reply));
        std::optional<VersionStatus> status;
        Manager().FetchRemoteVersion([&status](VersionStatus s) { status = s; });
        EXPECT_FALSE(status.has_value()) << "the answer comes in a later frame";
        m_engine.RunFrames(3);
        return status;
    }

    orvel::test::TempDir m_dir;
    platform::Engine m_engine;
    FakeHttpClient m_http;
    // Uses m_dir for its path, so m_dir has to be declared before it.
    platform::assets::AssetCatalog m_catalog{{m_dir / "assets", {}}};
    platform::GameObject* m_host = nullptr;
};

TEST_F(VersionUpdateMgrTest, InitReadsTheAppAndTheContentVersion) {
    EXPECT_EQ(Manager().AppVersion().ToString(), "1.2.3.0");
    EXPECT_EQ(Manager().ResVersion().ToString(), "1.0.7.0");
    // The path is the configured content address followed by the platform folder and the file
    // name.
    EXPECT_EQ(Manager().versionConfigPath(), kUrl);
    EXPECT_EQ(m_catalog.ReferenceCount("ResVersion/ResVersion"), 0) << "the asset is released";
}

TEST_F(VersionUpdateMgrTest, StartupCheckAnswersPerVersionFile) {
    struct Case {
        const char* name;
        HttpResponse reply;
        VersionStatus expected;
    };
    // The app version is 1.2.3 here. A minimum of 1.2.9 passes because ordering stops at the minor
    // number, and a file without members passes because its minimum is 0.0.0.0. The 404 reply
    // carries a readable body, so its error can come from the status alone.
    const Case cases[] = {
        {"a minimum differing in the revision only", HttpResponse::WithStatus(200, R"({"minAppVersion":"1.2.9"})"),
         VersionStatus::VersionPass},
        {"a higher minor minimum", HttpResponse::WithStatus(200, R"({"minAppVersion":"1.3.0"})"),
         VersionStatus::VersionDirty},
        {"a file without members", HttpResponse::WithStatus(200, "{}"), VersionStatus::VersionPass},
        {"a minimum with a letter", HttpResponse::WithStatus(200, R"({"minAppVersion":"1.2.c"})"),
         VersionStatus::CheckError},
        {"not found", HttpResponse::WithStatus(404, "{}"), VersionStatus::CheckError},
        {"a time-out", HttpResponse::WithError(HttpError::Timeout), VersionStatus::CheckError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartupCheck(c.reply), c.expected);
    }
    ASSERT_FALSE(m_http.Requests().empty());
    // The newest request is the last in the list, and it carries the three-second limit of the
    // start-up check.
    EXPECT_EQ(m_http.Requests().back().timeout, std::chrono::milliseconds(3000));
    // Failed and timed-out requests have to leave the running list too, not just successful ones.
    EXPECT_EQ(DownLoadUtil::RunningCount(), 0u);
}

TEST_F(VersionUpdateMgrTest, PeriodicCheckRaisesItsEventsOnlyForVersionsRead) {
    int invalid = 0;
    int newer = 0;
    const auto a = Manager().OnVersionInvalid.Add([&] { ++invalid; });
    const auto b = Manager().OnNewVersionAvailable.Add([&] { ++newer; });
    // The form without a callback has no status to return, so the counters of the two events are
    // the result.
    const auto check = [&](HttpResponse reply) {
        m_http.Script(HttpMethod::Get, kUrl, std::move(reply));
        Manager().FetchRemoteVersion();
        m_engine.RunFrames(3);
    };

    check(HttpResponse::WithStatus(200, "{}"));
    // A minimum of 9.0 would make the app invalid if it were read, so the missing event shows that
    // the status is checked before the body counts.
    check(HttpResponse::WithStatus(500, R"({"minAppVersion":"9.0"})"));
    EXPECT_EQ(invalid + newer, 0) << "no members, or a failed request: no event";
    EXPECT_FALSE(Manager().newVersionAvailable());

    // The app's 1.2.3 is above the minimum 1.0 and below the latest 1.5.1, so just the second
    // event is raised.
    check(HttpResponse::WithStatus(200, R"({"minAppVersion":"1.0","LatestAppVersion":"1.5.1"})"));
    EXPECT_EQ(invalid, 0);
    EXPECT_EQ(newer, 1);
    EXPECT_TRUE(Manager().newVersionAvailable());
    EXPECT_EQ(Manager().latestVersion().ToString(), "1.5.1.0");

    // The minimum is judged although the latest version is unreadable: 1.4 is above 1.2.3 and
    // raises the first event.
    check(HttpResponse::WithStatus(200, R"({"minAppVersion":"1.4","LatestAppVersion":"bad"})"));
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(newer, 1) << "a latest version that does not parse is skipped";
    EXPECT_TRUE(Manager().newVersionAvailable()) << "never cleared";
    // The handlers hold references to this test's counters, and the manager lives on, so they have
    // to be removed before the test ends.
    Manager().OnVersionInvalid.Remove(a);
    Manager().OnNewVersionAvailable.Remove(b);
}

// A loader that counts its pool hooks, to see it go back to the pool.
class CountingLoader : public BaseLoader {
public:
    void OnPush() override {
        ++pushes;
        // Passed on to the base so that a counted loader goes through the same hook as a plain
        // one.
        BaseLoader::OnPush();
    }
    // Shared by all instances and kept between tests, so a test has to zero it before counting.
    static inline int pushes = 0;
};

TEST_F(VersionUpdateMgrTest, LoadersGoBackToThePoolAfterTheirCallback) {
    // The pool is process-wide; loaders left in it would upset the counts below.
    ObjectPool::Clear<CountingLoader>();
    CountingLoader::pushes = 0;
    m_http.Script(HttpMethod::Get, "http://cdn.test/a", HttpResponse::WithStatus(200, "text a"));
    std::vector<std::string> got;
    // Success brings a text and failure an error, so the prefix records which of the two arrived.
    const auto record = [&got](std::optional<std::string> text, std::optional<std::string> error) {
        got.push_back(text ? "text:" + *text : "error:" + error.value_or(""));
    };
    // The loader returns to the pool by itself after its callback, so the pointer is for looking
    // at it and must not be deleted.
    CountingLoader* first = DownLoadUtil::RequestFile<CountingLoader>("http://cdn.test/a", "a.json", record);
    EXPECT_TRUE(first->IsLoading());
    EXPECT_EQ(DownLoadUtil::RunningCount(), 1u);
    m_engine.RunFrames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"text:text a"}));
    EXPECT_EQ(DownLoadUtil::RunningCount(), 0u);
    EXPECT_EQ(ObjectPool::Count<CountingLoader>(), 1u);
    EXPECT_EQ(CountingLoader::pushes, 1);

    // The pooled loader serves the next request, and comes back again after its error.
    CountingLoader* second = DownLoadUtil::RequestFile<CountingLoader>("http://cdn.test/b", "b.json", record);
    // The same pointer shows that the object was reused, and the empty pool shows that it was
    // taken out while it runs.
    EXPECT_EQ(second, first);
    EXPECT_EQ(ObjectPool::Count<CountingLoader>(), 0u);
    m_engine.RunFrames(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].rfind("error:", 0), 0u) << got[1];
    EXPECT_EQ(ObjectPool::Count<CountingLoader>(), 1u);
    EXPECT_TRUE(first->Url().empty()) << "a pooled loader keeps no address";

    // A loader abandoned while it runs is pooled without its callback.
    DownLoadUtil::RequestFile<CountingLoader>("http://cdn.test/a", "a.json", record);
    // Abandoning comes before any frame has run, so the reply cannot have been delivered. The
    // frames that follow show that no late callback arrives either.
    DownLoadUtil::Abandon();
    m_engine.RunFrames(3);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(ObjectPool::Count<CountingLoader>(), 1u);
    ObjectPool::Clear<CountingLoader>();
}

} // namespace
} // namespace orvel::shell
