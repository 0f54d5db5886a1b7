// Chips only a match of the right colour beside them reaches (or a special, a booster, a forced hit): the
// coloured pillow, the coloured case with its colour slots (the eight-colour case clears the board once
// emptied), and the light bulb whose colour steps on after every move.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/blockers/ChipColoredCase.h"
#include "match3/engine/chips/blockers/ChipLightBulb.h"
#include "match3/engine/chips/groups/ChipLightBulbList.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"

#include <gtest/gtest.h>

#include <bitset>
#include <utility>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::kLightBulb;
using test::LevelBuilder;

// Chip ids as the level builder takes them. The tests below show 143 breaking for colour 1, 144
// for colour 3, and 145 as the case with three slots.
constexpr uint32_t kPillow1 = 143;
constexpr uint32_t kPillow3 = 144;
constexpr uint32_t kCase = 145;
constexpr uint32_t kCase8 = 146;

constexpr EColor kColor1 = config::EColor_Color1;
constexpr EColor kColor2 = config::EColor_Color2;
constexpr EColor kColor3 = config::EColor_Color3;
constexpr EColor kColor4 = config::EColor_Color4;

// Five by three without a line; the chip under test stands in the empty bottom cell (1, 0).
LevelBuilder SmallLevel(uint32_t chipId, uint32_t patternId = 0) {
    // Rows run from the top down, so the third string is y = 0 and its dot is the cell that Layer
    // fills. The goal of 9 is more than one chip can give, so it stays open and tests can read how
    // far a hit lowered it, for example 9 to 8.
    LevelBuilder level(5, 3);
    level.Rows({"23452", "34523", "4.234"}).Layer(1, 0, chipId, 0, patternId).Goal(chipId, 9);
    return level;
}

struct Keyed {
    BoardRun run;

    // The delays are set before Start. The tests count on these numbers: a bulb changes on the
    // tenth tick after a move. The check is EXPECT because a fatal ASSERT returns from its
    // function, which a constructor does not allow.
    explicit Keyed(const LevelBuilder& level) {
        run.Config().LightBulbDelayChangeColorFrame = 10;
        run.Config().CaseLeastDelayFrame = 30;
        EXPECT_TRUE(run.Start(level.level));
    }
    Chessboard& Board() { return run.Board(); }
    // The cast is unchecked, so the template type must fit the chip type asked for. An absent chip
    // comes back as null, which the tests use as the sign that it was destroyed.
    template <class T = Chip> T* At(EChipType type, int32_t x = 1, int32_t y = 0) {
        return static_cast<T*>(run.At(x, y).GetChip(type));
    }
    // Each call draws a new DestroyKey, so two hits in one test count as separate destroys. The
    // colour travels as SwapFromColor, and EColor_None stands for a hit without one.
    DestroyParam Param(EDestroySource source, EColor color = config::EColor_None) {
        DestroyParam param;
        param.Source = source;
        param.SwapFromColor = color;
        param.DestroyKey = run.Ctx().DestroyKeyGenerator.Generate();
        return param;
    }
    // Hits the chip in cell (1, 0) directly, without a tick, so grade and goal can be read right
    // after the call. The ASSERT leaves this helper but not the calling test, which goes on with a
    // failure recorded.
    void Hit(EChipType type, EDestroySource source, EColor color = config::EColor_None, bool force = false) {
        Chip* chip = At(type);
        ASSERT_NE(chip, nullptr);
        DestroyParam param = Param(source, color);
        run.At(1, 0).Destroy(ChipHandle(*chip), param, DestroyDirection::All, force);
    }
    // (previous, new) grade of every MinusGrade message of the chip type since the last tick.
    std::vector<std::pair<int32_t, int32_t>> GradeSteps(EChipType type) const {
        std::vector<std::pair<int32_t, int32_t>> steps;
        for (IActionParam* param : run.Messages(EActionType::ChipAction)) {
            auto* action = static_cast<ChipActionParam*>(param);
            // ChipParam has a different type for each action, so the action type is checked before
            // the cast to ChipGradeParam.
            if (action->ChipType == type && action->ChipActionType == EChipActionType::MinusGrade) {
                auto* grade = static_cast<ChipGradeParam*>(action->ChipParam);
                steps.emplace_back(grade->PrevGrade, grade->CurrGrade);
            }
        }
        return steps;
    }
    // Number is what is still to be collected: it starts at the level's 9 and counts down.
    LevelGoal& Goal() { return Board().LevelGoals().at(0); }
};

