/*
 * Drives the replay upload end to end: a replay page posts through the real curl client to a small
 * git server on loopback, and the tests compare what the server received and stored with what the
 * page shows. An upload is a read of replays.json followed by one commit with the new index and
 * the replay file, linked by the commit id the read returned. Tests must pump the client and run
 * frames for a reply to reach the page. GitlabWebRequest keeps its settings and client between
 * calls, so tests that configure it clear them at the end. Further tests cover its helpers without
 * a server, and the page's look on the console canvas.
 */
#include "platform/core/Clock.h"
#include "platform/ui/UITestSupport.h"

#include "CheatScreenshot.h"

#include "debug/replay/GitlabWebRequest.h"
#include "debug/replay/UICheatReplayContent.h"
#include "debug/shell/UICheatController.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "schema/MessageCodec.h"
#include "schema/config/ReplayRules.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using namespace std::chrono_literals;
using Orvel::Match3::Config::PBLevelReplays;
using platform::GameObject;
using platform::http::HttpMethod;
using platform::ui::Vector2;

namespace {

// An unusual text, so finding it in a log line can only mean the token was written there.
constexpr std::string_view kToken = "tok-EN_0123456789abcd";
constexpr std::string_view kReplayJson = R"({"level":"main_12","records":[{"type":"TouchCell","frame":3}]})";
// The entries stand newest first. A new upload has to go in at position 0 and push these two to 1
// and 2 without reordering them.
constexpr std::string_view kTwoEntries = R"({"list":[{"name":"main_5","time":"2026-01-02T03:04:05Z","desc":"older"},)"
                                         R"({"name":"main_2","time":"2025-12-01T00:00:00Z","desc":"oldest"}]})";

// A git server on loopback with the two endpoints of the upload: the raw file read (with GitLab's last-commit
// header) and the commit, which refuses a stale update and an existing file, all actions or none.
class GitFake {
public:
    // The parts of a request the tests check, copied out because the request object doesn't
    // outlive its handler.
    struct Seen {
        std::string path;
        std::string ref;
        std::string token;
        std::string contentType;
        std::string body;
    };

    // The routes are registered before the server starts, so no request can arrive ahead of them.
    // In the read route the first group is the project and the second the file, which is the one
    // Read looks up.
    GitFake() {
        m_server.Routes().Get(R"(/api/v4/projects/([^/]+)/repository/files/([^/]+)/raw)",
                              [this](const httplib::Request& req, httplib::Response& res) { Read(req, res); });
        m_server.Routes().Post(R"(/api/v4/projects/([^/]+)/repository/commits)",
                               [this](const httplib::Request& req, httplib::Response& res) { Commit(req, res); });
        // The result is kept for the tests to assert, since a fatal gtest assertion can't be used
        // in a constructor.
        started = m_server.Start();
    }
    // Runs before the members are destroyed. A handler still waiting at the gate would otherwise
    // keep the server from stopping.
    ~GitFake() { hold.Open(); }

