/*
 * Checks how a win streak turns into boosters, using small hand-made tables: the streak picks the
 * highest stage it reaches, and that stage's reward row is parsed into prop ids and counts.
 * StreakTables builds the configs, StreakRig loads a player with the controller installed over
 * them, and the tests then set or earn a streak and read what comes out. The activity's time
 * window gates both the handing out and the counting, so moving the fixture's clock past its end
 * stops them. Tables have to be edited before a rig is built from them.
 */
#include "shop/battlepass/LevelReward.h"

#include "player/PlayerFixture.h"
#include "shop/battlepass/StreakLevelEvents.h"

#include "PBKxActivity.pb.h"

#include <gtest/gtest.h>

namespace orvel::shop::battlepass {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using match3::EPropId;
using player::test::Table;

constexpr int64_t kEndUnix = 1'700'003'600; // an hour after the fixture's start

struct StreakTables {
    cfg::PBActivityBaseConfig activities;
    cfg::PBWinningStreakConfig stages;
    cfg::PBWinningStreakReward rewards;

    StreakTables() {
        auto* row = activities.add_activity();
        // The controller depends on this id: with another one in the row, LevelReward::Of gives
        // null.
        row->set_id(LevelReward::kActivityRowId);
        row->set_start_time("2023-01-01 00:00:00");
        row->set_end_time("2023-11-14 23:13:20"); // kEndUnix
        const auto stage = [&](int32_t id, int32_t threshold, int32_t gift) {
            auto* s = stages.add_configs();
            s->set_stage_id(id);
            s->set_winningstreak(threshold);
            s->set_gifts(gift);
        };
        stage(1, 1, 101);
        stage(2, 2, 102);
        stage(3, 3, 103);
        stage(4, 6, 999); // names no reward row: passed over
        const auto reward = [&](int32_t id, std::vector<std::string> items) {
            auto* r = rewards.add_rewards();
            r->set_gift_id(id);
            for (auto& item : items) {
                r->add_items(item);
            }
        };
        reward(101, {"1"});
        reward(102, {"1", "2:2"});
        // "3:2" hands prop 3 twice, and "5" has no colon, so its count is 1.
        reward(103, {"3:2", "", "4:0", "x:1", "5"});
    }
    std::vector<orvel::test::FixtureAsset> Assets() const {
        return {Table("PBActivityBaseConfig", activities), Table("PBWinningStreakConfig", stages),
                Table("PBWinningStreakReward", rewards)};
    }
};

// Install fills the factories from the fixture's configs before MakeLoaded takes them over. The
// player pointer leads into the fixture, so it is good only while the rig lives.
struct StreakRig {
    explicit StreakRig(const StreakTables& tables = StreakTables()) : fixture(tables.Assets()) {
        player::FeatureFactories factories;
        LevelReward::Install(factories, *fixture.configs);
        player = &fixture.MakeLoaded(std::move(factories));
    }
    LevelReward* Reward() const { return LevelReward::Of(*player); }
    // Writes the record directly instead of going through AddWinningStreak, so a test can start at
    // any streak, such as 5, in one step.
    void SetStreak(int32_t streak) { player->Data()->set_winningstreak(streak); }

