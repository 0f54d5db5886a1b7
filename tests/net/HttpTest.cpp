/*
 * Drives the raw request layer, the account channel and the reply parser against a scripted local
 * server, a fake client or a raw listener, and pins what a caller gets back. A typical case
 * scripts the server's answer, starts a coroutine through WatchBytes or Settle, then runs engine
 * frames with RunUntil, since replies move only while frames pump the client. The coroutines write
 * their outcome through pointers into structs owned by the test, so such a struct must outlive its
 * task. Cases that need other settings call Rebuild, which replaces m_http, so a reference taken
 * from the old one must not be used afterwards.
 */
#include "NetFixture.h"

#include "net/MessageParser.h"
#include "platform/core/Log.h"
#include "platform/device/AppVersion.h"
#include "platform/http/FakeHttpClient.h"

#include "PBCharge.pb.h"
#include "PBHttp.pb.h"
#include "PBUser.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvel::net::test {
namespace {

using orvel::test::GameServerFake;
using platform::Task;
using platform::http::HttpMethod;
using platform::log::Level;

// Errors and finishes are lists, not flags, so that a callback fired twice shows up. An unset
// result means either that the task still runs or that it ended without a reply; check done to
// tell them apart.
struct Sent {
    std::vector<std::string> errors;
    std::vector<std::string> finishes;
    std::optional<std::string> result;
    bool done = false;
    std::string failure; // what() of the task's failure
};

// Callers drop the returned task and it still runs: it goes on without a frame until it really has
// to wait, which is why some cases check done right after the call. The outcome is passed as a
// pointer because the coroutine goes on using it after this call has returned.
Task<void> WatchBytes(Task<std::optional<std::string>> send, Sent* sent) {
    try {
        sent->result = co_await send;
    } catch (const std::exception& failure) {
        sent->failure = failure.what();
        // An exception without text would read as success in the cases that check for an empty
        // failure, so it gets a placeholder.
        if (sent->failure.empty())
            sent->failure = "(failed)";
    }
    // Set last and on both paths: once a wait sees done, the other fields are final.
    sent->done = true;
}

// The level has no effect on the scripted answer; it is a marker that a test can read back from
// the request the server received.
pb::GetNoticesRequest Notices(int32_t level, std::string token = {}) {
    pb::GetNoticesRequest request;
    request.set_accountid(kUserId);
    request.set_usertoken(std::move(token));
    request.set_level(level);
    return request;
}

class HttpTest : public NetFixture {
protected:
    // Both callbacks hold a reference to `sent`, as the watcher does, so it has to stay in place
    // until the task ends or its request layer is replaced.
    Task<void> PostNotices(Sent& sent, pb::GetNoticesRequest request = Notices(5)) {
        return WatchBytes(m_http->Post(
                              request, "brindle/user/notices",
                              [&sent](const std::string& e) { sent.errors.push_back(e); },
                              [&sent](const std::string& b) { sent.finishes.push_back(b); }),
                          &sent);
    }
};

TEST_F(HttpTest, PostSendsTheMessageWithTheTwoHeadersAndHandsBackTheBytes) {
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    Sent sent;
    // Level 9 differs from the default of 5, so finding 9 on the server proves that this very
    // message travelled, not one built elsewhere.
    PostNotices(sent, Notices(9, "secret-session"));
    ASSERT_TRUE(RunUntil([&] { return sent.done; }));

    // A hard assertion, because back() on an empty request list below would be undefined.
    ASSERT_EQ(m_server.Count("brindle/user/notices"), 1u);
    const GameServerFake::Received received = m_server.Requests().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.contentType, "application/x-protobuf");
    EXPECT_EQ(received.userAgent, "orvel/brindle." + std::string(platform::device::ApplicationVersion()));
    EXPECT_EQ(m_server.Last<pb::GetNoticesRequest>("brindle/user/notices").level(), 9);

