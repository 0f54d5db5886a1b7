// A recorded run, exported to JSON, parsed and replayed from its own record, is the same run: the same
// state hash after every tick and the same messages, with both runs on the same injected clock.

#include "SimFixture.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "schema/MessageCodec.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/InputScript.h"
#include "tools/m3sim/ReplayDriver.h"
#include "tools/m3sim/StateHash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace orvel::tools::m3sim {
namespace {

using match3::PBLevelReplayDef;

// Lets RunLevel drive a replay: the driver feeds the context just before each tick, at the same
// point where a script or a bot would add its input.
class ReplayInput final : public IInputSource {
public:
    explicit ReplayInput(const PBLevelReplayDef& replay) : m_Driver(replay) {}
    bool BeforeTick(LevelSession& session) override { return m_Driver.Feed(session.Ctx()); }
    bool IsDone() const override { return m_Driver.IsDone(); }

private:
    ReplayDriver m_Driver;
};

// Holds copies of all that the comparison needs, because the session that produced them ends with
// Record.
struct Recorded {
    std::string json;
    std::vector<uint64_t> hashes;
    std::vector<std::string> trace;
    // Kept apart from the hashes, which hold one entry per tick run: a difference here means the
    // level was built differently, before any tick.
    uint64_t startHash = 0;
    int32_t ticks = 0;
    int records = 0;
};

// The input source is used up by the run, so each recording needs a fresh one.
Recorded Record(const match3::Match3Config& config, const match3::PBLevelDef& level, IInputSource& input,
                int32_t maxTicks) {
    LevelSession session(config);
    std::string error;
    SessionOptions options;
    options.levelName = "recorded";
    EXPECT_TRUE(session.Start(level, options, error)) << error;
    Recorded out;
    out.ticks = RunLevel(session, &input, maxTicks).Ticks;
    // Exported only after the run, when the replay holds every input that was made.
    out.json = schema::ToJson(session.Ctx().Replay());
    out.hashes = session.Hashes();
    out.trace = session.Trace();
    out.startHash = session.StartHash();
    out.records = session.Ctx().Replay().records_size();
    return out;
}

// Replays the JSON of a recording on the recording's own level and checks it against the recorded run.
void ExpectSameRunWhenReplayed(const match3::Match3Config& config, const Recorded& recorded, int32_t maxTicks) {
    PBLevelReplayDef replay;
    std::string error;
    // Rejecting unknown fields makes the export and the parser agree on every name: a field
    // written under a name the schema lacks fails here instead of being dropped quietly.
    ASSERT_TRUE(schema::ParseJson(recorded.json, replay, schema::JsonUnknownFields::Reject, &error)) << error;
    // The level comes out of the parsed JSON and not from the caller, which shows that a recording
    // is enough to replay by itself.
    const match3::PBLevelDef level = replay.level();
    LevelSession session(config);
    SessionOptions options;
    options.levelName = "replayed";
    // The replay is used twice: Start gets it through the options to build the level in replay
    // mode, and the input source below feeds its records tick by tick. The local must outlive both
    // uses.
    options.replay = &replay;
    ASSERT_TRUE(session.Start(level, options, error)) << error;
    ReplayInput input(replay);
    const RunResult result = RunLevel(session, &input, maxTicks);

    EXPECT_TRUE(session.Ctx().IsReplayMode);
    EXPECT_EQ(result.Ticks, recorded.ticks);
    EXPECT_EQ(session.StartHash(), recorded.startHash);
    // The sizes are asserted first, since the loop indexes both lists with one counter.
    ASSERT_EQ(session.Hashes().size(), recorded.hashes.size());
    for (size_t i = 0; i < recorded.hashes.size(); ++i) {
        // Stops at the first difference, because the ticks after it would differ as a consequence
        // and only hide where the runs parted.
        ASSERT_EQ(session.Hashes()[i], recorded.hashes[i]) << "first difference after tick " << i;
    }
    ASSERT_EQ(session.Trace().size(), recorded.trace.size());
    for (size_t i = 0; i < recorded.trace.size(); ++i) {
        ASSERT_EQ(session.Trace()[i], recorded.trace[i]) << "message " << i;
    }
    // The replayed run appended its own inputs behind the recording's: the same inputs again.
    const auto& records = session.Ctx().Replay().records();
    // The replayed session starts with the copied records and adds one for each input it is fed: a
    // recording of 9 ends up with 18.
    ASSERT_EQ(records.size(), 2 * recorded.records);
    for (int i = 0; i < recorded.records; ++i) {
        // Comparing the serialized bytes covers type, frame and all coordinates at once. With 9
        // records, number 0 is held against number 9, and number 8 against number 17.
        EXPECT_EQ(records[i].SerializeAsString(), records[i + recorded.records].SerializeAsString()) << i;
    }
}

// A board that starts with ready-made matches (cascades, falls and spawns from the first tick) and a few
// scripted touches, a continue and a debug state among them.
match3::test::LevelBuilder CascadeLevel() {
    match3::test::LevelBuilder level(5, 6, 12);
    // The ready-made lines are the three 1s in "11145", the three 2s in "22214" and the three 3s
    // in "13331".
    level.Rows({"12345", "23451", "11145", "45312", "22214", "13331"}).BirthRow(5).Goal(1, 40).Goal(3, 20);
    level.Pattern(10, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}});
    return level;
}