// One row of a hit table: the source, colour and force of a hit, and whether it should destroy a
// chip that one hit can break. The pillow test and the bulb test share the rows.
struct HitCase {
    const char* what;
    EDestroySource source;
    EColor color;
    bool force;
    bool hits;
};

// For a chip keyed to colour 3.
const HitCase kColor3Hits[] = {
    {"a match of its colour beside it", EDestroySource::SideDestroy, kColor3, false, true},
    {"a match of another colour beside it", EDestroySource::SideDestroy, kColor2, false, false},
    {"a side hit without a colour", EDestroySource::SideDestroy, config::EColor_None, false, false},
    {"a rocket", EDestroySource::RocketDestroy, config::EColor_None, false, true},
    {"a hammer", EDestroySource::HammerDestroy, config::EColor_None, false, true},
    {"a cascade", EDestroySource::CascadeDestroy, kColor3, false, false},
    {"a plain hit", EDestroySource::Default, config::EColor_None, false, false},
    {"a forced hit", EDestroySource::Default, config::EColor_None, true, true},
};

// --- coloured pillow ---

TEST(ColorKeyedChipTest, APillowTakesOnlyHitsOfItsColourSpecialsAndForcedHits) {
    // Each row gets a fresh board, because a row that hits removes the chip.
    for (const HitCase& c : kColor3Hits) {
        SCOPED_TRACE(c.what);
        Keyed f(SmallLevel(kPillow3));
        f.Hit(config::EChipType_ColoredPillow, c.source, c.color, c.force);
        EXPECT_EQ(f.At(config::EChipType_ColoredPillow) == nullptr, c.hits);
        EXPECT_EQ(f.Goal().Number, c.hits ? 8u : 9u);
    }
}

// Here the hit comes from a real line instead of a hand-made DestroyParam, so the colour has to
// travel from the match to its neighbour.
TEST(ColorKeyedChipTest, AMatchBesideAPillowBreaksItOnlyInThePillowsColour) {
    struct Case {
        const char* bottom;
        bool hits;
    };
    for (const Case& c : {Case{"111.", true}, Case{"222.", false}}) {
        SCOPED_TRACE(c.bottom);
        LevelBuilder level(4, 2);
        // The line fills x = 0 to 2 of the bottom row and the pillow stands at its right end, at x
        // = 3. The top row 4545 forms no line of its own.
        level.Rows({"4545", c.bottom}).Layer(3, 0, kPillow1).Goal(kPillow1, 1);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        run.Tick();
        // Without this check the 222 row would also pass if no match had happened at all.
        EXPECT_EQ(run.At(0, 0).GetChip(config::EChipType_Color), nullptr) << "the line went";
        EXPECT_EQ(run.At(3, 0).GetChip(config::EChipType_ColoredPillow) == nullptr, c.hits);
    }
}

// --- coloured case ---

// Slots (colour 1 weight 5, colour 1 weight 2, colour 3 weight 0).
LevelBuilder CaseLevel(uint32_t chipId = kCase) {
    LevelBuilder level = SmallLevel(chipId, 1);
    // Each entry is a colour and a weight. The case with three slots takes the first three entries
    // and leaves {4, 1} unused; the eight-colour case takes all four and so starts at grade
    // 0b1111. The first argument has to go with the chip id, 47 for kCase and 51 for kCase8.
    level.Pattern(chipId == kCase ? 47 : 51, 1, {{1, 5}, {1, 2}, {3, 0}, {4, 1}});
    return level;
}