    EXPECT_TRUE(sent.errors.empty());
    ASSERT_EQ(sent.finishes.size(), 1u);
    ASSERT_TRUE(sent.result.has_value());
    // The finish callback and the awaited result must carry the same bytes. They are still the
    // outer envelope, which is why the next check has to go through MessageParser to reach notice
    // 42.
    EXPECT_EQ(*sent.result, sent.finishes[0]);
    EXPECT_EQ(MessageParser::Parse<pb::GetNoticesReply>(*sent.result).notices(0).noticeid(), 42);
    EXPECT_TRUE(sent.failure.empty());
}

TEST_F(HttpTest, TheRequestLogIsDebugOnlyAndNeverShowsTheSessionToken) {
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    // The log level is shared by the whole process, so the value found here is put back at the end
    // for the tests that run later.
    const Level before = platform::log::GetLevel();
    for (const Level level : {Level::Info, Level::Debug}) {
        platform::log::SetLevel(level);
        // A new capture for each level starts its counts at zero; one shared by both rounds would
        // add the Info round to the Debug round.
        platform::log::Capture capture;
        Sent sent;
        PostNotices(sent, Notices(3, "secret-session"));
        ASSERT_TRUE(RunUntil([&] { return sent.done; }));
        // The request line must appear once at Debug and not at Info, while the session token and
        // the account key must be absent at both levels. Checking at Debug matters most, as that
        // is where the request is written out.
        EXPECT_EQ(capture.Count("[Http]Get message"), level == Level::Debug ? 1u : 0u);
        EXPECT_EQ(capture.Count("secret-session"), 0u);
        EXPECT_EQ(capture.Count(GameServerFake::kAccountKey), 0u);
    }
    platform::log::SetLevel(before);
}