// The script played on the cascade level, recorded.
Recorded RecordScript(const match3::Match3Config& config, std::string_view text) {
    std::string error;
    auto steps = ParseInputScript(text, error);
    // This function returns a value, so ASSERT cannot be used. On a parse error the test is marked
    // failed and goes on with an empty script, never reading the missing steps.
    EXPECT_TRUE(steps.has_value()) << error;
    ScriptInput script(steps.value_or(std::vector<ScriptStep>{}));
    return Record(config, CascadeLevel().level, script, 3000);
}

TEST(ReplayTest, AScriptedRunOnASmallBoardReplaysBitForBit) {
    test::SimFixture f;
    // Mixes the three ways of timing: "+2" lands two ticks after the swap before it, "+0
    // touchframe" shares the tick of its swap, and each "ready" waits for the level.
    const Recorded recorded = RecordScript(f.environment.Config(), R"(
        0 press 2 2
        ready swap 0 0 1 0
        +2 tap 4 4
        ready swap 2 3 2 4
        +0 touchframe
        ready addstep 3
        ready swap 3 1 4 1
        ready cheat 2
        ready swap 1 1 1 2
    )");
    // The script has nine lines, so this asks for at least as many records as lines and catches
    // inputs that were never played.
    ASSERT_GT(recorded.records, 8);
    ASSERT_GT(recorded.trace.size(), 50u) << "the board cascaded";
    ExpectSameRunWhenReplayed(f.environment.Config(), recorded, 3000);
}

