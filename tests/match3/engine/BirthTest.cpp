// Spawning rules: the weighted and loop draws, the colour-run cap, the streak and last-move rules, birth
// blocks and birth rules, and their resume records.

#include "match3/engine/board/birth/BirthBlock.h"
#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// Draws chips one at a time for top-row cells of a small board, without ticking it, and checks
// which chip comes out and what the draw leaves behind. The fixture starts a level to which the
// test has added its patterns, blocks or rules; the test may then set player state or caps on the
// live run before drawing. Spawn state lives in the owner cell's BirthData and carries over
// between draws, so their order matters. The helper here packs a plain list into a difficulty
// record in the order given.
PBDynamicDifficulty Rule(std::vector<int32_t> values) {
    PBDynamicDifficulty record;
    for (int32_t v : values) {
        record.add_rule(v);
    }
    return record;
}

// The callback runs before Start, so it can shape only the level definition. Changes to the
// Context, the board or a cell have to wait until the fixture has been built.
struct BirthFixture {
    BoardRun run;
    BirthPattern* pattern = nullptr;

    // A 3 x 3 board of colour chips; `patterns` adds the patterns under test. The global run cap is off
    // unless a test sets it.
    explicit BirthFixture(const std::function<void(LevelBuilder&)>& patterns, uint32_t steps = 20) {
        LevelBuilder level(3, 3, steps);
        // Rows are listed from the top, so cell (1, 2) holds a 2. The layout has no line of three
        // and holds three pieces each of chips 1, 2 and 3, a number the exist cap test relies on.
        level.Rows({"123", "231", "312"}).BirthRow(2).Goal(5, 50);
        patterns(level);
        run.Config().FallGlobalMaxFallSameChip = 0;
        EXPECT_TRUE(run.Start(level.level));
    }
    Context& Ctx() { return run.Ctx(); }
    BirthPattern* Pattern(int32_t type, uint32_t id) { return Ctx().GetBirthPatternGroup().GetBirthPattern(type, id); }
    // Draws from `p` for the owner cell at (x, 2); the chip id, 0 when the draw failed.
    uint32_t Draw(BirthPattern& p, int32_t x = 0) {
        ChipHandle chip;
        if (!p.TryBirthChip(Ctx(), run.At(x, 2), chip)) {
            return 0;
        }
        // The id is read first because the chip must not be used once its reference has been given
        // back.
        const uint32_t id = chip.ChipId();
        chip.RemoveReference();
        return id;
    }
};

TEST(BirthTest, AWeightedDrawWalksTheWeightsAndNeverDrawsAZeroWeight) {
    BirthFixture f([](LevelBuilder& l) {
        l.Pattern(10, 0, {{1, 1}, {2, 0}, {3, 3}});
        l.Pattern(11, 0, {{1, 1}, {2, 0}, {3, 3}});
    });
    EXPECT_EQ(f.Pattern(10, 0)->Chips().size(), 2u) << "a birth point pattern drops its zero weights";
    EXPECT_EQ(f.Pattern(11, 0)->Chips().size(), 3u);
    for (int i = 0; i < 40; ++i) {
        // This is a copy, so rolling it leaves the board's own generator untouched and the draw
        // below makes the same roll. Copying afresh in each pass keeps the prediction in step
        // however many rolls a draw uses.
        Random predict = f.Ctx().GetRandom();
        // The weights 1, 0 and 3 add up to 4. A roll of 0 falls into the share of chip 1; 1, 2 and
        // 3 pass it, find no share for chip 2 and land on chip 3.
        const int32_t r = predict.NextInt(0, 4);
        EXPECT_EQ(f.Draw(*f.Pattern(11, 0)), r == 0 ? 1u : 3u) << "draw " << i;
    }
}

