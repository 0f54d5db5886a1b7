// The ranked battle's main screen entry over the battle controllers: shown while the battle is in the
// program, unlocked by the controller's gate, running only in its season, red while the save counts
// refreshes, following the manager's updates, and its refresh queuing the opening pop-up once; it goes with
// its composition.

#include "../activity/ActivityFixture.h"

#include "liveops/ranked_battle/RankedBattleComposition.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::liveops::activity::test {
namespace {

using meta::main_screen::EntryPhase;
using meta::main_screen::IMainScreenEntryProvider;
using meta::main_screen::MainScreenEntryProviders;
namespace main_entries = meta::main_screen::main_entries;

// Holds a player and the composition that registers the entry. The tests reach the entry only
// through the provider registry, as Find() does, and change the save or the controller to see its
// answers follow.
class RankedBattleEntryTest : public ActivityTest {
protected:
    RankedBattleEntryTest() {
        MakePlayer();
        ranked = std::make_unique<ranked_battle::RankedBattleComposition>(
            ranked_battle::RankedBattleCompositionOptions{.player = [this] { return &Player(); }});
    }
    static IMainScreenEntryProvider* Find() { return MainScreenEntryProviders::Find(main_entries::kRankPvp); }
    RankPVPCtrl& Pvp() { return *RankPVPCtrl::Of(Player()); }

    // Owned through a pointer so that a test can end the composition early and see the entry leave
    // the registry.
    std::unique_ptr<ranked_battle::RankedBattleComposition> ranked;
};

TEST_F(RankedBattleEntryTest, TheEntryAnswersFromTheControllersGateSeasonAndRefreshes) {
    ASSERT_NE(Find(), nullptr);
    IMainScreenEntryProvider& entry = *Find();
    EXPECT_TRUE(entry.IsShown()) << "shown, locked or not";
    EXPECT_FALSE(entry.IsUnlocked()) << "no gate yet";
    EXPECT_EQ(entry.Phase(), EntryPhase::None);

    // The season runs from a minute before the fixture's present to one second after it, so it is
    // only just open.
    Pvp().InitData(Entry(27, 1, kNow - 60, kNow + 1));
    const struct {
        int32_t level;
        int32_t refreshes;
        bool unlocked;
        bool red;
    } cases[] = {{10, 0, false, false}, {31, 0, true, false}, {31, 2, true, true}};
    // The level alone moves the gate here, closed at 10 and open at 31, while the red mark follows
    // the refresh count: 0 leaves it off and 2 turns it on.
    for (const auto& c : cases) {
        Save().set_level(c.level);
        Save().mutable_rankpvpdata()->set_refreshcount(c.refreshes);
        EXPECT_EQ(entry.IsUnlocked(), c.unlocked) << c.level;
        EXPECT_EQ(entry.IsRed(), c.red) << c.refreshes;
        EXPECT_EQ(entry.Phase(), EntryPhase::Running) << "open while its window runs";
    }
    // The end is exclusive: a window that ends exactly at the present moment is already over.
    Pvp().InitData(Entry(27, 1, kNow - 60, kNow));
    EXPECT_EQ(entry.Phase(), EntryPhase::None) << "the window ended";
    EXPECT_TRUE(entry.IsRed()) << "the count is the save's, whatever the season";
}

TEST_F(RankedBattleEntryTest, ItsRefreshQueuesTheOpeningPopUpsOnceAndItFollowsTheManager) {
    IMainScreenEntryProvider& entry = *Find();
    Pvp().InitData(Entry(27));
    Save().set_level(31);
    entry.Refreshed();
    // The second refresh must add nothing. The first has set the opening flag in the save, which
    // is checked next.
    entry.Refreshed();
    EXPECT_TRUE(Save().rankpvpdata().isopeningpanel());
    size_t rankOpenings = 0;
    screens.RunQueue();
    // Counts only the exact opening line, since the queue may hold other pop-ups too.
    for (const std::string& line : screens.journal) {
        rankOpenings += line == "push UIRankPVPOpeningPanel" ? 1 : 0;
    }
    EXPECT_EQ(rankOpenings, 1u);

    int changes = 0;
    platform::Subscription followed = entry.SubscribeChanged([&] { ++changes; });
    PVEManager::OnUpdate.Invoke();
    EXPECT_EQ(changes, 1);
    // Dropping the subscription must stop the callbacks, so the second update leaves the count at
    // 1.
    followed.Reset();
    PVEManager::OnUpdate.Invoke();
    EXPECT_EQ(changes, 1);

    // The entry goes with its composition, so `entry` must not be used after this; only a new
    // lookup is valid.
    ranked.reset();
    EXPECT_EQ(Find(), nullptr);
}

TEST_F(RankedBattleEntryTest, WithoutThePlayerStateTheEntryIsLockedAndItsRefreshDoesNothing) {
    // Built over a null player before the entry is looked up. Every answer then has to fall back
    // to locked, no phase and not red without touching a save.
    ranked_battle::RankedBattleComposition empty({.player = [] { return nullptr; }});
    IMainScreenEntryProvider& entry = *Find();
    EXPECT_TRUE(entry.IsShown());
    EXPECT_FALSE(entry.IsUnlocked());
    EXPECT_EQ(entry.Phase(), EntryPhase::None);
    EXPECT_FALSE(entry.IsRed());
    entry.Refreshed();
    EXPECT_TRUE(screens.queued.empty());
}

} // namespace
} // namespace orvel::liveops::activity::test