TEST(ColorKeyedChipTest, ACaseEmptiesTheLightestSlotOfTheMatchedColourFirst) {
    Keyed f(CaseLevel());
    auto* box = f.At<ChipColoredCase>(config::EChipType_ColoredCase);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Colors(), (std::vector<EColor>{kColor1, kColor1, kColor3})) << "block_grade 3: three slots";
    // Grade is a bit mask: bit i is set while slot i is full, and GetNeedDestroyTimes gives the
    // number of full slots.
    ASSERT_EQ(box->Grade, 0b111);
    EXPECT_EQ(box->GetNeedDestroyTimes(), 3);
    // Slots 0 and 1 both hold colour 1 with weights 5 and 2, so the lighter slot 1 is chosen. A
    // colour that no slot holds gives -1.
    EXPECT_EQ(box->GetDestroyPosition(kColor1), 1);
    EXPECT_EQ(box->GetDestroyPosition(kColor2), -1);

    struct Step {
        EColor color;
        int32_t grade;
        uint32_t goal;
    };
    // The steps build on each other on one case, so their order matters. A grade of -1 means that
    // the case has left the cell.
    const Step steps[] = {
        {kColor1, 0b101, 8},                   // slot 1, weight 2
        {kColor1, 0b100, 7},                   // then slot 0
        {kColor1, 0b100, 7},                   // no slot of colour 1 left
        {kColor2, 0b100, 7}, {kColor3, -1, 6}, // the last slot takes the case
    };
    for (const Step& step : steps) {
        const int32_t before = box->Grade;
        // The tick drops the messages of the step before, so GradeSteps reports this hit alone.
        f.run.Tick();
        f.Hit(config::EChipType_ColoredCase, EDestroySource::SideDestroy, step.color);
        const Chip* left = f.At(config::EChipType_ColoredCase);
        EXPECT_EQ(left == nullptr ? -1 : box->Grade, step.grade) << "colour " << step.color;
        EXPECT_EQ(f.Goal().Number, step.goal);
        // A hit that finds no slot must send no message. The last one sends (0b100, -1), not
        // (0b100, 0): the removal of this case is reported as grade -1.
        const auto expected = before == step.grade ? std::vector<std::pair<int32_t, int32_t>>{}
                                                   : std::vector<std::pair<int32_t, int32_t>>{{before, step.grade}};
        EXPECT_EQ(f.GradeSteps(config::EChipType_ColoredCase), expected);
    }
}

TEST(ColorKeyedChipTest, ASpecialEmptiesOneRandomSlotAndAForcedHitEmptiesThemAll) {
    {
        Keyed f(CaseLevel());
        auto* box = f.At<ChipColoredCase>(config::EChipType_ColoredCase);
        ASSERT_NE(box, nullptr);
        f.Hit(config::EChipType_ColoredCase, EDestroySource::BombDestroy);
        EXPECT_EQ(box->GetNeedDestroyTimes(), 2);
        // The slot is random, so the test checks that two of three bits remain and not which ones.
        EXPECT_EQ(std::bitset<32>(static_cast<uint32_t>(box->Grade)).count(), 2u);
        EXPECT_EQ(f.Goal().Number, 8u);
        // The emptied slot is the cleared bit.
        for (size_t i = 0; i < box->Colors().size(); ++i) {
            EXPECT_EQ(box->Colors()[i] == config::EColor_None, (box->Grade & (1 << i)) == 0) << "slot " << i;
        }
        // Two slots started with colour 1, so at least one is still full whichever the bomb took.
        // The cascade is therefore refused for its source and not for want of a matching slot.
        f.Hit(config::EChipType_ColoredCase, EDestroySource::CascadeDestroy, kColor1);
        EXPECT_EQ(box->GetNeedDestroyTimes(), 2) << "a cascade finds no slot";
    }
    {
        Keyed f(CaseLevel());
        f.run.Tick();
        f.Hit(config::EChipType_ColoredCase, EDestroySource::Default, config::EColor_None, true);
        EXPECT_EQ(f.At(config::EChipType_ColoredCase), nullptr);
        EXPECT_EQ(f.Goal().Number, 6u) << "one goal step per slot";
        const auto steps = f.GradeSteps(config::EChipType_ColoredCase);
        ASSERT_EQ(steps.size(), 3u) << "one message per slot";
        // The order of the slots is left open, so the messages are checked as a chain: each new
        // grade is the next message's previous one, from 0b111 down to -1. Writing i + 1 < size
        // avoids an unsigned wrap on an empty list.
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            EXPECT_EQ(steps[i].second, steps[i + 1].first);
        }
        EXPECT_EQ(steps.front().first, 0b111);
        EXPECT_EQ(steps.back().second, -1);
    }
}