TEST(BirthTest, ALoopPatternGoesRoundItsTimesAndThenYieldsNothing) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(12, 0, {{1, 0}, {2, 0}, {3, 0}}, 2); });
    BirthPattern& loop = *f.Pattern(12, 0);
    EXPECT_EQ(loop.TotalLoopTimes(), 2);
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(f.Draw(loop));
    }
    EXPECT_EQ(drawn, (std::vector<uint32_t>{1, 2, 3, 1, 2, 3, 0, 0}));
    // Two rounds of three entries make six draws. The two failed draws leave the index at 6, so
    // only successful ones move it on.
    EXPECT_EQ(f.run.At(0, 2).GetBirthData().LoopIndex, 6);
}

TEST(BirthTest, TheRunCapStopsAFourthColourInARowAndAnotherChipResetsTheRun) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(10, 0, {{1, 100}, {30, 1}}); });
    f.run.Config().FallGlobalMaxFallSameChip = 3;
    int32_t run = 0;
    int32_t longest = 0;
    int32_t boxes = 0;
    for (int i = 0; i < 60; ++i) {
        const uint32_t id = f.Draw(*f.Pattern(10, 0));
        run = id == 1 ? run + 1 : 0;
        boxes += id == 30 ? 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, 3);
    // With a cap of 3 the longest cycle is 1, 1, 1, box, so 60 draws hold at least 60 / 4 = 15
    // boxes. A box that comes earlier by luck only raises the number.
    EXPECT_GE(boxes, 15) << "every fourth draw has to be the box";
    const BirthData& data = f.run.At(0, 2).GetBirthData();
    EXPECT_EQ(data.HasBirthCount, 60);
}

TEST(BirthTest, TheLosingStreakRuleRepeatsOneChipInItsWindowAndThenDrawsFromAdjustedWeights) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(10, 0, {{1, 10}, {2, 20}, {3, 20}, {4, 30}, {5, 40}}); });
    // The goal of the fixture is on chip 5: take it away so that all five entries are non-goal entries.
    f.run.Board().LevelGoals()[0].ChipId = 99;
    Context& ctx = f.Ctx();
    ctx.PlayerState = EPlayerState::ConsecutiveFailure;
    ctx.PlayerStateTimes = 3;
    ctx.LevelRate = 1;
    ctx.ConsecutiveFailureDynamicDifficulty = Rule({9, 9, 9, 2, 4, 8}); // read from the end: (2, 4, 8)
    BirthPattern& pattern = *f.Pattern(10, 0);
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 8; ++i) {
        drawn.push_back(f.Draw(pattern));
    }
    const BirthData& data = f.run.At(0, 2).GetBirthData();
    ASSERT_TRUE(data.FixedBirthChipInfo.has_value());
    // Index 4 is the fifth spawn: the window opens after four ordinary spawns and closes with the
    // eighth, in line with the 4 and 8 of the triple. The ninth draw, further down, is the first
    // beyond it.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(drawn[i], data.FixedBirthChipInfo->chip_id()) << "spawn " << i + 1;
    }
    EXPECT_TRUE(ctx.HasChangeDifficulty);
    EXPECT_FALSE(data.ModifyChips.has_value()) << "built only when the window has passed";
    f.Draw(pattern);
    ASSERT_TRUE(data.ModifyChips.has_value());
    // Lowest weights first: the 10 is halved, and one of the two 20s (picked at random) too.
    std::vector<uint32_t> weights;
    for (const PBChipInfo& info : *data.ModifyChips) {
        weights.push_back(info.weight());
    }
    ASSERT_EQ(weights.size(), 5u);
    EXPECT_EQ(weights[0], 5u);
    // Whichever 20 was picked, the pair is 10 and 20 in some order, so the sum is 30. The next
    // check rules out a split such as 15 and 15.
    EXPECT_EQ(weights[1] + weights[2], 30u);
    EXPECT_TRUE(weights[1] == 10u || weights[2] == 10u);
    EXPECT_EQ(weights[3], 30u);
    EXPECT_EQ(weights[4], 40u);
}

