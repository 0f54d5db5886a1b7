// Boosters on the board: the tools chosen on the level screen and applied on the next tap, bought pieces
// placed at once, and the pre-level and winning-streak boosters the front-prop state places.

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/board/level/FrontPropState.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// A touch entry is two cells packed together: where the finger started and where it went. A tap
// has no second cell, written as (-1, -1), while a swipe such as {2, 0, 2, 1} names the neighbour
// above (2, 0).
constexpr int4 Tap(int32_t x, int32_t y) {
    return {x, y, -1, -1};
}
// The -10000 pair keeps this entry apart from a tap's -1 pair. The tests rely on that difference:
// a selected tool ignores this entry and stays selected, where a tap on the same cell would use
// it.
constexpr int4 FingerDown(int32_t x, int32_t y) {
    return {x, y, -10000, -10000};
}

// Five colours, no ready match, one move: (2, 0) swapped up completes the bottom row.
LevelBuilder PlainLevel(uint32_t steps = 20) {
    // Rows are given from the top down, so the last string is y = 0. There (2, 0) holds a 2 and
    // (2, 1) above it a 1, and swapping them turns 11234 into 11134. Changing a row can add or
    // remove ready matches, which many tests below depend on.
    LevelBuilder level(5, 5, steps);
    level.Rows({"12345", "23451", "34512", "45123", "11234"}).Goal(5, 30);
    return level;
}

// The tool messages of the current tick, in order: "begin 5", "end 5 ok", "end 5 no", "change 7", and the
// view's "use 5 (x,y)" / "use 7 (x1,y1)-(x2,y2) d i".
std::vector<std::string> ToolLog(const BoardRun& run) {
    // Builds one line per tool message and skips all other messages, so an empty log means the
    // tool step stayed silent in this tick. Tests compare the whole list, which checks the order
    // as well as the content.
    std::vector<std::string> log;
    for (IActionParam* param : run.Messages()) {
        if (param->ActionType() == EActionType::UseProp) {
            const auto& use = static_cast<const UsePropParam&>(*param);
            const int id = static_cast<int>(use.PropId);
            // These two tools work along a line, so both ends and the two frame numbers are
            // logged. The others act on one position, and Refresh shows up as "(0,0)" because no
            // cell is tapped for it.
            if (use.PropId == EPropId::Dart || use.PropId == EPropId::Bowling) {
                log.push_back(fmt::format("use {} ({},{})-({},{}) {} {}", id, use.Pos1.x, use.Pos1.y, use.Pos2.x,
                                          use.Pos2.y, use.DelayFrame, use.IntervalFrame));
            } else {
                log.push_back(fmt::format("use {} ({},{})", id, use.Pos1.x, use.Pos1.y));
            }
            continue;
        }
        if (param->ActionType() != EActionType::MatchAction) {
            continue;
        }
        const auto& action = static_cast<const MatchActionParam&>(*param);
        // A match action may come without a payload, so this check has to precede the cast below.
        if (action.Param == nullptr) {
            continue;
        }
        // The payload type differs between match actions. The dynamic cast picks out the ones
        // about tools and yields null for the rest, which are skipped.
        const auto* prop = dynamic_cast<const MatchPropParam*>(action.Param);
        if (prop == nullptr) {
            continue;
        }
        const int id = static_cast<int>(prop->PropId);
        switch (action.MatchActionType) {
        case EMatchActionType::BeginUseProp:
            log.push_back(fmt::format("begin {}", id));
            break;
        case EMatchActionType::EndUseProp:
            log.push_back(fmt::format("end {} {}", id, prop->IsScueess ? "ok" : "no"));
            break;
        case EMatchActionType::ChangeUseProp:
            log.push_back(fmt::format("change {}", id));
            break;
        // Other match actions that carry a tool payload add no line, so they can't disturb the
        // expected logs.
        default:
            break;
        }
    }
    return log;
}

// One frame of tool inputs, as the level screen and the board view write them.
struct ToolFrame {
    EPropId press = EPropId::None;
    std::vector<int4> touches{};
    bool release = false;
    bool mask = false;
};

// Overwrites every tool input, not just the ones the frame names, so nothing set for an earlier
// frame leaks into this one. Call it before the tick that should see the inputs, because the tick
// consumes them.
void Feed(BoardRun& run, const ToolFrame& frame) {
    Context& context = run.Ctx();
    context.UseProp = frame.press;
    context.TouchCells = frame.touches;
    // Derived from the touches, so the flag and the list can't disagree.
    context.IsTouchThisFrame = !frame.touches.empty();
    context.ReleaseUseProp = frame.release;
    context.IsClickMaskThisFrame = frame.mask;
}