    std::string Address() const { return m_server.Url(""); }
    void Remove(const std::string& path) {
        std::lock_guard lock(m_mutex);
        m_files.erase(path);
    }
    // Handlers run on server threads, so the test side takes the mutex too. The head commit
    // doesn't move here: replacing a file this way sets a scene and doesn't count as another
    // upload.
    void Put(const std::string& path, std::string content) {
        std::lock_guard lock(m_mutex);
        m_files[path] = std::move(content);
    }
    std::optional<std::string> File(const std::string& path) {
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(path);
        return it == m_files.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, std::string> Files() {
        std::lock_guard lock(m_mutex);
        return m_files;
    }
    // Like the other getters this returns a copy, so a test can compare at leisure while handlers
    // go on recording.
    std::vector<Seen> Reads() {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }
    std::vector<Seen> Commits() {
        std::lock_guard lock(m_mutex);
        return m_commits;
    }
    std::string Head() {
        std::lock_guard lock(m_mutex);
        return m_head;
    }
    // Another upload lands right after the next read (the reader's last commit id goes stale).
    void RaceNextRead() {
        std::lock_guard lock(m_mutex);
        m_race = true;
    }

    bool started = false;
    bool holdReads = false; // set before the upload starts
    test::Gate hold;

private:
    static Seen Record(const httplib::Request& req) {
        return {req.path, req.get_param_value("ref"), req.get_header_value("PRIVATE-TOKEN"),
                req.get_header_value("Content-Type"), req.body};
    }

    void Read(const httplib::Request& req, httplib::Response& res) {
        // Waits before taking the mutex, so a test can still call Files() or Commits() while a
        // read is held. The read isn't recorded until the gate opens.
        if (holdReads) {
            hold.Wait();
        }
        std::lock_guard lock(m_mutex);
        // Recorded ahead of the checks, so refused reads count as well.
        m_reads.push_back(Record(req));
        auto it = m_files.find(req.matches[2]);
        if (req.get_header_value("PRIVATE-TOKEN") != kToken || it == m_files.end()) {
            // A missing file gives 404 whatever the token; 401 is left for a wrong token on a file
            // that exists.
            res.status = it == m_files.end() ? 404 : 401;
            res.set_content(R"({"message":"404 File Not Found"})", "application/json");
            return;
        }
        res.set_header("X-Gitlab-Last-Commit-Id", m_head);
        res.set_content(it->second, "text/plain");
        // The head moves after the reply has been filled in. The reader is told c1 while the
        // server goes on to c2, so a commit based on that read is stale.
        if (m_race) {
            m_race = false;
            m_head = NextHead();
        }
    }

    void Commit(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        m_commits.push_back(Record(req));
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        // The actions work on a copy that replaces m_files after the last one passes. A refusal
        // returns early and leaves both the files and the head as they were, so a replay file
        // can't land without its index entry.
        std::map<std::string, std::string> files = m_files;
        for (const auto& action : body.value("actions", nlohmann::json::array())) {
            const std::string path = action.value("file_path", "");
            const bool exists = files.contains(path);
            if (action.value("action", "") == "create" && exists) {
                return Refuse(res, "A file with this name already exists");
            }
            // An update must name an existing file and the present head. One that sends no commit
            // id is compared with the head itself and passes this check.
            if (action.value("action", "") == "update" &&
                (!exists || action.value("last_commit_id", m_head) != m_head)) {
                return Refuse(res,
                              "You are attempting to update a file that has changed since you started editing it.");
            }
            files[path] = action.value("content", "");
        }
        m_files = std::move(files);
        m_head = NextHead();
        res.status = 201;
        res.set_content(R"({"id":")" + m_head + R"("})", "application/json");
    }

    static void Refuse(httplib::Response& res, const std::string& message) {
        res.status = 400;
        res.set_content(nlohmann::json{{"message", message}}.dump(), "application/json");
    }
    // Call with the mutex held. The counter is raised before use and starts at 1 to match "c1", so
    // the first commit or race gives "c2".
    std::string NextHead() { return "c" + std::to_string(++m_commitCount); }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::vector<Seen> m_reads;
    std::vector<Seen> m_commits;
    int m_commitCount = 1;
    std::string m_head = "c1";
    bool m_race = false;
    // Last: stopped (its handlers done) before anything they touch goes.
    test::LoopbackServer m_server;
};

// Leaves the branch, timeout and access token at the defaults of GitlabSettings.
GitlabSettings Git(std::string address, std::string project, std::string_view token) {
    GitlabSettings settings;
    settings.address = std::move(address);
    settings.project = std::move(project);
    settings.privateToken = platform::device::Secret(std::string(token));
    return settings;
}

class CheatReplayUploadTest : public test::UITest {
protected:
    CheatReplayUploadTest() : UITest(Vector2{800, 600}) {
        // Lowers the threshold to Debug so the search for the token covers debug lines too; the
        // destructor puts Info back for later tests.
        platform::log::SetLevel(platform::log::Level::Debug);
        m_git.Put("replays.json", std::string(kTwoEntries));
        Configure(m_git.Address());
    }
    ~CheatReplayUploadTest() override {
        // GitlabWebRequest was given a plain pointer to m_http, a member that goes after this body
        // ends, so it has to be cleared here.
        GitlabWebRequest::Configure({}, nullptr);
        platform::log::SetLevel(platform::log::Level::Info);
    }

