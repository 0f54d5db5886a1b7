// The ladder in the program's seams, over the player fixture: the main screen's entry reads the controller
// and follows its open signal, the level screens' won level uploads through it and asks it what a level is
// worth, the start panel's and won panel's blocks read its predicates, its panel entry prompts offline, and
// the entry pop-up is queued once a period; the seams go back when the composition goes.

#include "social/rank/RankComposition.h"
#include "social/rank/ScriptedRankServer.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/PlayerFixture.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::social::rank {
namespace {

using namespace test;
using player::test::PlayerFixture;

// A small config the ladder can score with: activity 16, one streak row that gives 15 points, and
// a buff of 3 under mode key 1. The tests expect a Hard level to be worth 15 * 3 = 45, so changing
// either number changes that sum.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBEVPLaerderboard event;
    auto& row = *event.add_items();
    row.set_activityid(16);
    row.set_level(10);
    cfg::LevelStreakScoreList streaks;
    auto& score = *streaks.add_scores();
    score.set_streak_count(0);
    score.set_score(15);
    cfg::PBEVPLaerderboardPoint modes;
    (*modes.mutable_items())[1].set_buff(3);
    using player::test::Table;
    return {Table("PBEVPLaerderboard", event), Table("LevelStreakScoreList", streaks),
            Table("PBEVPLaerderboardPoint", modes)};
}

// Builds a loaded player with the ladder in it and a composition over that player; the outward
// hooks record into vectors. No period runs until a test calls Run, so the state before it can be
// checked too.
class RankCompositionTest : public ::testing::Test {
protected:
    RankCompositionTest() : fixture(Tables()) {
        // The composition is made before the player is loaded, so it gets a lambda that looks the
        // player up when asked, not a pointer taken now.
        composition.emplace(RankCompositionOptions{.player = [this] { return fixture.player.get(); }});
        player::FeatureFactories factories;
        RankComposition::AddFactories(
            factories, {.server = [this]() -> IPlayerRankServer* { return &server; },
                        .configs = fixture.configs.get(),
                        .prefs = fixture.prefs.get(),
                        .push = [this](std::string_view name, std::any) { pushed.push_back(std::string(name)); },
                        .registerView =
                            [this](ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) {
                                views.push_back(std::to_string(static_cast<int>(source)) + "/" +
                                                std::to_string(static_cast<int>(type)));
                                // The action is kept, not run, so a test can first see that the
                                // pop-up was queued and then run it by hand.
                                queued.push_back(std::move(action));
                            },
                        .promptOffline = [this] { pushed.push_back("offline"); },
                        .postEvent = [this](EPRankReason reason, int32_t, int32_t division, int32_t, int32_t) {
                            posted.push_back(std::string(ToString(reason)) + " " + std::to_string(division));
                        }});
        player::PlayerData& player = fixture.MakeLoaded(std::move(factories));
        player.Data()->set_level(20);
        player.Data()->set_pranklv(2);
        ladder = PlayerRankController::Of(player);
    }
    // The composition goes first, while the vectors the hooks write to are still alive; by member
    // order alone those would be destroyed before it. A test may already have reset it, and
    // resetting an empty optional does nothing.
    ~RankCompositionTest() override { composition.reset(); }

    // Starts a period: entry data first, then the open state, then the player's place 6, which the
    // tests read back as the entry's count and the current rank index.
    void Run() {
        ::pb::ActivityEntry entry;
        entry.set_aid(16);
        ladder->InitData(entry);
        ladder->RefreshActivityState(16, PlayerRankController::kActivityOpen);
        ladder->UpdateSelfRankIndex(6, 3);
    }

    // Declared first and so destroyed last, because the composition's player lookup reaches into
    // it.
    PlayerFixture fixture;
    ScriptedRankServer server;
    std::optional<RankComposition> composition;
    PlayerRankController* ladder = nullptr;
    std::vector<std::string> pushed;
    std::vector<std::string> views;
    std::vector<std::function<void()>> queued;
    std::vector<std::string> posted;
};