// Every way a send can end short of a reply, against the server.
TEST_F(HttpTest, FailedSendsReportTheClientTextOnceThenFailTheTask) {
    struct Case {
        const char* name;
        GameServerFake::Answer answer;
        const char* text; // in the error text
    };
    const std::vector<Case> cases = {
        {"server error", GameServerFake::Status(503), "503"},
        {"not found", GameServerFake::Status(404), "404"},
        {"closed connection", GameServerFake::Closed(), ""},
    };
    // Sized before the first send, because the tasks keep pointers to its elements and the
    // callbacks index into it; growing it later would move the elements away from them.
    std::vector<Sent> sent(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case has its own path (brindle/case0 to brindle/case2), so all three requests can
        // be out together without taking each other's answers.
        const std::string path = "brindle/case" + std::to_string(i);
        m_server.Respond(path, cases[i].answer);
        WatchBytes(m_http->Post(
                       Notices(1), path, [&sent, i](const std::string& e) { sent[i].errors.push_back(e); },
                       [&sent, i](const std::string& b) { sent[i].finishes.push_back(b); }),
                   &sent[i]);
    }
    // The replies may come back in whatever order, so the checks wait until the last of the three
    // tasks has ended.
    ASSERT_TRUE(RunUntil([&] {
        for (const Sent& s : sent)
            if (!s.done)
                return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Exactly one error is required before errors[0] is read. It also catches a failure that
        // is reported once by the callback and again on the way out of the task.
        ASSERT_EQ(sent[i].errors.size(), 1u);
        EXPECT_THAT(sent[i].errors[0], ::testing::HasSubstr(cases[i].text));
        EXPECT_EQ(sent[i].failure, sent[i].errors[0]) << "the task fails with the same text";
        EXPECT_TRUE(sent[i].finishes.empty());
    }
}

TEST_F(HttpTest, ARefusedConnectionAndAThrowingFinishFailTheTask) {
    // The layer is built over a port nobody listens on, so the failure comes from connecting and
    // not from an answer.
    Rebuild(ServerSettings("127.0.0.1:" + std::to_string(orvel::test::ClosedPort())));
    Sent refused;
    PostNotices(refused);
    ASSERT_TRUE(RunUntil([&] { return refused.done; }));
    EXPECT_EQ(refused.errors.size(), 1u);
    EXPECT_FALSE(refused.failure.empty());

    // Back to the live server. The rebuild also stores the player again, without whose user id the
    // next post would end before sending.
    Rebuild(ServerSettings(m_server.Host()));
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    Sent throwing;
    // No error callback is given here, so the exception thrown by the finish callback can be seen
    // only as the failure of the task, with its text unchanged.
    WatchBytes(m_http->Post(Notices(1), "brindle/user/notices", {},
                            [](const std::string&) { throw std::runtime_error("finish broke"); }),
               &throwing);
    ASSERT_TRUE(RunUntil([&] { return throwing.done; }));
    EXPECT_EQ(throwing.failure, "finish broke");
}

TEST_F(HttpTest, NothingIsSentWithoutANetworkOrAUserIdButTheAccountChannelSkipsTheUserIdTest) {
    m_device->SetReachability(platform::device::NetworkReachability::NotReachable);
    Sent offline;
    // No frames run between this call and the checks, so they hold only if the send is turned down
    // before it waits for anything. Being offline is reported through the error callback, yet the
    // task itself ends normally with an unset result.
    PostNotices(offline);
    EXPECT_TRUE(offline.done) << "ends at once";
    EXPECT_THAT(offline.errors, ::testing::ElementsAre("No Network"));
    EXPECT_FALSE(offline.result.has_value());
    EXPECT_TRUE(offline.failure.empty());

    m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    SaveUser("");
    Sent fresh;
    // A missing user id is quieter than a missing network: no callback of either kind runs and the
    // task ends without a result or a failure.
    PostNotices(fresh);
    EXPECT_TRUE(fresh.done);
    EXPECT_TRUE(fresh.errors.empty());
    EXPECT_TRUE(fresh.finishes.empty());
    EXPECT_FALSE(fresh.result.has_value());

    Orvel::PBRRespUserId assigned;
    assigned.set_user_id("new-user");
    m_server.AccountAnswer(Orvel::PBReq::GetUserId, 0, &assigned);
    std::optional<std::string> userId;
    // A coroutine lambda without captures: the closure is a temporary that dies at the end of this
    // statement, while parameters are copied into the coroutine's frame and last as long as it
    // does. Capturing the two pointers instead would leave them dangling at the first wait.
    [](Http* http, std::optional<std::string>* out) -> Task<void> {
        *out = (co_await http->Get<Orvel::PBRRespUserId>(Orvel::PBReq::GetUserId, "", nullptr)).user_id();
    }(m_http.get(), &userId);
    ASSERT_TRUE(RunUntil([&] { return userId.has_value(); }));
    EXPECT_EQ(*userId, "new-user");
    // Covers both earlier posts, the offline one and the one without a user id; frames have run
    // since, so a request that had slipped out would have arrived by now.
    EXPECT_EQ(m_server.Count("brindle/user/notices"), 0u);
}

// A request out when the request layer goes (a restart over the same client): its flow never continues, as
// what it would call back may be gone, and the client stops it; the new layer sends as usual.
TEST_F(HttpTest, ARequestOutWhenTheLayerGoesNeverContinues) {
    // The one-time answer is used up first, so the request sent before the rebuild gets the 300 ms
    // delay and the one sent after it gets the prompt lasting answer.
    m_server.RespondOnce("brindle/user/notices",
                         GameServerFake::Reply(NoticesReply(0)).After(std::chrono::milliseconds(300)));
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    Sent before;
    PostNotices(before);
    // Waiting for the server to receive the request makes sure it is really out, with its reply
    // pending, when the layer is replaced.
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/user/notices") == 1; }));
    Rebuild(ServerSettings(m_server.Host()));
    EXPECT_TRUE(RunUntil([&] { return m_client.InFlight() == 0; })) << "the client stopped it";
    Sent after;
    PostNotices(after);
    ASSERT_TRUE(RunUntil([&] { return after.done; }));
    EXPECT_TRUE(after.failure.empty());
    // The condition can't come true, so this simply runs frames for 500 ms. That is longer than
    // the 300 ms delay, which gives a late reply the time to show itself if the old flow were
    // still alive.
    RunUntil([] { return false; }, std::chrono::milliseconds(500));
    // Done stays false for good: the watcher is not resumed even with a failure, so code that
    // awaits a send must not count on reaching its next line after a restart.
    EXPECT_FALSE(before.done);
    EXPECT_TRUE(before.errors.empty());
    EXPECT_TRUE(before.finishes.empty());
}

TEST_F(HttpTest, ATimeOutReportsOnceAndLeavesThePathMarkedLoading) {
    struct Overlay final : INetworkLoading {
        void SetUrlLoading(std::string_view url, bool active) override { states.push_back(active); }
        std::vector<bool> states;
    } overlay;
    m_http->Loading().RegisterNetworkLoading({"brindle/user/notices"}, &overlay);
    // The answer is held back for 6.5 s, so the client's own limit has to end the send first. The
    // GET case below reads a limit of 5 s from its request.
    m_server.Respond("brindle/user/notices",
                     GameServerFake::Reply(NoticesReply(0)).After(std::chrono::milliseconds(6500)));
    Sent sent;
    PostNotices(sent);
    // The limit is raised to 9 s, above both the client's time-out and the delayed answer, so that
    // a missing time-out shows up as a wrong outcome and not as a wait that ran out.
    ASSERT_TRUE(RunUntil([&] { return sent.done; }, std::chrono::seconds(9)));
    ASSERT_EQ(sent.errors.size(), 1u);
    EXPECT_THAT(sent.errors[0], ::testing::HasSubstr("timed out"));
    EXPECT_EQ(sent.failure, sent.errors[0]);
    EXPECT_THAT(overlay.states, ::testing::ElementsAre(true)) << "no 'off' after a failed send";
}

TEST_F(HttpTest, LoadingIndicatorsFollowTheirPaths) {
    // One type serves both interfaces and writes to one list. The two calls leave different marks,
    // \"p+\" against \"p shown\", so a call made through the wrong interface would be noticed.
    struct Overlay final : INetworkLoading, INetworkLoadingHiddenUI {
        void SetUrlLoading(std::string_view url, bool active) override {
            calls.push_back(std::string(url) + (active ? "+" : "-"));
        }
        void SetUiLoading(std::string_view url, bool active) override {
            calls.push_back(std::string(url) + (active ? " shown" : " hidden"));
        }
        std::vector<std::string> calls;
    } a, b, hidden;
    // The registry belongs to the current m_http, so this reference holds only as long as no
    // Rebuild follows.
    NetworkLoadingRegistry& loading = m_http->Loading();
    loading.RegisterNetworkLoadingHiddenUI({"p"}, &hidden);
    loading.NetworkLoading("p", true);
    EXPECT_TRUE(hidden.calls.empty()) << "no overlay registered: nothing changes";

    loading.RegisterNetworkLoading({"p", "q"}, &a);
    loading.RegisterNetworkLoading({"p"}, &b);
    loading.RegisterNetworkLoading({"other"}, &a); // ignored: a keeps its first list
    // Overlay a listens to p and q, b to p alone. The switches for p, q and p again therefore give
    // a three entries and b two, while the one for \"other\" reaches neither.
    loading.NetworkLoading("p", true);
    loading.NetworkLoading("q", true);
    loading.NetworkLoading("other", true);
    loading.NetworkLoading("p", false);
    EXPECT_THAT(a.calls, ::testing::ElementsAre("p+", "q+", "p-"));
    EXPECT_THAT(b.calls, ::testing::ElementsAre("p+", "p-"));
    // The hidden UI runs opposite to loading: switching p on hides it and switching p off shows it
    // again. The switch made before an overlay was registered left no entry.
    EXPECT_THAT(hidden.calls, ::testing::ElementsAre("p hidden", "p shown"));

    // After this, a stays at its three entries although q is switched on once more.
    loading.UnRegisterNetworkLoading(&a);
    loading.NetworkLoading("q", true);
    EXPECT_EQ(a.calls.size(), 3u);
}

TEST_F(HttpTest, PostMarksItsPathAroundASuccessfulSend) {
    struct Overlay final : INetworkLoading {
        void SetUrlLoading(std::string_view url, bool active) override { states.push_back(active); }
        std::vector<bool> states;
    } overlay;
    // The rank path is registered with the leading slash its caller uses, while the server counts
    // it without one. The mail path is left out on purpose, so its send must add nothing to the
    // list.
    m_http->Loading().RegisterNetworkLoading({"brindle/user/notices", "/brindle/getranklist"}, &overlay);
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(NoticesReply(0)));
    m_server.Respond("brindle/getmails", GameServerFake::Reply(NoticesReply(0)));
    Sent post, rank, mail;
    PostNotices(post);
    WatchBytes(m_http->GetRank("/brindle/getranklist", Notices(1), {}, {}), &rank);
    WatchBytes(m_http->GetMail("/brindle/getmails", Notices(1), {}, {}), &mail);
    ASSERT_TRUE(RunUntil([&] { return post.done && rank.done && mail.done; }));
    // Post and rank both switch on as they are started, before a frame can bring a reply, and then
    // both switch off. The overlay drops the path, so the order of the two ends doesn't matter
    // here.
    EXPECT_THAT(overlay.states, ::testing::ElementsAre(true, true, false, false));
    EXPECT_EQ(m_server.Count("brindle/getmails"), 1u) << "the mail suffix is appended directly";
    EXPECT_EQ(m_server.Count("brindle/getranklist"), 1u);
}

// The GET sender carries the serialized message as its body: at the client seam and on the wire.
TEST_F(HttpTest, GetSendsTheMessageAsItsBody) {
    // The fake records a request at the moment it is made, so the checks below need no frames. It
    // is declared before the local Http, which keeps a reference to it and must be destroyed
    // first.
    platform::http::FakeHttpClient fake;
    Http http({.client = fake, .device = *m_device, .localData = m_local.get(), .country = {}});
    pb::PayVarifyRequest request;
    request.set_productid("gem.pack");
    request.set_token("purchase-token");
    http.Get(request, "brindle/payvarify", {}, {});
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].method, HttpMethod::Get);
    EXPECT_EQ(fake.Requests()[0].url, "http://" + m_server.Host() + "/brindle/payvarify");
    EXPECT_EQ(fake.Requests()[0].body, request.SerializeAsString());
    EXPECT_EQ(fake.Requests()[0].timeout, std::chrono::seconds(5));

    // A bare listener shows the bytes as they cross the wire, request line and body together,
    // which the scripted server's handler can't do for the body of a GET.
    orvel::test::RawListener raw;
    Rebuild(ServerSettings("127.0.0.1:" + std::to_string(raw.Port())));
    Sent sent;
    WatchBytes(m_http->Get(request, "brindle/payvarify", {}, {}), &sent);
    // Only the end of the send matters here, not how it ended: by then the request has been
    // written out, and the test reads what the listener took in.
    ASSERT_TRUE(RunUntil([&] { return sent.done; }));
    const std::string wire = raw.Received();
    EXPECT_THAT(wire, ::testing::StartsWith("GET /brindle/payvarify "));
    EXPECT_THAT(wire, ::testing::EndsWith(request.SerializeAsString()));
}

