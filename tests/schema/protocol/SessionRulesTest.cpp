/*
 * Checks the life of a server session: the requests that open it, the replies that set its token,
 * clock, user record and host, and the rules for which hosts and settings are accepted. Times are
 * passed in by the caller, so the tests step the clock by hand and never wait. Most tests apply a
 * good reply or a known starting value first and then show that a refused reply leaves it as it
 * was.
 */
#include "schema/protocol/SessionRules.h"

#include "ProtocolTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;

// A complete reply, accepted as it stands with the default code; tests for refusals pass another
// code or clear one part of it.
pb::EntergameReply Entered(std::string token, int64_t stamp, int32_t code = 0) {
    pb::EntergameReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.set_usertoken(std::move(token));
    reply.set_servertimenowstamp(stamp);
    reply.mutable_user()->set_accountid("u1");
    return reply;
}

TEST(SessionRules, RequestsCarryWhatTheEntryAndEnterGameSend) {
    // 1A is field 3, length-delimited, then length 07 and the seven characters of the version. The
    // empty second argument writes nothing; in the next line it is the other way round, and 22 is
    // field 4.
    EXPECT_EQ(ToHex(BuildEntryRequest("1.2.3.4", "").SerializeAsString()), "1A 07 31 2E 32 2E 33 2E 34");
    EXPECT_EQ(ToHex(BuildEntryRequest("", "g").SerializeAsString()), "22 01 67");

    const pb::EntergameRequest request = BuildEntergameRequest({"u1", "1.0.0.0", 0, -1, ""});
    EXPECT_TRUE(request.usertoken().empty());
    EXPECT_TRUE(request.name().empty());
    EXPECT_EQ(request.platid(), 1);
    EXPECT_EQ(request.settinglanguage(), -1);
    // An empty country is sent as this word, in exactly this spelling, while a given one such as
    // DE passes through.
    EXPECT_EQ(request.country(), "unKnown");
    EXPECT_EQ(BuildEntergameRequest({"u1", "1", 3, 2, "DE"}).country(), "DE");
}

TEST(SessionRules, ServerTimeIsTheStampPlusWholeRealSecondsAndZeroBeforeTheFirstReply) {
    ServerSession session;
    EXPECT_EQ(session.ServerTimeNow(50.0), 0);
    EXPECT_EQ(session.UserToken(), "");
    EXPECT_TRUE(session.IsOffline(true));
    ASSERT_EQ(session.ApplyEntergameReply(Entered("t1", 1000), 10.25), EntergameOutcome::Applied);
    EXPECT_EQ(session.ServerTimeNow(10.25), 1000);
    // 11.24 - 10.25 is 0.99 s, which counts as 0 whole seconds. At 13.3 the difference is 3.05 s
    // and adds 3.
    EXPECT_EQ(session.ServerTimeNow(11.24), 1000) << "fractions are cut off";
    EXPECT_EQ(session.ServerTimeNow(13.3), 1003);
    EXPECT_FALSE(session.IsOffline(true));
    EXPECT_TRUE(session.IsOffline(false));

    // A later reply replaces both the stamp and the moment it is counted from: at 21.0 one second
    // has passed since 20.0, which gives 5001.
    ASSERT_EQ(session.ApplyEntergameReply(Entered("t2", 5000), 20.0), EntergameOutcome::Applied);
    EXPECT_EQ(session.UserToken(), "t2");
    EXPECT_EQ(session.ServerTimeNow(21.0), 5001);

    // Clears token, clock and user record together, back to the state before the first reply.
    session.Restart();
    EXPECT_FALSE(session.HasToken());
    EXPECT_EQ(session.ServerTimeNow(30.0), 0);
    EXPECT_EQ(session.User(), nullptr);
}

TEST(SessionRules, FailedOrIncompleteRepliesKeepTokenTimeAndRecord) {
    platform::log::Capture capture;
    ServerSession session;
    // Stamp 100 at time 0.0 means 101 at time 1.0. The refused replies carry stamp 900, so a clock
    // changed by one of them would show in the loop.
    ASSERT_EQ(session.ApplyEntergameReply(Entered("good", 100), 0.0), EntergameOutcome::Applied);

    pb::EntergameReply missingUser = Entered("bad", 900);
    missingUser.clear_user();
    pb::EntergameReply noStatus = Entered("bad", 900);
    noStatus.clear_commonreply();
    struct Case {
        const char* name;
        pb::EntergameReply reply;
        EntergameOutcome outcome;
    };
    // A reply without a status is a failure, not a success by default. Code 0 without the user
    // record has its own outcome, but it too changes nothing in the session.
    const Case cases[] = {
        {"non-zero code with a token", Entered("bad", 900, 7), EntergameOutcome::Failed},
        {"no status", noStatus, EntergameOutcome::Failed},
        {"code 0 without the user record", missingUser, EntergameOutcome::MissingUser},
    };
    // The cases share one session, so each is also checked after the refusals before it.
    for (const Case& c : cases) {
        EXPECT_EQ(session.ApplyEntergameReply(c.reply, 1.0), c.outcome) << c.name;
        EXPECT_EQ(session.UserToken(), "good") << c.name;
        EXPECT_EQ(session.ServerTimeNow(1.0), 101) << c.name;
        ASSERT_NE(session.User(), nullptr) << c.name;
        EXPECT_EQ(session.User()->accountid(), "u1") << c.name;
    }
    EXPECT_TRUE(capture.Contains("without the user record"));

    // With no earlier login to fall back on, the incomplete reply must not leave its token behind
    // either.
    ServerSession fresh;
    EXPECT_EQ(fresh.ApplyEntergameReply(missingUser, 0.0), EntergameOutcome::MissingUser);
    EXPECT_EQ(fresh.User(), nullptr);
    EXPECT_FALSE(fresh.HasToken());
}