TEST(ColorKeyedChipTest, SlotsBeyondThePatternStayEmpty) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> chips;
        std::vector<EColor> colors;
        int32_t grade;
    };
    const Case cases[] = {
        {"one entry for three slots", {{2, 1}}, {kColor2, config::EColor_None, config::EColor_None}, 0b001},
        {"no entry", {}, {config::EColor_None, config::EColor_None, config::EColor_None}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level = SmallLevel(kCase, 2);
        level.Pattern(47, 2, c.chips);
        Keyed f(level);
        // With no entry the case starts at grade 0 and still stands on the board, so grade 0 by
        // itself does not remove it.
        auto* box = f.At<ChipColoredCase>(config::EChipType_ColoredCase);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Colors(), c.colors);
        EXPECT_EQ(box->Grade, c.grade);
        EXPECT_EQ(box->GetNeedDestroyTimes(), static_cast<int32_t>(c.chips.size()));
        // EColor_None is also the colour stored in an empty slot, so a bare comparison of colours
        // would match here. The grade must stay as it was.
        f.Hit(config::EChipType_ColoredCase, EDestroySource::SideDestroy, config::EColor_None);
        EXPECT_EQ(box->Grade, c.grade) << "an empty slot takes no hit";
    }
}

TEST(ColorKeyedChipTest, AnEmptiedEightColourCaseClearsTheBoardOnceItsFramesHavePassed) {
    Keyed f(CaseLevel(kCase8));
    // Long enough for the board to settle first, so that the fire waits out the rest.
    f.run.Config().CaseLeastDelayFrame = 60;
    auto* box = f.At<ChipColoredCase>(config::EChipType_ColoredCase8);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Grade, 0b1111);
    f.run.Tick();
    f.Hit(config::EChipType_ColoredCase8, EDestroySource::Default, config::EColor_None, true);
    // A hit does not advance the schedule, so this is the frame in which the last slot was
    // emptied.
    const int32_t emptied = f.run.Ctx().GetTickSchedule().Frame();
    ASSERT_EQ(f.At(config::EChipType_ColoredCase8), box) << "it stays at grade 0";
    EXPECT_EQ(box->Grade, 0);
    EXPECT_EQ(box->CompleteFrame(), emptied);
    EXPECT_FALSE(box->IsVaildFlyKiteTarget());
    // A rocket does reach a case with full slots, so what stops it here is the empty grade.
    f.Hit(config::EChipType_ColoredCase8, EDestroySource::RocketDestroy);
    EXPECT_EQ(f.At(config::EChipType_ColoredCase8), box) << "an empty case takes no more hits";

    // A piece taken from the top row sets the board moving; it settles well before the case may fire.
    DestroyParam param = f.Param(EDestroySource::HammerDestroy);
    f.run.At(0, 2).Destroy(param, DestroyDirection::All);
    int32_t fired = -1;
    size_t destroyed = 0;
    // The loop stops on the tick in which the case is gone, because the ChipDestroy messages of
    // that tick have to be read before the next one. The limit of 300 turns a case that does not
    // fire into a failure instead of an endless loop.
    for (int tick = 0; tick < 300 && fired < 0; ++tick) {
        f.run.Tick();
        if (f.At(config::EChipType_ColoredCase8) == nullptr) {
            fired = f.run.Ctx().GetTickSchedule().Frame();
            destroyed = f.run.Messages(EActionType::ChipDestroy).size();
        }
        if (fired < 0) {
            // Cell (4, 2) is the far top corner, away from the piece taken in column 0, so a lost
            // chip there would mean an early clear.
            EXPECT_EQ(f.run.At(4, 2).Chips().size(), 1u) << "nothing cleared before the fire";
        }
    }
    ASSERT_GE(fired, 0) << "the case never fired";
    // CaseLeastDelayFrame frames after its last slot, on the tick that follows them (the schedule's delay).
    EXPECT_EQ(fired - emptied, 61);
    // Every other cell holding a chip loses its top chip in the same frame, and the case goes with them.
    EXPECT_GE(destroyed, 13u);
    // Four slots were emptied but the goal fell by one, from 9 to 8: this case counts as a whole,
    // unlike the one with three slots, which counts each slot.
    EXPECT_EQ(f.Goal().Number, 8u);
    EXPECT_TRUE(f.run.TickUntilSettled());
    // The waiting case must leave nothing behind: a count above 0 would keep the board unstable,
    // and a registry entry would refer to a chip that is gone.
    EXPECT_EQ(f.Board().UnstableCount, 0);
    EXPECT_TRUE(f.Board().GetRegistry(config::EChipType_ColoredCase8)->empty());
}

