// Guild collect over the real request layer against the development server: a member of the Rose Garden
// club sees the club's ranking and total, a won level's donuts reach the server and the ranking, and on the
// reward day the rank reward is granted once and its take settles the server's record.

#include "net/NetFixture.h"

#include "DevServer.h"
#include "player/PlayerFixture.h"
#include "social/guild_collect/GuildCollectController.h"
#include "social/guild_collect/GuildCollectNetwork.h"

#include "PBGuild.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orvel::social::guild_collect {
namespace {

constexpr int32_t kRoseGarden = 1001;
// Ten days and one hour, 867600 seconds, by which the reward-day fixture shifts the dev server's
// clock.
constexpr int64_t kRewardDay = 10 * 86400 + 3600;

// A seed that fails to load is recorded with EXPECT and an empty one is returned, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
tools::devserver::DevSeed Seed() {
    std::string error;
    std::optional<tools::devserver::DevSeed> seed = tools::devserver::DevSeed::Load(ORVEL_DEVSERVER_SEED, error);
    EXPECT_TRUE(seed) << error;
    return seed ? std::move(*seed) : tools::devserver::DevSeed{};
}

// The event's gate (level 20) and a reward of 50 diamonds for place 1.
std::vector<orvel::test::FixtureAsset> Tables() {
    namespace cfg = ::Orvel::Match3::Config;
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[GuildCollectController::kActivityId];
    gate.set_activityid(GuildCollectController::kActivityId);
    gate.set_level(20);
    cfg::PBEVGuildCollectLBRewards ranks;
    // Place 1 is the single row, so the reward test depends on its player leading the ranking.
    auto* first = ranks.add_rewards();
    first->set_rank(1);
    first->add_itemtype(player::test::items::kDiamond);
    first->add_itemnum(50);
    return {player::test::Table("PBEventOverallConfig", gates), player::test::Table("PBEVGuildCollectLBRewards", ranks)};
}

class GuildCollectOnDevServer : public net::test::NetFixture {
protected:
    // m_requests looks m_network up at each call instead of keeping the pointer. m_ctrl is
    // declared after m_requests and m_players, which it is given by address and by reference, so
    // it is destroyed before them.
    explicit GuildCollectOnDevServer(int64_t clockShift = 0)
        : m_dev(m_server, Seed(), clockShift), m_requests([this] { return m_network.get(); }) {
        // Rank rows carry the live player's id, as the program's request layer sends it.
        m_network->SetLiveUserId([] { return std::string(net::test::kUserId); });
        // The session is opened from a reply built by hand, with code 0 for success; no login
        // request goes to the server.
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-collect");
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        // The player's clock comes from the dev server, shift included, so that both sides agree
        // on the day.
        m_players.SetUnix(m_dev.Now());
        m_players.MakeLoaded();
        m_players.player->RefreshServerTime(m_dev.Now());
        m_players.player->Data()->set_level(30);
        m_players.player->Data()->set_user_id(net::test::kUserId);
        m_ctrl = std::make_unique<GuildCollectController>(GuildCollectContext{
            .player = *m_players.player,
            .configs = *m_players.configs,
            .server = &m_requests,
            .guildId = [] { return kRoseGarden; },
            .secondsNow = [this] { return m_seconds; }});
        // Join is a void function because ASSERT cannot stand in a constructor. A fatal failure in
        // it makes gtest skip the test body.
        Join();
    }

    void Join() {
        bool joined = false;
        (void)m_network->GetApplyGuildRequest(kRoseGarden, {}, [&](const pb::ApplyGuildReply&) { joined = true; });
        ASSERT_TRUE(RunUntil([&] { return joined; }));
    }
    // The activity list's entry 15, through the state and the ranking.
    void Start() {
        ::pb::ActivityEntry entry;
        entry.set_aid(GuildCollectController::kActivityId);
        entry.set_version(1);
        entry.set_etime(m_dev.Now() + 86400);
        // The count is taken before Init because Start can run twice in a test, and the wait below
        // must see a new ranking request, not an earlier one.
        const size_t before = m_server.Count("brindle/getranklist");
        m_ctrl->Init(entry);
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/getranklist") > before && m_ctrl->ActivityData(); }));
        m_seconds += 20.0;
    }
    void Upload(int32_t donuts) {
        const size_t before = m_server.Count("brindle/getranklist");
        m_ctrl->UploadScore(donuts);
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/getranklist") > before; }));
        // The count rises when the request reaches the server, while its reply is still on the
        // way. The condition that stays false keeps the loop running for 200 ms so that the reply
        // can reach the controller.
        RunUntil([] { return false; }, std::chrono::milliseconds(200));
    }