// Each case plays its frames on a fresh board, gathers the tool messages of all ticks into one
// log, and then checks which tool is left selected and that the one-frame inputs were cleared.
TEST(BoosterToolTest, TheToolStepSelectsAppliesAndEndsToolsAsTheInputsSay) {
    struct Case {
        const char* name;
        std::vector<ToolFrame> frames;
        std::vector<std::string> log; // every frame's tool messages, in order
        EPropId selected;
    };
    // The frame fields are positional: press, touches, release, mask. So {None, {}, true} is a
    // cancel and {None, {}, false, true} a tap on the mask. In the logs 5 is the hammer, 6
    // refresh, 7 the dart and 8 the bowling ball. On this 5 by 5 board a dart tapped at (3, 2)
    // must report (0, 2) to (4, 2), and a ball tapped there (3, 0) to (3, 4), whatever part of the
    // line was hit.
    const Case cases[] = {
        {"press and tap",
         {{EPropId::Hammer}, {EPropId::None, {Tap(2, 2)}}},
         {"begin 5", "use 5 (2,2)", "end 5 ok"},
         EPropId::None},
        {"a second press deselects", {{EPropId::Hammer}, {EPropId::Hammer}}, {"begin 5", "end 5 no"}, EPropId::None},
        {"another tool changes the selection",
         {{EPropId::Hammer}, {EPropId::Dart}},
         {"begin 5", "change 7"},
         EPropId::Dart},
        {"a finger going down is no tap",
         {{EPropId::Hammer}, {EPropId::None, {FingerDown(2, 2)}}},
         {"begin 5"},
         EPropId::Hammer},
        {"a tap off the board ends the selection",
         {{EPropId::Bowling}, {EPropId::None, {Tap(7, 1)}}},
         {"begin 8", "end 8 no"},
         EPropId::None},
        {"the player cancels", {{EPropId::Dart}, {EPropId::None, {}, true}}, {"begin 7", "end 7 no"}, EPropId::None},
        {"a tap on the mask cancels",
         {{EPropId::Hammer}, {EPropId::None, {}, false, true}},
         {"begin 5", "end 5 no"},
         EPropId::None},
        {"a tool press outweighs the mask tap of its frame",
         {{EPropId::Hammer}, {EPropId::Dart, {}, false, true}},
         {"begin 5", "change 7"},
         EPropId::Dart},
        {"only the first touch entry counts",
         {{EPropId::Hammer}, {EPropId::None, {Tap(1, 1), Tap(3, 3)}}},
         {"begin 5", "use 5 (1,1)", "end 5 ok"},
         EPropId::None},
        {"a dart sweeps the tapped row from its left end",
         {{EPropId::Dart}, {EPropId::None, {Tap(3, 2)}}},
         {"begin 7", "use 7 (0,2)-(4,2) 15 2", "end 7 ok"},
         EPropId::None},
        {"a bowling ball rolls up the tapped column",
         {{EPropId::Bowling}, {EPropId::None, {Tap(3, 2)}}},
         {"begin 8", "use 8 (3,0)-(3,4) 15 2", "end 8 ok"},
         EPropId::None},
        {"refresh ends the selected tool first",
         {{EPropId::Hammer}, {EPropId::Refresh}},
         {"begin 5", "end 5 no", "use 6 (0,0)", "end 6 ok"},
         EPropId::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRun run;
        ASSERT_TRUE(run.Start(PlainLevel().level));
        std::vector<std::string> log;
        for (const ToolFrame& frame : c.frames) {
            Feed(run, frame);
            run.Tick();
            // Messages belong to one tick, so they have to be collected after each tick and not
            // once at the end.
            for (std::string& line : ToolLog(run)) {
                log.push_back(std::move(line));
            }
        }
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(run.Board().GetUseProp(), c.selected);
        // An input left standing would act again in the next tick: a press that is not cleared
        // would deselect the tool it had just selected.
        EXPECT_EQ(run.Ctx().UseProp, EPropId::None) << "the tool inputs are consumed";
        EXPECT_FALSE(run.Ctx().ReleaseUseProp);
        EXPECT_FALSE(run.Ctx().IsClickMaskThisFrame);
    }
}

TEST(BoosterToolTest, WhileAToolIsSelectedTouchesNeverReachTheSwapStep) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PlainLevel().level));
    Feed(run, {EPropId::Hammer});
    run.Tick();
    // The one move of the board, swiped while the hammer waits for a tap. The frame's first entry is the
    // finger going down, which is no tap: the hammer stays, and the swipe is no swap.
    Feed(run, {EPropId::None, {FingerDown(2, 0), int4{2, 0, 2, 1}}});
    run.Tick();
    EXPECT_TRUE(run.Messages(EActionType::ChipSwap).empty());
    EXPECT_TRUE(run.Messages(EActionType::ChipAction).empty()) << "not even a click start";
    // The touches are cleared even though the hammer did not use them. That is what keeps the
    // swipe from reaching the swap step later in the tick.
    EXPECT_TRUE(run.Ctx().TouchCells.empty());
    // The swipe would have been a valid move, so an unchanged count of 20 shows that it was really
    // dropped and not merely refused as a bad swap.
    EXPECT_EQ(run.Board().LeftSteps(), 20u);
    EXPECT_EQ(run.Board().GetUseProp(), EPropId::Hammer);
}

TEST(BoosterToolTest, SelectingAToolAndTappingInTheSameFrameLeavesTheTapToTheSwapStep) {
    // A bomb in the middle: the tap fires it as any tap on a special would.
    LevelBuilder level(5, 5);
    // The O in the third row is the bomb at (2, 2).
    level.Rows({"12345", "23451", "34O12", "45123", "11234"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.TickUntilSettled());
    // Destroy messages name chips by key, so the key is read while the bomb is still on the board.
    const int32_t bombKey = run.At(2, 2).Chips()[0].Key();
    // The press and the tap share one frame. The tool step takes the press and leaves the touches
    // alone, so the swap step still finds the tap and fires the bomb. A tool that was already
    // selected would have taken the touches itself.
    Feed(run, {EPropId::Hammer, {FingerDown(2, 2), Tap(2, 2)}});
    run.Tick();
    EXPECT_EQ(ToolLog(run), (std::vector<std::string>{"begin 5"})) << "the hammer acts from the next frame on";
    EXPECT_EQ(run.Board().GetUseProp(), EPropId::Hammer);
    EXPECT_EQ(run.Board().LeftSteps(), 19u) << "the tap was a move";
    bool bombDestroyed = false;
    // The blast may destroy other chips in the same tick, so the loop looks for the bomb's key
    // among all the messages instead of expecting a single one.
    for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
        bombDestroyed = bombDestroyed || static_cast<ChipDestroyParam*>(param)->Key == bombKey;
    }
    EXPECT_TRUE(bombDestroyed);
}

