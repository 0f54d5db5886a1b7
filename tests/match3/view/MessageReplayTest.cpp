// Sample levels played to their end by the hint player, every tick's messages handed to the board view as
// the runner hands them over: the view's chip table follows the engine's chips, goal and diamond flights
// all land, and once the level is over and its animations have played out, every pooled view, state and
// effect is back where it came from.

#include "ViewFixture.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/support/HintBot.h"
#include "match3/view/effects/EffectSpawner.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace orvel::match3::view::test {
namespace {

using match3::test::BoardRun;
using match3::test::HintBot;

template <class T> size_t LiveCount(Pool& pool) {
    const std::string name = Pool::KindName(match3::detail::PoolKind<T>());
    size_t owned = 0;
    pool.ForEachKind([&](const std::string_view kind, size_t count) {
        if (kind == name) {
            owned = count;
        }
    });
    return owned - pool.FreeCount<T>();
}

class MessageReplayTest : public ViewFixture, public ::testing::WithParamInterface<const char*> {
protected:
    struct Replay {
        HintBot::Result result;
        int32_t flightsInAir = 0; // started minus landed, summed over the run
        int32_t flightsStarted = 0;
        int mismatchTicks = 0;
        std::string firstMismatch;
    };

    void SetUp() override {
        AddContentFolder(*m_Assets, "Match3Effects");
        AddContentAsset(*m_Assets, "tutorial");
        AddContentAsset(*m_Assets, "grid_tutorial");
    }

    // The engine's single chips by key.
    static std::set<int32_t> EngineChips(BoardRun& run) {
        std::set<int32_t> keys;
        for (const Cell* cell : run.Board().Cells()) {
            for (const ChipHandle& chip : cell->Chips()) {
                if (chip.IsVaild() && chip->Owner == cell && chip->Group() == nullptr) {
                    keys.insert(chip->Key);
                }
            }
        }
        return keys;
    }
    std::set<int32_t> ViewChips() const {
        std::set<int32_t> keys;
        for (const auto& [key, handle] : m_Controller->Chips()) {
            const ViewChip* chip = handle.IsVaild() ? handle.ViewChip() : nullptr;
            if (key > 0 && chip != nullptr && chip->ChipType != config::EChipType_CollectionEntry) {
                keys.insert(key);
            }
        }
        return keys;
    }

    Replay Play(const std::string& levelName) {
        Replay replay;
        BoardRun run;
        // The view's own assets (chip and view prefabs, effects) over the run's tuning assets.
        Match3::AssetSource = m_Assets.get();
        m_Controller->Preload(match3::test::LoadLevel(levelName));
        while (!m_Controller->IsPreloadCompleted()) {
        }
        m_Controller->PreloadEffects();
        while (!m_Controller->IsEffectPreloadCompleted()) {
        }
        run.AfterTick = [&](BoardRun& r) {
            m_Controller->ExecuteActions(r.Messages());
            m_Controller->OnUpdate(false);
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
            BoardViewInputs& inputs = m_Controller->Inputs();
            replay.flightsInAir += inputs.FlyGoalCountThisFrame;
            replay.flightsStarted += std::max(0, inputs.FlyGoalCountThisFrame);
            r.Ctx().FlyGoalCountThisFrame += inputs.FlyGoalCountThisFrame;
            inputs.FlyGoalCountThisFrame = 0;
            if (EngineChips(r) != ViewChips()) {
                if (replay.mismatchTicks++ == 0) {
                    std::ostringstream out;
                    out << "tick " << r.Ctx().GetTickSchedule().Frame() << ": engine";
                    for (int32_t key : EngineChips(r)) {
                        if (ViewChips().count(key) == 0) {
                            out << " +" << key;
                        }
                    }
                    out << " view";
                    for (int32_t key : ViewChips()) {
                        if (EngineChips(r).count(key) == 0) {
                            out << " +" << key;
                        }
                    }
                    replay.firstMismatch = out.str();
                }
            }
        };
        EXPECT_TRUE(run.Start(match3::test::LoadLevel(levelName)));
        HintBot bot(run);
        replay.result = bot.Play(20000);
        // The level is over: the view plays out its animations, flights and effects.
        run.AfterTick = nullptr;
        for (int i = 0; i < 600; ++i) {
            m_Controller->OnUpdate(false);
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
            replay.flightsInAir += m_Controller->Inputs().FlyGoalCountThisFrame;
            m_Controller->Inputs().FlyGoalCountThisFrame = 0;
        }
        return replay;
    }
};

TEST_P(MessageReplayTest, FlightsLandAndEverythingGoesBack) {
    const Replay replay = Play(GetParam());
    EXPECT_EQ(replay.result.End, HintBot::EEnd::Success) << replay.result.Note;
    EXPECT_EQ(replay.mismatchTicks, 0) << replay.firstMismatch;
    EXPECT_GT(replay.flightsStarted, 0);
    EXPECT_EQ(replay.flightsInAir, 0);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
    EXPECT_EQ(m_Controller->EffectSpawner()->LiveCount(), 0u);
    EXPECT_EQ(m_Controller->EffectSpawner()->TimedCount(), 0u);
    // Chip views live exactly as long as the chip table holds them.
    EXPECT_EQ(LiveCount<ViewChip>(m_Controller->GetPool()), m_Controller->Chips().size());
}

// Levels whose pieces are colours, specials and plain blockers.
INSTANTIATE_TEST_SUITE_P(SampleLevels, MessageReplayTest,
                         ::testing::Values("PBLevelDef_main_1", "PBLevelDef_main_2", "PBLevelDef_main_3",
                                           "PBLevelDef_main_6"));

} // namespace
} // namespace orvel::match3::view::test