TEST(ColorKeyedChipTest, AnEightColourCaseOnACarpetSpreadsTheCarpetWithItsClear) {
    // The run without a carpet is the control: it shows that the clear itself creates none, so the
    // 15 carpets of the other run come from the one under the case.
    for (bool carpet : {false, true}) {
        SCOPED_TRACE(carpet ? "on a carpet" : "without a carpet");
        LevelBuilder level = CaseLevel(kCase8);
        if (carpet) {
            level.Layer(1, 0, 34);
        }
        Keyed f(level);
        // With a delay of 0 the case does not have to wait out extra frames, since the timing is
        // covered by the test before.
        f.run.Config().CaseLeastDelayFrame = 0;
        f.Hit(config::EChipType_ColoredCase8, EDestroySource::Default, config::EColor_None, true);
        DestroyParam param = f.Param(EDestroySource::HammerDestroy);
        f.run.At(0, 2).Destroy(param, DestroyDirection::All);
        for (int tick = 0; tick < 300 && f.At(config::EChipType_ColoredCase8) != nullptr; ++tick) {
            f.run.Tick();
        }
        ASSERT_EQ(f.At(config::EChipType_ColoredCase8), nullptr) << "fired";
        int32_t carpets = 0;
        for (const Cell* cell : f.Board().Cells()) {
            carpets += cell->HasChip(config::EChipType_Carpet) ? 1 : 0;
        }
        // Fourteen cells and the case's own.
        EXPECT_EQ(carpets, carpet ? 15 : 0);
    }
}

// --- light bulb ---

TEST(ColorKeyedChipTest, ABulbStepsToTheNextColourOfItsListAfterEveryMove) {
    LevelBuilder level = SmallLevel(kLightBulb, 1);
    // The weights are all 0 and the list keeps the order written, 1, 4, 2. The bulb starts on the
    // first entry.
    level.Pattern(66, 1, {{1, 0}, {4, 0}, {2, 0}});
    Keyed f(level);
    auto* bulb = f.At<ChipLightBulb>(config::EChipType_LightBulb);
    ASSERT_NE(bulb, nullptr);
    ASSERT_EQ(bulb->Colors(), (std::vector<EColor>{kColor1, kColor4, kColor2}));
    EXPECT_EQ(bulb->GetColor(), kColor1);
    int32_t swapKey = 1000;
    // Four moves over three colours, so the third one checks the wrap from the last entry back to
    // the first.
    for (EColor next : {kColor4, kColor2, kColor1, kColor4}) {
        f.Board().OnSwapCompleted(++swapKey, config::EColor_None);
        // The delay is 10 frames: after nine ticks the old colour must still show, and the tenth
        // brings the new one. This works because neighbouring entries of the list differ.
        f.run.Tick(9);
        EXPECT_NE(bulb->GetColor(), next) << "not before its frames";
        f.run.Tick();
        EXPECT_EQ(bulb->GetColor(), next);
        std::vector<EColor> sent;
        for (IActionParam* param : f.run.Messages(EActionType::ChipAction)) {
            auto* action = static_cast<ChipActionParam*>(param);
            if (action->ChipActionType == EChipActionType::FireLightBulbChangeColor) {
                EXPECT_EQ(action->Key, bulb->Key);
                sent.push_back(static_cast<FireLightBulbChangeColorParam*>(action->ChipParam)->Color);
            }
        }
        // Exactly one message for each move, carrying the new colour.
        EXPECT_EQ(sent, std::vector<EColor>{next});
    }
}