TEST(BoosterToolTest, TheHammerLocksTheCellAndDestroysItsChipAfterItsDelay) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PlainLevel().level));
    const int32_t delay = run.Config().PropHammerDelayFrame;
    // With a delay of 0 or 1 the lock and the later destruction could hardly be told apart, so the
    // test insists on a longer one.
    ASSERT_GT(delay, 1);
    const int32_t key = run.At(2, 2).Chips()[0].Key();
    Feed(run, {EPropId::Hammer});
    run.Tick();
    Feed(run, {EPropId::None, {Tap(2, 2)}});
    run.Tick();
    // Read after the tick, so it is the frame in which the tap was handled and the delayed call
    // was set up.
    const int32_t usedFrame = run.Ctx().GetTickSchedule().Frame();
    // The lock is there from the tap on, while the chip is still in the cell. It keeps the cell
    // reserved until the hammer lands.
    EXPECT_TRUE(run.At(2, 2).IsLock());
    EXPECT_TRUE(run.Ctx().HasUseProp);
    EXPECT_EQ(run.Ctx().GetLevelEvent()->UseInGameProps[static_cast<int32_t>(EPropId::Hammer)], 1);

    int32_t destroyFrame = 0;
    // The limit leaves a few ticks beyond the expected delay + 1. If no chip is ever destroyed,
    // destroyFrame stays 0 and the comparison after the loop fails instead of the loop running on.
    for (int i = 0; i < delay + 5 && destroyFrame == 0; ++i) {
        run.Tick();
        for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
            EXPECT_EQ(static_cast<ChipDestroyParam*>(param)->Key, key) << "only the hammered chip";
            destroyFrame = run.Ctx().GetTickSchedule().Frame();
        }
    }
    // A delayed call runs after skipping `delay` ticks.
    EXPECT_EQ(destroyFrame - usedFrame, delay + 1);
}

