/*
 * Runs the request layer against a fake game server and checks how each kind of outcome reaches
 * its caller. A test registers an answer under a path, starts a request that records its progress
 * in a Seen, and runs the engine until that Seen is done. What the server received is then read
 * back by path, while status codes announced through OnGameResponseError collect in one list
 * shared by all the requests of a test. The later tests drive the same object through the
 * interface that the player state uses, where nothing can be awaited, so they watch the server's
 * counts and the client's in-flight number instead.
 */
#include "NetFixture.h"
#include "platform/core/Log.h"

#include "PBUser.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::net::test {
namespace {

using orvel::test::GameServerFake;
using platform::Task;

class NetworkFrameTest : public NetFixture {
protected:
    NetworkFrameTest() {
        // Each report becomes the code, a space and the message: code 9 with "bad" is stored as "9
        // bad", and code 4 without a message keeps its trailing space, "4 ".
        m_network->OnGameResponseError.Add(
            [this](int32_t code, const std::string& msg) { events.push_back(std::to_string(code) + " " + msg); });
    }

    // Starts a request and returns without waiting for the reply. The callbacks and the watcher
    // keep referring to seen, so it must outlive the request and must not move in memory
    // meanwhile.
    void Start(Operation op, Seen& seen) {
        pb::GetNoticesRequest request;
        request.set_level(4);
        Watch(m_network->Call<pb::GetNoticesReply>(op, request, CountErrors(seen),
                                                   [&seen](const pb::GetNoticesReply&) { ++seen.finishes; }),
              &seen);
    }

