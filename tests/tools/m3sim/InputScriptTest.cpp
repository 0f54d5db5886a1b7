// The input script format, the script's timing, and the replay driver's feeding of records.

#include "tools/m3sim/InputScript.h"
#include "SimFixture.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "platform/core/Log.h"
#include "tools/m3sim/ReplayDriver.h"

#include <gtest/gtest.h>

namespace orvel::tools::m3sim {
namespace {

using match3::PBLevelReplayDef;
using R = PBLevelReplayDef;

// Each line goes through the parser alone, and both the record type and all four coordinates are
// compared, so an argument that lands in the wrong field fails just as a wrong kind does.
TEST(InputScriptTest, EveryKindParsesIntoItsRecord) {
    struct Case {
        const char* line;
        R::ERecordType type;
        int32_t x1, y1, x2, y2;
    };
    // Coordinates a kind does not take stay 0, except for the short touch forms, which fill the
    // second cell themselves: "tap 5 1" gives (5, 1, -1, -1), and "press 3 4" gives the same
    // record as "touch 3 4 -10000 -10000".
    const Case cases[] = {
        {"0 swap 1 2 2 2", R::TouchCell, 1, 2, 2, 2},
        {"0 touch 3 4 -10000 -10000", R::TouchCell, 3, 4, -10000, -10000},
        {"0 tap 5 1", R::TouchCell, 5, 1, -1, -1},
        {"0 press 3 4", R::TouchCell, 3, 4, -10000, -10000},
        {"0 prop 5", R::UseProp, 5, 0, 0, 0},
        {"0 release", R::ReleaseUseProp, 0, 0, 0, 0},
        {"0 mask", R::ClickMaskThisFrame, 0, 0, 0, 0},
        {"0 addstep 5", R::AddStep, 5, 0, 0, 0},
        {"0 cheat 2", R::CheatState, 2, 0, 0, 0},
        {"0 skiptutorial", R::SkipTutorialThisFrame, 0, 0, 0, 0},
        {"0 touchframe", R::TouchThisFrame, 0, 0, 0, 0},
        {"0 streak", R::WinningStreak, 0, 0, 0, 0},
        {"0 flygoal -2", R::FlyGoal, -2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto steps = ParseInputScript(c.line, error);
        ASSERT_TRUE(steps.has_value()) << error;
        // Must be an ASSERT, because the next line indexes the first step.
        ASSERT_EQ(steps->size(), 1u);
        const R::Record& input = (*steps)[0].Input;
        EXPECT_EQ(input.type(), c.type);
        EXPECT_EQ(input.x1(), c.x1);
        EXPECT_EQ(input.y1(), c.y1);
        EXPECT_EQ(input.x2(), c.x2);
        EXPECT_EQ(input.y2(), c.y2);
    }
}

TEST(InputScriptTest, WhenColumnAndComments) {
    std::string error;
    auto steps = ParseInputScript("# header\n\n12 tap 0 0   # at tick 12\n+3 release\nready mask\n", error);
    ASSERT_TRUE(steps.has_value()) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].When, ScriptStep::EWhen::Frame);
    EXPECT_EQ((*steps)[0].Value, 12);
    EXPECT_EQ((*steps)[0].Line, 3);
    EXPECT_EQ((*steps)[1].When, ScriptStep::EWhen::After);
    EXPECT_EQ((*steps)[1].Value, 3);
    EXPECT_EQ((*steps)[2].When, ScriptStep::EWhen::Ready);
}

TEST(InputScriptTest, FaultsNameTheirLine) {
    // The whole error text is compared, and one bad line leaves no steps at all. A plus sign means
    // "after" in the WHEN column only, so "+1" is refused as an argument.
    const std::pair<const char*, const char*> cases[] = {
        {"0 tap 1", "line 1: 'tap' takes 2 numbers"},
        {"# ok\nsoon tap 1 1", "line 2: 'soon' is not a tick, +N or ready"},
        {"-4 tap 1 1", "line 1: '-4' is not a tick, +N or ready"},
        {"0 jump 1 1", "line 1: unknown input 'jump'"},
        {"0 tap x 1", "line 1: 'x' is not a number"},
        {"0 tap +1 1", "line 1: '+1' is not a number"},
        {"7", "line 1: expected WHEN KIND ARGS"},
        {"0 prop 15", "line 1: '15' is not a tool (5 hammer, 6 shuffle, 7 dart, 8 bowling)"},
        {"0 prop 4", "line 1: '4' is not a tool (5 hammer, 6 shuffle, 7 dart, 8 bowling)"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, error).has_value()) << text;
        EXPECT_EQ(error, expected);
    }
}

// The base is built first, then the members in the order written, so the environment is ready when
// the session's initializer asks it for its config.
struct SessionFixture : test::SimFixture {
    match3::test::LevelBuilder level{3, 3};
    LevelSession session{environment.Config()};