TEST(BoosterToolTest, ADartClearsItsRowFromTheLeftAndABowlingBallItsColumnFromTheBottom) {
    struct Case {
        EPropId tool;
        std::vector<int2> cells; // in the order they are hit
    };
    const Case cases[] = {
        {EPropId::Dart, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        {EPropId::Bowling, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        BoardRun run;
        ASSERT_TRUE(run.Start(PlainLevel().level));
        // The keys are taken before the tool is used, in the order the cells should be hit,
        // because afterwards the chips are gone and others may have moved into their cells.
        std::vector<int32_t> keys;
        for (int2 pos : c.cells) {
            keys.push_back(run.At(pos.x, pos.y).Chips()[0].Key());
        }
        Feed(run, {c.tool});
        run.Tick();
        // One tap serves both cases: (1, 3) lies in row 3, which the dart clears, and in column 1,
        // which the ball clears.
        Feed(run, {EPropId::None, {Tap(1, 3)}});
        run.Tick();
        EXPECT_TRUE(run.Ctx().HasUseProp);
        std::vector<int32_t> destroyed;
        // Runs well past the sweep, so a chip destroyed late, for instance by a match that formed
        // after the fall, would add a key and fail the comparison.
        for (int i = 0; i < 100; ++i) {
            run.Tick();
            for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
                destroyed.push_back(static_cast<ChipDestroyParam*>(param)->Key);
            }
        }
        // Vectors are compared, not sets, so a line cleared from the wrong end fails too.
        EXPECT_EQ(destroyed, keys) << "the whole line, one way, and nothing else";
        EXPECT_EQ(run.Ctx().GetLevelEvent()->UseInGameProps[static_cast<int32_t>(c.tool)], 1);
    }
}

// The lesson is built from a step whose UI type names the tool and whose finish is a click on one
// cell. The frames then run on a single board, each starting from the selection the one before it
// left.
TEST(BoosterToolTest, InAToolLessonOnlyTheTaughtTapUsesTheTool) {
    LevelBuilder level = PlainLevel();
    config::PBTutorial::Step& step = *level.level.mutable_tutorial()->add_steps();
    step.mutable_ui()->set_ui_type(config::PBTutorialUI::EType_Hammer);
    step.mutable_finish()->set_finish_type(config::PBTutorialFinish::EType_Click);
    // The cell that ends the lesson, (1, 1). No offset is set, so level and board positions agree
    // here.
    config::PBCellPos& target = *step.mutable_finish()->add_finish_poses();
    target.set_x(1);
    target.set_y(1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.Board().HasTutorial());
    // The lesson does not run from the first tick. Inputs fed earlier would meet the ordinary tool
    // rules and not the lesson's.
    for (int i = 0; i < 100 && !run.Board().GetTutorial().IsRunning(); ++i) {
        run.Tick();
    }
    ASSERT_TRUE(run.Board().GetTutorial().IsRunning());

    struct Frame {
        const char* name;
        ToolFrame input;
        std::vector<std::string> log;
        EPropId selected;
    };
    // An empty log means the input was refused without any message. Outside a lesson the same
    // second press or mask tap would have produced "end 5 no". The order of the entries matters:
    // the refusals after the second entry need the hammer to be selected already.
    const Frame frames[] = {
        {"another tool is not taught", {EPropId::Dart}, {}, EPropId::None},
        {"the taught tool selects", {EPropId::Hammer}, {"begin 5"}, EPropId::Hammer},
        {"a second press keeps it", {EPropId::Hammer}, {}, EPropId::Hammer},
        {"a tap elsewhere is refused and keeps it", {EPropId::None, {Tap(3, 3)}}, {}, EPropId::Hammer},
        {"the mask does not cancel it", {EPropId::None, {}, false, true}, {}, EPropId::Hammer},
        {"the taught tap uses it, once", {EPropId::None, {Tap(1, 1)}}, {"use 5 (1,1)", "end 5 ok"}, EPropId::None},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        Feed(run, frame.input);
        run.Tick();
        EXPECT_EQ(ToolLog(run), frame.log);
        EXPECT_EQ(run.Board().GetUseProp(), frame.selected);
    }
    EXPECT_FALSE(run.Board().HasTutorial()) << "the lesson ended with the tap";
    // The messages read here are those of the last tick, the one with the taught tap, so the
    // lesson's end is announced together with the use and just once.
    EXPECT_EQ(run.MatchActions(EMatchActionType::EndTutorialProp).size(), 1u);
}

TEST(BoosterToolTest, WarmToolUsesAllocateNothing) {
    // Every use takes the top chip of a column, so nothing falls and every cycle needs the same objects.
    LevelBuilder level(5, 8, 1000);
    level.Rows({"34512", "45123", "51234", "12345", "23451", "34512", "45123", "11234"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Context& context = run.Ctx();
    // The tick without the input recording, whose record list grows with every input by design.
    auto frame = [&] {
        context.GetTickSchedule().OnTick();
        run.Board().OnTick();
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
    };
    // Select, change, cancel, select again, tap, and wait for the hammer.
    auto cycle = [&](int i) {
        context.UseProp = EPropId::Hammer;
        frame();
        context.UseProp = EPropId::Bowling;
        frame();
        context.ReleaseUseProp = true;
        frame();
        context.UseProp = EPropId::Hammer;
        frame();
        // Walks the board from the top row down, left to right. Cycle 0 taps (0, 7), cycle 4 taps
        // (4, 7), cycle 5 taps (0, 6) and cycle 29 taps (4, 2). Going on past 40 cycles would tap
        // below the board.
        context.TouchCells.push_back(Tap(i % 5, 7 - i / 5));
        frame();
        // Gives the hammer time to land, so that the chip is gone before the next cycle starts.
        for (int f = 0; f < 30; ++f) {
            frame();
        }
    };
    // The first 20 cycles clear rows 7 to 4 and let pools and lists grow to their working size.
    // The counter is created only after them, so it sees just the 10 cycles on rows 3 and 2.
    for (int i = 0; i < 20; ++i) {
        cycle(i);
    }
    test::AllocationCounter counter;
    for (int i = 20; i < 30; ++i) {
        cycle(i);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(context.GetLevelEvent()->UseInGameProps[static_cast<int32_t>(EPropId::Hammer)], 30);
    // (0, 2) was hit in cycle 25, in the last of the six rows. The empty cell proves that the
    // measured cycles did real work and were not refused.
    EXPECT_TRUE(run.At(0, 2).Chips().empty()) << "the hammers took six rows";
}

TEST(BoosterToolTest, AToolIsRefusedWhileTheBoardIgnoresInput) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*ignore)(BoardRun&);
    };
    const Case cases[] = {
        {"no moves left", [](BoardRun& run) { run.Board().SetLeftSteps(0); }},
        {"every goal done", [](BoardRun& run) { run.Board().LevelGoals()[0].Complete(); }},
        {"the level failed", [](BoardRun& run) { run.Board().EnterState(Chessboard::EState::Fail); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRun run;
        ASSERT_TRUE(run.Start(PlainLevel().level));
        Feed(run, {EPropId::Hammer});
        run.Tick();
        // Applied after the hammer was selected, so the test sees what happens to a selection that
        // is already open when the board stops taking input.
        c.ignore(run);
        // The selected tool ends unused, and neither a tap nor new presses do anything.
        Feed(run, {EPropId::None, {Tap(2, 2)}});
        run.Tick();
        // The tap of this frame is on a valid cell, yet the tool ends with "no" and no use is
        // logged. The closing message still comes, so the view is not left with an open selection.
        EXPECT_EQ(ToolLog(run), (std::vector<std::string>{"end 5 no"}));
        // One tool that would wait for a tap and one that would act at once: both kinds are turned
        // away without a message.
        for (EPropId press : {EPropId::Dart, EPropId::Refresh}) {
            Feed(run, {press});
            run.Tick();
            EXPECT_TRUE(ToolLog(run).empty());
        }
        EXPECT_EQ(run.Board().GetUseProp(), EPropId::None);
        EXPECT_FALSE(run.At(2, 2).IsLock());
        EXPECT_FALSE(run.Ctx().HasUseProp);
    }
}

TEST(BoosterToolTest, RefreshStartsTheToolReshuffleAndIsDroppedDuringAReshuffle) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PlainLevel().level));
    Feed(run, {EPropId::Refresh});
    run.Tick();
    // Refresh needs no cell, so it has no "begin": its use and its end come in the tick of the
    // press.
    EXPECT_EQ(ToolLog(run), (std::vector<std::string>{"use 6 (0,0)", "end 6 ok"}));
    ASSERT_TRUE(run.Board().IsState(Chessboard::EState::Reshuffle));
    const auto& reshuffle = run.Board().GetReshuffleState();
    // The mode marks this reshuffle as one started by the tool.
    EXPECT_EQ(reshuffle.Mode, EReshuffleMode::Prop);
    EXPECT_EQ(run.Ctx().GetLevelEvent()->UseInGameProps[static_cast<int32_t>(EPropId::Refresh)], 1);

    Feed(run, {EPropId::Refresh});
    run.Tick();
    EXPECT_TRUE(ToolLog(run).empty()) << "a second refresh while reshuffling";
    // The dropped press must not be counted as a use, so the number stays at 1.
    EXPECT_EQ(run.Ctx().GetLevelEvent()->UseInGameProps[static_cast<int32_t>(EPropId::Refresh)], 1);
    // The other tools still select during the reshuffle: input is taken there.
    Feed(run, {EPropId::Hammer});
    run.Tick();
    EXPECT_EQ(ToolLog(run), (std::vector<std::string>{"begin 5"}));
}

// --- bought pieces ---

