// The in-level tutorial: which touches a running step lets through, how steps show, end and follow each
// other, what the view and the analytics hear, and the tool tutorials' begin and end messages.

#include "match3/engine/board/level/Tutorial.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/util/TutorialUtility.h"
#include "match3/support/BoardFixture.h"

#include <google/protobuf/text_format.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using Finish = config::PBTutorialFinish;

// Passed as the destination of a touch to mean a tap, where a swipe would name a second cell.
constexpr int2 kTap = Tutorial::kTapPos;
// Passed as the destination for a finger that has just gone down and is neither a tap nor a swipe
// yet.
constexpr int2 kDown{-10000, -10000};

// A text that does not parse fails the test but does not stop it, so later failures in the same
// test may only be a consequence.
config::PBTutorial ParseTutorial(const std::string& text) {
    config::PBTutorial tutorial;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &tutorial)) << text;
    return tutorial;
}

// A 4 x 4 board of plain chips with a hole at (3, 3), placed at level offset (2, 1): level position
// (x + 2, y + 1) is board cell (x, y).
struct TutorialFixture {
    BoardRun run;

    explicit TutorialFixture(const std::string& tutorialText) {
        // The offset is set before the rows because Rows adds it to each cell position as it
        // creates the cell. The first string is the top row, y = 3, so its '#' at x = 3 leaves the
        // hole at board (3, 3), which is level (5, 4).
        LevelBuilder level(4, 4);
        level.Offset(2, 1);
        level.Rows({"123#", "3412", "1234", "3412"});
        level.Goal(1, 10);
        *level.level.mutable_tutorial() = ParseTutorial(tutorialText);
        EXPECT_TRUE(run.Start(level.level));
    }

    Tutorial& T() { return run.Board().GetTutorial(); }

    // The pointers belong to the context's message list. ReturnMessages, which each Tick also
    // calls, hands the messages back, so read the result before either of them.
    std::vector<TutorialActionParam*> TutorialMessages() const {
        std::vector<TutorialActionParam*> list;
        for (IActionParam* param : run.Messages(EActionType::TutorialAction)) {
            list.push_back(static_cast<TutorialActionParam*>(param));
        }
        return list;
    }
    int LevelEvents(ELevelEventActionType kind) const {
        int count = 0;
        for (IActionParam* param : run.Messages(EActionType::LevelEvent)) {
            count += static_cast<LevelEventParam*>(param)->SubActionType == kind ? 1 : 0;
        }
        return count;
    }
    // The cast holds only for kinds whose parameter is a MatchPropParam, such as the begin and end
    // messages of tool use and tool tutorials.
    std::vector<EPropId> PropActions(EMatchActionType kind) const {
        std::vector<EPropId> ids;
        for (MatchActionParam* action : run.MatchActions(kind)) {
            ids.push_back(static_cast<MatchPropParam*>(action->Param)->PropId);
        }
        return ids;
    }
    // Counts the message by which the board is told that the tutorial is over.
    int EnterLevelDialogs() const {
        int count = 0;
        for (MatchActionParam* action : run.MatchActions(EMatchActionType::ReactDialog)) {
            count += static_cast<MatchReactDialogParam*>(action->Param)->Type == ELevelReactDialogType::EnterLevel;
        }
        return count;
    }
};

// Level positions: board (0, 0) is level (2, 1), board (1, 0) level (3, 1), board (0, 1) level (2, 2).
const char* const kStepA = "x: 2 y: 1";
// Both fragments are in level positions, while the touches passed to CouldTouch are board cells.
// Subtracting the offset (2, 1) turns level (3, 1) into board (1, 0).
const char* const kStepB = "x: 3 y: 1";

std::string OneStep(const std::string& finish) {
    return "steps { " + finish + " }";
}

// The step text uses level positions; from and to are board cells, or one of the two markers as
// destination.
struct TouchCase {
    const char* name;
    std::string step;
    int2 from;
    int2 to;
    bool expected;
};

