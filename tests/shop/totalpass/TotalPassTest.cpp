// The total pass controller over the player state's fixture: the issue choice, the saved progress (and the
// move of the older 32-bit value), the windows, the counts, claims in one save and the reports' gates.

#include "analytics/records/EventGates.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "player/PlayerFixture.h"
#include "schema/player/PackedValues.h"
#include "shop/claims/ClaimInOneSave.h"
#include "shop/totalpass/TotalPassComposition.h"
#include "shop/totalpass/TotalPassControler.h"
#include "shop/totalpass/TotalPassPanel.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

namespace orvel::shop::totalpass {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kEnd = kStart + 10 * 86'400;
// Three days in seconds, counted from kEnd. The tests below expect an issue still current at kEnd
// + 10 and gone at exactly kEnd + kClaimDays, so the upper bound is exclusive.
constexpr int64_t kClaimDays = 259'200;

// The default level gate is 5 and must be passed, not just met: the wins test loads main level 5
// and expects the win not to count, while the default level 12 in Load is past the gate.
cfg::PBKxIssueItem Issue(int32_t id, int32_t group, int64_t start, int64_t end, int32_t level = 5) {
    cfg::PBKxIssueItem issue;
    issue.set_activityid(id);
    issue.set_level(level);
    issue.set_start_time(start);
    issue.set_end_time(end);
    issue.set_rewardgroup(group);
    return issue;
}

// Group 1: rewards at 5, 10, 15 on page 1 and 20, 25 on page 2 (diamonds 10 x stage). Group 2: one at 3.
cfg::PBKxReward Rewards() {
    cfg::PBKxReward table;
    const struct {
        int32_t group, stage, levelNum, step;
    } rows[] = {{1, 1, 5, 1}, {1, 2, 10, 1}, {1, 3, 15, 1}, {1, 4, 20, 2}, {1, 5, 25, 2}, {2, 1, 3, 1}};
    for (const auto& r : rows) {
        cfg::PBKxRewardItem* row = table.add_configs();
        row->set_rewardgroup(r.group);
        row->set_stage(r.stage);
        row->set_levelnum(r.levelNum);
        row->set_step(r.step);
        row->add_itemtype(11);
        // Stage 2 gives 20, which is the amount the claim test passes by hand as its reward;
        // change both together.
        row->add_itemnum(10 * r.stage);
        row->set_iconnormal(fmt::format("totalpass_{}", r.stage));
        row->set_iconopen(fmt::format("totalpass_open_{}", r.stage));
    }
    return table;
}

// Builds the saved 64-bit value: the count in bits 0 to 7, the issue id from bit 8, and one bit
// per claimed reward from bit 24. Claims are zero-based here, so {0} is the reward of stage 1.
// Packed(9, 2, {0}) is 9 + 512 + 16777216 = 16777737. The count must stay within 255, or it runs
// into the id.
int64_t Packed(int32_t count, int32_t id, std::initializer_list<int> claimed) {
    int64_t value = count | (static_cast<int64_t>(id) << 8);
    for (const int i : claimed) {
        // The one is 64 bits wide before the shift, so the eighth reward (i = 7, bit 31) and later
        // ones set a single positive bit instead of overflowing an int.
        value |= int64_t{1} << (24 + i);
    }
    return value;
}

class TotalPass : public ::testing::Test {
protected:
    explicit TotalPass(std::vector<cfg::PBKxIssueItem> issues = {Issue(2, 1, kStart, kEnd)})
        : fixture(Tables(issues)) {}

    // Static because the constructor calls it to initialise fixture, before the test object is
    // complete.
    static std::vector<orvel::test::FixtureAsset> Tables(const std::vector<cfg::PBKxIssueItem>& issues) {
        cfg::PBKxIssue table;
        for (const auto& issue : issues) {
            *table.add_configs() = issue;
        }
        return {Table("PBKxIssue", table), Table("PBKxReward", Rewards())};
    }