TEST(BoosterUsePropsTest, BoughtPiecesReplaceRandomPlainChipsAndTheSurplusIsDropped) {
    // Two plain chips among boxes: a third piece has nowhere to go, and the tool id is refused first.
    LevelBuilder level(3, 2);
    // The plain chips are the 1 at (0, 1) and the 2 at (1, 0).
    level.Rows({"1BB", "B2H"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // Has to exist before the call, or the refusal of the hammer would not be caught.
    platform::log::Capture capture;
    // The four ids are handled in order. The hammer is refused with a log line, the bomb and the
    // missile take the two plain chips, and the rainbow finds none left.
    run.Board().UseProps({static_cast<int32_t>(EPropId::Hammer), static_cast<int32_t>(EPropId::Bomb),
                          static_cast<int32_t>(EPropId::Missile), static_cast<int32_t>(EPropId::Rainbow)});
    EXPECT_EQ(capture.Count("no board booster"), 1u);
    // Which of the two cells gets which piece is random, so the types are compared without regard
    // to position.
    std::multiset<EChipType> placed;
    for (const Cell* cell : {&run.At(0, 1), &run.At(1, 0)}) {
        // Exactly one chip in the cell shows that the piece replaced the plain chip and was not
        // stacked on it. No tick has run, so the placement happened inside the call.
        ASSERT_EQ(cell->Chips().size(), 1u);
        placed.insert(cell->Chips()[0].ChipType());
    }
    // The missile tool puts a kite on the board.
    EXPECT_EQ(placed, (std::multiset<EChipType>{config::EChipType_Bomb, config::EChipType_Kite}));
    EXPECT_EQ(run.At(2, 0).Chips()[0].ChipType(), config::EChipType_H_Rocket) << "specials are not plain chips";
}

// --- candidate cells ---

TEST(BoosterCandidateTest, CandidateCellsFollowTheTypeTheLocksAndTheRandomFill) {
    // Row 0 is filled at random at the start; the rest is the level's.
    LevelBuilder level(4, 3);
    // In the level rows the first string is y = 2: H and V are the two rocket directions, K a
    // kite, O a bomb. The dots in the last string are the cells filled at random.
    level.Rows({"1HVK", "2O3W", "...."}).Pattern(10, 0, {{4, 1}, {5, 1}}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // Locks the 3 in the middle row. It would otherwise be a candidate as a plain chip.
    run.At(2, 1).Lock(ELockSource::Hammer);
    auto cells = [&](bool isWinningStreak, EChipType type) {
        // The list comes from the pool and is borrowed. The positions are copied out first, then
        // the reference is dropped, and the list must not be touched after that.
        ListHandle<Cell*> list = run.Ctx().GetPool().GetList<Cell*>();
        run.Board().GetVaildCells(list, isWinningStreak, type);
        std::vector<int2> poses;
        for (Cell* cell : list.List()) {
            poses.push_back(cell->Pos());
        }
        list.RemoveReference();
        return poses;
    };
    struct Case {
        bool isWinningStreak;
        EChipType type;
        std::vector<int2> poses;
    };
    // With the streak flag on, only randomly filled cells qualify, which leaves row 0 for colours
    // and nothing for the bomb, as the level placed it itself. Asking for the horizontal rocket
    // returns the vertical one at (2, 2) as well.
    const Case cases[] = {
        // Scan order: rows from the top down; the locked 3 at (2, 1) is left out.
        {false, config::EChipType_Color, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {true, config::EChipType_Color, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {false, config::EChipType_H_Rocket, {{1, 2}, {2, 2}}},
        {false, config::EChipType_Kite, {{3, 2}}},
        {true, config::EChipType_Bomb, {}},
        {false, config::EChipType_Bomb, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("streak {} type {}", c.isWinningStreak, static_cast<int>(c.type)));
        EXPECT_EQ(cells(c.isWinningStreak, c.type), c.poses);
    }
}

} // namespace
} // namespace orvel::match3

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// --- the front-prop state ---

ContextInit WithBoosters(std::vector<EPropId> useProps, std::vector<EPropId> winningStreakProps = {},
                         int32_t winningStreak = 0) {
    ContextInit init;
    init.useProps = std::move(useProps);
    init.winningStreakProps = std::move(winningStreakProps);
    init.winningStreak = winningStreak;
    return init;
}

// Looks at every chip of a cell, not just the first, and matches the exact type, so the two rocket
// directions are counted apart.
int CountChips(BoardRun& run, EChipType type) {
    int count = 0;
    for (const Cell* cell : run.Board().Cells()) {
        for (const ChipHandle& chip : cell->Chips()) {
            count += chip.ChipType() == type ? 1 : 0;
        }
    }
    return count;
}

// A booster on its way locks its target cell. Comparing this list before and after a tick
// therefore shows which cell was chosen in that tick.
std::vector<int2> LockedCells(BoardRun& run) {
    std::vector<int2> poses;
    for (const Cell* cell : run.Board().Cells()) {
        if (cell->IsLock()) {
            poses.push_back(cell->Pos());
        }
    }
    return poses;
}

TEST(BoosterFrontPropTest, PreLevelBoostersArePlacedOneByOneOnceTheBoardSettles) {
    BoardRun run;
    ASSERT_TRUE(run.Start(PlainLevel().level, WithBoosters({EPropId::Bomb, EPropId::HRocket, EPropId::Missile})));
    const Match3Config& config = run.Config();
    std::vector<int32_t> spawnFrames;
    int visits = 0;
    bool wasFrontProp = false;
    // Ends once the board has been in the front-prop state and is stable again, or after 200 ticks
    // if that never happens. The checks after the loop tell the two apart.
    for (int i = 0; i < 200 && !(visits == 1 && run.Board().IsState(Chessboard::EState::Stable)); ++i) {
        run.Tick();
        const bool isFrontProp = run.Board().IsState(Chessboard::EState::FrontProp);
        // Counts entries into the state and not the ticks spent in it: it goes up only when the
        // previous tick was in another state.
        visits += isFrontProp && !wasFrontProp ? 1 : 0;
        wasFrontProp = isFrontProp;
        // The level itself creates no new chips here, so each birth message stands for one
        // booster. The size check of 3 below would catch any extra one.
        for (IActionParam* param : run.Messages(EActionType::ChipBirth)) {
            (void)param;
            spawnFrames.push_back(run.Ctx().GetTickSchedule().Frame());
        }
        if (isFrontProp) {
            EXPECT_TRUE(run.Board().IsNeedIgnoreInput()) << "no input while boosters fly in";
        }
    }
    ASSERT_TRUE(run.Board().IsState(Chessboard::EState::Stable));
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(CountChips(run, config::EChipType_Bomb), 1);
    EXPECT_EQ(CountChips(run, config::EChipType_H_Rocket), 1);
    EXPECT_EQ(CountChips(run, config::EChipType_Kite), 1);
    EXPECT_TRUE(run.Board().GetFrontPropState().FrontPropsUsed());
    EXPECT_FALSE(run.Board().GetFrontPropState().NeedUseFrontProps());
    // Must hold before the list is indexed below.
    ASSERT_EQ(spawnFrames.size(), 3u);
    const int32_t interval = config.PropUseFrontInterval;
    EXPECT_EQ(spawnFrames[1] - spawnFrames[0], interval);
    EXPECT_EQ(spawnFrames[2] - spawnFrames[1], interval);
}

TEST(BoosterFrontPropTest, WithThePlainChipsTakenABoosterReplacesAWeakerSpecialOrWaits) {
    // Three boosters of one kind on a board with two plain chips; boxes take no booster.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        EPropId prop;
        std::vector<int2> third; // cells the third booster may take; empty when it waits
    };
    // The top string is y = 1, so the plain chips are at (0, 1) and (0, 0) in every case and the
    // third booster has to look further. The rainbow cases give the order: kite, then either
    // rocket, then bomb. In the first case all three are present and only the kite at (1, 1) is
    // accepted.
    const Case cases[] = {
        {"a rainbow takes the kite first", {"1KH", "2OB"}, EPropId::Rainbow, {{1, 1}}},
        {"then a rocket of either direction", {"1VH", "2OB"}, EPropId::Rainbow, {{1, 1}, {2, 1}}},
        {"then a bomb", {"1BB", "2OB"}, EPropId::Rainbow, {{1, 0}}},
        {"nothing weaker: it waits", {"1BB", "2BB"}, EPropId::Rainbow, {}},
        {"a bomb takes a rocket", {"1BH", "2OB"}, EPropId::Bomb, {{2, 1}}},
        {"but no other bomb", {"1BB", "2OB"}, EPropId::Bomb, {}},
        {"a rocket takes only a kite", {"1BH", "2KO"}, EPropId::HRocket, {{1, 0}}},
        {"a kite takes a kite", {"1BH", "2KO"}, EPropId::Missile, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(3, 2);
        level.Rows(c.rows).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level, WithBoosters({c.prop, c.prop, c.prop})));
        // Enters the state directly instead of waiting for the board to settle.
        run.Board().EnterState(Chessboard::EState::FrontProp);
        std::vector<int2> taken;
        for (int i = 0; i < 100 && run.Board().IsState(Chessboard::EState::FrontProp); ++i) {
            const std::vector<int2> before = LockedCells(run);
            run.Tick();
            for (int2 pos : LockedCells(run)) {
                // Keeps only cells that were not locked before this tick, so taken lists the
                // targets in the order they were chosen.
                if (std::find(before.begin(), before.end(), pos) == before.end()) {
                    taken.push_back(pos);
                }
            }
        }
        ASSERT_FALSE(run.Board().IsState(Chessboard::EState::FrontProp)) << "the visit ends";
        ASSERT_GE(taken.size(), 2u);
        // The first two boosters may take the plain chips in either order, so they are compared as
        // a set.
        const std::set<std::pair<int32_t, int32_t>> plain{{taken[0].x, taken[0].y}, {taken[1].x, taken[1].y}};
        EXPECT_EQ(plain, (std::set<std::pair<int32_t, int32_t>>{{0, 1}, {0, 0}})) << "the plain chips go first";
        if (c.third.empty()) {
            EXPECT_EQ(taken.size(), 2u);
            // Two of the three boosters were placed, so exactly one is still listed.
            EXPECT_EQ(run.Board().GetFrontPropState().FrontProps(), std::vector<EPropId>{c.prop})
                << "kept for a later visit";
        } else {
            ASSERT_EQ(taken.size(), 3u);
            EXPECT_NE(std::find(c.third.begin(), c.third.end(), taken[2]), c.third.end())
                << "took (" << taken[2].x << ", " << taken[2].y << ")";
            EXPECT_TRUE(run.Board().GetFrontPropState().FrontPropsUsed());
        }
    }
}

config::PBTutorial::Step& AddUiStep(config::PBTutorial& tutorial, config::PBTutorialUI::EType uiType,
                                    std::vector<config::PBTutorialUI::EType> uiTypes,
                                    std::vector<std::pair<int32_t, int32_t>> poses) {
    // The positions are matched to tools by index: uiType owns position 0 and uiTypes[i] owns
    // position i + 1. There may be fewer positions than tools.
    config::PBTutorial::Step& step = *tutorial.add_steps();
    config::PBTutorialUI& ui = *step.mutable_ui();
    ui.set_ui_type(uiType);
    for (auto type : uiTypes) {
        ui.add_ui_types(type);
    }
    for (auto [x, y] : poses) {
        config::PBCellPos& pos = *ui.add_poses();
        pos.set_x(x);
        pos.set_y(y);
    }
    return step;
}

TEST(BoosterFrontPropTest, TheBoosterTutorialNamesTheCellOfEachBoosterItTeaches) {
    using UI = config::PBTutorialUI;
    config::PBTutorial tutorial;
    tutorial.add_steps(); // no UI record
    // This step has a position but names no booster, so every lookup in it gives -1.
    AddUiStep(tutorial, UI::EType_Step, {UI::EType_Goal1}, {{0, 0}});
    // Bomb has index 0 and position (3, 1), the horizontal rocket index 1 and (4, 2). The rainbow
    // has index 2, for which there is no position.
    AddUiStep(tutorial, UI::EType_Bomb, {UI::EType_H_Rocket, UI::EType_Rainbow}, {{3, 1}, {4, 2}});
    AddUiStep(tutorial, UI::EType_V_Rocket, {UI::EType_Rainbow}, {{1, 1}});

    struct IndexCase {
        int step;
        EPropId prop;
        int32_t index;
    };
    const IndexCase indexCases[] = {
        {0, EPropId::Bomb, -1},   {1, EPropId::Bomb, -1},   {2, EPropId::Bomb, 0},
        {2, EPropId::HRocket, 1}, {2, EPropId::Rainbow, 2}, {3, EPropId::Rainbow, 1},
        {3, EPropId::VRocket, 0}, {2, EPropId::Hammer, -1}, {2, EPropId::Missile, -1},
    };
    for (const IndexCase& c : indexCases) {
        // A static function, so the index rule is checked on the steps alone before any board
        // exists.
        EXPECT_EQ(Chessboard::FrontPropState::GetPropTutorialPosIndex(tutorial.steps(c.step), c.prop), c.index)
            << "step " << c.step << " prop " << static_cast<int>(c.prop);
    }

    LevelBuilder level(5, 5);
    // With this offset, board cell (0, 0) is level position (2, 1). The tutorial speaks in level
    // positions, and the offset has to be subtracted before a cell is looked up.
    level.Offset(2, 1).Rows({"12345", "23451", "34512", "45123", "11234"}).Goal(5, 30);
    *level.level.mutable_tutorial() = tutorial;
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level, WithBoosters({EPropId::Bomb})));
    EXPECT_FALSE(run.Board().HasTutorial()) << "a booster tutorial does not run on the board";
    auto& state = run.Board().GetFrontPropState();
    struct PosCase {
        EPropId prop;
        bool has;
        int32_t x, y;
    };
    const PosCase posCases[] = {
        {EPropId::Bomb, true, 3, 1},
        {EPropId::HRocket, true, 4, 2},
        // The first step that teaches it decides, even when its index is past the poses.
        {EPropId::Rainbow, false, 0, 0},
        {EPropId::VRocket, true, 1, 1},
        {EPropId::Missile, false, 0, 0},
    };
    for (const PosCase& c : posCases) {
        SCOPED_TRACE(static_cast<int>(c.prop));
        const auto pos = state.GetPropTutorialPos(c.prop);
        // Stops the test before a missing position would be read.
        ASSERT_EQ(pos.has_value(), c.has);
        if (c.has) {
            EXPECT_EQ(pos->x(), c.x);
            EXPECT_EQ(pos->y(), c.y);
        }
    }

    // The bomb lands at level position (3, 1): board cell (1, 0).
    for (int i = 0; i < 200 && CountChips(run, config::EChipType_Bomb) == 0; ++i) {
        run.Tick();
    }
    ASSERT_EQ(CountChips(run, config::EChipType_Bomb), 1);
    EXPECT_EQ(run.At(1, 0).Chips()[0].ChipType(), config::EChipType_Bomb);
}