TEST_F(HttpTest, HostsMustBePlainAndAllowedAndOnlyLoopbackGoesPlain) {
    struct Case {
        const char* host;
        const char* allowed;
        const char* address; // "" when refused
    };
    // The rows fix these rules. A listed suffix matches whole labels and ignores case and port, so
    // with example.com GAME.Example.com passes and badexample.com doesn't. A scheme, a path or a
    // user part gets the host refused. Plain HTTP is kept for localhost, [::1] and numeric 127
    // addresses, the short 127.1 among them; a name that merely begins like one, such as
    // 127.0.0.1.evil.com, gets HTTPS.
    const std::vector<Case> cases = {
        {"game.example.com", "", "https://game.example.com"},
        {"game.example.com:8443", "example.com", "https://game.example.com:8443"},
        {"GAME.Example.com", "example.com", "https://GAME.Example.com"},
        {"game.example.org", "example.com, example.net", ""},
        {"badexample.com", "example.com", ""},
        {"http://game.example.com", "", ""},
        {"game.example.com/path", "", ""},
        {"user@game.example.com", "", ""},
        {"127.0.0.1:8080", "", "http://127.0.0.1:8080"},
        {"localhost:8080", "", "http://localhost:8080"},
        {"[::1]:8080", "", "http://[::1]:8080"},
        {"127.0.0.1", "", "http://127.0.0.1"},
        {"127.1:8080", "", "http://127.1:8080"},
        {"127.example.com", "", "https://127.example.com"},
        {"127.0.0.1.evil.com", "", "https://127.0.0.1.evil.com"},
        {"127.0.0.1.evil.com:8080", "", "https://127.0.0.1.evil.com:8080"},
        {"localhost.example.com", "", "https://localhost.example.com"},
        {"128.0.0.1:8080", "", "https://128.0.0.1:8080"},
        {"[::2]:8080", "", "https://[::2]:8080"},
        {"::1", "", ""}, // a bare IPv6 literal has no place for a port: not a plain host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Each host gets a newly built layer, so a refused one can't pass by keeping the address
        // of the row before it.
        platform::device::Settings settings = ServerSettings(c.host);
        settings.allowedHostSuffixes = c.allowed;
        Rebuild(settings);
        const bool accepted = *c.address != '\0';
        EXPECT_EQ(m_http->RELEASEURL().empty(), !accepted);
        EXPECT_EQ(m_http->IsReachable(), accepted) << "a refused host runs the game offline";
        if (accepted) {
            EXPECT_EQ(m_http->HttpUrl(), c.address);
            // The account address must share the scheme and host of the game address, so the
            // choice between plain and HTTPS can't differ between the two channels.
            EXPECT_EQ(m_http->LoginUrl(), std::string(c.address) + "/pb/v1/handle");
        }
    }
}