TEST(TutorialTest, TheTouchFilterOfARunningStep) {
    const std::string swapAB = std::string("finish { finish_type: EType_Swap finish_poses { ") + kStepA +
                               " } finish_poses { " + kStepB + " } }";
    const std::string onewayAB = std::string("finish { finish_type: EType_SwapOneway finish_poses { ") + kStepA +
                                 " } finish_poses { " + kStepB + " } }";
    const std::string swapOne = std::string("finish { finish_type: EType_Swap finish_poses { ") + kStepA + " } }";
    const std::string clickAny = "finish { finish_type: EType_Click }";
    const std::string clickA = std::string("finish { finish_type: EType_Click finish_poses { ") + kStepA + " } }";
    // For a swap step the pair counts in either direction, for a one-way step only from the first
    // cell to the second. A swap needs two cells to allow anything, whereas a click step without
    // cells accepts a tap on any cell. A step with no finish, or with a number the filter does not
    // know, does not restrict touches.
    const TouchCase cases[] = {
        {"swap A to B", swapAB, {0, 0}, {1, 0}, true},
        {"swap B to A", swapAB, {1, 0}, {0, 0}, true},
        {"swap A to elsewhere", swapAB, {0, 0}, {0, 1}, false},
        {"swap step refuses a finger going down", swapAB, {0, 0}, kDown, false},
        {"swap step refuses a tap", swapAB, {0, 0}, kTap, false},
        {"one-way A to B", onewayAB, {0, 0}, {1, 0}, true},
        {"one-way B to A", onewayAB, {1, 0}, {0, 0}, false},
        {"swap with one cell allows nothing", swapOne, {0, 0}, {1, 0}, false},
        {"click without cells takes a tap anywhere", clickAny, {2, 3}, kTap, true},
        {"click without cells refuses a swipe", clickAny, {2, 2}, {2, 3}, false},
        {"click without cells refuses a finger going down", clickAny, {2, 2}, kDown, false},
        {"click on its cell", clickA, {0, 0}, kTap, true},
        {"click on another cell", clickA, {1, 0}, kTap, false},
        {"click step refuses a swipe from its cell", clickA, {0, 0}, {1, 0}, false},
        {"tool step refuses the board", "finish { finish_type: EType_ClickProp }", {0, 0}, kTap, false},
        {"any-touch step takes a swipe", "finish { finish_type: EType_None }", {0, 0}, {1, 0}, true},
        {"a step without finish takes anything", "text { key: \"t\" }", {1, 1}, {1, 2}, true},
        {"an unknown finish number takes anything", "finish { finish_type: 4 }", {1, 1}, {1, 2}, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialFixture f(OneStep(c.step));
        // Checked before the step is fired, and for the cases that expect true as well: a step
        // that is not yet shown blocks the board completely.
        EXPECT_FALSE(f.T().CouldTouch(c.from, c.to)) << "a waiting step lets nothing through";
        f.T().FireTutorialIfNeed();
        ASSERT_TRUE(f.T().IsRunning());
        EXPECT_EQ(f.T().CouldTouch(c.from, c.to), c.expected);
    }
}

// Walks four steps, each with a different finish, through their ends. Messages are returned before
// each transition, so the counts that follow belong to that transition alone.
TEST(TutorialTest, StepsEndOnlyOnTheirActionAndTheNextWaitsOrShowsAtOnce) {
    TutorialFixture f(std::string("steps { finish { finish_type: EType_Swap finish_poses { ") + kStepA +
                      " } finish_poses { " + kStepB +
                      " } } newbie: \"swap\" }"
                      "steps { finish { finish_type: EType_ClickProp } ui { ui_type: EType_Goal2 } newbie: \"tool\" }"
                      "steps { finish { finish_type: EType_None } }"
                      "steps { text { key: \"last\" } }");
    // Clears what the board sent during set-up.
    f.run.ReturnMessages();
    f.T().FireTutorialIfNeed();
    f.T().FireTutorialIfNeed(); // a running step is shown once
    EXPECT_EQ(f.TutorialMessages().size(), 1u);

    // Actions the step does not await change nothing.
    EXPECT_FALSE(f.T().FinishClickTutorialIfNeed());
    // Step 0 awaits a swap, so the click, any-click and tool reports return false and leave the
    // index at 0.
    EXPECT_FALSE(f.T().FinishAnyClickTutorialIfNeed());
    EXPECT_FALSE(f.T().FinishClickPropTutorialIfNeed());
    EXPECT_EQ(f.T().StepIndex(), 0);

    f.run.ReturnMessages();
    // A swap step sends just its Finish message. The next step's Fire must wait for a later
    // FireTutorialIfNeed, because the swap has set the board in motion.
    EXPECT_TRUE(f.T().FinshSwapTutorialIfNeed());
    EXPECT_EQ(f.T().StepIndex(), 1);
    EXPECT_FALSE(f.T().IsRunning()) << "after a swap the next step waits for the board to settle";
    ASSERT_EQ(f.TutorialMessages().size(), 1u);
    EXPECT_EQ(f.TutorialMessages()[0]->TutorialActionType, ETutorialActionType::Finish);
    // The step has a newbie name, which yields one Newbie event; being a swap step, it yields one
    // Adjust event too.
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Newbie), 1);
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Adjust), 1) << "TutorialSwap";

    // Step 1 is still waiting after the swap, and a step that is not running cannot be ended, so
    // it has to be fired first.
    f.T().FireTutorialIfNeed();
    f.run.ReturnMessages();
    EXPECT_TRUE(f.T().FinishClickPropTutorialIfNeed());
    // A tool step's end shows the next step in the same call.
    EXPECT_EQ(f.T().StepIndex(), 2);
    EXPECT_TRUE(f.T().IsRunning());
    // Finish of step 1 comes before Fire of step 2, so the view can clear the old step before it
    // draws the new one.
    ASSERT_EQ(f.TutorialMessages().size(), 2u);
    EXPECT_EQ(f.TutorialMessages()[0]->TutorialActionType, ETutorialActionType::Finish);
    EXPECT_EQ(f.TutorialMessages()[1]->TutorialActionType, ETutorialActionType::Fire);
    // This step is no swap; its Adjust event comes from the goal element EType_Goal2 in its ui.
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Adjust), 1) << "TutorialGoal";
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Newbie), 1);

    EXPECT_TRUE(f.T().FinishAnyClickTutorialIfNeed());
    EXPECT_EQ(f.T().StepIndex(), 3);
    EXPECT_TRUE(f.T().IsRunning()) << "after any touch the next step shows at once";

    f.run.ReturnMessages();
    // The last step has text but no finish, so the click report ends it although no click was
    // asked for.
    EXPECT_TRUE(f.T().FinishClickTutorialIfNeed()) << "a step without finish ends on any action";
    EXPECT_FALSE(f.T().HasTutorial());
    EXPECT_FALSE(f.T().IsRunning());
    // HasTutorial asks whether steps are left; IsTutorialLevel stays true after the last one has
    // ended.
    EXPECT_TRUE(f.T().IsTutorialLevel());
    EXPECT_EQ(f.EnterLevelDialogs(), 1) << "the board hears of the end once";
    // The last step has no newbie name, so its end reports no Newbie event.
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Newbie), 0);
    // After the end, further reports return false and firing shows nothing, so callers need not
    // check first.
    EXPECT_FALSE(f.T().FinishAnyClickTutorialIfNeed());
    f.T().FireTutorialIfNeed();
    EXPECT_FALSE(f.T().IsRunning());
}