    std::vector<std::string> events;
};

TEST_F(NetworkFrameTest, RequestsCarryTheSaveUserIdAndTheSessionToken) {
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    EXPECT_EQ(m_network->UserToken(), "");
    EXPECT_TRUE(m_network->IsOffline()) << "no session before the first enter-game reply";
    Seen before, after;
    Start({.path = "brindle/user/notices"}, before);
    ASSERT_TRUE(RunUntilDone({&before}));
    pb::GetNoticesRequest sent = m_server.Last<pb::GetNoticesRequest>("brindle/user/notices");
    // Start fills in only the level, so the account id seen by the server was added by the request
    // layer.
    EXPECT_EQ(sent.accountid(), kUserId);
    EXPECT_EQ(sent.usertoken(), "");
    EXPECT_EQ(sent.level(), 4);

    pb::EntergameReply entered;
    entered.mutable_commonreply()->set_code(0);
    entered.set_usertoken("tok-1");
    // Calling mutable_user() makes the sub-message present even though all its fields keep their
    // defaults.
    entered.mutable_user();
    // The reply is applied directly, without a round trip, and this is an ASSERT because the rest
    // of the test needs the token it brings.
    ASSERT_EQ(m_network->Session().ApplyEntergameReply(entered, 0.0), schema::protocol::EntergameOutcome::Applied);
    EXPECT_FALSE(m_network->IsOffline());
    Start({.path = "brindle/user/notices"}, after);
    ASSERT_TRUE(RunUntilDone({&after}));
    EXPECT_EQ(m_server.Last<pb::GetNoticesRequest>("brindle/user/notices").usertoken(), "tok-1");

    m_network->ClearUserToken();
    EXPECT_TRUE(m_network->IsOffline());
}

// Every outcome, in every form with callbacks, against the server. All cases run at once, each on its own
// path, so the time-out costs its five seconds once.
TEST_F(NetworkFrameTest, EachFormEndsEveryOutcomeAsItPromises) {
    enum class Setup { Server, NoNetwork, NoUserId, NoRecord };
    // The three-element arrays are indexed by form, in the order of the forms array below. An
    // empty {} for faulted means that no form fails.
    struct Case {
        const char* name;
        Setup setup;
        GameServerFake::Answer answer;
        bool isBackEnd;
        int errors[3];   // errCallBack calls in the callback, caught and silent forms
        int finishes;    // finishCallBack calls (any form)
        bool faulted[3]; // the task failed, per form
        bool sent;       // the task's result when it ended normally after a reply
        int events;      // OnGameResponseError, per form
    };
    // Carries a notice but no status sub-message, which the layer must tell apart from a status
    // whose code is 0.
    pb::GetNoticesReply noStatus;
    noStatus.add_notices()->set_noticeid(1);
    // Answers 1.5 seconds after the five-second limit, so the client gives up first.
    const auto kTimeOut = GameServerFake::Reply(NoticesReply(0)).After(std::chrono::milliseconds(6500));
    const std::vector<Case> cases = {
        {"code 0", Setup::Server, GameServerFake::Reply(NoticesReply(0)), false, {0, 0, 0}, 1, {}, true, 0},
        {"code 9", Setup::Server, GameServerFake::Reply(NoticesReply(9, "bad")), false, {0, 0, 0}, 1, {}, true, 1},
        {"code 9, back end", Setup::Server, GameServerFake::Reply(NoticesReply(9)), true, {0, 0, 0}, 1, {}, true, 0},
        {"no status, back end", Setup::Server, GameServerFake::Reply(noStatus), true, {0, 0, 0}, 1, {}, true, 0},
        {"no status, reported",
         Setup::Server,
         GameServerFake::Reply(noStatus),
         false,
         {0, 1, 0},
         0,
         {true, false, false},
         false,
         0},
        {"5xx", Setup::Server, GameServerFake::Status(502), false, {1, 1, 1}, 0, {true, false, false}, false, 0},
        // A reply cut short or spoiled fails as the transport fails: every form's errCallBack hears it.
        {"truncated",
         Setup::Server,
         GameServerFake::Truncated(NoticesReply(0)),
         false,
         {1, 1, 1},
         0,
         {true, false, false},
         false,
         0},
        {"garbage", Setup::Server, GameServerFake::Garbage(), false, {1, 1, 1}, 0, {true, false, false}, false, 0},
        {"closed connection",
         Setup::Server,
         GameServerFake::Closed(),
         false,
         {1, 1, 1},
         0,
         {true, false, false},
         false,
         0},
        {"time-out", Setup::Server, kTimeOut, false, {1, 1, 1}, 0, {true, false, false}, false, 0},
        {"no network", Setup::NoNetwork, {}, false, {1, 1, 1}, 0, {}, false, 0},
        {"no user id", Setup::NoUserId, {}, false, {0, 0, 0}, 0, {}, false, 0},
    };
    const RequestForm forms[3] = {RequestForm::Callback, RequestForm::Caught, RequestForm::Silent};
    // Sized once for all 36 requests (12 cases in 3 forms), because Start holds references to the
    // elements and a growing vector would move them.
    std::vector<Seen> seen(cases.size() * 3);
    std::vector<std::string> paths;
    std::vector<size_t> eventsBefore(seen.size());
    for (size_t i = 0; i < cases.size(); ++i)
        for (int f = 0; f < 3; ++f)
            paths.push_back("brindle/case" + std::to_string(i) + "_" + std::to_string(f));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (int f = 0; f < 3; ++f) {
            // Flattens case and form into one index: case 1 in the silent form (f = 2) is 5, which
            // goes with the path "brindle/case1_2".
            const size_t k = i * 3 + f;
            m_server.Respond(paths[k], c.answer);
            // Reachability and the saved user id are shared by all requests, so both are set again
            // before each Start. The expectations rely on a request having read them by the time
            // Start returns, since the next pass may change them while earlier requests are still
            // running.
            m_device->SetReachability(c.setup == Setup::NoNetwork
                                          ? platform::device::NetworkReachability::NotReachable
                                          : platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
            SaveUser(c.setup == Setup::NoUserId ? "" : kUserId);
            Start({.path = paths[k], .form = forms[f], .isBackEnd = c.isBackEnd}, seen[k]);
        }
    }
    m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<Seen*> all;
    for (Seen& s : seen)
        all.push_back(&s);
    ASSERT_TRUE(RunUntilDone(all));

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(std::string(c.name) + ", form " + std::to_string(f));
            const Seen& s = seen[i * 3 + f];
            EXPECT_EQ(s.errors.size(), size_t(c.errors[f]));
            EXPECT_EQ(s.finishes, c.finishes);
            EXPECT_EQ(s.faulted, c.faulted[f]);
            // A failed task has no result to compare, so the value of sent in a row matters only
            // for the forms that end normally.
            if (!s.faulted) {
                EXPECT_EQ(s.sent, c.sent);
            }
            // A separate path per request makes this count exact: one arrival even after a 502 or
            // a dropped connection, so nothing is retried, and none when the request is stopped on
            // the device.
            EXPECT_EQ(m_server.Count(paths[i * 3 + f]), c.setup == Setup::Server ? 1u : 0u);
        }
    }
    // Counted over the whole run, because the events list does not say which request caused an
    // entry. A new row that reports a status must change this number and the text expected below.
    const int reportedEvents = 3; // "code 9" in each of the three forms
    EXPECT_EQ(events.size(), size_t(reportedEvents));
    // Each also accepts an empty list, so it proves something only together with the size check
    // before it.
    EXPECT_THAT(events, ::testing::Each(std::string("9 bad")));
}