TEST_F(HttpTest, TheServerHostSwitchMovesBothChannelsAndRefusesHostsOutsideTheList) {
    GameServerFake second;
    ASSERT_TRUE(second.Start());
    platform::device::Settings settings = ServerSettings(m_server.Host());
    // Both fake servers run on this address and differ in their port, which the list leaves out of
    // account. The switch to the second one is therefore allowed.
    settings.allowedHostSuffixes = "127.0.0.1";
    Rebuild(settings);
    EXPECT_FALSE(m_http->SetServerHost("evil.example.com"));
    // The host itself is on the list here, but the path after it makes it no plain host. The check
    // after it shows that a refused switch keeps the current address.
    EXPECT_FALSE(m_http->SetServerHost("127.0.0.1/x"));
    EXPECT_EQ(m_http->RELEASEURL(), m_server.Host());
    ASSERT_TRUE(m_http->SetServerHost(second.Host()));
    EXPECT_EQ(m_http->URL(), second.Host());

    second.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    Sent sent;
    PostNotices(sent);
    bool accountDone = false;
    [](Http* http, bool* done) -> Task<void> {
        pb::GetNoticesRequest inner;
        // The message lives in the coroutine's own frame and so stays valid during the wait. The
        // flag after it is set only when the exchange ends without an exception, so the wait below
        // also proves that the account post succeeded.
        co_await http->Post(Orvel::PBReq::PostPack, kUserId, &inner);
        *done = true;
    }(m_http.get(), &accountDone);
    ASSERT_TRUE(RunUntil([&] { return sent.done && accountDone; }));
    EXPECT_EQ(second.Count("brindle/user/notices"), 1u);
    EXPECT_EQ(second.AccountRequests().size(), 1u);
    EXPECT_EQ(m_server.Requests().size(), 0u);
    EXPECT_EQ(m_server.AccountRequests().size(), 0u);
}

