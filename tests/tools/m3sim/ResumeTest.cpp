// A run snapshotted at a settled tick and resumed from the snapshot's level data plus the record continues
// with the same state hashes as the run that was not interrupted, under the same inputs.

#include "SimFixture.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Recover.h"
#include "schema/MessageCodec.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/ReplayDriver.h"
#include "tools/m3sim/StateHash.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::tools::m3sim {
namespace {

using match3::PBLevelRecoverDef;
using match3::PBLevelReplayDef;

// Plays the engine's hints and takes a snapshot at the first settled, stable tick after `inputsBefore`
// records.
class SnapshotBot final : public IInputSource {
public:
    // With 0 the condition on records holds from the start and the first suitable tick is taken;
    // with 3 the bot must have made three recorded inputs first.
    explicit SnapshotBot(int inputsBefore) : m_InputsBefore(inputsBefore) {}
    bool BeforeTick(LevelSession& session) override {
        const int recorded = session.Ctx().Replay().records_size();
        const bool stable = session.Ctx().GetChessboard().IsState(match3::Chessboard::EState::Stable);
        // Only the first match is kept. At least one tick must have run, because the caller
        // compares against the hash at index SnapshotTick - 1, which does not exist for 0.
        if (!Snapshot && recorded >= m_InputsBefore && session.Ticks() > 0 && session.IsSettled() && stable) {
            // Taken before the bot acts, so the snapshot does not contain the input of the coming
            // tick; that input belongs to the part played after the resume.
            Snapshot = session.Ctx().GetRecover().GetRecoverData(session.Ctx());
            SnapshotTick = session.Ticks();
        }
        return m_Bot.BeforeTick(session);
    }
    bool IsDone() const override { return m_Bot.IsDone(); }

    std::optional<PBLevelRecoverDef> Snapshot;
    // Ticks run when the snapshot was taken; it means something only once Snapshot holds a value.
    int32_t SnapshotTick = 0;

private:
    HintPlayer m_Bot{200};
    int m_InputsBefore;
};

// The inputs of ticks from `from` on, renumbered to start at 0.
PBLevelReplayDef InputsFrom(const PBLevelReplayDef& recording, int32_t from) {
    PBLevelReplayDef rest;
    for (const auto& record : recording.records()) {
        // The tick equal to `from` is included, as its input came after the snapshot. From 40, a
        // record of frame 39 is left out, 40 becomes 0 and 43 becomes 3.
        if (record.frame() >= from) {
            auto* copy = rest.add_records();
            *copy = record;
            copy->set_frame(record.frame() - from);
        }
    }
    return rest;
}

class Feed final : public IInputSource {
public:
    explicit Feed(const PBLevelReplayDef& replay) : m_Driver(replay) {}
    bool BeforeTick(LevelSession& session) override { return m_Driver.Feed(session.Ctx()); }
    bool IsDone() const override { return m_Driver.IsDone(); }

private:
    ReplayDriver m_Driver;
};

// Plays the level to its end once, taking a snapshot on the way, then starts a second session from
// that snapshot, feeds it the remaining inputs and compares the two tick by tick.
void ExpectResumeContinues(test::SimFixture& f, const std::string& name, int inputsBefore) {
    SCOPED_TRACE(name);
    const match3::PBLevelDef level = f.Level(name);
    LevelSession whole(f.environment.Config());
    std::string error;
    SessionOptions options;
    options.levelName = name;
    ASSERT_TRUE(whole.Start(level, options, error)) << error;
    SnapshotBot bot(inputsBefore);
    RunLevel(whole, &bot, 20000);
    ASSERT_TRUE(bot.Snapshot.has_value()) << "no settled tick to snapshot";
    const int32_t at = bot.SnapshotTick;

    const PBLevelRecoverDef saved = *bot.Snapshot;
    // Starts from the level data stored in the snapshot, not from the level file.
    const match3::PBLevelDef resumedLevel = saved.level_data();
    LevelSession resumed(f.environment.Config());
    SessionOptions resumeOptions;
    resumeOptions.levelName = name;
    resumeOptions.recover = &saved;
    ASSERT_TRUE(resumed.Start(resumedLevel, resumeOptions, error)) << error;
    // Hashes has one entry per finished tick, so the state after 40 ticks is at index 39. If the
    // start already differs, both states are printed and the tick comparison is skipped.
    if (resumed.StartHash() != whole.Hashes()[at - 1]) {
        ADD_FAILURE() << "the resumed level is not the level at tick " << at << "\nsnapshot:\n"
                      << schema::ToJson(saved) << "\nresumed:\n"
                      << schema::ToJson(resumed.Ctx().GetRecover().GetRecoverData(resumed.Ctx()));
        return;
    }

    Feed rest(InputsFrom(whole.Ctx().Replay(), at));
    const int32_t remaining = whole.Ticks() - at;
    // Ticks by hand instead of through RunLevel, so that exactly the remaining number of ticks
    // runs even when the inputs end earlier.
    while (resumed.Ticks() < remaining) {
        rest.BeforeTick(resumed);
        resumed.Tick();
    }
    for (int32_t i = 0; i < remaining; ++i) {
        // The resumed session counts from 0: its first hash matches the whole run's entry at index
        // `at`.
        ASSERT_EQ(resumed.Hashes()[i], whole.Hashes()[at + i])
            << "first difference " << i + 1 << " ticks after the snapshot at tick " << at;
    }
    // Equal draw counts show that the random source was resumed at its position, and catch an
    // extra draw that no hash has revealed yet.
    EXPECT_EQ(resumed.Ctx().GetRandom().UseTimes(), whole.Ctx().GetRandom().UseTimes());
}

TEST(ResumeTest, AResumedSampleLevelContinuesAsTheRunThatWentOn) {
    test::SimFixture f;
    for (const char* name : {"PBLevelDef_main_1", "PBLevelDef_main_8", "PBLevelDef_main_9"}) {
        ExpectResumeContinues(f, name, 3);
    }
}

// Asking for no inputs beforehand allows a snapshot while the level may still be untouched by the
// player, the opposite case to the test above.
TEST(ResumeTest, EverySampleLevelResumesAtItsFirstSettledTick) {
    test::SimFixture f;
    for (const std::string& name : test::SampleLevels()) {
        ExpectResumeContinues(f, name, 0);
    }
}

} // namespace
} // namespace orvel::tools::m3sim