TEST_F(NetworkFrameTest, WithoutALocalRecordTheCallbackFormFailsAndTheCaughtFormReports) {
    // The false argument builds the layer without a local player record, so each form meets the
    // same failure before anything is sent.
    Rebuild(ServerSettings(m_server.Host()), false);
    Seen callback, caught, silent;
    Start({.path = "brindle/user/notices"}, callback);
    Start({.path = "brindle/user/notices", .form = RequestForm::Caught}, caught);
    Start({.path = "brindle/user/notices", .form = RequestForm::Silent}, silent);
    ASSERT_TRUE(RunUntilDone({&callback, &caught, &silent}));
    // The same failure shows in three ways: the callback form fails its task, the caught form
    // passes the text to the error callback, and the silent form ends normally and tells nobody.
    EXPECT_TRUE(callback.faulted);
    EXPECT_FALSE(caught.faulted);
    EXPECT_THAT(caught.errors, ::testing::ElementsAre("no local player record"));
    EXPECT_FALSE(silent.faulted);
    EXPECT_TRUE(silent.errors.empty());
    EXPECT_EQ(m_server.Requests().size(), 0u);
}

TEST_F(NetworkFrameTest, ARequestSentTwiceGetsTwoReplies) {
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(0)));
    Seen first, second;
    Start({.path = "brindle/user/notices"}, first);
    // Same path and same content while the first request is still pending: the two must not be
    // merged into one.
    Start({.path = "brindle/user/notices"}, second);
    ASSERT_TRUE(RunUntilDone({&first, &second}));
    EXPECT_EQ(m_server.Count("brindle/user/notices"), 2u);
    EXPECT_EQ(first.finishes + second.finishes, 2);
}

// The callers drop the returned task, so the outcome has to travel through seen. Catching
// everything ensures that done is set on failure too; otherwise RunUntilDone would have nothing to
// wait for. The pointers must stay valid until then.
Task<void> Value(Network* network, Seen* seen, int32_t* noticeId) {
    try {
        pb::GetNoticesRequest request;
        const pb::GetNoticesReply reply =
            co_await network->CallAsync<pb::GetNoticesReply>("brindle/user/notices", request);
        *noticeId = reply.notices(0).noticeid();
    } catch (...) {
        seen->faulted = true;
    }
    seen->done = true;
}

TEST_F(NetworkFrameTest, TheValueFormReturnsTheReplyAndFailsWhenNothingCameBack) {
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(NoticesReply(9, "ignored")));
    Seen ok, offline;
    int32_t noticeId = 0;
    Value(m_network.get(), &ok, &noticeId);
    ASSERT_TRUE(RunUntilDone({&ok}));
    EXPECT_FALSE(ok.faulted);
    // The reply has the error code 9, yet its content arrives: this form hands back whatever reply
    // came and throws only when there is none.
    EXPECT_EQ(noticeId, 42);
    EXPECT_TRUE(events.empty()) << "the value form reports no status";

    m_device->SetReachability(platform::device::NetworkReachability::NotReachable);
    Value(m_network.get(), &offline, &noticeId);
    ASSERT_TRUE(RunUntilDone({&offline}));
    EXPECT_TRUE(offline.faulted);
}

TEST_F(NetworkFrameTest, GetServerRequestLeavesTheCodeToTheCaller) {
    m_server.Respond("brindle/getrandnum", GameServerFake::Reply(NoticesReply(3, "nope")));
    Seen seen;
    // Starts at a value the server does not send, so that 3 can only have come from the reply.
    int32_t code = -1;
    pb::GetNoticesRequest request;
    request.set_accountid(kUserId);
    Watch(m_network->GetServerRequest<pb::GetNoticesReply>(
              request, "brindle/getrandnum", CountErrors(seen),
              [&](const pb::GetNoticesReply& reply) { code = reply.commonreply().code(); }),
          &seen);
    ASSERT_TRUE(RunUntilDone({&seen}));
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(seen.sent);
}