TEST(BirthTest, TheWinningStreakRuleCapsColourRunsFromItsFirstSpawn) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(10, 0, {{1, 1000}, {2, 1}, {3, 1}}); });
    Context& ctx = f.Ctx();
    ctx.PlayerState = EPlayerState::WinningStreak;
    ctx.PlayerStateTimes = 4;
    ctx.WinningStreakDynamicDifficulty = Rule({3, 5, 2}); // from the 5th spawn on, runs of at most 2
    BirthPattern& pattern = *f.Pattern(10, 0);
    std::vector<uint32_t> drawn;
    for (int i = 0; i < 40; ++i) {
        drawn.push_back(f.Draw(pattern));
    }
    EXPECT_EQ(ctx.DynamicDifficultyMaxSequence, 2);
    int32_t run = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        run = drawn[i] == 1 ? run + 1 : 0;
        // Index 6 is the seventh spawn, the first at which three spawns in a row (5, 6 and 7) lie
        // under the rule. The counter includes ones drawn before that, so an earlier check could
        // fail on a run that was allowed.
        if (i >= 6) {
            EXPECT_LE(run, 2) << "spawn " << i + 1;
        }
    }
}

TEST(BirthTest, TheLastMoveRuleDropsSixOfOneChipInTheMiddleColumn) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(10, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}}); }, 0);
    Context& ctx = f.Ctx();
    ctx.PlayerState = EPlayerState::WinningStreak;
    ctx.PlayerStateTimes = 3;
    // The birth points must be waiting with no frames left to be chosen.
    DestroyParam param;
    for (int32_t x = 0; x < 3; ++x) {
        f.run.At(x, 2).Remove(param);
        f.run.At(x, 2).EnterWaitState(0);
    }
    BirthPattern& pattern = *f.Pattern(10, 0);
    // On a board 3 wide the middle distance |x + 1 - 1| is least at x = 0.
    std::vector<uint32_t> middle;
    for (int i = 0; i < 6; ++i) {
        middle.push_back(f.Draw(pattern, 0));
    }
    // With four equal weights, luck alone would give this once in 4^5 = 1024 tries, so the repeat
    // points to the rule.
    EXPECT_EQ(std::count(middle.begin(), middle.end(), middle[0]), 6) << "six of one chip";
    EXPECT_EQ(f.run.At(0, 2).GetBirthData().FuuuHasBirthCount, 6);
    // Columns 0, 1 and 2 have the distances 0, 1 and 2: the nearest repeats one chip, the next
    // draws from adjusted weights and the farthest is left alone.
    f.Draw(pattern, 1);
    EXPECT_TRUE(f.run.At(1, 2).GetBirthData().FuuuModifyChips.has_value()) << "the next column draws adjusted";
    f.Draw(pattern, 2);
    EXPECT_FALSE(f.run.At(2, 2).GetBirthData().FuuuModifyChips.has_value()) << "two columns away: no rule";

    // Once the board has settled after the last move the rule is over for the level.
    BirthFixture later([](LevelBuilder& l) { l.Pattern(10, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}}); }, 0);
    later.Ctx().PlayerState = EPlayerState::WinningStreak;
    later.Ctx().PlayerStateTimes = 3;
    for (int32_t x = 0; x < 3; ++x) {
        later.run.At(x, 2).Remove(param);
        later.run.At(x, 2).EnterWaitState(0);
    }
    // The setup matches the first half, so it is this call, made before the first draw, that keeps
    // the rule away.
    later.Pattern(10, 0)->DisableFuuuRule();
    later.Draw(*later.Pattern(10, 0), 0);
    EXPECT_FALSE(later.run.At(0, 2).GetBirthData().FuuuBirthChipInfo.has_value());
}