TEST_F(RankCompositionTest, TheMainScreensEntryReadsTheControllerAndFollowsItsOpenSignal) {
    meta::main_screen::IMainScreenEntryProvider* entry =
        meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kPlayerRank);
    meta::main_screen::IPlayerRankFeature* result = meta::main_screen::MainScreenFeatures::Current().playerRank;
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(entry->IsShown());
    EXPECT_EQ(entry->Phase(), meta::main_screen::EntryPhase::None);
    entry->Refreshed();
    EXPECT_TRUE(posted.empty()) << "no start record outside a valid ladder";
    int refreshed = 0;
    platform::Subscription changes = entry->SubscribeChanged([&] { ++refreshed; });
    Run();
    ladder->UpdatePlayerRankOpen();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(entry->IsShown());
    EXPECT_EQ(entry->Phase(), meta::main_screen::EntryPhase::Running);
    EXPECT_EQ(entry->Count(), 6);
    EXPECT_FALSE(result->HasResult());
    // Two refreshes in one valid period must leave a single start record; the 2 in it is the
    // division the fixture saved.
    entry->Refreshed();
    entry->Refreshed();
    EXPECT_EQ(posted, std::vector<std::string>{"PRankStart 2"});

    // The subscription is released before the composition that supplied the entry goes. The entry
    // and result pointers are not touched after that; the seams are looked up afresh.
    changes.Reset();
    composition.reset();
    EXPECT_EQ(meta::main_screen::MainScreenFeatures::Current().playerRank, nullptr);
    EXPECT_EQ(meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kPlayerRank), nullptr);
}

TEST_F(RankCompositionTest, TheLevelScreensUploadThroughTheLadderAndAskWhatALevelIsWorth) {
    ui::level::ILevelEvents events; // the default answers read the live-ops seam
    EXPECT_FALSE(events.PlayerRankValid());
    EXPECT_EQ(ui::level::LevelServices::LiveOps().UploadLeaderBoardScore(match3::ELevelMode::Hard), 0);
    Run();
    EXPECT_TRUE(events.PlayerRankValid());
    EXPECT_EQ(events.PlayerRankScore(match3::ELevelMode::Hard), 45);
    EXPECT_EQ(ui::level::LevelServices::LiveOps().UploadLeaderBoardScore(match3::ELevelMode::Hard), 45);
    // The total is 45 (the fixture saves no earlier points, so this level's 45 alone), followed by
    // rank id 16 and second rank id 2. The call made before Run left no line here.
    EXPECT_EQ(server.sent, std::vector<std::string>{"upload 45 16 2"});

    // The events object outlives the composition and must then answer false again, since it reads
    // the seam on each call.
    composition.reset();
    EXPECT_FALSE(events.PlayerRankValid());
}

TEST_F(RankCompositionTest, TheLevelPanelsBlocksReadThePredicatesAndOpenTheRankPanel) {
    ui::level::ILevelEventControllers& blocks = ui::level::LevelEventServices::Controllers();
    EXPECT_EQ(blocks.PlayerRankActivityId(), 16) << "the configured id before the entry arrives";
    EXPECT_FALSE(blocks.PlayerRankIsShowActivity());
    Run();
    EXPECT_TRUE(blocks.PlayerRankIsShowActivity());
    EXPECT_TRUE(ui::level::LevelEventProviders::Get(ui::level::level_events::kPlayerRank).IsOpenInMatch());
    EXPECT_EQ(blocks.PlayerRankCurRankIndex(), 6);
    blocks.PlayerRankRefreshActivityState(2);
    EXPECT_EQ(blocks.PlayerRankState(), 2);

    // Both outcomes land in pushed, so one comparison checks that the offline try prompts without
    // opening the panel and that the online try opens it without a prompt.
    server.offline = true;
    blocks.OpenPlayerRankPanel();
    server.offline = false;
    blocks.OpenPlayerRankPanel();
    EXPECT_EQ(pushed, (std::vector<std::string>{"offline", "UI_PlayerRankPanel"}));
}

TEST_F(RankCompositionTest, TheEntryPopUpIsQueuedOncePerPeriod) {
    ui::level::ILevelEventControllers& blocks = ui::level::LevelEventServices::Controllers();
    blocks.TryPopPlayerRankEnter();
    EXPECT_TRUE(views.empty()) << "not shown yet";
    Run();
    // Two calls in the same period must leave one view, with prankpop set in the save.
    blocks.TryPopPlayerRankEnter();
    blocks.TryPopPlayerRankEnter();
    EXPECT_TRUE(fixture.player->Data()->prankpop());
    ASSERT_EQ(views, std::vector<std::string>{"7/1"});
    // The registerView hook appends to views and queued together, so the single view asserted
    // above means that this element exists.
    queued[0]();
    EXPECT_EQ(pushed, std::vector<std::string>{"UI_PlayerRankEnterPanel"});
}

} // namespace
} // namespace orvel::social::rank