TEST(BoosterFrontPropTest, LeftoverBoostersWaitForTheSettlingAfterTheNextMove) {
    // The tutorial sends the bomb off the board: no visit can place it.
    LevelBuilder level = PlainLevel();
    // New chips come in at the top row, so the board refills after the move made later in the
    // test.
    level.BirthRow(4);
    level.Pattern(10, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    // (9, 9) lies outside the 5 by 5 board, which leaves the bomb without a target at every visit.
    AddUiStep(*level.level.mutable_tutorial(), config::PBTutorialUI::EType_Bomb, {}, {{9, 9}});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level, WithBoosters({EPropId::Bomb})));
    auto& state = run.Board().GetFrontPropState();
    std::vector<int32_t> visitEntries; // the stable entry count at each visit
    bool wasFrontProp = false;
    auto tick = [&](int count) {
        for (int i = 0; i < count; ++i) {
            run.Tick();
            const bool isFrontProp = run.Board().IsState(Chessboard::EState::FrontProp);
            if (isFrontProp && !wasFrontProp) {
                // The count of stable entries at that moment shows which settling led to the
                // visit.
                visitEntries.push_back(run.Board().GetStableState().EnterTimes());
            }
            wasFrontProp = isFrontProp;
        }
    };
    tick(60);
    ASSERT_EQ(visitEntries, std::vector<int32_t>{1});
    // At the second settling the count is 2 and entry is still denied, so the third is the
    // earliest that can lead to a visit. Without this limit the board would bounce between the
    // stable and the front-prop state for as long as a booster can't be placed.
    EXPECT_EQ(state.NextStableEnterTimes(), 2);
    EXPECT_EQ(run.Board().GetStableState().EnterTimes(), 2) << "settled again right after the visit";
    EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Stable));
    EXPECT_FALSE(state.EnableEnter());
    EXPECT_EQ(state.FrontProps(), std::vector<EPropId>{EPropId::Bomb});

    // The board's move: the next settling allows the state again.
    run.Ctx().TouchCells = {int4{2, 0, 2, 1}};
    // Long enough for the swap, the match, the refill and the next settling.
    tick(200);
    ASSERT_EQ(visitEntries.size(), 2u);
    EXPECT_GE(visitEntries[1], 3);
    // The second visit could not place it either, and the bomb is still kept rather than dropped.
    EXPECT_EQ(state.FrontProps(), std::vector<EPropId>{EPropId::Bomb});
}

