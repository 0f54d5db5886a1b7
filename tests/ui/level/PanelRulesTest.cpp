// The rules behind the level panels: the bet's phases and what a won level pays for them, the continue
// price ladder, and when quitting counts as a failure.

#include "LevelFixture.h"

#include "platform/core/Log.h"
#include "player/ItemEnums.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/start/LevelBettingData.h"

#include "PBLevelBettingConfig.pb.h"
#include "player/Grants.h"

namespace orvel::ui::level::test {
namespace {

using match3::EPropId;

cfg::PBLevelBettingConfig BettingTable(bool withB = true) {
    cfg::PBLevelBettingConfig table;
    auto* a = table.add_configs();
    a->set_id("a");
    a->set_is_open(1);
    a->set_phase1_level(3);
    a->set_phase1_piece(20);
    a->set_phase2_level(4);
    a->set_phase2_piece(40);
    if (withB) {
        auto* b = table.add_configs();
        b->set_id("b");
        b->set_is_open(1);
        b->set_phase1_level(5);
        b->set_phase1_piece(30);
        b->set_phase2_level(8);
        b->set_phase2_piece(60);
    }
    return table;
}

class BettingTest : public LevelFixture {
protected:
    void SetDiamonds(int32_t diamonds) {
        player::Grants(Player()).MinusDiamond(Player().Diamond(), player::EItemReason::ItemByGold);
        player::Grants(Player()).AddItem(11, diamonds, player::EItemReason::Mail);
    }
    // The first main level from `from` on that is a gold level.
    int32_t FirstGoldLevel() {
        for (int32_t level = 1; level <= 10; ++level) {
            SetLevel(level);
            if (Player().GetLevelType() == match3::ELevelType::Gold) {
                return level;
            }
        }
        return 0;
    }
};

TEST_F(BettingTest, TheButtonStepsThroughTheUnlockedAffordablePhases) {
    const cfg::PBLevelBettingConfig table = BettingTable();
    struct Case {
        int32_t level;
        int32_t diamonds;
        int startPhase;
        bool changed;
        int phase;
        bool costFail;
    };
    // Row "b": phase 2 from level 5 for 30 diamonds, phase 3 from level 8 for 60.
    const Case cases[] = {
        {5, 100, 1, true, 2, false},  // exactly phase1_level: phase 2 reachable
        {5, 100, 2, true, 1, false},  // phase 3 still locked: back to 1
        {8, 100, 2, true, 3, false},  // from phase2_level phase 3 is reachable
        {8, 100, 3, true, 1, false},  // the cycle wraps
        {8, 59, 2, true, 1, false},   // phase 3 not affordable: back to 1, no tip
        {8, 29, 1, true, 1, true},    // phase 2 not affordable from phase 1: the tip
        {4, 100, 1, false, 1, false}, // below phase1_level nothing moves
        {4, 10, 1, true, 1, true},    // ... but too few diamonds for phase 2 still shows the tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " diamonds " << c.diamonds << " from "
                                        << c.startPhase);
        SetLevel(c.level);
        SetDiamonds(c.diamonds);
        LevelBettingData betting(Player(), &table);
        betting.CurrPhase = c.startPhase;
        int phase = 0;
        bool costFail = false;
        EXPECT_EQ(betting.AddPhase(phase, costFail), c.changed);
        EXPECT_EQ(phase, c.phase);
        EXPECT_EQ(betting.CurrPhase, c.phase);
        EXPECT_EQ(costFail, c.costFail);
    }
}

TEST_F(BettingTest, StakesAndExtraDiamondsFollowTheOpenPhase) {
    const cfg::PBLevelBettingConfig table = BettingTable();
    SetDiamonds(500);
    struct Case {
        int32_t level;
        int phase;
        int stake;
        bool extra;
    };
    const Case cases[] = {
        {8, 1, 0, false}, {8, 2, 30, true}, {8, 3, 60, true}, {4, 3, 0, false}, // closed below phase1_level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " phase " << c.phase);
        SetLevel(c.level);
        LevelBettingData betting(Player(), &table);
        betting.CurrPhase = c.phase;
        EXPECT_EQ(betting.GetCurrPhasePiece(), c.stake);
        int extra = -1;
        int bet = -1;
        EXPECT_EQ(betting.ExistExtraDiamond(extra, bet), c.extra);
        EXPECT_EQ(extra, c.stake) << "the stake comes back with a won level";
        EXPECT_EQ(bet, c.phase);
    }

    // A gold level stakes nothing whatever the phase; back on a main level phase 3 stakes again.
    const int32_t gold = FirstGoldLevel();
    ASSERT_GT(gold, 0);
    LevelBettingData betting(Player(), &table);
    betting.CurrPhase = 3;
    EXPECT_EQ(betting.GetCurrPhasePiece(), 0);
    SetLevel(8);
    ASSERT_EQ(Player().GetLevelType(), match3::ELevelType::Main);
    EXPECT_EQ(betting.GetCurrPhasePiece(), 60);
}

TEST_F(BettingTest, TheGroupChoosesItsRowAndAMissingRowClosesBetting) {
    const cfg::PBLevelBettingConfig table = BettingTable();
    SetLevel(3);
    Player().SetAbTest(player::EAbTest::A);
    EXPECT_TRUE(LevelBettingData(Player(), &table).IsLevelBettingOpen()) << "row a opens at level 3";
    for (player::EAbTest group : {player::EAbTest::B, player::EAbTest::None}) {
        Player().SetAbTest(group);
        const LevelBettingData betting(Player(), &table);
        ASSERT_NE(betting.BettingConfig(), nullptr);
        EXPECT_EQ(betting.BettingConfig()->id(), "b");
        EXPECT_FALSE(betting.IsLevelBettingOpen()) << "row b opens at level 5";
    }

    platform::log::Capture capture;
    const cfg::PBLevelBettingConfig onlyA = BettingTable(false);
    SetLevel(8);
    LevelBettingData closed(Player(), &onlyA);
    EXPECT_EQ(capture.Count("no row \"b\""), 1u);
    EXPECT_FALSE(closed.IsLevelBettingOpen());
    closed.CurrPhase = 3;
    EXPECT_EQ(closed.GetCurrPhasePiece(), 0);
    int extra = -1;
    int bet = 0;
    EXPECT_FALSE(closed.ExistExtraDiamond(extra, bet));
    EXPECT_EQ(extra, 0);
}

cfg::PBItemPackage Package(int32_t id, cfg::PBItemPackage::EType type, int32_t slide, int32_t steps = 5) {
    cfg::PBItemPackage row;
    row.set_id(id);
    row.set_type(type);
    row.set_slide(slide);
    row.set_get_steps(steps);
    row.set_price(100 * id);
    return row;
}

TEST(ContinueLadderTest, TheStartCountChoosesTheLadderAndEachContinueTakesTheNextEntry) {
    using EType = cfg::PBItemPackage;
    // Three ladders of the normal type (slides 0, 3, 6), one entry for battles.
    const std::vector<cfg::PBItemPackage> rows = {Package(1, EType::Add5Steps, 0),   Package(2, EType::Add5Steps, 0),
                                                  Package(3, EType::Add5Steps, 0),   Package(4, EType::Add5Steps, 3),
                                                  Package(5, EType::Add5Steps, 6),   Package(6, EType::Add5Steps, 6),
                                                  Package(7, EType::Add3Steps, 0, 3)};
    struct Case {
        bool battle;
        int32_t challengeTimes;
        int32_t continues;
        int32_t packageId;
    };
    const Case cases[] = {
        {false, 0, 0, 1}, {false, 2, 1, 2},
        {false, 2, 2, 3}, {false, 2, 7, 3}, // past the ladder's end: its last entry
        {false, 3, 0, 4}, {false, 5, 4, 4}, // slide 3 for start counts 3 to 5
        {false, 6, 0, 5}, {false, 40, 1, 6},
        {true, 9, 0, 7},  {true, 0, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.battle ? "battle" : "normal") << " starts " << c.challengeTimes
                                        << " continues " << c.continues);
        const auto ladder = UIMatch3FailPanel::ChooseLadder(rows, c.battle, c.challengeTimes);
        const cfg::PBItemPackage* package = UIMatch3FailPanel::PackageAt(ladder, c.continues);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->id(), c.packageId);
    }
    // No row of the needed type: nothing to offer (the panel then only gives up).
    EXPECT_EQ(UIMatch3FailPanel::PackageAt(UIMatch3FailPanel::ChooseLadder({rows[6]}, false, 0), 0), nullptr);
    // A ladder whose smallest slide is above the start count falls back to slide 0, which has no rows.
    EXPECT_TRUE(UIMatch3FailPanel::ChooseLadder({rows[3]}, false, 1).empty());
}