// The player state's seam, served by the request layer.
TEST_F(NetworkFrameTest, ThePlayerSeamSendsBadgesAndHandsOnlySuccessfulCards) {
    player::IPlayerNetwork& seam = *m_network;
    google::protobuf::Map<std::string, pb::BadgeDetail> badges;
    badges["77"].set_badgeid(500);
    m_server.Respond("brindle/user/updatebagpack", GameServerFake::Reply(pb::UpdateUserBagPackDataReply()));
    seam.UpdateUserPropData(badges);

    pb::GetSimpleUserDataReply good, denied;
    // An empty status sub-message reads as code 0, which counts as success.
    good.mutable_commonreply();
    good.mutable_usercard()->set_name("Ada");
    denied.mutable_commonreply()->set_code(4);
    // The denied reply also has a card, so the missing "Eve" below shows that the code decides,
    // not the presence of a card.
    denied.mutable_usercard()->set_name("Eve");
    // The one-time answers are used up in order: "Ada" first, then the denial, then the error
    // status.
    m_server.RespondOnce("brindle/user/simpledata", GameServerFake::Reply(good));
    m_server.RespondOnce("brindle/user/simpledata", GameServerFake::Reply(denied));
    m_server.RespondOnce("brindle/user/simpledata", GameServerFake::Status(500));
    std::vector<std::string> cards;
    // Each request must reach the server before the next one starts, which keeps requests and
    // answers paired. Arrival does not mean that the reply has been handled, hence the wait for
    // InFlight after the loop.
    for (int i = 0; i < 3; ++i) {
        seam.GetSimpleUserData("u9", [&](const pb::SimpleUser& card) { cards.push_back(card.name()); });
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/user/simpledata") == size_t(i + 1); }));
    }
    ASSERT_TRUE(
        RunUntil([&] { return m_client.InFlight() == 0 && m_server.Count("brindle/user/updatebagpack") == 1; }));
    // Gives finished transfers a few frames to reach their callbacks before the cards are checked.
    m_engine.RunFrames(3);
    EXPECT_THAT(cards, ::testing::ElementsAre("Ada"));
    EXPECT_EQ(m_server.Last<pb::GetSimpleUserDataRequest>("brindle/user/simpledata").targetid(), "u9");
    const auto sent = m_server.Last<pb::UpdateUserBagPackDataRequest>("brindle/user/updatebagpack");
    EXPECT_EQ(sent.accountid(), kUserId);
    EXPECT_EQ(sent.badgedata().at("77").badgeid(), 500);
    // Only the denied card is reported; the 500 carries no game status, and the badge reply adds
    // no event.
    EXPECT_THAT(events, ::testing::ElementsAre("4 "));
}

TEST_F(NetworkFrameTest, AFailedRequestNobodyAwaitsIsOneWarningNamingItsOperation) {
    player::IPlayerNetwork& seam = *m_network;
    struct Case {
        const char* name;
        GameServerFake::Answer answer;
    };
    const Case cases[] = {{"an error status", GameServerFake::Status(500)},
                          {"a dropped connection", GameServerFake::Closed()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.RespondOnce("brindle/user/simpledata", c.answer);
        // The server keeps counting across both cases, so each waits for one more than it found: 1
        // in the first pass, 2 in the second.
        const size_t before = m_server.Count("brindle/user/simpledata");
        // Must exist before the request starts, so that it sees the lines logged while the request
        // runs.
        platform::log::Capture capture;
        seam.GetSimpleUserData("u9", [](const pb::SimpleUser&) {});
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/user/simpledata") == before + 1; }));
        ASSERT_TRUE(RunUntil([&] { return m_client.InFlight() == 0; }));
        m_engine.RunFrames(3);
        EXPECT_EQ(capture.Count("[Network] GetSimpleUserData failed"), 1u);
        EXPECT_TRUE(capture.Contains("[Network] GetSimpleUserData failed", platform::log::Level::Warning));
        EXPECT_FALSE(capture.Contains("", platform::log::Level::Error)) << "no error line for an expected failure";
    }
}

} // namespace
} // namespace orvel::net::test