    // The default of 10 s is longer than the 5 s RunUntilIdle waits, so a stuck request shows up
    // as an upload that never ended and not as a timeout error. The timeout case passes 300 ms
    // instead.
    void Configure(std::string address, std::string_view token = kToken, std::chrono::milliseconds timeout = 10s) {
        GitlabSettings settings = Git(std::move(address), "11", token);
        settings.timeout = timeout;
        GitlabWebRequest::Configure(std::move(settings), &m_http);
    }

    // A replay page on a canvas, its description typed.
    GameObject* OpenPage(const std::string& describe = "swap at the top left") {
        m_page = std::make_shared<UICheatReplayContent>("main_12", std::string(kReplayJson));
        m_pages.push_back(m_page); // earlier pages stay on screen
        GameObject* page =
            UICheatUtility::CreateContent("UICheatReplayContent", MakeCanvas(), *m_page)->GetGameObject();
        page->GetComponentInChildren<platform::ui::InputField>()->SetText(describe);
        return page;
    }
    // Finds rows by position on the newest page: child 3 holds the buttons and child 4, used in
    // ShownError, the error text. Reordering the page's rows breaks both helpers.
    void Press(const std::string& button) {
        m_page->GetContent()
            ->GetGameObject()
            ->GetChild(3)
            ->FindChild(button)
            ->GetComponent<platform::ui::Button>()
            ->Press();
    }
    std::string ShownError() {
        GameObject* row = m_page->GetContent()->GetGameObject()->GetChild(4);
        return row->GetComponentInChildren<platform::ui::Text>()->GetText();
    }
    // Frames (pumping the client) until the upload has ended or `limit` ran out.
    bool RunUntilIdle(std::chrono::milliseconds limit = 5s) {
        // Uses the steady clock, so a change of the system time can't cut the wait short or
        // stretch it.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            m_http.Pump();
            m_engine.RunFrame();
            // The content is tested first: a successful upload closes the page, which leaves it
            // null, while a failed one keeps the page and just ends the posting. Both count as
            // idle, so callers check which one happened.
            if (m_page->GetContent() == nullptr || !m_page->IsPosting()) {
                return true;
            }
            // Gives the server's threads time to answer instead of spinning.
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    void ExpectNoLineHoldsTheToken() {
        for (const auto& line : m_log.Lines()) {
            EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
        }
    }

    // Members go in reverse order: the pages first, then the client, then the server, and the log
    // capture last. The client is thus gone before the server it talks to, and the capture is
    // there throughout.
    platform::log::Capture m_log;
    GitFake m_git;
    platform::http::CurlHttpClient m_http;
    std::shared_ptr<UICheatReplayContent> m_page;
    std::vector<std::shared_ptr<UICheatReplayContent>> m_pages;
};

TEST_F(CheatReplayUploadTest, AnUploadCommitsTheIndexWithTheNewEntryFirstAndTheReplayFile) {
    ASSERT_TRUE(m_git.started);
    OpenPage("swap at the top left");
    // The entry is stamped with the run's clock, which can be offset from the system clock, so
    // both bounds are shifted by the same offset before they are compared with it.
    const auto runClock = std::chrono::seconds(platform::RunClockOffsetSeconds());
    const auto before = std::chrono::system_clock::now() + runClock;
    Press("确定");
    ASSERT_TRUE(RunUntilIdle());
    const auto after = std::chrono::system_clock::now() + runClock;

    // The page closed itself.
    m_engine.RunFrame();
    EXPECT_EQ(m_page->GetContent(), nullptr);

    const auto reads = m_git.Reads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].path, "/api/v4/projects/11/repository/files/replays.json/raw");
    EXPECT_EQ(reads[0].ref, "main");
    EXPECT_EQ(reads[0].token, kToken);
    EXPECT_EQ(reads[0].contentType, "application/json");