TEST(BirthTest, BirthBlocksCapDropsAndWhatExistsAndKeepTheirCountAcrossAResume) {
    BirthFixture f([](LevelBuilder& l) {
        l.Pattern(10, 0, {{1, 100}});
        auto* drop = l.level.add_birth_blocks();
        drop->set_chip_id(1);
        drop->set_max_drop(2);
        auto* exist = l.level.add_birth_blocks();
        exist->set_chip_id(2);
        exist->set_max_exist(3);
    });
    BirthPattern& pattern = *f.Pattern(10, 0);
    EXPECT_EQ(f.Draw(pattern), 1u);
    EXPECT_EQ(f.Draw(pattern), 1u);
    EXPECT_EQ(f.Draw(pattern), 0u) << "two of chip 1 may drop in the whole level";
    BirthBlock& blocks = f.Ctx().GetBirthBlock();
    EXPECT_EQ(blocks.GetDropNumber(1), 2);
    EXPECT_FALSE(blocks.IsCanDrop(f.Ctx(), 2)) << "three of chip 2 are on the board: at the cap";
    DestroyParam param;
    f.run.At(1, 2).Destroy(param, 0); // a 2
    // The exist cap follows the board: with one 2 gone, two are left, below the cap of 3. The drop
    // cap counts what has been drawn, so the ones present at the start do not matter to it.
    EXPECT_TRUE(blocks.IsCanDrop(f.Ctx(), 2));

    PBLevelRecoverDef recover;
    f.Ctx().FillRecoverData(recover);
    ASSERT_EQ(recover.block_has_drop_numbers().count(1), 1u);
    EXPECT_EQ(recover.block_has_drop_numbers().at(1), 2);
    BirthBlock resumed;
    // A fresh object takes its caps from the level data inside the record and its counts from the
    // record itself. Without the saved count of 2 it would let two more ones drop.
    resumed.Init(recover.level_data(), &recover);
    EXPECT_EQ(resumed.GetDropNumber(1), 2);
    EXPECT_FALSE(resumed.IsCanDrop(f.Ctx(), 1));
}

TEST(BirthTest, ARuleCapsRunsWhileItsMovesAndNeedsHold) {
    BirthFixture f([](LevelBuilder& l) {
        l.Pattern(10, 0, {{1, 100}, {2, 1}});
        auto* rule = l.level.add_birth_rules();
        // The rule watches chip 5 but caps runs of chip 1: the watched goal only decides whether
        // the rule is active, here while fewer than 60 pieces are wanted.
        auto* watched = rule->add_chips();
        watched->set_chip_id(5);
        watched->set_type(config::EBirthRuleType_Goal);
        rule->set_number(60);
        rule->set_from_steps(10);
        rule->set_to_steps(20);
        rule->set_sequence(2);
    });
    const BirthRule& rule = f.Ctx().GetBirthRuleGroup().BirthRules().at(0);
    EXPECT_EQ(rule.GetNeedNumbers(), 50) << "the goal's number";
    EXPECT_TRUE(rule.Check());
    int32_t run = 0;
    int32_t longest = 0;
    for (int i = 0; i < 30; ++i) {
        run = f.Draw(*f.Pattern(10, 0)) == 1 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, 2);
    f.run.Board().SetLeftSteps(5);
    EXPECT_FALSE(rule.Check()) << "outside its moves";
    // This puts the moves back inside 10 to 20, so that the changed goal alone makes the next
    // check fail.
    f.run.Board().SetLeftSteps(15);
    f.run.Board().LevelGoals()[0].Number = 70;
    EXPECT_FALSE(rule.Check()) << "enough of the goal's pieces are wanted";
}

TEST(BirthTest, AnInitialRandomEntryDrawsFromItsNestedPattern) {
    BirthFixture f([](LevelBuilder& l) {
        l.Pattern(10, 0, {{22, 100}});
        l.level.mutable_pattern_group(0)->mutable_patterns(0)->mutable_chips(0)->set_pattern_id(3);
        l.Pattern(22, 3, {{4, 100}});
    });
    EXPECT_EQ(f.Draw(*f.Pattern(10, 0)), 4u);
    const BirthData& data = f.run.At(0, 2).GetBirthData();
    // The run is recorded for chip 4, which finally came out, and not for the entry 22 that led to
    // it, so run caps see through the nesting.
    EXPECT_EQ(data.SequenceColor, 4u);
    EXPECT_EQ(data.SequenceColorCount, 1);

    BirthFixture missing([](LevelBuilder& l) {
        l.Pattern(10, 0, {{22, 100}});
        l.level.mutable_pattern_group(0)->mutable_patterns(0)->mutable_chips(0)->set_pattern_id(8);
    });
    EXPECT_EQ(missing.Draw(*missing.Pattern(10, 0)), 0u) << "a nested pattern that is missing passes nothing";
}