// --- account channel

struct AccountOutcome {
    bool done = false;
    std::string failure;
    // Stays at -1 unless an HttpException brings a code, which lets a case tell a server's
    // refusal, such as 7, from a failure of another kind.
    int32_t code = -1; // HttpException's Code
    std::vector<int32_t> responses;
    std::string userId;
};

// Awaits an account exchange and notes how it ended.
Task<void> Settle(Task<void> exchange, AccountOutcome* out) {
    try {
        co_await exchange;
    } catch (const HttpException& failure) {
        // HttpException has its own handler so that the code is kept; the general one below can
        // keep only the text.
        out->code = failure.Code();
        out->failure = failure.what();
    } catch (const std::exception& failure) {
        out->failure = failure.what();
    }
    out->done = true;
}

Task<void> AccountPost(Http* http, Orvel::PBReq::EType type, const google::protobuf::Message* message,
                       bool withCallback, AccountOutcome* out) {
    // Left empty without the flag. An empty callback makes a non-zero code fail the task, whereas
    // a set one receives the reply whatever its code is.
    std::function<void(const Orvel::PBResp&)> onResponse;
    if (withCallback)
        onResponse = [out](const Orvel::PBResp& reply) { out->responses.push_back(reply.code()); };
    return Settle(http->Post(type, kUserId, message, onResponse), out);
}

