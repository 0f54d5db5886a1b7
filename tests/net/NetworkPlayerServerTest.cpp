// The player state's server seam over the request layer: a request that takes an error action ends in
// exactly one of its two callbacks, whatever happens to it, so the player state never waits for ever.

#include "net/NetworkPlayerServer.h"
#include "NetFixture.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"

namespace orvel::net::test {
namespace {

using orvel::test::GameServerFake;

class NetworkPlayerServerTest : public NetFixture {
protected:
    // Keeps a successful enter-game answer ready: its empty status reads as code 0 and its user
    // has the saved id.
    NetworkPlayerServerTest() {
        pb::EntergameReply entered;
        entered.mutable_commonreply();
        entered.mutable_user()->set_accountid(kUserId);
        entered.set_usertoken("t");
        m_server.Respond("brindle/entergame", GameServerFake::Reply(entered));
    }
};

// The player's name, as the ranking rows carry it.
struct RankNameHooks final : INetworkHooks {
    // The test finds this name again in the uploaded ranking row, which shows that the row takes
    // it from the hooks.
    std::string UserName() override { return "Ann"; }
};

// Tallies both callbacks of one request. The rule under test is that replies plus errors comes to
// exactly one.
struct SeamOutcome {
    int replies = 0;
    std::vector<std::string> errors;
};

TEST_F(NetworkPlayerServerTest, EveryRequestEndsInExactlyOneOfItsCallbacks) {
    enum class Setup { Reply, ServerDown, Garbage, NoUserId, NoNetwork, Unbound };
    // One row describes both requests of a pass, the activity pull and the rank upload, which must
    // end the same way.
    struct Case {
        const char* name;
        Setup setup;
        bool replied;
        const char* error; // the start of the error text, when the error action runs
    };
    const Case cases[] = {
        {"Reply", Setup::Reply, true, nullptr},
        {"ServerDown", Setup::ServerDown, false, ""},
        {"Garbage", Setup::Garbage, false, ""},
        {"NoUserId", Setup::NoUserId, false, "not sent"},
        {"NoNetwork", Setup::NoNetwork, false, "No Network"},
        {"Unbound", Setup::Unbound, false, "No Network"},
    };
    pb::GetAllActivitysReply activities;
    activities.mutable_commonreply();
    pb::UpdateUserRankReply ranked;
    // A non-zero code is still a reply: it must arrive through the reply callback as 3, not as an
    // error.
    ranked.mutable_commonreply()->set_code(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Here the missing network comes from settings without a host, not from the device's
        // reachability as in the frame tests.
        Rebuild(ServerSettings(c.setup == Setup::NoNetwork ? std::string() : m_server.Host()));
        if (c.setup == Setup::NoUserId)
            SaveUser("");
        for (const char* path : {"brindle/getallactivitys", "brindle/updateranklist"}) {
            // Comparing through string_view compares the characters; two const char pointers would
            // compare addresses.
            const bool activityPath = std::string_view(path) == "brindle/getallactivitys";
            m_server.Respond(path, c.setup == Setup::ServerDown ? GameServerFake::Status(503)
                                   : c.setup == Setup::Garbage  ? GameServerFake::Garbage()
                                   : activityPath               ? GameServerFake::Reply(activities)
                                                                : GameServerFake::Reply(ranked));
        }
        // The server's counts run on from case to case, so the cases that must send nothing are
        // measured against this starting value.
        const size_t sentBefore = m_server.Count("brindle/getallactivitys") + m_server.Count("brindle/updateranklist");
        RankNameHooks hooks;
        m_network->SetHooks(&hooks);
        NetworkPlayerServer seam;
        // Without Bind the seam has no network to use, and it must still answer through the error
        // callback instead of dropping the request.
        if (c.setup != Setup::Unbound)
            seam.Bind(*m_network, m_local.get());

        SeamOutcome pull;
        SeamOutcome rank;
        std::optional<int32_t> rankCode;
        seam.GetAllActivitys([&](const pb::GetAllActivitysReply&) { ++pull.replies; },
                             [&](std::string_view error) { pull.errors.emplace_back(error); });
        // Of these arguments, 13 is expected back as the rank id and "7,9" as the row's other
        // data.
        seam.UploadPveRankInfo(
            40, 13, "7,9", 0,
            [&](std::optional<int32_t> code) {
                ++rank.replies;
                rankCode = code;
            },
            [&](std::string_view error) { rank.errors.emplace_back(error); });
        // Waits until both requests have called something. It accepts more than one call, so the
        // exact counts are checked only after the extra 100 milliseconds.
        ASSERT_TRUE(
            RunUntil([&] { return pull.replies + pull.errors.size() > 0 && rank.replies + rank.errors.size() > 0; }));
        // A late second callback would show up in these frames.
        RunUntil([] { return false; }, std::chrono::milliseconds(100));
        for (const SeamOutcome* outcome : {&pull, &rank}) {
            EXPECT_EQ(outcome->replies, c.replied ? 1 : 0);
            // An ASSERT, because errors[0] is read next and would be out of range if the list were
            // empty.
            ASSERT_EQ(outcome->errors.size(), c.replied ? 0u : 1u);
            if (c.error != nullptr) {
                EXPECT_TRUE(outcome->errors[0].starts_with(c.error)) << outcome->errors[0];
            }
        }
        if (c.replied) {
            EXPECT_EQ(rankCode, 3);
            const auto sent = m_server.Last<pb::UpdateUserRankRequest>("brindle/updateranklist");
            EXPECT_EQ(sent.rankid(), 13u);
            EXPECT_EQ(sent.rankdata().base().name(), "Ann");
            EXPECT_EQ(sent.rankdata().otherdata(), "7,9");
        }
        // These three fail before anything is sent. ServerDown and Garbage are left out because
        // their requests do reach the server.
        if (c.setup == Setup::NoUserId || c.setup == Setup::NoNetwork || c.setup == Setup::Unbound) {
            EXPECT_EQ(m_server.Count("brindle/getallactivitys") + m_server.Count("brindle/updateranklist"), sentBefore);
        }
    }
}

} // namespace
} // namespace orvel::net::test