TEST(BirthTest, ALinkedPouchRepeatsItsFirstDrawAndALoopCannotBeDrawnWithoutOwner) {
    BirthFixture f([](LevelBuilder& l) {
        // The trailing 1 is what links this pouch. The second pouch has the same entries without
        // it, so the difference in behaviour comes from that argument.
        l.Pattern(73, 1, {{1, 10}, {2, 10}, {3, 10}, {4, 10}}, 1);
        l.Pattern(73, 2, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
        l.Pattern(12, 0, {{1, 0}});
    });
    BirthPattern& linked = *f.Pattern(73, 1);
    const PBChipInfo* first = linked.GetBirthChipInfo(f.Ctx());
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(linked.GetBirthChipInfo(f.Ctx())->chip_id(), first->chip_id());
    }
    PBLevelRecoverDef recover;
    f.Ctx().FillRecoverData(recover);
    ASSERT_EQ(recover.birth_pattern_datas_size(), 1) << "only the linked pouch remembers a draw";
    EXPECT_EQ(recover.birth_pattern_datas(0).lastbirthchipinfo().chip_id(), first->chip_id());

    std::set<uint32_t> seen;
    for (int i = 0; i < 40; ++i) {
        seen.insert(f.Pattern(73, 2)->GetBirthChipInfo(f.Ctx())->chip_id());
    }
    EXPECT_GT(seen.size(), 1u) << "an unlinked pouch draws anew";
    // A loop keeps its position in the owner cell's BirthData. This overload is given no cell, so
    // there is no index to continue from.
    EXPECT_THROW(f.Pattern(12, 0)->GetBirthChipInfo(f.Ctx()), std::logic_error);
}

TEST(BirthTest, SpawnStateIsWrittenAndReadBackPerCell) {
    BirthFixture f([](LevelBuilder& l) { l.Pattern(12, 0, {{1, 0}, {2, 0}, {3, 0}}); });
    BirthData& data = f.run.At(0, 2).GetBirthData();
    data.LoopIndex = 4;
    data.SequenceColor = 2;
    data.SequenceColorCount = 3;
    data.HasBirthCount = 9;
    PBChipInfo fixed;
    fixed.set_chip_id(3);
    data.FixedBirthChipInfo = fixed;
    data.ModifyChips = std::vector<PBChipInfo>{fixed};
    data.FuuuHasBirthCount = 2;
    PBLevelRecoverDef recover;
    f.Ctx().FillRecoverData(recover);
    // The board has nine cells but only one record is written: cells with untouched spawn state
    // add none.
    ASSERT_EQ(recover.birth_datas_size(), 1);
    const BirthData back(recover.birth_datas(0));
    EXPECT_EQ(back.LoopIndex, 4);
    EXPECT_EQ(back.SequenceColor, 2u);
    EXPECT_EQ(back.SequenceColorCount, 3);
    EXPECT_EQ(back.HasBirthCount, 9);
    ASSERT_TRUE(back.FixedBirthChipInfo.has_value());
    EXPECT_EQ(back.FixedBirthChipInfo->chip_id(), 3u);
    ASSERT_TRUE(back.ModifyChips.has_value());
    EXPECT_FALSE(back.FuuuModifyChips.has_value()) << "an empty list is left unset";
    EXPECT_EQ(back.FuuuHasBirthCount, 2);
    EXPECT_EQ(recover.birth_datas(0).pos().y(), 2);
    ASSERT_EQ(recover.level_data().pattern_group_size(), 1);
    EXPECT_EQ(recover.level_data().pattern_group(0).pattern_type(), 12);
}

} // namespace
} // namespace orvel::match3