TEST(BoosterWinningStreakTest, StreakBoostersTakeDistinctCellsAndTheRandomFillFirst) {
    // Row 0 is filled at random; the rest is the level's own.
    struct Case {
        const char* name;
        std::string bottomRow;
        std::vector<EPropId> props;
        int inRandomRow; // boosters expected in the randomly filled cells
    };
    // A dot in the bottom row is a randomly filled cell. With "1123." there is one, so one of
    // three boosters goes there and the other two fall back to plain chips the level set itself.
    // With "11234" there is none and both fall back.
    const Case cases[] = {
        {"room for all", "1....", {EPropId::HRocket, EPropId::Bomb}, 2},
        {"one random cell", "1123.", {EPropId::HRocket, EPropId::Bomb, EPropId::Rainbow}, 1},
        {"no random cell", "11234", {EPropId::Missile, EPropId::VRocket}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(5, 5);
        level.Rows({"12345", "23451", "34512", "45123", c.bottomRow}).Pattern(10, 0, {{4, 1}, {5, 1}}).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level, WithBoosters({}, c.props, 7)));
        // Until the streak's opening begins.
        for (int i = 0; i < 100 && run.Messages(EActionType::WinningStreak).empty(); ++i) {
            run.Tick();
        }
        const auto streakMessages = run.Messages(EActionType::WinningStreak);
        ASSERT_EQ(streakMessages.size(), 1u);
        const auto& message = static_cast<const WinningStreakParam&>(*streakMessages[0]);
        EXPECT_EQ(message.WinningStreak, 7);
        EXPECT_EQ(message.WinningStreakPropIds, c.props);
        // Boosters, spawn infos and replaced keys run in parallel, so the same index i is used for
        // all three below.
        ASSERT_EQ(message.SpawnChipInfos.size(), c.props.size());
        EXPECT_EQ(run.Messages(EActionType::ChipBirth).size(), c.props.size());
        std::set<std::pair<int32_t, int32_t>> cells;
        int inRandomRow = 0;
        for (size_t i = 0; i < c.props.size(); ++i) {
            const ChipInfo& info = message.SpawnChipInfos[i];
            cells.insert({info.Pos.x, info.Pos.y});
            const Cell& cell = run.At(info.Pos.x, info.Pos.y);
            EXPECT_TRUE(cell.IsLock());
            // During the opening the cell still holds its old chip, though the message already
            // carries the key of the new one. The swap comes later.
            EXPECT_EQ(message.ReplaceChipKeys[i], cell.Chips()[0].Key()) << "the plain chip it will replace";
            EXPECT_EQ(info.ChipId, run.Config().GetChipId(c.props[i]));
            // The flag is set for chips the level placed itself, so a cell without it was filled
            // at random.
            inRandomRow += cell.IsInitBaseChip ? 0 : 1;
        }
        EXPECT_EQ(cells.size(), c.props.size()) << "never two in one cell";
        EXPECT_EQ(inRandomRow, c.inRandomRow);
        EXPECT_EQ(run.Board().WinningStreakState(), Chessboard::EWinningStreakState::Opening);

        // The view plays the opening as long as it takes.
        run.Tick(50);
        ASSERT_TRUE(run.Board().IsState(Chessboard::EState::FrontProp));
        // The view's signal that the opening has finished. The next tick swaps the chips in,
        // unlocks the cells and leaves the state.
        run.Ctx().WinningStreakCompetedThisFrame = true;
        run.Tick();
        EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Unstable));
        for (size_t i = 0; i < c.props.size(); ++i) {
            const ChipInfo& info = message.SpawnChipInfos[i];
            const Cell& cell = run.At(info.Pos.x, info.Pos.y);
            EXPECT_FALSE(cell.IsLock());
            ASSERT_EQ(cell.Chips().size(), 1u);
            EXPECT_EQ(cell.Chips()[0].Key(), info.Key) << "the chip the view was told about";
            EXPECT_EQ(cell.Chips()[0].ChipType(), info.ChipType);
        }
        EXPECT_FALSE(run.Board().GetFrontPropState().NeedUseFrontProps());
    }
}