    // A save at main level 12 with the given packed value (and older value), loaded with the controller.
    TotalPassControler& Load(int64_t value, int32_t olderValue = 0, int32_t level = 12) {
        // Starts from a default record each time, so nothing of an earlier save carries over. The
        // preferences are left as they are, which lets a second Load stand for a restart on the
        // same device.
        cfg::PBKxPlayer record = fixture.store.CreateDefaultPlayerData();
        record.set_level(level);
        record.set_totalpass_data_v2(value);
        record.set_totalpassdata(olderValue);
        // The record has to be in the store before MakeLoaded below, since the controller picks
        // its issue and may rewrite the progress while loading.
        fixture.store.stored = record;
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::TotalPassCtrl, [this](player::PlayerData& p) {
            return std::make_unique<TotalPassControler>(TotalPassContext{
                .player = p, .configs = *fixture.configs, .prefs = fixture.prefs.get(), .utcNow = [this] {
                    // Reads the member at the time of the call, so a test sets now before Load to
                    // choose the moment at which the issue is judged.
                    return now;
                }});
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        return *TotalPassControler::Of(made);
    }
    // Reads the stored record rather than the player in memory, so a check on it proves that the
    // change was written. Needs a Load first, as there is no record to read before that.
    int64_t Saved() const { return fixture.store.stored->totalpass_data_v2(); }
    std::string StartKey(int32_t id) const { return fmt::format("{}_totalpass_{}", analytics::CurrentUserId(), id); }

    int64_t now = kStart + 100;
    PlayerFixture fixture;
};

// The saved id is compared with the running issue's id, 2. On a match, count and claims are kept;
// otherwise both are dropped and the save becomes Packed(0, 2, {}), which is 512. A start is
// recorded under StartKey only when the issue begins anew.
TEST_F(TotalPass, TheSavedIssueKeepsItsProgressAndAnyOtherIdStartsAgain) {
    const struct {
        const char* name;
        int64_t saved;
        int32_t count;
        std::vector<int32_t> claims;
        int64_t savedAfter;
        bool startReported;
    } cases[] = {
        {"same issue", Packed(9, 2, {0}), 9, {1, 0, 0, 0, 0}, Packed(9, 2, {0}), false},
        {"earlier issue", Packed(9, 1, {0, 1}), 0, {0, 0, 0, 0, 0}, Packed(0, 2, {}), true},
        {"new save", 0, 0, {0, 0, 0, 0, 0}, Packed(0, 2, {}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the start key written for the second row would still be there for the
        // third, which would then pass even if no start had been recorded.
        fixture.prefs->DeleteAll();
        TotalPassControler& pass = Load(c.saved);
        ASSERT_NE(pass.validConfig(), nullptr);
        EXPECT_EQ(pass.validConfig()->TotalPassLevel, c.count);
        EXPECT_EQ(pass.validConfig()->rewardStatus, c.claims);
        EXPECT_EQ(pass.curTotalPassValue, c.count);
        EXPECT_EQ(Saved(), c.savedAfter);
        EXPECT_EQ(!fixture.prefs->GetString(StartKey(2)).empty(), c.startReported);
    }
}

TEST_F(TotalPass, TheOlderValueMovesAsABitSetOnce) {
    // Count 7, issue 2, rewards 1 and 8 claimed: bit 31 stays reward 8 and spreads into no other reward.
    const int32_t older = static_cast<int32_t>(7u | (2u << 8) | (1u << 24) | (1u << 31));
    // The 64-bit value is 0, so the progress has to come from the older field. With bit 31 set
    // that field is a negative int32_t, and plain widening would also set bits 32 to 63, marking
    // rewards 9 and up as claimed.
    TotalPassControler& pass = Load(0, older);
    ASSERT_NE(pass.validConfig(), nullptr);
    EXPECT_EQ(pass.validConfig()->TotalPassLevel, 7);
    // Group 1 has five rewards, so the claim of reward 8 has no entry here and shows up only in
    // the saved bits checked next.
    EXPECT_EQ(pass.validConfig()->rewardStatus, (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Saved(), int64_t{7} | (int64_t{2} << 8) | (int64_t{1} << 24) | (int64_t{1} << 31));
}

// The end is exclusive: a win at kEnd - 1 takes the count from 3 to 4, one at kEnd leaves it at 3.
// The count has eight bits, so adding one to 255 would carry into the id and turn issue 2 with 255
// wins into issue 3 with none.
TEST_F(TotalPass, WinsCountOnlyWhileTheIssueRunsAndStopAt255) {
    const struct {
        const char* name;
        int64_t at;
        int64_t saved;
        int32_t level;
        int32_t countAfter;
    } cases[] = {
        {"a second before the end", kEnd - 1, Packed(3, 2, {}), 12, 4},
        {"at the end", kEnd, Packed(3, 2, {}), 12, 3},
        {"below the level gate", kStart + 100, Packed(3, 2, {}), 5, 3},
        {"at the limit", kStart + 100, Packed(255, 2, {}), 12, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        TotalPassControler& pass = Load(c.saved, 0, c.level);
        int updates = 0;
        const player::EventId id = TotalPassControler::OnUpdate.Add([&] { ++updates; });
        pass.AddTotalPassLevelNum();
        // OnUpdate belongs to the class, not to one controller, and the handler refers to the
        // loop's local counter, so it must be removed before the round ends.
        TotalPassControler::OnUpdate.Remove(id);
        EXPECT_EQ(updates, 1) << "raised whether or not the win counted";
        EXPECT_EQ(schema::player::TotalPassLevel(Saved()), c.countAfter);
    }
}

// Three separate answers are checked. validConfig says whether an issue is current, through the
// claim period; IsOpen also needs something left to do; IsValid depends on the clock alone. The
// second row shows the difference: the issue runs and is valid, yet with all five rewards claimed
// the pass is not open.
TEST_F(TotalPass, AfterTheEndThePassShowsOnlyWhileAReachedRewardWaits) {
    const struct {
        const char* name;
        int64_t at;
        int64_t saved;
        bool current;
        bool open;
    } cases[] = {
        {"running, nothing reached", kStart + 100, Packed(0, 2, {}), true, true},
        {"running, all reached and claimed", kStart + 100, Packed(30, 2, {0, 1, 2, 3, 4}), true, false},
        {"claim period, one waiting", kEnd + 10, Packed(6, 2, {}), true, true},
        {"claim period, all claimed", kEnd + 10, Packed(6, 2, {0}), true, false},
        {"after the claim period", kEnd + kClaimDays, Packed(6, 2, {}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        TotalPassControler& pass = Load(c.saved);
        EXPECT_EQ(pass.validConfig() != nullptr, c.current);
        EXPECT_EQ(pass.IsOpen(), c.open);
        EXPECT_EQ(pass.IsValid(), c.at < kEnd);
    }
}

// With 10 wins the rewards at 5 and 10 are reached, and one claim leaves 1 to take. The next
// reward is still the one at 10, so a level that is exactly reached counts as next. When all are
// claimed, the last reward and the last page are returned rather than nothing, so callers get a
// reward to show.
TEST_F(TotalPass, TheNextRewardAndThePageFollowTheClaims) {
    const struct {
        const char* name;
        int64_t saved;
        int32_t claimable;
        int32_t nextLevelNum;
        int32_t page;
    } cases[] = {
        {"count 10, first claimed", Packed(10, 2, {0}), 1, 10, 1},
        {"count 16, page one claimed", Packed(16, 2, {0, 1, 2}), 0, 20, 2},
        {"everything claimed", Packed(30, 2, {0, 1, 2, 3, 4}), 0, 25, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TotalPassControler& pass = Load(c.saved);
        TotalPassActivityData& issue = *pass.validConfig();
        EXPECT_EQ(issue.GetRewardNum().count, c.claimable);
        EXPECT_EQ(pass.RewardReminder(), c.claimable);
        EXPECT_EQ(issue.GetNextReward()->levelnum(), c.nextLevelNum);
        EXPECT_EQ(issue.GetCurrentStage(), c.page);
    }
}

// MarkRewardRecved takes the stage counted from 1, while the saved bit counts from 0: stage 2 sets
// bit 25, Packed's index 1. Its result decides the claim: when it returns false, ClaimInOneSave
// grants nothing and does not save.
TEST_F(TotalPass, AClaimMarksAndGrantsInOneSaveAndOnlyOnce) {
    TotalPassControler& pass = Load(Packed(12, 2, {}));
    player::PlayerData& player = *fixture.player;
    TotalPassActivityData& issue = *pass.validConfig();
    const int32_t diamonds = player.Diamond();
    // Taken after Load, because loading can itself save; only the difference belongs to the claim.
    const int saves = fixture.store.saves;
    const std::vector<ItemReward> reward = {{11, 20}};
    EXPECT_TRUE(
        ClaimInOneSave(player, reward, player::EItemReason::TotalLevelPass, [&] { return issue.MarkRewardRecved(2); }));
    // One save covers both the claim bit and the diamonds, so the stored record cannot hold one
    // without the other.
    EXPECT_EQ(fixture.store.saves - saves, 1);
    EXPECT_EQ(Saved(), Packed(12, 2, {1}));
    EXPECT_EQ(player.Diamond(), diamonds + 20);

    EXPECT_FALSE(ClaimInOneSave(player, reward, player::EItemReason::TotalLevelPass, [&] {
        return issue.MarkRewardRecved(2);
    })) << "claimed already";
    EXPECT_FALSE(ClaimInOneSave(player, reward, player::EItemReason::TotalLevelPass, [&] {
        return issue.MarkRewardRecved(3);
    })) << "15 wins not reached";
    EXPECT_FALSE(issue.MarkRewardRecved(6)) << "no sixth reward";
    EXPECT_EQ(player.Diamond(), diamonds + 20);
    // Still one: the three refused attempts above wrote nothing.
    EXPECT_EQ(fixture.store.saves - saves, 1);

    // A restart finds the claim: nothing to claim again.
    TotalPassControler& again = Load(Saved());
    EXPECT_TRUE(again.validConfig()->GetRewardRecved(2));
    EXPECT_FALSE(again.validConfig()->MarkRewardRecved(2));
}

// Two issues with the same window but different reward groups, so both are valid at once and the
// choice falls to the order of the rows.
class OverlappingIssues : public TotalPass {
protected:
    OverlappingIssues() : TotalPass({Issue(3, 1, kStart, kEnd), Issue(4, 2, kStart, kEnd)}) {}
};

// The save belongs to issue 4. Had issue 3 been loaded on the way to it, the id mismatch would
// have reset the count, and the 2 wins would be gone by the time issue 4 was chosen.
TEST_F(OverlappingIssues, TheLastValidRowIsLoadedAloneAndALevelChangeKeepsItsProgress) {
    TotalPassControler& pass = Load(Packed(2, 4, {}));
    ASSERT_NE(pass.validConfig(), nullptr);
    EXPECT_EQ(pass.validConfig()->itemConfig.activityid(), 4);
    EXPECT_EQ(pass.validConfig()->TotalPassLevel, 2);
    fixture.player->SetLevel(13); // re-chooses the issue
    EXPECT_EQ(Saved(), Packed(2, 4, {}));
    EXPECT_TRUE(fixture.prefs->GetString(StartKey(3)).empty()) << "issue 3 was never loaded";
}

// The preferences hold both gates: the start key must be filled before an end is reported, and the
// end key is set to 1 afterwards so that later loads and refreshes stay silent. The steps build on
// each other, as Load keeps the preferences.
TEST_F(TotalPass, TheEndIsReportedOnceAndOnlyWhereTheStartWasRecorded) {
    now = kEnd + kClaimDays + 10; // issue 2 is over
    const std::string endKey = StartKey(2) + "_end";
    Load(Packed(4, 2, {}));
    EXPECT_EQ(fixture.prefs->GetInt(endKey), 0) << "no start recorded on this device";

    fixture.prefs->SetString(StartKey(2), "2027-01-15T10:00:00");
    Load(Packed(4, 2, {}));
    EXPECT_EQ(fixture.prefs->GetInt(endKey), 1);
    TotalPassControler& pass = Load(Packed(4, 2, {}));
    fixture.prefs->SetInt(endKey, 7); // a second report would set it back to 1
    pass.RefreshValidActivity();
    EXPECT_EQ(fixture.prefs->GetInt(endKey), 7);
}

// The installed controller reaches the activity dispatcher through the player state's managers only: a
// chosen issue asks them to take back older badges, and the issue's activity id is the version they read.
TEST_F(TotalPass, TheInstalledControllerAsksTheManagersForOldBadgesAndGivesItsIssueAsItsVersion) {
    const struct {
        const char* name;
        int64_t now;
        int32_t version;
        long removals;
    } cases[] = {
        {"issue 2 runs", now, 2, 1},
        {"issue 2 is over", kEnd + kClaimDays + 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cfg::PBKxPlayer record = fixture.store.CreateDefaultPlayerData();
        record.set_level(12);
        fixture.store.stored = record;
        // Install is given no clock, unlike the context in Load, so the time is set on the
        // fixture, and before the player is loaded.
        fixture.SetUnix(c.now);
        player::FeatureFactories factories;
        TotalPassControler::Install(factories, *fixture.configs, fixture.prefs.get());
        TotalPassControler* pass = TotalPassControler::Of(fixture.MakeLoaded(std::move(factories)));
        ASSERT_NE(pass, nullptr);
        const auto* version = dynamic_cast<const player::IActivityVersionSource*>(pass);
        ASSERT_NE(version, nullptr);
        // Without a current issue the version is 0.
        EXPECT_EQ(version->ActivityVersion(), c.version);

        // Drops what loading has logged, so the count below covers this one refresh.
        fixture.journal.clear();
        pass->RefreshValidActivity();
        EXPECT_EQ(std::count(fixture.journal.begin(), fixture.journal.end(), "remove badge 26"), c.removals);
    }
}

TEST_F(TotalPass, TheLevelScreensWinsAndTheMainScreensEntryReachTheController) {
    // Built before Load, and asks for the player through a callback, so it finds whichever player
    // the fixture holds when an entry or provider is used.
    TotalPassComposition composition({.player = [this] { return fixture.player.get(); }});
    Load(Packed(4, 2, {}));
    int updates = 0;
    meta::main_screen::IMainScreenEntryProvider* entry =
        meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kTotalPass);
    ASSERT_NE(entry, nullptr);
    platform::Subscription changes = entry->SubscribeChanged([&] { ++updates; });
    ui::level::LevelServices::LiveOps().AddTotalPassLevelNum(); // a won main or infinity level
    changes.Reset();
    EXPECT_EQ(schema::player::TotalPassLevel(Saved()), 5);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(entry->IsShown());
    const meta::main_screen::EntryProgress progress = entry->Progress();
    EXPECT_EQ(progress.reached, 5);
    // Five wins reach the reward at 5 exactly, and the goal stays there; it moves on to 10 with
    // the sixth win. The bar is full but not done, because the last level, 25, is still ahead.
    EXPECT_EQ(progress.goal, 5);
    EXPECT_FALSE(progress.done);
    const ui::level::ILevelEventProvider& won =
        ui::level::LevelEventProviders::Get(ui::level::level_events::kTotalPass);
    EXPECT_EQ(won.RewardCount(), 1);
    EXPECT_FALSE(ui::level::LevelEventServices::Controllers().TotalPassAllReached());
    EXPECT_TRUE(won.IsOpenInMatch());
}

// The main screen's bar: the pass level towards the next untaken reward, done once every level is reached
// or in the claim days after the end.
TEST_F(TotalPass, TheMainScreensEntryIsDoneOnceEveryLevelIsReachedOrThePassHasEnded) {
    TotalPassComposition composition({.player = [this] { return fixture.player.get(); }});
    // The goal follows the count and not the waiting claims: 12 wins aim at 15 although the
    // rewards at 5 and 10 are untaken, and 6 wins aim at 10. Past the last level it stays at 25,
    // so reached can be larger than goal, as with 30 of 25.
    const struct {
        const char* name;
        int64_t at;
        int64_t saved;
        int32_t goal;
        bool done;
    } cases[] = {
        {"running, between rewards", kStart + 100, Packed(12, 2, {}), 15, false},
        {"running, the last level reached", kStart + 100, Packed(30, 2, {0, 1, 2, 3}), 25, true},
        {"claim days, one waiting", kEnd + 10, Packed(6, 2, {}), 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        Load(c.saved);
        meta::main_screen::IMainScreenEntryProvider& entry =
            meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kTotalPass);
        ASSERT_TRUE(entry.IsShown());
        const meta::main_screen::EntryProgress progress = entry.Progress();
        EXPECT_EQ(progress.reached, schema::player::TotalPassLevel(Saved()));
        EXPECT_EQ(progress.goal, c.goal);
        EXPECT_EQ(progress.done, c.done);
    }
}

// The first page has a segment per slot plus one on top. With 7 wins, slot 1 gives 0.25 and 2 of
// the 5 wins to slot 2 add 0.1, making 0.35. A later page has no extra segment and measures its
// first slot from zero wins, not from the page before: 16 of 20 over half the bar is 0.4. Reaching
// the last slot fills the bar to 1, top segment included, and an empty page gives 0.
TEST(TotalPassPanelFill, OneSegmentPerSlotWithTheTopOfTheFirstPageLeftForTheFinalChest) {
    const struct {
        const char* name;
        std::vector<int32_t> levels;
        bool first;
        int32_t count;
        float fill;
    } cases[] = {
        {"first page, between slots", {5, 10, 15}, true, 7, 0.35f},
        {"later page, none reached", {20, 25}, false, 16, 0.4f},
        {"every slot reached", {5, 10, 15}, true, 15, 1.0f},
        {"nothing won", {5, 10, 15}, true, 0, 0.0f},
        {"empty page", {}, true, 3, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TotalPassPanel::ProcessFill(c.levels, c.first, c.count), c.fill, 1e-5f) << c.name;
    }
}

} // namespace
} // namespace orvel::shop::totalpass
