// The dispatcher over the real request layer against the scripted game server: every activity id reaches
// its slot, state, sign-up, rank and claim requests go out and their replies land, refusals and transport
// failures change nothing.

#include "ActivityFixture.h"
#include "liveops/activity/ActivityNetwork.h"
#include "net/NetFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::liveops::activity::test {
namespace {

using orvel::test::GameServerFake;
using State = ::pb::GetActivityStateReply;

// Here the server is ActivityNetwork over the net fixture, so replies arrive only while the test
// runs the loop. The screens and takers are still the recording ones.
class ActivityServerRoad : public net::test::NetFixture {
protected:
    // The factories and the manager need server, screens and routed, which are declared after
    // players. They are therefore set up in the body, when the members exist.
    ActivityServerRoad() : players(ActivityTables()) {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::PveActController,
                      [this](player::PlayerData& p) { return std::make_unique<PveActivityCtr>(Context(p)); });
        factories.Set(player::FeatureSlot::RankPvpCtrl,
                      [this](player::PlayerData& p) { return std::make_unique<RankPVPCtrl>(Context(p)); });
        // Ids 13 and 27 are not in this list, as the real controllers above take them.
        for (const auto& [aid, slot] : kTakers) {
            factories.Set(slot, [this, aid = aid](player::PlayerData&) {
                return std::make_unique<RecordingTaker>(routed, std::to_string(aid), false);
            });
        }
        players.MakeLoaded(std::move(factories));
        players.player->RefreshServerTime(kNow);
        manager = std::make_unique<PVEManager>(Context(*players.player));
    }

    ActivityContext Context(player::PlayerData& p) {
        return {.player = p, .configs = *players.configs, .server = &server, .screens = &screens};
    }
    cfg::PBKxPlayer& Save() { return *players.player->Data(); }

    // A refused reply keeps its state and data, so a test can prove that the code alone stops them
    // from being used.
    static State StateReply(State::ActivityState state, std::string json, int32_t code = 0) {
        State reply;
        reply.set_state(state);
        reply.set_activitydata(std::move(json));
        reply.mutable_commonreply()->set_code(code);
        return reply;
    }
    static ::pb::GetUserRankDataReply RankReply(int32_t rank, int32_t code = 0) {
        ::pb::GetUserRankDataReply reply;
        reply.set_rank(rank);
        // One named row, so that the list is not empty.
        reply.add_rankdata()->mutable_base()->set_userid("u9");
        reply.mutable_commonreply()->set_code(code);
        return reply;
    }
    ::pb::GetAllActivitysReply List(std::vector<::pb::ActivityEntry> entries) {
        ::pb::GetAllActivitysReply reply;
        for (auto& entry : entries) {
            *reply.add_activitys() = std::move(entry);
        }
        return reply;
    }

    static constexpr std::pair<int32_t, player::FeatureSlot> kTakers[] = {
        {15, player::FeatureSlot::GuildCollectController},
        {18, player::FeatureSlot::LimitMakeUpCtrl},
        {19, player::FeatureSlot::GachaCtrl},
        {20, player::FeatureSlot::InfiniteLevelController},
        {22, player::FeatureSlot::PinataControler},
        {23, player::FeatureSlot::LightningRushController},
        {24, player::FeatureSlot::BigExchangeCtrl},
        {25, player::FeatureSlot::LimitedThemePackManager},
        {30, player::FeatureSlot::FlipCardCtrl},
        {31, player::FeatureSlot::AccumulateChargeControler}};

    PlayerFixture players;
    // Gets a getter and not a pointer, so m_network is read when the getter is called and not when
    // this member is built.
    ActivityNetwork server{[this] { return m_network.get(); }};
    RecordingScreens screens;
    std::vector<std::string> routed;
    std::unique_ptr<PVEManager> manager;
};

TEST_F(ActivityServerRoad, EveryActivityOfTheListReachesItsSlotAndTheManagedOnesAskTheServer) {
    // Respond sets a standing answer for the path, which serves the requests of 13 and 27 alike.
    m_server.Respond("brindle/activity/state", GameServerFake::Reply(StateReply(State::ActivityOpen, "")));
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(RankReply(3)));
    std::vector<::pb::ActivityEntry> entries;
    for (const auto& [aid, slot] : kTakers) {
        entries.push_back(Entry(aid, 2));
    }
    entries.push_back(Entry(13, 2));
    entries.push_back(Entry(27, 2));
    manager->RefreshAllActData(List(entries));
    // Checked without waiting: the takers are called inside RefreshAllActData, while the managed
    // activities need a trip to the server.
    EXPECT_EQ(routed.size(), std::size(kTakers));
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/state") == 2; }));
    // A counted request only proves that it was sent; the rank shows once its reply has landed.
    ASSERT_TRUE(RunUntil([&] { return manager->pveRankData.has_value(); }));
    EXPECT_EQ(manager->pveRankData->rank(), 3);
    // A set, because the order in which the two state requests arrive does not matter.
    std::set<int32_t> asked;
    for (const GameServerFake::Received& request : m_server.Requests()) {
        ::pb::GetActivityStateRequest state;
        if (request.path == "brindle/activity/state" && state.ParseFromString(request.body)) {
            asked.insert(state.activityid());
        }
    }
    EXPECT_EQ(asked, (std::set<int32_t>{13, 27}));
    EXPECT_EQ(m_server.Last<::pb::GetUserRankDataRequest>("brindle/getranklist").rankid(), 13u);
}

