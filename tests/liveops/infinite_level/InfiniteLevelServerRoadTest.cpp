// The infinite level over the real request layer against the scripted game server: the state request,
// the uploaded totals of rank list 20, and a settled edition's claim paid once on an accepted take.

#include "../activity/ActivityFixture.h"
#include "liveops/activity/ActivityNetwork.h"
#include "liveops/infinite_level/InfiniteLevelController.h"
#include "liveops/infinite_level/InfiniteLevelNetwork.h"
#include "net/NetFixture.h"

#include "PBInfiniteLevel.pb.h"
#include "PBLevelList.pb.h"

#include <gtest/gtest.h>

namespace orvel::liveops::infinite_level::test {
namespace {

using orvel::test::GameServerFake;
using player::test::Table;
using State = ::pb::GetActivityStateReply;
namespace cfg = ::Orvel::Match3::Config;

// One reward tier covers places 1 to 3 and is worth 250 diamonds, the amount the settled edition
// has to pay below. The main list holds a single empty level, so a player at level 2 is already
// past its end.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBInfiniteLevelRewardConfig rewards;
    auto* tier = rewards.add_rewards();
    tier->add_range(1);
    tier->add_range(3);
    tier->add_itemtype(player::test::items::kDiamond);
    tier->add_itemnum(250);
    cfg::PBLevelList main;
    main.add_levels();
    return {Table("PBInfiniteLevelRewardConfig", rewards), Table("PBLevelList_main", main)};
}

// The controller talks to real network objects, and their requests end at the scripted m_server. A
// test therefore sets the replies first, acts on the controller, and then checks how many requests
// came and what the last one carried.
class InfiniteLevelServerRoad : public net::test::NetFixture {
protected:
    // All members are constructed before this body runs, so the factory can hand out their
    // addresses. The controller's factory has to be set before MakeLoaded takes the factories, and
    // Of can find the controller only after that.
    InfiniteLevelServerRoad() : players(Tables()) {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::InfiniteLevelController, [this](player::PlayerData& p) {
            return std::make_unique<InfiniteLevelController>(InfiniteLevelContext{
                .activity = {.player = p, .configs = *players.configs, .server = &server, .screens = &screens},
                .scores = &scores});
        });
        players.MakeLoaded(std::move(factories));
        players.player->RefreshServerTime(activity::test::kNow);
        players.player->Data()->set_level(2); // past the one main level
        ctrl = InfiniteLevelController::Of(*players.player);
    }
    // Call it before InitAndWait, since it sets the answer to the state requests that follow. Code
    // 0 marks the reply as accepted, and the JSON goes in as plain text, key spelling included.
    void RespondState(State::ActivityState state, std::string json) {
        State reply;
        reply.set_state(state);
        reply.set_activitydata(std::move(json));
        reply.mutable_commonreply()->set_code(0);
        m_server.Respond("brindle/activity/state", GameServerFake::Reply(reply));
    }
    // Counts from the requests already made, so a test can call it again and still wait for the
    // one this Init sends. A seen request is not yet a handled answer, which is why the loop runs
    // on for 150 ms: a predicate that is never true makes RunUntil spend the whole time.
    void InitAndWait() {
        const size_t before = m_server.Count("brindle/activity/state");
        ctrl->Init(activity::test::Entry(20, 1));
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/state") == before + 1; }));
        RunUntil([] { return false; }, std::chrono::milliseconds(150));
    }

    player::test::PlayerFixture players;
    // The callback reads m_network when it is called, not when this member is built.
    activity::ActivityNetwork server{[this] { return m_network.get(); }};
    InfiniteLevelNetwork scores{[this] { return m_network.get(); }};
    activity::test::RecordingScreens screens;
    InfiniteLevelController* ctrl = nullptr;
};