    SessionFixture() {
        // No row or column holds three equal chips, so the board does not start with a line
        // already made.
        level.Rows({"123", "231", "312"}).Goal(1, 5);
        std::string error;
        SessionOptions options;
        options.levelName = "small";
        // EXPECT rather than ASSERT, since ASSERT returns from the function and gtest does not
        // allow that in a constructor.
        EXPECT_TRUE(session.Start(level.level, options, error)) << error;
    }
};

TEST(InputScriptTest, ScriptStepsArriveAtTheirTicks) {
    SessionFixture f;
    std::string error;
    // Traced: the first step is due at tick 2, "+0" adds nothing and stays at 2, "+3" counts from
    // there to 5, and "ready" lands somewhere after 5.
    auto steps = ParseInputScript("2 tap 0 0\n+0 tap 1 1\n+3 tap 2 2\nready tap 0 1\n", error);
    ASSERT_TRUE(steps.has_value()) << error;
    ScriptInput input(std::move(*steps));
    const RunResult result = RunLevel(f.session, &input, 50);
    // Tells a run that ended because the script was used up from one that merely hit the limit of
    // 50 ticks.
    EXPECT_EQ(result.End, RunResult::EEnd::InputsDone);
    const auto& records = f.session.Ctx().Replay().records();
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].frame(), 2);
    EXPECT_EQ(records[1].frame(), 2) << "+0 is the same tick";
    EXPECT_EQ(records[2].frame(), 5);
    EXPECT_GT(records[3].frame(), 5) << "ready waits for a later tick";
    EXPECT_EQ(records[3].x1(), 0);
    EXPECT_EQ(records[3].y1(), 1);
}

TEST(InputScriptTest, TheDriverFeedsEachRecordBeforeItsTickAndSkipsWhatCannotBePlayed) {
    SessionFixture f;
    PBLevelReplayDef replay;
    // Appends records exactly in call order, without sorting, so a test can build a recording
    // whose frames go backwards.
    auto add = [&](R::ERecordType type, int32_t frame, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0, int32_t y2 = 0) {
        R::Record* record = replay.add_records();
        record->set_type(type);
        record->set_frame(frame);
        record->set_x1(x1);
        record->set_y1(y1);
        record->set_x2(x2);
        record->set_y2(y2);
    };
    add(R::TouchCell, 1, 0, 2, 1, 2);
    add(R::UseProp, 1, 5);
    add(R::AddStep, 0, 4); // out of order: dropped
    add(R::CheatCell, 3, 1, 1, 9);
    add(R::FlyGoal, 3, -2);
    add(R::RefreshOkThisFrame, 4);
    add(R::UseProp, 4, 15); // not a tool: refused when played
    ReplayDriver driver(replay);
    // Seven records were added and the one for frame 0 behind frame 1 was dropped, which leaves
    // six. The invalid tool still counts here, because it is refused only when it is fed.
    EXPECT_EQ(driver.Records().size(), 6u);
    EXPECT_EQ(driver.LastFrame(), 4);

    match3::Context& context = f.session.Ctx();
    // Feed hands over the records of the tick about to run, so it has to be called before Tick: a
    // record of frame 1 appears once one tick has run.
    driver.Feed(context);
    EXPECT_TRUE(context.TouchCells.empty()) << "nothing for tick 0";
    f.session.Tick();
    driver.Feed(context);
    ASSERT_EQ(context.TouchCells.size(), 1u);
    EXPECT_EQ(context.TouchCells[0], (match3::int4{0, 2, 1, 2}));
    EXPECT_EQ(context.UseProp, match3::EPropId::Hammer);
    f.session.Tick();
    // Two ticks bring the level to tick 3. Tick 2 goes by without a Feed, which loses nothing as
    // no record carries frame 2.
    f.session.Tick();
    driver.Feed(context);
    ASSERT_EQ(context.CheatCells.size(), 1u);
    EXPECT_EQ(context.CheatCells[0], (match3::int3{1, 1, 9}));
    EXPECT_EQ(context.FlyGoalCountThisFrame, -2);
    f.session.Tick();
    // Clears whatever is left from the hammer, so that None after the next Feed proves tool 15 was
    // never set.
    context.UseProp = match3::EPropId::None;
    {
        // The capture has to exist before Feed runs, or the warning would be logged unseen.
        platform::log::Capture capture;
        driver.Feed(context);
        EXPECT_TRUE(capture.Contains("not a tool", platform::log::Level::Warning));
    }
    EXPECT_EQ(context.UseProp, match3::EPropId::None);
    EXPECT_TRUE(driver.IsDone()) << "a record of a kind no input makes is passed over";
    f.session.Tick();

    // The same records replayed into a level that is already further on.
    ReplayDriver late(replay);
    // Five ticks have run by now and the last record is for frame 4, so this first Feed passes
    // over all of them and the driver is done at once.
    late.Feed(context);
    EXPECT_TRUE(late.IsDone());
    EXPECT_TRUE(context.TouchCells.empty()) << "records of ticks already run are skipped";
}

} // namespace
} // namespace orvel::tools::m3sim