TEST(TutorialTest, OneWaySwapStepEndsThroughTheSwapReport) {
    TutorialFixture f(std::string("steps { finish { finish_type: EType_SwapOneway finish_poses { ") + kStepA +
                      " } finish_poses { " + kStepB + " } } }");
    f.T().FireTutorialIfNeed();
    // One-way swaps have no report of their own; the same call ends both kinds of swap step.
    EXPECT_TRUE(f.T().FinshSwapTutorialIfNeed());
    EXPECT_FALSE(f.T().HasTutorial());
}

TEST(TutorialTest, SkipEndsTheWholeTutorialWithoutStepEvents) {
    // The first step has both a newbie name and a goal element, so ending it by a click would give
    // analytics events. That makes the zero counts below meaningful.
    TutorialFixture f("steps { finish { finish_type: EType_Click } newbie: \"a\" ui { ui_type: EType_Goal1 } }"
                      "steps { newbie: \"b\" }");
    EXPECT_FALSE(f.T().SkipTutorial()) << "nothing runs before the step is shown";
    EXPECT_TRUE(f.T().HasTutorial());

    f.T().FireTutorialIfNeed();
    f.run.ReturnMessages();
    // One skip drops the running step and the one never shown, yet sends a single tutorial message
    // and a single end-of-tutorial dialog.
    EXPECT_TRUE(f.T().SkipTutorial());
    EXPECT_FALSE(f.T().HasTutorial());
    EXPECT_EQ(f.TutorialMessages().size(), 1u);
    EXPECT_EQ(f.EnterLevelDialogs(), 1);
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Newbie), 0);
    EXPECT_EQ(f.LevelEvents(ELevelEventActionType::Adjust), 0);
    // With no step left to run, a second skip is refused.
    EXPECT_FALSE(f.T().SkipTutorial());
}