Task<void> GetUserIdInto(Http* http, AccountOutcome* out) {
    // The assignment happens only after the await has returned, so a failed exchange leaves the
    // user id empty.
    out->userId = (co_await http->Get<Orvel::PBRRespUserId>(Orvel::PBReq::GetUserId, "", nullptr)).user_id();
}

// Nests the two coroutines so that an exception from the inner one ends up in Settle, which turns
// it into fields the test can read.
Task<void> AccountGetUserId(Http* http, AccountOutcome* out) {
    return Settle(GetUserIdInto(http, out), out);
}

TEST_F(HttpTest, TheAccountChannelEnciphersItsEnvelopeAndDecidesByCode) {
    Orvel::PBAccount account;
    account.set_type(1);
    account.set_account("g-1");
    // One scripted refusal, code 5, serves both sends that go out, so their different endings come
    // from the callback alone.
    m_server.AccountAnswer(Orvel::PBReq::BindAccount, 5, nullptr, "already bound");
    AccountOutcome plain, withCallback, missing;
    AccountPost(m_http.get(), Orvel::PBReq::BindAccount, &account, false, &plain);
    AccountPost(m_http.get(), Orvel::PBReq::BindAccount, &account, true, &withCallback);
    // Without a message the task fails before anything is sent, which is why its outcome is
    // checked before a frame has run.
    AccountPost(m_http.get(), Orvel::PBReq::BindAccount, nullptr, false, &missing);
    EXPECT_TRUE(missing.done);
    EXPECT_EQ(missing.failure, "message");
    ASSERT_TRUE(RunUntil([&] { return plain.done && withCallback.done; }));
    EXPECT_EQ(plain.code, 5);
    // The failure text is put together from the request type's name, the code and the server's
    // message.
    EXPECT_EQ(plain.failure, "BindAccount 5 already bound");
    EXPECT_THAT(withCallback.responses, ::testing::ElementsAre(5));
    EXPECT_TRUE(withCallback.failure.empty()) << "with a callback the reply decides, not the code";

    const std::vector<Orvel::PBReq> received = m_server.AccountRequests();
    ASSERT_EQ(received.size(), 2u) << "a missing message sends nothing";
    EXPECT_EQ(received[0].type(), Orvel::PBReq::BindAccount);
    EXPECT_EQ(received[0].user_id(), kUserId);
    EXPECT_EQ(received[0].data(), account.SerializeAsString());
    // For this request type both fields stay at their defaults. The next test shows GetUserId
    // carrying 1 and the country FR from the fixture.
    EXPECT_EQ(received[0].platid(), 0);
    EXPECT_EQ(received[0].country(), "");
}