// The lines of the trace that contain `text`.
std::vector<std::string> TraceLinesWith(const std::vector<std::string>& trace, std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string& line : trace) {
        // A plain substring search that keeps the order of the trace, so the result can be read as
        // a shorter trace.
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A continue bought during the run is a continue in its replay too: the result reports the bought moves, as
// the level screen settles it, and the replay's trace (which carries the result fields) matches.
TEST(ReplayTest, AContinueIsReplayedAsTheRunnerMakesIt) {
    test::SimFixture f;
    const Recorded recorded = RecordScript(f.environment.Config(), R"(
        ready swap 0 0 1 0
        ready addstep 5
        ready cheat 1
    )");

    const std::vector<std::string> success = TraceLinesWith(recorded.trace, " kind=6 diamond=");
    // Exactly one such line must exist before the next check may index it.
    ASSERT_EQ(success.size(), 1u) << "the cheat won the level";
    EXPECT_THAT(success[0], ::testing::HasSubstr("propOrAddStep=true"));
    const std::vector<std::string> events = TraceLinesWith(recorded.trace, "purchasedStep=true");
    // The filter already contains the value sought, so finding any line is the whole check.
    EXPECT_FALSE(events.empty()) << "the level events report the bought moves";
    ExpectSameRunWhenReplayed(f.environment.Config(), recorded, 3000);
}

TEST(ReplayTest, EverySampleLevelPlayedOnTheEnginesHintsReplaysBitForBit) {
    test::SimFixture f;
    for (const std::string& name : test::SampleLevels()) {
        SCOPED_TRACE(name);
        const match3::PBLevelDef level = f.Level(name);
        HintPlayer player;
        const Recorded recorded = Record(f.environment.Config(), level, player, 20000);
        // Without this an empty recording would pass, as replaying no inputs matches trivially.
        ASSERT_GT(recorded.records, 0);
        ExpectSameRunWhenReplayed(f.environment.Config(), recorded, 20000);
    }
}

// Puts another way of choosing moves through the same record and replay path as the test above.
TEST(ReplayTest, ASampleLevelPlayedByTryingEverySwapReplaysBitForBit) {
    test::SimFixture f;
    ScanBot bot(300);
    const Recorded recorded = Record(f.environment.Config(), f.Level("PBLevelDef_main_2"), bot, 20000);
    ASSERT_GT(recorded.records, 20);
    ExpectSameRunWhenReplayed(f.environment.Config(), recorded, 20000);
}

// Inputs are put straight into the context, as a script or driver would do, and Tick turns them
// into records. The JSON is then compared as text, since the names and the omitted fields are the
// point here.
TEST(ReplayTest, TheJsonLeavesDefaultsOutAndNamesTypes) {
    test::SimFixture f;
    LevelSession session(f.environment.Config());
    std::string error;
    const match3::PBLevelDef level = CascadeLevel().level;
    ASSERT_TRUE(session.Start(level, SessionOptions{}, error)) << error;
    match3::Context& context = session.Ctx();
    context.TouchCells.push_back({3, 4, -10000, -10000});
    session.Tick();
    context.TouchCells.push_back({0, 2, 1, 2});
    context.TouchCells.push_back({5, 1, -1, -1});
    context.UseProp = match3::EPropId::Hammer;
    context.FlyGoalCountThisFrame = -2;
    session.Tick();
    const std::string json = schema::ToJson(context.Replay());
    // Neither type nor frame is written: TouchCell is the default type, and a touch made before
    // the first tick has frame 0.
    EXPECT_NE(json.find(R"("records":[{"x1":3,"y1":4,"x2":-10000,"y2":-10000},)"), std::string::npos) << json;
    // The touch was (0, 2, 1, 2), and its x1 of 0 is left out like any other default.
    EXPECT_NE(json.find(R"({"frame":1,"y1":2,"x2":1,"y2":2},)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"frame":1,"x1":5,"y1":1,"x2":-1,"y2":-1},)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"type":"UseProp","frame":1,"x1":5},)"), std::string::npos) << json;
    // The closing bracket pins this as the last record, behind the touches and the prop of the
    // same tick.
    EXPECT_NE(json.find(R"({"type":"FlyGoal","frame":1,"x1":-2}])"), std::string::npos) << json;
    EXPECT_EQ(json.find("RefreshOkThisFrame"), std::string::npos);
    PBLevelReplayDef back;
    ASSERT_TRUE(schema::ParseJson(json, back, schema::JsonUnknownFields::Reject, &error)) << error;
    // Parsing has to restore the omitted defaults, so the message read back must serialize to the
    // same bytes as the original.
    EXPECT_EQ(back.SerializeAsString(), context.Replay().SerializeAsString());
}

TEST(ReplayTest, AContinueIsRecordedAsItsMovesAloneAndItsBoostersAreLeftOut) {
    test::SimFixture f;
    LevelSession session(f.environment.Config());
    std::string error;
    const match3::PBLevelDef level = CascadeLevel().level;
    ASSERT_TRUE(session.Start(level, SessionOptions{}, error)) << error;
    // Three ticks without input put the continue on frame 3 and leave the replay without records
    // until then.
    for (int i = 0; i < 3; ++i) {
        session.Tick();
    }
    match3::Context& context = session.Ctx();
    // Read before the tick that grants the moves, as the base for the replayed level's count at
    // the end.
    const uint32_t before = context.GetChessboard().LeftSteps();
    context.AddStep = 5;
    context.AddStepUseProps = {static_cast<int32_t>(match3::EPropId::Rainbow)};
    session.Tick();
    // Moves and booster were both set for this tick, yet a single record results, and its x1
    // carries the moves.
    ASSERT_EQ(context.Replay().records_size(), 1);
    const auto& record = context.Replay().records(0);
    EXPECT_EQ(record.type(), PBLevelReplayDef::AddStep);
    EXPECT_EQ(record.frame(), 3);
    EXPECT_EQ(record.x1(), 5);

    // The replay grants the moves on the same tick; the booster, never recorded, is not queued.
    LevelSession replayed(f.environment.Config());
    SessionOptions options;
    PBLevelReplayDef replay = context.Replay();
    options.replay = &replay;
    ASSERT_TRUE(replayed.Start(level, options, error)) << error;
    ReplayDriver driver(replay);
    // Feeds before each tick from 0 to 3, so the record of frame 3 arrives in the last round.
    for (int i = 0; i < 4; ++i) {
        driver.Feed(replayed.Ctx());
        // Checked between Feed and Tick, where the input is already in the context and the tick
        // has not yet had a chance to take it.
        if (i == 3) {
            EXPECT_TRUE(replayed.Ctx().AddStepUseProps.empty());
        }
        replayed.Tick();
    }
    // No move is made in either run, so the five granted moves are the only change from the count
    // taken at tick 3.
    EXPECT_EQ(replayed.Ctx().GetChessboard().LeftSteps(), before + 5);
}

} // namespace
} // namespace orvel::tools::m3sim
