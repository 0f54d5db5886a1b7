// Goal-driven printers: receipt printers, cookie jars and launchers count a goal step per hit and never
// wear out; the first frame their goal is done finishes the kind (printers stay, jars and launchers go).

#include "GroupFixture.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/groups/ChipReceiptPrinterList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::ChipAt;
using test::Hit;
using test::HitChip;
using test::LevelBuilder;
namespace GroupChip = test::GroupChip;

// Three chips of the kind in a row under a row of boxes; a colour goal keeps the level open.
LevelBuilder PrinterRow(uint32_t chipId, uint32_t goalNumber) {
    LevelBuilder level(3, 2);
    level.Rows({"BBB", "..."});
    for (int32_t x = 0; x < 3; ++x) {
        level.Layer(x, 0, chipId);
    }
    // A goal number of 0 leaves the kind without a goal. Otherwise its goal is added before the
    // colour goal, and the tests rely on finding it at LevelGoals()[0].
    if (goalNumber > 0) {
        level.Goal(chipId, goalNumber);
    }
    level.Goal(1, 30);
    return level;
}

// Reads the firings among the current messages, one flag per firing. The cast to
// FireReceiptPrinterParam relies on the filter by action type.
std::vector<bool> NeedCollects(const BoardRun& run) {
    std::vector<bool> flags;
    for (const ChipActionParam* action : run.ChipActions(EChipActionType::FireReceiptPrinter)) {
        flags.push_back(static_cast<const FireReceiptPrinterParam*>(action->ChipParam)->NeedCollect);
    }
    return flags;
}

struct KindCase {
    const char* name;
    uint32_t chipId;
    EChipType type;
    // True when the chips stay on the board and announce completion, false when finishing the kind
    // destroys them.
    bool staysWhenDone;
};

class ReceiptPrinterKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ReceiptPrinterKindTest, HitsCountGoalStepsAndTheDoneGoalFinishesTheKindOnce) {
    const KindCase& c = GetParam();
    BoardRun run;
    ASSERT_TRUE(run.Start(PrinterRow(c.chipId, 2).level));
    std::vector<int32_t> keys;
    for (int32_t x = 0; x < 3; ++x) {
        Chip* chip = ChipAt(run, x, 0, c.type);
        ASSERT_NE(chip, nullptr);
        keys.push_back(chip->Key);
        EXPECT_TRUE(chip->IsVaildFlyKiteTarget());
    }
    ChipReceiptPrinterList* list = run.Board().GetReceiptPrinterList(c.type);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List().size(), 3u);
    run.Tick();

    // Two hits on one chip in one frame: two steps, two firings, the grade unchanged.
    HitChip(run, 1, 0, c.type, Hit(EDestroySource::SideDestroy, 5));
    HitChip(run, 1, 0, c.type, Hit(EDestroySource::BombDestroy, 5));
    // The goal starts at 2, so each of the two hits still finds a step to count and both firings
    // carry NeedCollect.
    EXPECT_EQ(NeedCollects(run), (std::vector<bool>{true, true}));
    EXPECT_EQ(ChipAt(run, 1, 0, c.type)->Grade, 0);
    const LevelGoal& goal = run.Board().LevelGoals()[0];
    // Goals count down: 2 - 1 - 1 = 0. The chips stop being kite targets at once, but the kind is
    // finished only in the next tick, so for the rest of this frame the goal is done and the list
    // is not.
    EXPECT_EQ(goal.Number, 0u);
    EXPECT_FALSE(ChipAt(run, 0, 0, c.type)->IsVaildFlyKiteTarget()) << "its goal is done";
    EXPECT_FALSE(list->IsCompleted()) << "the kind finishes in the list's tick";

    run.Tick();
    EXPECT_TRUE(list->IsCompleted());
    std::vector<int32_t> completed;
    for (const ChipActionParam* action : run.ChipActions(EChipActionType::FireReceiptPrinterComplete)) {
        completed.push_back(action->Key);
    }
    if (c.staysWhenDone) {
        EXPECT_EQ(completed, keys);
        EXPECT_TRUE(test::DestroyedKeys(run).empty());
        EXPECT_EQ(list->List().size(), 3u);
        run.Tick();
        // A finished printer still fires when hit, but with the goal at 0 there is nothing to
        // collect, and the chip stays.
        HitChip(run, 2, 0, c.type, Hit(EDestroySource::SideDestroy, 6));
        EXPECT_EQ(NeedCollects(run), (std::vector<bool>{false}));
        EXPECT_NE(ChipAt(run, 2, 0, c.type), nullptr);
    } else {
        EXPECT_TRUE(completed.empty());
        // Keys were gathered from left to right, so this expects the destroys to run from right to
        // left.
        EXPECT_EQ(test::DestroyedKeys(run), (std::vector<int32_t>{keys[2], keys[1], keys[0]}))
            << "all in one frame, the last one first";
        EXPECT_TRUE(list->List().empty());
    }
    // The goal stays at 0 in the frames that follow, so the kind must remember that it has
    // finished or it would finish again on each tick.
    run.Tick(3);
    EXPECT_TRUE(run.ChipActions(EChipActionType::FireReceiptPrinterComplete).empty()) << "finished once";
}