    tools::devserver::DevServer m_dev;
    GuildCollectNetwork m_requests;
    player::test::PlayerFixture m_players{Tables()};
    std::unique_ptr<GuildCollectController> m_ctrl;
    double m_seconds = 100.0;
};

TEST_F(GuildCollectOnDevServer, TheClubsRankingAndTotalGrowWithAWonLevelsDonuts) {
    Start();
    ASSERT_GE(m_ctrl->Rank().size(), 2u);
    EXPECT_EQ(m_ctrl->Rank()[0].base().userid(), "npc_ava");
    // The total comes from the seed, so it is read here and the upload is checked as a difference
    // of 3.
    const int32_t total = m_ctrl->GuildScore();
    EXPECT_GT(total, 0);
    EXPECT_EQ(m_ctrl->GetMyScore(), 0);
    ASSERT_TRUE(m_ctrl->IsOpenInMatch());

    m_seconds += 20.0; // past the ranking's window: the upload's refresh asks again
    Upload(3);
    EXPECT_EQ(m_ctrl->GuildScore(), total + 3);
    EXPECT_EQ(m_ctrl->GetMyScore(), 3);
    const auto sent = m_server.Last<pb::IncrUserRankListRequest>("brindle/incrranklist");
    EXPECT_EQ(sent.rankid(), 15u);
    EXPECT_EQ(sent.rankdata().base().score(), 3);
}

class GuildCollectRewardDay : public GuildCollectOnDevServer {
protected:
    GuildCollectRewardDay() : GuildCollectOnDevServer(kRewardDay) {}
};

TEST_F(GuildCollectRewardDay, TheRankRewardIsGrantedOnceAndItsTakeSettlesTheServersRecord) {
    // Donuts gathered while the event ran.
    bool sent = false;
    (void)m_network->UploadIncrUserRankListRequest(500, 15, {}, [&](const pb::IncrUserRankListReply&) { sent = true; });
    // The 500 donuts must be on the server before Start asks for the ranking, or the player would
    // not stand first in it.
    ASSERT_TRUE(RunUntil([&] { return sent; }));
    Start();
    ASSERT_EQ(m_ctrl->ActivityState(), ::pb::GetActivityStateReply::ActivityRwd);
    ASSERT_EQ(m_ctrl->GetRank(), 1);
    ASSERT_NE(m_ctrl->GetRankReward(), nullptr);
    const int32_t diamonds = m_players.player->Diamond();
    m_ctrl->OnUpdate();
    // The request count alone would be too early: the grant is checked once the take is no longer
    // in flight.
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/takerwd") == 1 && !m_ctrl->RankTakeInFlight(); }));
    EXPECT_EQ(m_players.player->Diamond(), diamonds + 50);
    const int32_t granted = m_players.player->Diamond();
    EXPECT_TRUE(m_ctrl->IsHandleRankGiftBox());

    // Starting again asks the server for the state, so the record checked below is the server's
    // own.
    Start();
    ASSERT_NE(m_ctrl->GuildActivityData(), nullptr);
    EXPECT_EQ(m_ctrl->GuildActivityData()->hascaculate(), 1) << "the server recorded the take";
    m_ctrl->OnUpdate();
    // A second take would need time to reach the server, so the loop runs on before the count is
    // checked.
    RunUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(m_server.Count("brindle/activity/takerwd"), 1u);
    EXPECT_EQ(m_players.player->Diamond(), granted);
}

} // namespace
} // namespace orvel::social::guild_collect