    const auto commits = m_git.Commits();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].path, "/api/v4/projects/11/repository/commits");
    EXPECT_EQ(commits[0].token, kToken);
    // Declared field order; the update first, carrying the commit it read.
    EXPECT_TRUE(commits[0].body.starts_with(
        R"({"branch":"main","commit_message":"derezez3 add replay log","actions":[{"action":"update","file_path":"replays.json","content":)"))
        << commits[0].body;
    const nlohmann::json body = nlohmann::json::parse(commits[0].body);
    ASSERT_EQ(body["actions"].size(), 2u);
    EXPECT_EQ(body["actions"][0]["last_commit_id"], "c1");
    EXPECT_EQ(body["actions"][1]["action"], "create");
    // A new file has no earlier commit to name, so the field must be absent, not empty.
    EXPECT_FALSE(body["actions"][1].contains("last_commit_id"));

    PBLevelReplays index;
    ASSERT_TRUE(schema::config::ParseReplayIndex(*m_git.File("replays.json"), index, nullptr));
    ASSERT_EQ(index.list_size(), 3);
    EXPECT_EQ(index.list(0).name(), "main_12");
    EXPECT_EQ(index.list(0).desc(), "swap at the top left");
    EXPECT_EQ(index.list(1).desc(), "older");
    EXPECT_EQ(index.list(2).desc(), "oldest");
    // The entry's time is the upload's, and names the replay file, whose content is the replay unchanged.
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(index.list(0).time().seconds()) +
                                                            std::chrono::nanoseconds(index.list(0).time().nanos()));
    // The microsecond allows for a stamp cut to a coarser step than the clock's, which could fall
    // just below `before`. Cutting can't push it past `after`, so that bound needs no slack.
    EXPECT_GE(time + 1us, before);
    EXPECT_LE(time, after);
    // Seconds and nanoseconds go in as plain numbers without padding: 1700000000 s and 5000 ns
    // give replays/main_12_1700000000_5000.json. The name is rebuilt from the index entry, which
    // proves that the entry alone is enough to find the file.
    const std::string replayPath =
        fmt::format("replays/main_12_{}_{}.json", index.list(0).time().seconds(), index.list(0).time().nanos());
    EXPECT_EQ(body["actions"][1]["file_path"], replayPath);
    EXPECT_EQ(m_git.File(replayPath), std::string(kReplayJson));
    ExpectNoLineHoldsTheToken();
}

TEST_F(CheatReplayUploadTest, FailuresShowTheirErrorKeepTheDescriptionAndChangeNothing) {
    ASSERT_TRUE(m_git.started);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* shown;
        // 0 where the upload ends at the read or at parsing the index, 1 where the server received
        // the commit and refused it.
        size_t commitsSent;
    };
    const std::vector<Case> cases = {
        {"no index on the branch", [&] { m_git.Remove("replays.json"); }, "HTTP 404", 0},
        {"an index that is not replay JSON", [&] { m_git.Put("replays.json", "{\"list\": [1"); },
         "replays.json is not a replay index", 0},
        {"an index with an unknown field", [&] { m_git.Put("replays.json", R"({"entries":[]})"); },
         "replays.json is not a replay index", 0},
        {"another upload landed after the read", [&] { m_git.RaceNextRead(); },
         "HTTP 400 Bad Request: You are attempting to update a file that has changed", 1},
        // Last: the held read keeps its server thread until the gate opens.
        {"the read times out",
         [&] {
             Configure(m_git.Address(), kToken, 300ms);
             m_git.holdReads = true;
         },
         "timed out", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases remove or overwrite the index, so it is put back before the next one is
        // arranged.
        m_git.Put("replays.json", std::string(kTwoEntries));
        c.arrange();
        // Taken after arrange, so what the case itself did to the files is part of the starting
        // point and just the upload's effect is measured.
        const auto files = m_git.Files();
        // The server keeps its record over all the cases, so the commits of one case are a
        // difference, not a total.
        const size_t commitsBefore = m_git.Commits().size();
        GameObject* page = OpenPage("after the second booster");
        Press("确定");
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_NE(m_page->GetContent(), nullptr);
        EXPECT_FALSE(m_page->IsPosting());
        EXPECT_NE(ShownError().find(c.shown), std::string::npos) << ShownError();
        EXPECT_EQ(m_page->Describe(), "after the second booster");
        EXPECT_EQ(page->GetComponentInChildren<platform::ui::InputField>()->GetText(), "after the second booster");
        EXPECT_EQ(m_git.Commits().size() - commitsBefore, c.commitsSent);
        EXPECT_EQ(m_git.Files(), files);
    }
    m_git.hold.Open();
    ExpectNoLineHoldsTheToken();
}