TEST_F(HttpTest, TypedAccountRepliesAreDecipheredAndBadOnesFail) {
    Orvel::PBRRespUserId assigned;
    assigned.set_user_id("server-42");
    m_server.AccountAnswer(Orvel::PBReq::GetUserId, 0, &assigned);
    AccountOutcome good;
    AccountGetUserId(m_http.get(), &good);
    ASSERT_TRUE(RunUntil([&] { return good.done; }));
    EXPECT_EQ(good.userId, "server-42");
    const Orvel::PBReq sent = m_server.AccountRequests().back();
    EXPECT_EQ(sent.data(), "") << "no message: empty data";
    EXPECT_EQ(sent.platid(), 1);
    EXPECT_EQ(sent.country(), "FR");

    struct Case {
        const char* name;
        // A function and not a plain answer, because the rows script the server in two ways: the
        // first replaces the lasting answer, the others queue an answer for one request.
        std::function<void()> script;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"non-zero code", [&] { m_server.AccountAnswer(Orvel::PBReq::GetUserId, 7, &assigned, "no"); }, 7},
        {"data not enciphered",
         [&] {
             Orvel::PBResp reply;
             // The code is left at its default of 0, so the reply passes the code test and has to
             // fail at deciphering its data.
             reply.set_data("plain bytes");
             m_server.AccountAnswerOnce({.body = reply.SerializeAsString()});
         },
         -1},
        {"garbage body", [&] { m_server.AccountAnswerOnce(GameServerFake::Garbage()); }, -1},
        {"server error", [&] { m_server.AccountAnswerOnce(GameServerFake::Status(500)); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        AccountOutcome out;
        AccountGetUserId(m_http.get(), &out);
        ASSERT_TRUE(RunUntil([&] { return out.done; }));
        EXPECT_FALSE(out.failure.empty());
        // From the second row on, the lasting answer is still the one with code 7. A row that
        // missed its one-time answer would therefore show 7 here in place of -1.
        EXPECT_EQ(out.code, c.code);
        EXPECT_TRUE(out.userId.empty());
    }

    m_device->SetReachability(platform::device::NetworkReachability::NotReachable);
    AccountOutcome offline;
    // Being offline fails an account task, while a raw post in the same state ends without a
    // failure. Callers of the two channels can't share one way of handling it.
    AccountGetUserId(m_http.get(), &offline);
    EXPECT_TRUE(offline.done);
    EXPECT_FALSE(offline.failure.empty()) << "no reply bytes: the account task fails";
}

TEST(MessageParserTest, EachReplyIsReadIntoAFreshEnvelope) {
    pb::GetNoticesReply first = NoticesReply(0);
    pb::MessageReply envelope;
    // The parser unwraps two layers: the bytes hold an envelope, and the envelope's data field
    // holds the serialized reply.
    envelope.set_data(first.SerializeAsString());
    EXPECT_EQ(MessageParser::Parse<pb::GetNoticesReply>(envelope.SerializeAsString()).notices_size(), 1);

    pb::MessageReply noData;
    noData.set_messagename("GetNoticesReply");
    EXPECT_EQ(MessageParser::Parse<pb::GetNoticesReply>(noData.SerializeAsString()).notices_size(), 0)
        << "an earlier reply's data never leaks into a later one";
    // Bytes that can't be read as an envelope must throw, so that a caller doesn't take them for
    // an empty reply.
    EXPECT_THROW(MessageParser::Parse<pb::GetNoticesReply>("\xff\xff\xff"), ReplyParseError);
}

} // namespace
} // namespace orvel::net::test