TEST(TutorialTest, TheShownStepCarriesHighlightsHintCellsTextAndUIElements) {
    // Board (0, 0) is listed as a whole cell and for its pieces: the cell wins. Level (5, 4) is the hole.
    TutorialFixture f("steps {"
                      "  mask { grid_poses { x: 2 y: 1 } grid_poses { x: 5 y: 4 }"
                      "         poses { x: 2 y: 1 } poses { x: 3 y: 1 } poses { x: 3 y: 1 } poses { x: 5 y: 4 } }"
                      "  text { x: 10 y: -360 key: \"Tutorial_Key\" }"
                      "  ui { ui_type: EType_Goal1 ui_types: EType_Step ui_types: EType_Goal3 }"
                      "  finish { finish_type: EType_Swap finish_poses { x: 2 y: 2 } finish_poses { x: 3 y: 2 }"
                      "           finish_poses { x: 4 y: 2 } }"
                      "}");
    f.run.ReturnMessages();
    f.T().FireTutorialIfNeed();
    ASSERT_EQ(f.TutorialMessages().size(), 1u);
    const TutorialActionParam& fire = *f.TutorialMessages()[0];
    EXPECT_EQ(fire.TutorialActionType, ETutorialActionType::Fire);
    // Level (2, 1) is board (0, 0). Level (5, 4) becomes board (3, 3), the hole, and is left out
    // of the list.
    EXPECT_EQ(fire.HighlightCells, (std::vector<int2>{{0, 0}}));
    // Level (3, 1) is listed twice but its chips appear once. Board (0, 0) adds no chip keys
    // because it is already highlighted as a whole cell.
    ASSERT_EQ(fire.HighlightChipKeys.size(), f.run.At(1, 0).Chips().size());
    EXPECT_EQ(fire.HighlightChipKeys[0], f.run.At(1, 0).Chips()[0].Key());
    // The finish names level (2, 2), (3, 2) and (4, 2), which are board (0, 1), (1, 1) and (2, 1).
    // A swipe hint needs a start and an end, so the third is ignored.
    EXPECT_EQ(fire.SwapTipPoses, (std::vector<int2>{{0, 1}, {1, 1}})) << "only the first two cells";
    EXPECT_EQ(fire.TextKey, "Tutorial_Key");
    EXPECT_EQ(fire.TextOffset, (float2{10.0f, -360.0f}));
    // The single ui_type comes first, then the ui_types in their listed order: Goal1, Step, Goal3.
    EXPECT_EQ(fire.UITypes, (std::vector<int32_t>{1, 0, 3}));

    f.run.ReturnMessages();
    EXPECT_TRUE(f.T().FinshSwapTutorialIfNeed());
    ASSERT_EQ(f.TutorialMessages().size(), 1u);
    // The Finish message still carries the cells so the view knows what to stop highlighting; the
    // tutorial's own lists are empty by the time the call returns.
    EXPECT_EQ(f.TutorialMessages()[0]->HighlightCells, (std::vector<int2>{{0, 0}})) << "the finish names them";
    EXPECT_TRUE(f.T().HighlightCells().empty());
    EXPECT_TRUE(f.T().HighlightChips().empty());
}

// The hints are expected as board cells, although the step text gives level positions.
struct HintCase {
    const char* name;
    std::string step;
    std::vector<int2> hints;
};