    player::test::PlayerFixture fixture;
    player::PlayerData* player = nullptr;
};

TEST(LevelReward, TheHighestReachedStageHandsItsBoosters) {
    struct Case {
        const char* name;
        int32_t streak;
        std::vector<EPropId> boosters;
        std::vector<PropInfo> shown;
        int32_t stage; // 0: none
    };
    const auto p = [](int id) { return static_cast<EPropId>(id); };
    const std::vector<Case> cases = {
        {"NoStreak", 0, {}, {}, 0},
        {"FirstStage", 1, {p(1)}, {{p(1), 1}}, 1},
        {"CountAfterTheColon", 2, {p(1), p(2), p(2)}, {{p(1), 1}, {p(2), 2}}, 2},
        // Empty texts and unreadable ones are skipped; a count of 0 is shown and hands nothing.
        {"PastTheLastThreshold", 5, {p(3), p(3), p(5)}, {{p(3), 2}, {p(4), 0}, {p(5), 1}}, 3},
        {"AStageWithoutARewardRowIsPassedOver", 6, {p(3), p(3), p(5)}, {{p(3), 2}, {p(4), 0}, {p(5), 1}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps one case's streak out of the next.
        StreakRig rig;
        ASSERT_NE(rig.Reward(), nullptr);
        ASSERT_TRUE(rig.Reward()->IsRunning());
        rig.SetStreak(c.streak);
        std::vector<EPropId> boosters = {p(9)}; // the caller's list is appended to
        // The return value is the streak itself, not the stage: a streak of 5 returns 5 although
        // the stage reached is 3.
        EXPECT_EQ(rig.Reward()->GetReward(boosters), c.streak);
        std::vector<EPropId> expected = {p(9)};
        expected.insert(expected.end(), c.boosters.begin(), c.boosters.end());
        EXPECT_EQ(boosters, expected);
        EXPECT_EQ(rig.Reward()->RewardsGetter(), c.shown);
        const auto current = rig.Reward()->GetCurrStreak();
        EXPECT_EQ(current ? current->config->stage_id() : 0, c.stage);
    }
}

TEST(LevelReward, AnEndedActivityHandsNothingAndTellsItsScreens) {
    StreakRig rig;
    LevelReward* reward = rig.Reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(&ui::level::WinningStreakServices::Reward(), reward);
    int closes = 0;
    const platform::Subscription closing = reward->SubscribeClose([&] { ++closes; });
    EXPECT_TRUE(closing.Active());
    // Three wins would hand stage 3's boosters, so the empty result below comes from the
    // activity's end and not from a missing streak.
    rig.SetStreak(3);

    // The end lies 3600 seconds after the fixture's start; one more second puts the clock past it.
    rig.fixture.clock.AdvanceSeconds(3601);
    rig.player->LocalTimeNow().OnUpdate();
    EXPECT_FALSE(reward->IsRunning());
    EXPECT_EQ(closes, 1);
    std::vector<EPropId> boosters;
    EXPECT_EQ(reward->GetReward(boosters), 0);
    EXPECT_TRUE(boosters.empty());
    EXPECT_FALSE(reward->GetCurrStreak());
    // A won level no longer counts and the streak starts again.
    rig.player->AddWinningStreak();
    // The 3 set above drops to 0 instead of rising to 4.
    EXPECT_EQ(rig.player->GetWinningStreakNum(), 0);
}

TEST(LevelReward, WonLevelsCountWhileItRunsAndTheLevelPanelsReadIt) {
    StreakRig rig;
    ui::level::ILevelEvents none;
    // The controller is fetched through a function, which lets the same class be tried below with
    // no controller.
    StreakLevelEvents events(none, [&rig] { return rig.Reward(); });
    rig.player->AddWinningStreak();
    rig.player->AddWinningStreak();
    EXPECT_EQ(rig.player->GetWinningStreakNum(), 2);
    EXPECT_TRUE(events.IsWinningStreakRewardRunning());
    int32_t streak = 0;
    // Two wins reach threshold 2, so stage 2's "1" and "2:2" become 1, 2, 2. The outer parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(events.WinningStreakProps(streak), (std::vector<EPropId>{EPropId(1), EPropId(2), EPropId(2)}));
    EXPECT_EQ(streak, 2);
    events.SetWinningStreakPrevStage(1);
    EXPECT_EQ(events.WinningStreakPrevStage(), 1);

    StreakLevelEvents without(none, [] { return nullptr; });
    EXPECT_FALSE(without.IsWinningStreakRewardRunning());
    EXPECT_TRUE(without.WinningStreakProps(streak).empty());
    // The variable still held 2 from the earlier call, so this shows that the count is overwritten
    // even without a controller.
    EXPECT_EQ(streak, 0);
}

TEST(LevelReward, NoControllerWithoutItsActivityRow) {
    StreakTables tables;
    tables.activities.mutable_activity(0)->set_id(2);
    StreakRig rig(tables);
    EXPECT_EQ(rig.Reward(), nullptr);
    rig.player->AddWinningStreak();
    EXPECT_EQ(rig.player->GetWinningStreakNum(), 0);
}

TEST(LevelReward, FindsStagesAndRewardsById) {
    StreakRig rig;
    ASSERT_NE(rig.Reward(), nullptr);
    ASSERT_NE(rig.Reward()->GetStreak(2), nullptr);
    EXPECT_EQ(rig.Reward()->GetStreak(2)->winningstreak(), 2);
    ASSERT_NE(rig.Reward()->GetReward(3), nullptr);
    EXPECT_EQ(rig.Reward()->GetReward(3)->gift_id(), 103);
    // The argument is a stage id, resolved through the stage's gift: stage 3 leads to gift 103,
    // while stage 4 exists but its gift 999 has no row. Stage 7 is not in the table at all.
    EXPECT_EQ(rig.Reward()->GetReward(4), nullptr);
    EXPECT_EQ(rig.Reward()->GetStreak(7), nullptr);
}

} // namespace
} // namespace orvel::shop::battlepass