TEST_F(ActivityServerRoad, ARankedStateReplyResetsTheSeasonAndARefusedOneChangesNothing) {
    // An empty record reads version 0, so a season reset shows as a change of version.
    Save().clear_rankpvpdata();
    // This refusal is used up by the first request, and the standing answer set further down
    // serves the second.
    m_server.RespondOnce("brindle/activity/state",
                         GameServerFake::Reply(StateReply(State::ActivityOpen, R"({"Scores": 4})", /*code=*/9)));
    manager->RefreshAllActData(List({Entry(27, 5)}));
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/state") == 1; }));
    // The condition is never true, so this runs the loop for the full 200 ms and gives the refused
    // reply time to land. Without it the checks could pass before any reply had come.
    RunUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(Save().rankpvpdata().version(), 0) << "refused";
    // Stays at 1 and does not take the 4 that the refused reply carried.
    EXPECT_EQ(Save().rankpvpdata().winnums(), 1);

    m_server.Respond("brindle/activity/state",
                     GameServerFake::Reply(StateReply(State::ActivityOpen, R"({"Scores": 4})")));
    manager->RefreshAllActData(List({Entry(27, 5)}));
    // The reset stamps the season with the version of the list entry, 5, which makes it the sign
    // that the reply was taken.
    ASSERT_TRUE(RunUntil([&] { return Save().rankpvpdata().version() == 5; }));
    EXPECT_EQ(Save().rankpvpdata().winnums(), 4);
    EXPECT_EQ(Save().rankpvpdata().refreshcount(), 7);
}

TEST_F(ActivityServerRoad, ASettledPveRunIsClaimedOnceAndItsPopUpPays) {
    // Equal to the version of the entry below, so the save already belongs to the run being
    // settled.
    Save().set_pveversion(4);
    m_server.Respond("brindle/activity/state",
                     GameServerFake::Reply(StateReply(State::ActivityRwd, R"({"HasCaculate": 0})")));
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(RankReply(2)));
    ::pb::TakeActivityRankRewardReply taken;
    taken.mutable_commonreply()->set_code(0);
    m_server.Respond("brindle/activity/takerwd", GameServerFake::Reply(taken));
    manager->RefreshAllActData(List({Entry(13, 4)}));
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/takerwd") == 1; }));
    // The claim is counted when the server receives it; the pop-up is queued later, so it needs a
    // wait of its own.
    ASSERT_TRUE(RunUntil([&] { return !screens.queued.empty(); }));
    // The server still reports HasCaculate 0, so what holds back a second claim must be the
    // client's own record of the first.
    manager->RefreshAllActData(List({Entry(13, 4)}));
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/state") == 2; }));
    // A claim that must not happen cannot be waited for, so the loop runs for 300 ms before the
    // count is checked.
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(m_server.Count("brindle/activity/takerwd"), 1u) << "the run was paid";
    EXPECT_EQ(m_server.Last<::pb::TakeActivityRankRewardRequest>("brindle/activity/takerwd").activityid(), 13);
    // The reward is shown only when the queued pop-up runs. Rank 2 falls in the band {1, 3}, which
    // pays 502.
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "reward 502 x1 UI_PVPReward");
}

TEST_F(ActivityServerRoad, TransportFailuresAndRefusedSignUpsLeaveTheBattleAsItWas) {
    // With the opening task complete the battle signs up, although its state request fails.
    screens.completeTasks = {kPveOpenTask};
    // Two kinds of failure at once: an error status for the state, an unreadable body for the
    // ranking.
    m_server.Respond("brindle/activity/state", GameServerFake::Status(503));
    m_server.Respond("brindle/getranklist", GameServerFake::Garbage());
    ::pb::ActivitySignUpReply refused;
    refused.mutable_commonreply()->set_code(4);
    // The refusal carries a group id, so the 0 checked below shows that it was left alone.
    refused.mutable_pvedata()->set_groupid(9);
    m_server.Respond("brindle/activity/signup", GameServerFake::Reply(refused));
    manager->RefreshAllActData(List({Entry(13, 2)}));
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/signup") == 1; }));
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(PveActivityCtr::Of(*players.player)->groupId, 0);
    EXPECT_FALSE(manager->pveRankData);
    // No state reply got through, so this value does not come from the server.
    EXPECT_EQ(PveActivityCtr::Of(*players.player)->state, State::ActivityOpen);

    ::pb::ActivitySignUpReply accepted;
    // No code is set, and an unset code reads as 0, which counts as accepted.
    accepted.mutable_pvedata()->set_groupid(9);
    m_server.Respond("brindle/activity/signup", GameServerFake::Reply(accepted));
    // The refused attempt left no group, so the same entry signs up again.
    manager->RefreshAllActData(List({Entry(13, 2)}));
    ASSERT_TRUE(RunUntil([&] { return PveActivityCtr::Of(*players.player)->groupId == 9; }));
}

} // namespace
} // namespace orvel::liveops::activity::test