// The first read is told c1 and the head then moves to c2, so the commit is refused and the page
// stays open. The second press must read again and send c2; reusing the first index would be
// refused once more. The description isn't typed again, so it has to survive the failure.
TEST_F(CheatReplayUploadTest, OkAfterARefusedCommitReadsTheIndexAgainAndSucceeds) {
    ASSERT_TRUE(m_git.started);
    OpenPage();
    m_git.RaceNextRead();
    Press("确定");
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_NE(m_page->GetContent(), nullptr);
    Press("确定");
    ASSERT_TRUE(RunUntilIdle());
    m_engine.RunFrame();
    EXPECT_EQ(m_page->GetContent(), nullptr);
    EXPECT_EQ(m_git.Reads().size(), 2u);
    ASSERT_EQ(m_git.Commits().size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(m_git.Commits()[1].body)["actions"][0]["last_commit_id"], "c2");
}

TEST_F(CheatReplayUploadTest, OkSendsOneUploadAtATimeAndNothingWithoutADescription) {
    ASSERT_TRUE(m_git.started);
    OpenPage("");
    Press("确定");
    EXPECT_FALSE(m_page->IsPosting());
    // Nothing should happen here, so there is no event to wait for; the ten rounds give a wrongly
    // sent request the chance to show itself.
    for (int f = 0; f < 10; ++f) {
        m_http.Pump();
        m_engine.RunFrame();
    }
    EXPECT_TRUE(m_git.Reads().empty());
    EXPECT_EQ(ShownError(), "");

    OpenPage("twice");
    Press("确定");
    // Pressed before a frame has run, so the page must already count as posting when the first
    // press returns.
    Press("确定");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(m_page->GetContent(), nullptr);
    for (int f = 0; f < 10; ++f) {
        m_http.Pump();
        m_engine.RunFrame();
    }
    EXPECT_EQ(m_git.Reads().size(), 1u);
    EXPECT_EQ(m_git.Commits().size(), 1u);
}

TEST_F(CheatReplayUploadTest, CancelClosesThePageAndStopsTheUpload) {
    ASSERT_TRUE(m_git.started);
    m_git.holdReads = true;
    OpenPage();
    Press("确定");
    // These rounds get the read under way, so Cancel meets a request in flight and not one still
    // waiting to be sent.
    for (int f = 0; f < 5; ++f) {
        m_http.Pump();
        m_engine.RunFrame();
    }
    Press("取消");
    m_git.hold.Open();
    // Opening the gate lets the held read finish. The loop then waits for the client to have
    // nothing in flight, for at most 200 rounds so that a request which never ends can't hang the
    // test.
    for (int f = 0; f < 200 && m_http.InFlight() > 0; ++f) {
        m_http.Pump();
        m_engine.RunFrame();
        std::this_thread::sleep_for(1ms);
    }
    // Extra rounds after the client is idle, in which a late callback could still send the commit;
    // the empty commit list below shows that none did.
    for (int f = 0; f < 5; ++f) {
        m_http.Pump();
        m_engine.RunFrame();
    }
    EXPECT_EQ(m_page->GetContent(), nullptr);
    EXPECT_EQ(m_git.Reads().size(), 1u);
    EXPECT_TRUE(m_git.Commits().empty());
}

TEST_F(CheatReplayUploadTest, WithoutCompleteHttpsSettingsOkShowsNotConfiguredAndSendsNothing) {
    platform::http::FakeHttpClient fake;
    struct Case {
        const char* name;
        GitlabSettings settings;
        // False passes a null client, with settings that are otherwise complete.
        bool client;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"nothing set", {}, true, "not configured: set replay_git_address, replay_git_project, replay_git_token"},
        {"no token", Git("https://git.example.com", "11", ""), true, "replay_git_token"},
        {"no project", Git("https://git.example.com", "", kToken), true, "replay_git_project"},
        {"plain http to another host", Git("http://git.example.com", "11", kToken), true, "must be an https address"},
        {"no client", Git("https://git.example.com", "11", kToken), false, "no HTTP client"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces what the fixture configured, so the requests would go to the fake, whose list
        // must stay empty.
        GitlabWebRequest::Configure(c.settings, c.client ? &fake : nullptr);
        OpenPage();
        Press("确定");
        for (int f = 0; f < 3; ++f) {
            fake.Pump();
            m_engine.RunFrame();
        }
        EXPECT_FALSE(m_page->IsPosting());
        EXPECT_NE(ShownError().find(c.shown), std::string::npos) << ShownError();
        EXPECT_TRUE(fake.Requests().empty());
    }
    ExpectNoLineHoldsTheToken();
}