TEST_F(InfiniteLevelServerRoad, WinsUploadTheirTotalToRankList20) {
    RespondState(State::ActivityOpen, R"({"HasCaculate": 0})");
    InitAndWait();
    ASSERT_TRUE(ctrl->IsOpen());
    // Each call adds one win to the total, so the two uploads carry 1 and then 2.
    ctrl->UpdateScoreAsync();
    ctrl->UpdateScoreAsync();
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/updateranklist") == 2; }));
    const auto sent = m_server.Last<::pb::UpdateUserRankRequest>("brindle/updateranklist");
    EXPECT_EQ(sent.rankid(), 20u);
    EXPECT_EQ(sent.rankdata().base().score(), 2) << "the total, not an increment";
}

// Two uploads under way together could reach the server out of order and leave it with the smaller total.
TEST_F(InfiniteLevelServerRoad, TotalsWonWhileAnUploadIsOnItsWayGoAfterItTheLatestOnly) {
    RespondState(State::ActivityOpen, R"({"HasCaculate": 0})");
    InitAndWait();
    ::pb::UpdateUserRankReply accepted;
    accepted.mutable_commonreply()->set_code(0);
    // Only the first upload gets the slow answer. Its 300 ms leave room to win twice more while it
    // is still under way.
    m_server.RespondOnce("brindle/updateranklist",
                         GameServerFake::Reply(accepted).After(std::chrono::milliseconds(300)));
    ctrl->UpdateScoreAsync();
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/updateranklist") == 1; }));
    ctrl->UpdateScoreAsync();
    ctrl->UpdateScoreAsync();
    // 150 ms is half the delay of the first answer, so an upload seen by now would have overtaken
    // it.
    RunUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(m_server.Count("brindle/updateranklist"), 1u) << "the later totals wait for the first answer";
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/updateranklist") == 2; }));
    // Gives a third upload time to show itself; without this wait the count of 2 would hold even
    // if another one followed.
    RunUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(m_server.Count("brindle/updateranklist"), 2u) << "the total between is not sent";
    // The totals were 1, 2 and 3. The first went out at once, 2 was replaced by 3 during the wait,
    // and so the server saw 1 and 3.
    EXPECT_EQ(m_server.Last<::pb::UpdateUserRankRequest>("brindle/updateranklist").rankdata().base().score(), 3);
}

TEST_F(InfiniteLevelServerRoad, ASettledEditionIsPaidOnceOnAnAcceptedTake) {
    const int32_t diamonds = players.player->Diamond();
    RespondState(State::ActivityRwd, R"({"HasCaculate": 0, "LastHasCaculate": 1})");
    ::pb::GetUserRankDataReply board;
    board.mutable_commonreply()->set_code(0);
    // Only user ids are filled in, and the player's row comes second. Place 2 lies within the tier
    // of places 1 to 3.
    board.add_rankdata()->mutable_base()->set_userid("someone");
    board.add_rankdata()->mutable_base()->set_userid(players.player->UserId());
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(board));
    ::pb::TakeActivityRankRewardReply refused;
    refused.mutable_commonreply()->set_code(4);
    // Refuses the first take only. The claim must stay open after it, because the next Init has to
    // try again.
    m_server.RespondOnce("brindle/activity/takerwd", GameServerFake::Reply(refused));
    InitAndWait();
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/activity/takerwd") == 1; }));
    RunUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(players.player->Diamond(), diamonds) << "refused: nothing paid";

    ::pb::TakeActivityRankRewardReply taken;
    taken.mutable_commonreply()->set_code(0);
    m_server.Respond("brindle/activity/takerwd", GameServerFake::Reply(taken));
    InitAndWait();
    ASSERT_TRUE(RunUntil([&] { return players.player->Diamond() == diamonds + 250; }));
    // A third round with the same state reply: the edition is still reported as settled, so only
    // the controller's own record of the paid claim keeps it from asking again.
    InitAndWait();
    EXPECT_EQ(m_server.Count("brindle/activity/takerwd"), 2u) << "handled: no third take";
    EXPECT_EQ(players.player->Diamond(), diamonds + 250);
    EXPECT_EQ(m_server.Last<::pb::TakeActivityRankRewardRequest>("brindle/activity/takerwd").rewardtype(), 0);
}

} // namespace
} // namespace orvel::liveops::infinite_level::test