TEST(SessionRules, PlainHostsAndTheAllowList) {
    struct Case {
        const char* host;
        bool plain;
    };
    // A plain host is a name or address with an optional port, nothing else of a URL. The ports 0
    // and 70000 are out of range, a colon needs a number after it, and an IPv6 address needs both
    // brackets. In a URL '#' ends the host, so the last entry would name a different host from the
    // domain it seems to end in.
    const Case cases[] = {
        {"game.example.com", true},
        {"game.example.com:8443", true},
        {"127.0.0.1:80", true},
        {"[::1]:8080", true},
        {"localhost", true},
        {"", false},
        {"https://game.example.com", false},
        {"game.example.com/path", false},
        {"user@game.example.com", false},
        {"game example.com", false},
        {"game.example.com:0", false},
        {"game.example.com:70000", false},
        {"game.example.com:", false},
        {"game..example.com", false},
        {"-game.example.com", false},
        {"game.example.com?x=1", false},
        {"[::1", false},
        {"evil.com#.example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainHost(c.host), c.plain) << c.host;
    }
    // An entry matches the domain itself or a name below it, whatever the case and port. The match
    // has to start at a dot: badexample.com ends in the same letters as example.com but is another
    // domain. Entries may be written with a leading dot.
    const std::vector<std::string> allowed = {"example.com", ".orvel.net"};
    EXPECT_TRUE(HostAllowed("game.example.com:8443", allowed));
    EXPECT_TRUE(HostAllowed("EXAMPLE.COM", allowed));
    EXPECT_TRUE(HostAllowed("a.b.orvel.net", allowed));
    EXPECT_FALSE(HostAllowed("badexample.com", allowed));
    EXPECT_FALSE(HostAllowed("example.com.evil.io", allowed));
    EXPECT_FALSE(HostAllowed("https://game.example.com", allowed));
    EXPECT_TRUE(HostAllowed("anything.io", {})) << "an empty list allows every plain host";
}

TEST(SessionRules, AnEntryReplyReplacesTheHostOnlyWithAnAcceptableOne) {
    platform::log::Capture capture;
    ServerSession session("release.example.com");
    const auto reply = [](std::string url, int32_t code = 0) {
        pb::GetEntryReply entry;
        entry.mutable_commonreply()->set_code(code);
        entry.set_serverurl(std::move(url));
        return entry;
    };
    const std::vector<std::string> allowed = {"example.com"};
    // Each of the four refusals has one reason: a failure code on an otherwise good host, no host,
    // a full URL, and a plain host outside the list.
    EXPECT_FALSE(session.ApplyEntryReply(reply("eu.example.com", 3), allowed)) << "a failure code";
    EXPECT_FALSE(session.ApplyEntryReply(reply(""), allowed));
    EXPECT_FALSE(session.ApplyEntryReply(reply("http://eu.example.com/x"), allowed));
    EXPECT_FALSE(session.ApplyEntryReply(reply("eu.attacker.io"), allowed));
    EXPECT_EQ(session.Host(), "release.example.com");
    EXPECT_TRUE(capture.Contains("not an allowed plain host"));
    EXPECT_TRUE(capture.Contains("names no host"));

    EXPECT_TRUE(session.ApplyEntryReply(reply("eu.example.com:8443"), allowed));
    EXPECT_EQ(session.Host(), "eu.example.com:8443");
    // The result tells whether the host changed, not whether it was acceptable, so the same reply
    // gives false the second time.
    EXPECT_FALSE(session.ApplyEntryReply(reply("eu.example.com:8443"), allowed)) << "unchanged";
}

TEST(SessionRules, PowerLimitSetting) {
    const auto reply = [](const char* value) {
        pb::EntergameReply entered;
        // A null value leaves the setting out of the map, which is a different case from setting
        // it to an empty text.
        if (value != nullptr) {
            (*entered.mutable_serverconfig())["PowerLimit"].set_value(value);
        }
        (*entered.mutable_serverconfig())["Other"].set_value("3");
        return entered;
    };
    struct Case {
        const char* value;
        int32_t limit;
    };
    // A missing, empty or non-numeric setting keeps the current 6. A number replaces it but is
    // raised to the last argument, 5, if lower: "0" gives 5, and "8" and "30" are taken as they
    // are.
    const Case cases[] = {{nullptr, 6}, {"x", 6}, {"", 6}, {"0", 5}, {"30", 30}, {"8", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyPowerLimit(reply(c.value), 6, 5), c.limit) << (c.value ? c.value : "missing");
    }
}

} // namespace
} // namespace orvel::test