TEST(TutorialTest, HintGestureCells) {
    // One finish cell becomes a one-cell hint whether the finish is a click or not. A click step
    // with two cells gives no hint, as there is no single place to point at.
    const HintCase cases[] = {
        {"tap on one cell", "finish { finish_type: EType_Click finish_poses { x: 3 y: 1 } }", {{1, 0}}},
        {"no tap gesture for two cells",
         "finish { finish_type: EType_Click finish_poses { x: 3 y: 1 } finish_poses { x: 2 y: 1 } }",
         {}},
        {"one cell of another type", "finish { finish_type: EType_None finish_poses { x: 3 y: 1 } }", {{1, 0}}},
        {"no finish, no text", "", {}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialFixture f(OneStep(c.step));
        f.run.ReturnMessages();
        f.T().FireTutorialIfNeed();
        // Even an empty step sends its Fire message; its hint list and text key are just empty.
        ASSERT_EQ(f.TutorialMessages().size(), 1u);
        EXPECT_EQ(f.TutorialMessages()[0]->SwapTipPoses, c.hints);
        EXPECT_EQ(f.TutorialMessages()[0]->TextKey, "");
    }
}

TEST(TutorialTest, KiteTargetOfTheCurrentStep) {
    TutorialFixture f("steps { kite { poses { x: 4 y: 3 } poses { x: 2 y: 1 } } finish { finish_type: EType_Click } }"
                      "steps { }");
    // The target can be read before the step is fired. The first listed position that gives a cell
    // is expected here: level (4, 3) minus the offset (2, 1) is board (2, 2).
    auto target = f.T().GetTutorialStepKiteTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(f.run.Board().GetPos(*target), (int2{2, 2}));
    f.T().FireTutorialIfNeed();
    // Moves on to the second step, which has no kite entry, so the target becomes empty and does
    // not keep the old one.
    f.T().FinishClickTutorialIfNeed();
    EXPECT_FALSE(f.T().GetTutorialStepKiteTarget().has_value());
}

TEST(TutorialTest, BoosterTutorialIsNotRunOnTheBoard) {
    // The booster, EType_Bomb, stands in the second step only, and that is enough to keep the
    // whole tutorial off the board, including the goal step before it.
    TutorialFixture f("steps { ui { ui_type: EType_Goal1 } } steps { ui { ui_type: EType_Bomb } }");
    EXPECT_FALSE(f.T().HasTutorial());
    EXPECT_FALSE(f.T().IsTutorialLevel());
    f.T().FireTutorialIfNeed();
    EXPECT_TRUE(f.TutorialMessages().empty());
    EXPECT_EQ(f.EnterLevelDialogs(), 0) << "no tutorial ended";
}

TEST(TutorialTest, ToolTutorialsAreAnnouncedInToolOrderAndEnded) {
    // The steps name Dart first and Hammer second, and Hammer sits in ui_types behind another
    // element. The messages still come as Hammer, Dart, so neither the step order nor the field
    // decides.
    TutorialFixture f("steps { ui { ui_type: EType_Dart } finish { finish_type: EType_ClickProp } }"
                      "steps { ui { ui_type: EType_Step ui_types: EType_Hammer } }");
    // The begin messages are sent while the level starts, so they have to be read before the first
    // ReturnMessages.
    EXPECT_EQ(f.PropActions(EMatchActionType::BeginTutorialProp),
              (std::vector<EPropId>{EPropId::Hammer, EPropId::Dart}));
    EXPECT_TRUE(f.run.Board().IsPropTutorialLevel(EPropId::Hammer));
    EXPECT_FALSE(f.run.Board().IsPropTutorialLevel(EPropId::Refresh));
    // This asks about the current step, which is the Dart one, while IsPropTutorialLevel looks at
    // the whole level.
    EXPECT_TRUE(f.T().IsPropTutorialStep(EPropId::Dart));

    f.T().FireTutorialIfNeed();
    f.run.ReturnMessages();
    EXPECT_TRUE(f.T().FinishClickPropTutorialIfNeed());
    // Works without another fire: the end of a tool step has already shown the second step, which
    // has no finish and so ends on any report.
    EXPECT_TRUE(f.T().FinishAnyClickTutorialIfNeed());
    EXPECT_EQ(f.PropActions(EMatchActionType::EndTutorialProp), (std::vector<EPropId>{EPropId::Hammer, EPropId::Dart}));
    EXPECT_TRUE(f.PropActions(EMatchActionType::EndUseProp).empty()) << "no tool was selected";
    EXPECT_FALSE(f.T().IsPropTutorialStep(EPropId::Dart));
    // With the tutorial over there is no current step, but the level still counts as one that
    // teaches the tool.
    EXPECT_TRUE(f.T().IsPropTutorialLevel(EPropId::Dart));
}

// The board runs the tutorial of the first sample level: a swap step, then two steps that any touch ends.
TEST(TutorialOnBoardTest, TheBoardShowsStepsWhenStableAndLetsOnlyTheAwaitedTouchesThrough) {
    BoardRun run;
    ASSERT_TRUE(run.Start(test::LoadLevel("PBLevelDef_main_1")));
    Chessboard& board = run.Board();
    Tutorial& tutorial = board.GetTutorial();
    ASSERT_TRUE(tutorial.HasTutorial());
    EXPECT_FALSE(tutorial.IsRunning());
    int fires = 0;
    // The limit turns a board that never settles into a failed assertion instead of an endless
    // loop. Fires are added up tick by tick because each Tick returns the messages of the one
    // before.
    for (int i = 0; i < 600 && !tutorial.IsRunning(); ++i) {
        run.Tick();
        fires += static_cast<int>(run.Messages(EActionType::TutorialAction).size());
    }
    ASSERT_TRUE(tutorial.IsRunning());
    EXPECT_TRUE(board.IsState(Chessboard::EState::Stable));
    EXPECT_EQ(fires, 1);

    const auto& poses = tutorial.GetTutorialStep()->finish().finish_poses();
    // The finish cells are level positions, and touches are given in board cells, so both are
    // converted.
    const int2 a = board.GetPos(poses[0]);
    const int2 b = board.GetPos(poses[1]);
    // Any other swipe is dropped: no swap, no move.
    const int2 other = a.x > 0 ? int2{a.x - 1, a.y} : int2{a.x + 1, a.y};
    // The wrong target is the left neighbour, or the right one when a is in column 0: from a.x = 3
    // the swipe goes to 2, from 0 to 1. It must differ from b, or it would be the awaited swap.
    run.Ctx().TouchCells.push_back({a.x, a.y, other.x, other.y});
    run.Tick();
    EXPECT_TRUE(run.Messages(EActionType::ChipSwap).empty());
    EXPECT_EQ(board.UseStepCount, 0u);
    EXPECT_EQ(tutorial.StepIndex(), 0);

    // The awaited swipe performs the swap, spends one move and ends the step, all in the same
    // tick. The next step is not running yet because the board is busy again.
    run.Ctx().TouchCells.push_back({a.x, a.y, b.x, b.y});
    run.Tick();
    EXPECT_EQ(run.Messages(EActionType::ChipSwap).size(), 1u);
    EXPECT_EQ(board.UseStepCount, 1u);
    EXPECT_EQ(tutorial.StepIndex(), 1);
    EXPECT_FALSE(tutorial.IsRunning());

    for (int i = 0; i < 600 && !tutorial.IsRunning(); ++i) {
        run.Tick();
    }
    ASSERT_TRUE(tutorial.IsRunning()) << "the next step shows once the board has settled";
    EXPECT_TRUE(board.IsState(Chessboard::EState::Stable));

    // A finger going down ends the step and takes the frame's touches with it; the last step shows at once.
    run.Ctx().IsTouchThisFrame = true;
    run.Ctx().TouchCells.push_back({a.x, a.y, b.x, b.y});
    run.Tick();
    // The swipe from a to b was queued in the same frame, so an empty list shows that it was
    // discarded along with the touch that ended the step.
    EXPECT_TRUE(run.Messages(EActionType::ChipSwap).empty());
    EXPECT_EQ(tutorial.StepIndex(), 2);
    EXPECT_TRUE(tutorial.IsRunning());

    run.Ctx().IsSkipTutorialThisFrame = true;
    run.Tick();
    EXPECT_FALSE(board.HasTutorial());
    bool resumed = false;
    // A tick may send several hint messages, so the loop looks for at least one that resumes the
    // hints and ignores the rest.
    for (IActionParam* param : run.Messages(EActionType::SwapTips)) {
        resumed = resumed || static_cast<SwapTipsParam*>(param)->State == ESwapTipsState::Resume;
    }
    EXPECT_TRUE(resumed) << "hints resume on a stable board";
}

TEST(TutorialOnBoardTest, ALessonEndingOnTheToolChoiceDeselectsTheTool) {
    TutorialFixture f("steps { ui { ui_type: EType_Hammer } finish { finish_type: EType_ClickProp } }");
    for (int i = 0; i < 600 && !f.T().IsRunning(); ++i) {
        f.run.Tick();
    }
    ASSERT_TRUE(f.T().IsRunning());
    // The tool choice is input for the next Tick and is set only once the step is running, since a
    // waiting step could not be ended by it.
    f.run.Ctx().UseProp = EPropId::Hammer;
    f.run.Tick();
    EXPECT_FALSE(f.T().HasTutorial());
    // One tick selects the tool, ends the lesson and deselects the tool again. The lesson closes
    // on the choice itself, so no tool may stay active when the player gets the board back.
    EXPECT_EQ(f.PropActions(EMatchActionType::BeginUseProp), (std::vector<EPropId>{EPropId::Hammer}));
    EXPECT_EQ(f.PropActions(EMatchActionType::EndTutorialProp), (std::vector<EPropId>{EPropId::Hammer}));
    EXPECT_EQ(f.PropActions(EMatchActionType::EndUseProp), (std::vector<EPropId>{EPropId::Hammer}));
    EXPECT_EQ(f.run.Board().GetUseProp(), EPropId::None);
}

TEST(TutorialOnBoardTest, AnIdThatIsNoToolIsDroppedDuringALesson) {
    // Boosters, ids between the tools and the missile, and stray numbers reach the tool step from replays.
    const int32_t ids[] = {static_cast<int32_t>(EPropId::Missile), static_cast<int32_t>(EPropId::Bomb), 9, 14, -3};
    // Each id gets a new board, so what one id leaves behind cannot hide the effect of the next.
    for (int32_t id : ids) {
        TutorialFixture f("steps { ui { ui_type: EType_Hammer } finish { finish_type: EType_ClickProp } }");
        for (int i = 0; i < 600 && !f.T().IsRunning(); ++i) {
            f.run.Tick();
        }
        ASSERT_TRUE(f.T().IsRunning());
        // The cast lets through numbers that have no enumerator, just as a number read from a
        // replay would be.
        f.run.Ctx().UseProp = static_cast<EPropId>(id);
        // GetUIType throws std::logic_error for Missile, so an id that reached such a lookup
        // during the tick would show up here.
        EXPECT_NO_THROW(f.run.Tick()) << id;
        EXPECT_TRUE(f.T().HasTutorial()) << id;
        EXPECT_TRUE(f.PropActions(EMatchActionType::BeginUseProp).empty()) << id;
        // The choice is dropped, not stored: no begin message, no selected tool, and the lesson
        // keeps waiting for a real one.
        EXPECT_EQ(f.run.Board().GetUseProp(), EPropId::None) << id;
    }
}

TEST(TutorialUtilityTest, BoosterTypesAndStepKinds) {
    EXPECT_EQ(TutorialUtility::GetUIType(EPropId::HRocket), config::PBTutorialUI::EType_H_Rocket);
    EXPECT_EQ(TutorialUtility::GetUIType(EPropId::Bowling), config::PBTutorialUI::EType_Bowling);
    // Neither None nor Missile has a tutorial element, and the lookup throws instead of returning
    // a default, so callers must filter such ids first.
    EXPECT_THROW(TutorialUtility::GetUIType(EPropId::None), std::logic_error);
    EXPECT_THROW(TutorialUtility::GetUIType(EPropId::Missile), std::logic_error);

    // The booster test reads ui_type only; a tool tutorial also counts ui_types.
    const config::PBTutorial listed = ParseTutorial("steps { ui { ui_type: EType_Step ui_types: EType_Bomb } }");
    // The bomb is only in ui_types here, behind EType_Step, so the two checks disagree about the
    // same tutorial.
    EXPECT_FALSE(TutorialUtility::IsFrontPropTutorial(&listed));
    EXPECT_TRUE(TutorialUtility::IsPropTutorial(&listed, EPropId::Bomb));
    // A null tutorial is a valid argument and means that the level has none.
    EXPECT_FALSE(TutorialUtility::IsFrontPropTutorial(nullptr));
    EXPECT_FALSE(TutorialUtility::IsPropTutorial(nullptr, EPropId::Hammer));

    const config::PBTutorial steps =
        ParseTutorial("steps { finish { finish_type: EType_SwapOneway } ui { ui_type: EType_Goal3 } }"
                      "steps { finish { finish_type: EType_Click } ui { ui_type: EType_Step } }");
    // One-way swaps count as swap steps, and Goal3 counts as a goal element while Step does not.
    // The second step is the counterexample for both checks.
    EXPECT_TRUE(TutorialUtility::IsSwapTutorialStep(steps.steps(0)));
    EXPECT_TRUE(TutorialUtility::IsGoalTutoralStep(steps.steps(0)));
    EXPECT_FALSE(TutorialUtility::IsSwapTutorialStep(steps.steps(1)));
    EXPECT_FALSE(TutorialUtility::IsGoalTutoralStep(steps.steps(1)));
}

} // namespace
} // namespace orvel::match3
