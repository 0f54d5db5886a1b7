// The rush's rival cards over the real request layer against the scripted game server: the cards dress
// the rivals, a refusal shows its code and starts nothing, a missing reply starts nothing.

#include "../activity/ActivityFixture.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "liveops/lightning_rush/LightningRushNetwork.h"
#include "net/NetFixture.h"

#include "PBLevelList.pb.h"
#include "PBLightningRush.pb.h"

#include <gtest/gtest.h>

namespace orvel::liveops::lightning_rush::test {
namespace {

using orvel::test::GameServerFake;
using player::test::Table;
namespace cfg = ::Orvel::Match3::Config;

// Being online sends a start down the path that asks the game server for the rivals' cards, which
// is the request both tests script.
class Online final : public activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
};

// The rows one race needs here: entry 23 gated at level 1, one settings row and one match bracket
// from 0 to 1. With the bracket's single robot entry of 2, the first test expects a request with
// two range types of 1, then two saved robots.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBEventOverallConfig gates;
    (*gates.mutable_configs())[23].set_level(1);
    cfg::PBEVlightningRushConfig settings;
    settings.add_config()->add_pointrate(1);
    cfg::PBEVlightningRushMatch match;
    auto& bracket = *match.add_items();
    bracket.add_levelrange(0.0f);
    bracket.add_levelrange(1.0f);
    bracket.add_robotgurantee(2);
    cfg::PBLevelList main;
    main.add_levels();
    return {Table("PBEventOverallConfig", gates), Table("PBEVlightningRushConfig", settings),
            Table("PBEVlightningRushMatch", match), Table("PBLevelList_main", main)};
}

class LightningRushServerRoad : public net::test::NetFixture {
protected:
    LightningRushServerRoad() : players(Tables()) {
        player::FeatureFactories factories;
        // Registered in the constructor body, when all members are already built, so the addresses
        // of online, screens and cards handed to the controller belong to finished objects.
        factories.Set(player::FeatureSlot::LightningRushController, [this](player::PlayerData& p) {
            return std::make_unique<LightningRushController>(LightningRushContext{
                .activity = {.player = p, .configs = *players.configs, .server = &online, .screens = &screens},
                .cards = &cards});
        });
        players.MakeLoaded(std::move(factories));
        // The clock is set before the entry arrives, so Init works at kNow.
        players.player->RefreshServerTime(activity::test::kNow);
        rush = LightningRushController::Of(*players.player);
        rush->Init(activity::test::Entry(23));
    }
    // Starts a race and runs frames until it is decided.
    std::optional<bool> Start() {
        // Stays empty until the callback runs. An undecided race would return nullopt, which
        // equals neither true nor false, so both kinds of expectation would fail on it.
        std::optional<bool> started;
        rush->FireStart([&](bool ok) { started = ok; });
        RunUntil([&] { return started.has_value(); });
        return started;
    }

    player::test::PlayerFixture players;
    Online online;
    activity::test::RecordingScreens screens;
    std::vector<int32_t> shownCodes;
    // The network is looked up at each request through the fixture, not captured once as a
    // pointer.
    LightningRushNetwork cards{[this] { return m_network.get(); },
                               [this](int32_t code) { shownCodes.push_back(code); }};
    LightningRushController* rush = nullptr;
};

TEST_F(LightningRushServerRoad, TheServersCardsDressTheRivalsInOrder) {
    ::pb::GetSimpleUserDataByRangeReply reply;
    // Code 0 makes the reply an acceptance; the other test sends 17 for a refusal.
    reply.mutable_commonreply()->set_code(0);
    for (const char* name : {"Lina", "Noor"}) {
        ::pb::SimpleUser& card = *reply.add_usercard();
        card.set_accountid(std::string("id-") + name);
        card.set_name(name);
    }
    m_server.Respond("brindle/user/simpledatabyrange", GameServerFake::Reply(reply));
    EXPECT_EQ(Start(), true);
    const auto asked = m_server.Last<::pb::GetSimpleUserDataByRangeRequest>("brindle/user/simpledatabyrange");
    EXPECT_EQ(std::vector<int32_t>(asked.rangetype().begin(), asked.rangetype().end()), (std::vector<int32_t>{1, 1}));
    const auto& saved = players.player->Data()->lightningrush();
    ASSERT_EQ(saved.robots_size(), 2);
    // Index 1 must hold the second card sent. Swapped cards would put Lina here.
    EXPECT_EQ(saved.robots(1).name(), "Noor");
    EXPECT_EQ(saved.robots(1).account_id(), "id-Noor");
    EXPECT_EQ(rush->GetState(), ELightningRushState::Start);
}

TEST_F(LightningRushServerRoad, ARefusalOrAMissingReplyStartsNothing) {
    ::pb::GetSimpleUserDataByRangeReply refused;
    refused.mutable_commonreply()->set_code(17);
    // Answers a single request, so the second Start below meets the status 500 instead of this
    // refusal.
    m_server.RespondOnce("brindle/user/simpledatabyrange", GameServerFake::Reply(refused));
    EXPECT_EQ(Start(), false);
    EXPECT_EQ(shownCodes, std::vector<int32_t>{17});
    m_server.RespondOnce("brindle/user/simpledatabyrange", GameServerFake::Status(500));
    EXPECT_EQ(Start(), false);
    // A saved start time would mean that one of the two failures had left a race half begun.
    EXPECT_FALSE(players.player->Data()->lightningrush().has_start_time());
    EXPECT_EQ(rush->GetState(), ELightningRushState::Unstart);
    EXPECT_TRUE(screens.journal.empty()) << "no start reward";
}

} // namespace
} // namespace orvel::liveops::lightning_rush::test