TEST(ContinueLadderTest, PackageBoostersRepeatByCountAndSkipOtherItems) {
    cfg::PBItemPackage package;
    package.set_item_id1(3);
    package.set_item_num1(2);
    package.set_item_id2(5); // a tool, not a board booster
    package.set_item_num2(1);
    package.set_item_id3(1);
    package.set_item_num3(1);
    package.set_item_id8(4);
    package.set_item_num8(0);
    EXPECT_EQ(UIMatch3FailPanel::PackageProps(package),
              (std::vector<EPropId>{EPropId::Bomb, EPropId::Bomb, EPropId::HRocket}));
}

TEST(QuitRuleTest, QuittingLateInAHopelessMainLevelCountsAsAFailure) {
    struct Case {
        bool main;
        float steps;
        int32_t goalsLeft;
        float goalsShare;
        bool counts;
    };
    const Case cases[] = {
        {true, 0.25f, 6, 0.05f, true},   // more than 5 goal items left
        {true, 0.25f, 5, 0.11f, true},   // more than a tenth of the goal left
        {true, 0.25f, 5, 0.10f, false},  // 5 items and exactly a tenth: not hopeless
        {true, 0.35f, 6, 0.5f, false},   // enough moves left
        {true, 0.30f, 20, 1.0f, false},  // 30% is not below 30%
        {false, 0.10f, 20, 1.0f, false}, // gold and infinity levels never count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " " << c.goalsLeft << " " << c.goalsShare);
        EXPECT_EQ(UIMatch3QuitPanel::QuitCountsAsFailure(c.main, c.steps, c.goalsLeft, c.goalsShare), c.counts);
    }
}

} // namespace
} // namespace orvel::ui::level::test
