// The contest's composition over the player fixture: the main screen's contest entry (its config, red dot
// and refresh) reaches the controller, the enter-game hook hands the record to it, the glam room's contest
// look and sign-up reach it, and everything installed goes again with the composition.

#include "social/contest/ContestComposition.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "social/contest/ContestFakes.h"
#include "social/contest/SuitGamesCtrl.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "net/PlayerNetworkHooks.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace orvel::social::contest {
namespace {

constexpr int32_t kEntrySeason = 4;
// RecordingScreens answers IsTaskComplete from its done set. The fixture puts this id there, so
// the season's task counts as finished.
constexpr int32_t kEntryTask = 3300;

// The contest's main-screen entry (its red dot and press).
meta::main_screen::IMainScreenEntryProvider& Entry() {
    return meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kSuitGames);
}

// One season row whose window runs from 1.7 to 1.9 billion seconds. The fixture's clock stands at
// 1.8 billion, in the middle, so the season is running in both tests.
std::vector<orvel::test::FixtureAsset> EntryTables() {
    cfg::MakeupContestConfig seasons;
    auto& entry = *seasons.add_items();
    entry.set_key(kEntrySeason);
    entry.mutable_value()->set_id(kEntrySeason);
    entry.mutable_value()->set_taskid(kEntryTask);
    entry.mutable_value()->set_timelowerlimit(1'700'000'000);
    entry.mutable_value()->set_timehigherlimit(1'900'000'000);
    return {player::test::Table("MakeupContestConfig", seasons)};
}

class ContestCompositionTest : public ::testing::Test {
protected:
    ContestCompositionTest() : players(EntryTables()) {
        players.SetUnix(1'800'000'000);
        screens.done.insert(kEntryTask);
    }

    // Starts from the composition's own services and replaces just the server and the screens, so
    // the other services stay as the composition built them. The player belongs to the fixture.
    // The composition's player callback reads the same pointer when it is called, so it sees the
    // player made here although the composition is older.
    player::PlayerData& Made(ContestComposition& composition) {
        SuitGamesServices services = composition.Services();
        services.server = [this]() -> ISuitGamesServer* { return &server; };
        services.screens = [this] { return &screens; };
        player::FeatureFactories factories;
        ContestComposition::AddFactories(factories, services);
        player::PlayerData& player = players.MakeLoaded(std::move(factories));
        player.RefreshServerTime(1'800'000'000);
        return player;
    }

    player::test::PlayerFixture players;
    test::FakeContestServer server;
    test::RecordingScreens screens;
};

TEST_F(ContestCompositionTest, TheEntryTheHookAndTheGlamRoomReachTheController) {
    // Held by pointer so that the test can destroy it half-way and look at what stays installed.
    auto composition = std::make_unique<ContestComposition>(
        ContestCompositionOptions{.configs = players.configs.get(), .player = [this] { return players.player.get(); }});
    // Taken before a player exists: the constructor alone installs the entry.
    meta::main_screen::ISuitGamesFeature* entry = meta::main_screen::MainScreenFeatures::Current().suitGames;
    ASSERT_NE(entry, nullptr);
    player::PlayerData& player = Made(*composition);
    int32_t id = 0;
    int32_t task = 0;
    EXPECT_FALSE(entry->ContestConfig(id, task)) << "no record yet";
    int refreshed = 0;
    entry->UpdateSuitGamesEntry.Add([&] { ++refreshed; });

    pb::MatchContest record;
    record.set_seasonid(kEntrySeason);
    record.set_tickets(15);
    // The slot hands out a general controller, and the cast asks for the narrow interface that
    // takes the record.
    auto* taker = dynamic_cast<net::IContestRecordTaker*>(player.Controllers().Get(player::FeatureSlot::SuitgamesCtrl));
    ASSERT_NE(taker, nullptr) << "the enter-game hook finds the controller in its slot";
    taker->InitSuitGames(record);
    ASSERT_TRUE(entry->ContestConfig(id, task));
    EXPECT_EQ(id, kEntrySeason);
    EXPECT_EQ(task, kEntryTask);
    EXPECT_TRUE(Entry().IsRed());
    // The count is 2 here: InitSuitGames raised the first refresh and this call raises the second.
    SuitGamesCtrl::Of(player)->UpdateSuitGamesEntry.Invoke();
    EXPECT_EQ(refreshed, 2) << "the record's arrival and the later refresh reach the main screen";

    SuitGamesCtrl::Of(player)->playerMakeupDatas = {5, 6};
    const auto& glam = meta::rooms::glam::GlamRoomServices::Current();
    ASSERT_TRUE(glam.contestLook);
    EXPECT_EQ(glam.contestLook(), (std::vector<int32_t>{5, 6}));
    pb::MatchContestSignUpReply reply;
    reply.mutable_commonreply()->set_code(0);
    reply.mutable_matchcontest()->set_seasonid(kEntrySeason);
    reply.mutable_matchcontest()->set_tickets(3);
    // The optional own row gets a value first, because the look string is read back from its
    // otherdata below.
    SuitGamesCtrl::Of(player)->packRankData = pb::PackRankData();
    const std::vector<int32_t> look{7, 8, 9};
    // The look travels in two forms. The list replaces {5, 6} in playerMakeupDatas and the string
    // lands in the own row, while the reply's record lowers the tickets from 15 to 3.
    glam.contestJoined(reply, look, "7,8,9");
    EXPECT_EQ(SuitGamesCtrl::Of(player)->playerMakeupDatas, look);
    EXPECT_EQ(SuitGamesCtrl::Of(player)->packRankData->otherdata(), "7,8,9");
    EXPECT_EQ(SuitGamesCtrl::Of(player)->Tickets(), 3);

    Entry().Open();
    // The log holds the whole test's requests, so this also shows that neither the record nor the
    // sign-up reply sent one.
    EXPECT_EQ(server.sent, std::vector<std::string>{"data"});

    // The entry pointer is not used past this point. The checks ask Current() again to see the
    // slots emptied.
    composition.reset();
    EXPECT_EQ(meta::main_screen::MainScreenFeatures::Current().suitGames, nullptr);
    EXPECT_FALSE(meta::rooms::glam::GlamRoomServices::Current().contestLook);
    EXPECT_FALSE(meta::rooms::glam::GlamRoomServices::Current().contestJoined);
}

TEST_F(ContestCompositionTest, AControllerMadeAgainIsFollowedAndTheOldOneIsLeft) {
    ContestComposition composition(
        ContestCompositionOptions{.configs = players.configs.get(), .player = [this] { return players.player.get(); }});
    meta::main_screen::ISuitGamesFeature* entry = meta::main_screen::MainScreenFeatures::Current().suitGames;
    player::PlayerData& player = Made(composition);
    int refreshed = 0;
    entry->UpdateSuitGamesEntry.Add([&] { ++refreshed; });
    EXPECT_FALSE(Entry().IsRed());    // follows the first controller
    player.InitAfterLoadPlayerData(); // a new load of the save makes a new controller
    EXPECT_FALSE(Entry().IsRed());    // follows the new one
    // The controller is looked up again after the reload. The listener was added to the entry
    // before that, and it still hears the new controller, exactly once.
    SuitGamesCtrl::Of(player)->UpdateSuitGamesEntry.Invoke();
    EXPECT_EQ(refreshed, 1);
}

} // namespace
} // namespace orvel::social::contest
