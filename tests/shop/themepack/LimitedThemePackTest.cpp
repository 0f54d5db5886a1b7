// The theme pack manager over the sample pack (version 1: bundles 1 and 2, suits 3300 and 3400, unlock at
// level 15 or task 11103): its gates, the current-suit test, the remaining time, and what a purchase's grant
// records, also for an order recovered at the next start.

#include "shop/themepack/ThemePackFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using LimitedThemePack = ThemePackScreen;

// Each row gives a window, a level, a task and purchases, then the four expected answers. In every
// row `active` equals running and unlocked and not sold out. Both window ends are exclusive: a
// start or an end equal to now is not running.
TEST_F(LimitedThemePack, GatesFollowTheWindowTheUnlockAndTheSales) {
    const struct Case {
        const char* name;
        int32_t version;
        int64_t start, end; // relative to now
        int32_t level;
        int32_t completedTask;
        std::vector<int32_t> bought;
        bool running, unlocked, soldOut, active;
    } cases[] = {
        {"running and unlocked by level", 1, -60, 60, 15, 0, {}, true, true, false, true},
        {"now is the start", 1, 0, 60, 15, 0, {}, false, true, false, false},
        {"now is the end", 1, -60, 0, 15, 0, {}, false, true, false, false},
        {"below the level", 1, -60, 60, 14, 0, {}, true, false, false, false},
        {"below the level with the task done", 1, -60, 60, 3, 11103, {}, true, true, false, true},
        {"one of two bundles bought", 1, -60, 60, 15, 0, {4401}, true, true, false, true},
        {"both bundles bought", 1, -60, 60, 15, 0, {4401, 4402}, true, true, true, false},
        {"a version without a pack", 9, -60, 60, 15, 0, {}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one player, so the purchases of the previous case are wiped first;
        // otherwise 4401 would still count as bought in the row after it.
        Player().Data()->clear_themepack_record();
        Player().SetLevel(c.level);
        completedTask = c.completedTask;
        Packs().RefreshActivity(Entry(c.version, kNow + c.start, kNow + c.end));
        for (int32_t pay : c.bought) {
            Grant(pay);
        }
        EXPECT_EQ(Packs().IsRunning(), c.running);
        EXPECT_EQ(Packs().IsUnlock(), c.unlocked);
        EXPECT_EQ(Packs().IsSoldOut(), c.soldOut);
        EXPECT_EQ(Packs().IsActive(), c.active);
        // The main screen's button has to agree with the manager in every case.
        EXPECT_EQ(MainScreenActive(), c.active);
    }
}

TEST_F(LimitedThemePack, AVersionWithoutAPackOffersNothing) {
    platform::log::Capture logs;
    Packs().RefreshActivity(Entry(9));
    EXPECT_TRUE(Packs().bundles.empty());
    EXPECT_EQ(Packs().GetThemePackPrefab(), "");
    EXPECT_FALSE(Packs().IsLevelUnlock());
    EXPECT_TRUE(logs.Contains("version 9 has no pack"));
    // The same manager moves from a version without a pack to version 1, so an unknown version
    // must not leave it stuck.
    Packs().RefreshActivity(Entry(1));
    EXPECT_EQ(Packs().bundles, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Packs().GetThemePackPrefab(), "UI_DoubleMakeupGiftPackPanel");
}

// Covers a suit itself (3300), a piece of each suit (3021 and 3032), and items outside both, among
// them the piece 3001, which belongs to neither bundle.
TEST_F(LimitedThemePack, TheCurrentSuitsAreTheBundlesSuitsAndTheirPieces) {
    Packs().RefreshActivity(Entry());
    const struct {
        int32_t item;
        bool inSuit;
    } cases[] = {{3300, true}, {3021, true}, {3032, true}, {3100, false}, {3001, false}, {56, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const cfg::PBItem* item = m_configs->GetItem(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Packs().IsInCurrentSuit(*item), c.inSuit);
    }
}

TEST_F(LimitedThemePack, TheRemainingTimeEndsAtTheEndOrOnceSoldOut) {
    EXPECT_EQ(Packs().GetSurplusTime().TotalSeconds(), 0) << "no entry";
    Packs().RefreshActivity(Entry(1, kNow - 60, kNow + 90));
    int updates = 0;
    // Subscribed just before a single read of the remaining time, so the count of 1 shows that
    // reading it raises OnUpdate once.
    Packs().OnUpdate.Add([&updates] { ++updates; });
    EXPECT_DOUBLE_EQ(Packs().GetSurplusTime().TotalSeconds(), 90);
    EXPECT_EQ(updates, 1);
    Packs().RefreshActivity(Entry(1, kNow - 60, kNow));
    EXPECT_EQ(Packs().GetSurplusTime().TotalSeconds(), 0);
    // The window is given 90 seconds again, so the zero after the two grants comes from selling
    // out and not from the time.
    Packs().RefreshActivity(Entry(1, kNow - 60, kNow + 90));
    Grant(4401);
    Grant(4402);
    EXPECT_EQ(Packs().GetSurplusTime().TotalSeconds(), 0);
}

// Uses Grant alone, with no panel open, then reads the result three ways: through the manager,
// through the player, and through a second player loaded from the same storage.
TEST_F(LimitedThemePack, AGrantedBundleIsRecordedForThePackVersionInTheGrantsSave) {
    Player().SetLevel(15);
    Packs().RefreshActivity(Entry());
    // An order found at the next start: no panel ran, the grant alone records the bundle.
    Grant(4401);
    EXPECT_TRUE(Packs().IsThemePackPurchased(1));
    EXPECT_FALSE(Packs().IsThemePackPurchased(2));
    EXPECT_TRUE(Player().IsThemePackPurchased(1, 1));
    EXPECT_TRUE(Player().IsSuitHave(3300));
    // What the grant saved is what the next start reads.
    player::LocalPlayer again(
        player::LocalPlayerOptions{.device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs});
    // This player shares the device and prefs but has no feature factories, so the record must
    // come from the save itself.
    again.Load();
    EXPECT_TRUE(again.Player().IsThemePackPurchased(1, 1));
    // Another product records nothing.
    Grant(1001);
    EXPECT_FALSE(Packs().IsThemePackPurchased(2));
}

} // namespace
} // namespace orvel::test