TEST(GitlabWebRequest, OnlyHttpsOrLoopbackHttpAddressesAreAccepted) {
    platform::http::FakeHttpClient fake;
    struct Case {
        const char* address;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://git.example.com", true},
        {"https://git.example.com/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost/gitlab", true},
        {"http://[::1]:9000", true},
        {"http://git.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost@example.com", false},
        {"ftp://git.example.com", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        // The project, token and client are filled in for every address, so a configuration error
        // can only come from the address. An empty error text means accepted.
        GitlabWebRequest::Configure(Git(c.address, "11", "t"), &fake);
        EXPECT_EQ(GitlabWebRequest::ConfigurationError().empty(), c.accepted) << c.address;
    }
    // The fake is local to this test, so the pointer to it must not stay configured.
    GitlabWebRequest::Configure({}, nullptr);
}

TEST(GitlabWebRequest, UrlsAndRequestsFollowTheApiAndCarryEachTokenInItsOwnHeader) {
    // The address ends in a slash and the project contains one: the first must not double up
    // before api/v4, and the second must become %2F to stay a single path segment. No client is
    // given, since building URLs and requests sends nothing.
    GitlabWebRequest::Configure({.address = "https://git.example.com/",
                                 .project = "tools/replays",
                                 .privateToken = platform::device::Secret("private-1"),
                                 .accessToken = platform::device::Secret("oauth-2"),
                                 .timeout = 10s},
                                nullptr);
    // :id comes from the settings, the other places from the pairs. The caller escapes the file
    // path and FormatUrl puts it in as it is; escaping it again would turn %2F into %252F.
    EXPECT_EQ(
        GitlabWebRequest::FormatUrl("/projects/:id/repository/files/:file_path/raw?ref=:branch",
                                    {{"file_path", GitlabWebRequest::Escape("replays/a b.json")}, {"branch", "main"}}),
        "https://git.example.com/api/v4/projects/tools%2Freplays/repository/files/replays%2Fa%20b.json/"
        "raw?ref=main");
    EXPECT_EQ(GitlabWebRequest::FormatUrl("/projects/:id/repository/commits", {}),
              "https://git.example.com/api/v4/projects/tools%2Freplays/repository/commits");
    EXPECT_EQ(GitlabWebRequest::Escape("replays.json"), "replays.json");

    using Token = GitlabWebRequest::ETokenType;
    struct Case {
        Token token;
        const char* privateHeader;
        const char* authorization;
    };
    // Both tokens are configured throughout, so a request must carry the chosen one and leave the
    // other header empty; None leaves both empty.
    for (const Case& c : std::vector<Case>{{Token::None, "", ""},
                                           {Token::PrivateToken, "private-1", ""},
                                           {Token::AccessToken, "", "Bearer oauth-2"}}) {
        const auto request = GitlabWebRequest::Request("https://git.example.com/x", c.token, HttpMethod::Post, "{}");
        EXPECT_EQ(request.Header("PRIVATE-TOKEN"), c.privateHeader);
        EXPECT_EQ(request.Header("Authorization"), c.authorization);
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.body, "{}");
        EXPECT_EQ(request.timeout, 10s);
    }
    GitlabWebRequest::Configure({}, nullptr);
}

TEST(GitlabWebRequest, SettingsComeFromTheSettingsFileWithNoBuiltInValue) {
    const GitlabSettings none = GitlabWebRequest::FromSettings(platform::device::Settings{});
    EXPECT_EQ(none.address, "");
    EXPECT_EQ(none.project, "");
    EXPECT_TRUE(none.privateToken.Empty());

    // Opened before the settings are parsed, so lines logged while reading them are caught as
    // well.
    platform::log::Capture log;
    const GitlabSettings set = GitlabWebRequest::FromSettings(platform::device::Settings::Parse(
        R"({"replay_git_address": "https://git.example.com", "replay_git_project": "11",
            "replay_git_token": "abcdefghij0123456789"})",
        "test"));
    EXPECT_EQ(set.address, "https://git.example.com");
    EXPECT_EQ(set.project, "11");
    EXPECT_EQ(set.privateToken.Reveal(), "abcdefghij0123456789");
    EXPECT_EQ(fmt::format("{}", set.privateToken), "(hidden)");
    // Looks for the first ten characters only, so a token that was logged in shortened form would
    // be found too.
    EXPECT_EQ(log.Count("abcdefghij"), 0u);
}