TEST(ColorKeyedChipTest, ABulbTakesOnlyHitsOfItsCurrentColour) {
    for (const HitCase& c : kColor3Hits) {
        SCOPED_TRACE(c.what);
        LevelBuilder level = SmallLevel(kLightBulb, 1);
        // The list starts with colour 3, so the shared table applies. No move is made, and the
        // bulb keeps that colour until the hit.
        level.Pattern(66, 1, {{3, 0}, {2, 0}});
        Keyed f(level);
        f.Hit(config::EChipType_LightBulb, c.source, c.color, c.force);
        EXPECT_EQ(f.At(config::EChipType_LightBulb) == nullptr, c.hits);
    }
    // Without a list a bulb has no colour: no side hit reaches it.
    Keyed f(SmallLevel(kLightBulb, 5));
    EXPECT_EQ(f.At<ChipLightBulb>(config::EChipType_LightBulb)->GetColor(), config::EColor_None);
    f.Hit(config::EChipType_LightBulb, EDestroySource::SideDestroy, config::EColor_None);
    EXPECT_NE(f.At(config::EChipType_LightBulb), nullptr);
}

TEST(ColorKeyedChipTest, AfterARainbowSwapOfABulbsColourAllBulbsWaitForItsWorkAndChangeTogether) {
    struct Case {
        const char* what;
        EColor rainbow;
        // Ticks after the notification until both bulbs changed; the work ends after 40.
        int32_t expected;
    };
    // In the first case the key is released after tick 40, so tick 41 is the first that can see
    // it, long after the 10 frames have passed. In the other two the key is still held at tick 10
    // and the bulbs change anyway: the wait depends on the rainbow's colour.
    for (const Case& c : {Case{"a bulb shows the rainbow's colour", kColor4, 41}, Case{"no bulb shows it", kColor3, 10},
                          Case{"no rainbow", config::EColor_None, 10}}) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(5, 3);
        level.Rows({"23452", "34523", "4.2.4"}).Goal(kLightBulb, 2);
        level.Layer(1, 0, kLightBulb, 0, 1).Layer(3, 0, kLightBulb, 0, 2);
        // The bulbs start on colours 4 and 2. The rainbow of colour 4 matches the first one alone,
        // yet the second has to wait as well.
        level.Pattern(66, 1, {{4, 0}, {1, 0}}).Pattern(66, 2, {{2, 0}, {5, 0}});
        Keyed f(level);
        auto* first = f.At<ChipLightBulb>(config::EChipType_LightBulb, 1, 0);
        auto* second = f.At<ChipLightBulb>(config::EChipType_LightBulb, 3, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const int32_t swapKey = f.run.Ctx().SwapKeyGenerator.Generate();
        // Holds the swap key open, standing in for the rainbow's unfinished work until
        // RemoveSwapKeyTimes releases it.
        f.Board().AddSwapKeyTimes(swapKey);
        ChipLightBulbList::ChangeColor(f.Board(), swapKey, c.rainbow);
        int32_t firstAt = -1;
        int32_t secondAt = -1;
        for (int32_t tick = 1; tick <= 80; ++tick) {
            f.run.Tick();
            // Each bulb is compared with its own starting colour and the first tick that differs
            // is kept, so later changes would not overwrite it.
            if (firstAt < 0 && first->GetColor() != kColor4) {
                firstAt = tick;
            }
            if (secondAt < 0 && second->GetColor() != kColor2) {
                secondAt = tick;
            }
            if (tick == 40) {
                f.Board().RemoveSwapKeyTimes(swapKey);
            }
        }
        EXPECT_EQ(firstAt, c.expected);
        EXPECT_EQ(secondAt, c.expected);
    }
}

// --- the sample level ---

TEST(ColorKeyedChipTest, TheSampleLevelOfPillowsCasesAndBulbsIsWonByTheHintPlayer) {
    // A full game instead of single hits. The end state and the remaining goals are checked apart,
    // and Describe adds the course of play to a failure.
    const test::SamplePlay play = test::PlaySampleLevel("PBLevelDef_main_36");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
    EXPECT_EQ(play.goalsLeft, 0u) << "goals left" << play.goals;
}

} // namespace
} // namespace orvel::match3