// The lambda supplies the name suffix of each case; googletest needs these to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ReceiptPrinter, ReceiptPrinterKindTest,
    testing::Values(KindCase{"ReceiptPrinter", GroupChip::ReceiptPrinter, config::EChipType_ReceiptPrinter, true},
                    KindCase{"CookieJar", GroupChip::CookieJar, config::EChipType_CookieJar, false},
                    KindCase{"Launcher", GroupChip::Launcher, config::EChipType_Launcher, false}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(ReceiptPrinterTest, OnlyAHitOfSourceSelfTakesAPrinterAway) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PrinterRow(GroupChip::ReceiptPrinter, 9).level));
    // All three hits are forced, and the last combines Self with HammerDestroy, so removal must
    // depend on the whole source being Self and not on the Self bit being present.
    for (const EDestroySource source : {EDestroySource::RocketDestroy, EDestroySource::RainbowDestroy,
                                        EDestroySource::Self | EDestroySource::HammerDestroy}) {
        HitChip(run, 0, 0, config::EChipType_ReceiptPrinter, Hit(source), true);
        ASSERT_NE(ChipAt(run, 0, 0, config::EChipType_ReceiptPrinter), nullptr) << static_cast<int>(source);
    }
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 6u) << "forced hits count one step each, like any other";
    HitChip(run, 0, 0, config::EChipType_ReceiptPrinter, Hit(EDestroySource::Self));
    EXPECT_EQ(ChipAt(run, 0, 0, config::EChipType_ReceiptPrinter), nullptr);
    EXPECT_TRUE(NeedCollects(run).size() == 3u) << "a hit of source Self fires nothing";
    // The count includes the printer just taken away, so the list's size does not tell how many
    // printers still stand.
    EXPECT_EQ(run.Board().GetReceiptPrinterList(config::EChipType_ReceiptPrinter)->List().size(), 3u)
        << "printers stay listed";
}

TEST(ReceiptPrinterTest, AKindWithoutItsGoalNeverFinishesAndIsNeverAKiteTarget) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PrinterRow(GroupChip::CookieJar, 0).level));
    // The list exists because jars are on the board, with or without a goal. A missing goal must
    // not be read as a goal at 0, or a tick would destroy the jars.
    ChipReceiptPrinterList* list = run.Board().GetReceiptPrinterList(config::EChipType_CookieJar);
    ASSERT_NE(list, nullptr);
    HitChip(run, 0, 0, config::EChipType_CookieJar, Hit(EDestroySource::SideDestroy, 1));
    EXPECT_EQ(NeedCollects(run), (std::vector<bool>{false}));
    run.Tick(5);
    EXPECT_FALSE(list->IsCompleted());
    for (int32_t x = 0; x < 3; ++x) {
        Chip* jar = ChipAt(run, x, 0, config::EChipType_CookieJar);
        ASSERT_NE(jar, nullptr);
        EXPECT_FALSE(jar->IsVaildFlyKiteTarget());
    }
    EXPECT_EQ(run.Board().GetReceiptPrinterList(config::EChipType_Launcher), nullptr) << "no launcher, no list";
}

} // namespace
} // namespace orvel::match3