TEST(GitlabWebRequest, CommitBodyKeepsDeclaredOrderAndEscapesContent) {
    GitlabWebRequest::Commit commit{.branch = "main", .commit_message = "m", .actions = {}};
    commit.actions.push_back(
        {.action = "update", .file_path = "replays.json", .content = "{\"list\":[]}", .last_commit_id = "abc"});
    commit.actions.push_back(
        {.action = "create", .file_path = "replays/x_1_5.json", .content = "a\nb\"c", .last_commit_id = ""});
    // Compared as text because field order matters, and parsing into nlohmann::json would lose it
    // by sorting the keys. The newline and quotes in the content come out escaped, and the create
    // action's empty last_commit_id leaves the field out altogether.
    EXPECT_EQ(GitlabWebRequest::CommitToJson(commit),
              R"({"branch":"main","commit_message":"m","actions":[)"
              R"({"action":"update","file_path":"replays.json","content":"{\"list\":[]}","last_commit_id":"abc"},)"
              R"({"action":"create","file_path":"replays/x_1_5.json","content":"a\nb\"c"}]})");
}

// Needs no server or client: these checks look at how the page sits on the canvas and upload
// nothing.
class CheatReplayPageTest : public test::UITest {
protected:
    CheatReplayPageTest() : UITest(Vector2{800, 600}) {}
};

TEST_F(CheatReplayPageTest, EachExportOpensAHalfWhitePageOnTopOfTheCanvas) {
    UICheatController console;
    console.Init();
    console.OnUpload("main_3", kReplayJson);
    console.OnUpload("main_4", kReplayJson);
    m_engine.RunFrame();
    GameObject* canvas = console.CheatCanvas()->GetGameObject();
    std::vector<GameObject*> pages;
    for (size_t i = 0; i < canvas->GetChildCount(); ++i) {
        // Picks the pages by name, since the canvas may have other children, and keeps them in
        // child order, so pages[0] is the first export.
        if (canvas->GetChild(i)->GetName() == "UICheatReplayContent") {
            pages.push_back(canvas->GetChild(i));
        }
    }
    ASSERT_EQ(pages.size(), 2u);
    // Later siblings are drawn over earlier ones, so the newer export covers the older.
    EXPECT_GT(pages[1]->GetSiblingIndex(), pages[0]->GetSiblingIndex());
    const platform::ui::Color white = pages[0]->GetComponent<platform::ui::Image>()->GetColor();
    EXPECT_EQ(white.a, 0.5f);
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(pages[1]->FindChild("Field")->GetComponentInChildren<platform::ui::Text>()->GetText(), "main_4");
    // CheatReplayUploadTest reaches rows 3 and 4 by position, so a change in this count is a sign
    // to look at its helpers.
    EXPECT_EQ(pages[0]->GetChildCount(), 5u);
}

// The page as the developer sees it after a failed upload, drawn headless at the program's window size and
// compared with a stored picture (ORVEL_UPDATE_GOLDEN=1 ctest -R CheatReplayPage to store a new one).
class CheatReplayScreenshotTest : public test::UITest {
protected:
    CheatReplayScreenshotTest() : UITest(Vector2{test::kConsoleShotWidth, test::kConsoleShotHeight}) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
    }
    test::ConsoleFonts m_fonts;
};

TEST_F(CheatReplayScreenshotTest, ThePageAfterAFailedUpload) {
    UICheatController console;
    console.Init();
    console.Toggle();
    auto page = std::make_shared<UICheatReplayContent>("main_12", std::string(kReplayJson));
    // Opened before the field is filled, because the field is reached through the page's content.
    console.Open(page);
    page->GetContent()->GetGameObject()->GetComponentInChildren<platform::ui::InputField>()->SetText("lost the bomb");
    // Reported to the page directly, so the picture needs no request and its error text is the
    // same on each run.
    page->OnError("HTTP 404 Not Found: 404 File Not Found");
    m_engine.RunFrame();
    m_engine.RunFrame();

    test::ExpectConsoleMatchesGolden(m_ui, "Cheat_ReplayUpload");
    test::ExpectReadableLabels(console);
}

} // namespace