TEST(BoosterWinningStreakTest, TheStreakOpensOnlyOnceThePreLevelBoostersHaveLanded) {
    LevelBuilder level(5, 5);
    level.Rows({"12345", "23451", "34512", "45123", "1...."}).Pattern(10, 0, {{4, 1}, {5, 1}}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level, WithBoosters({EPropId::Bomb}, {EPropId::Rainbow}, 2)));
    int32_t bombFrame = 0;
    int32_t streakFrame = 0;
    for (int i = 0; i < 200 && streakFrame == 0; ++i) {
        run.Tick();
        for (IActionParam* param : run.Messages(EActionType::ChipBirth)) {
            // The streak's rainbow is announced by a birth message too, so the type has to be
            // checked to find the bomb's frame.
            if (static_cast<ChipBirthParam*>(param)->Info.ChipType == config::EChipType_Bomb) {
                bombFrame = run.Ctx().GetTickSchedule().Frame();
            }
        }
        if (!run.Messages(EActionType::WinningStreak).empty()) {
            streakFrame = run.Ctx().GetTickSchedule().Frame();
        }
    }
    // Without this check two frames that were both never set would compare equal, 0 to 0, and the
    // test would pass for nothing.
    ASSERT_GT(bombFrame, 0);
    // The bomb's birth message comes when it lands, and the streak opens in that same tick,
    // neither earlier nor one tick later.
    EXPECT_EQ(streakFrame, bombFrame) << "the streak waits out the booster's flight";
    EXPECT_TRUE(run.Board().IsState(Chessboard::EState::FrontProp));
}

TEST(BoosterUsePropsTest, MovesAndPiecesBoughtAfterRunningOutResumeTheLevel) {
    BoardRun run;
    // A single step, so the one move of the board uses up the level.
    ASSERT_TRUE(run.Start(PlainLevel(1).level));
    ASSERT_TRUE(run.TickUntilSettled());
    run.Ctx().TouchCells = {int4{2, 0, 2, 1}};
    // The level does not fail at once: the last match has to play out first, which takes a number
    // of ticks.
    for (int i = 0; i < 300 && !run.Board().IsState(Chessboard::EState::Fail); ++i) {
        run.Tick();
    }
    ASSERT_TRUE(run.Board().IsState(Chessboard::EState::Fail));
    ASSERT_EQ(run.Board().LeftSteps(), 0u);

    // The moves and the pieces are set together, before one tick, and both are taken up by it. The
    // five moves are added to a count of 0.
    run.Ctx().AddStep = 5;
    run.Ctx().AddStepUseProps = {static_cast<int32_t>(EPropId::Rainbow)};
    run.Tick();
    const auto useStep = run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(useStep.size(), 1u);
    EXPECT_FALSE(static_cast<MatchUseStepActionParam&>(*useStep[0]->Param).NeedCostLife);
    EXPECT_EQ(run.Board().LeftSteps(), 5u);
    EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Unstable)) << "play resumes in the same tick";
    // The piece is already on the board in the tick that resumes play, without a visit to the
    // front-prop state.
    EXPECT_EQ(CountChips(run, config::EChipType_Rainbow), 1);
    // The list is emptied once used, so the next tick does not place the rainbow again.
    EXPECT_TRUE(run.Ctx().AddStepUseProps.empty());
    for (int i = 0; i < 300 && !run.Board().IsState(Chessboard::EState::Stable); ++i) {
        run.Tick();
    }
    EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Stable));
}

} // namespace
} // namespace orvel::match3
