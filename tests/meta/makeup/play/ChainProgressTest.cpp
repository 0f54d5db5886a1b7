// The chain's progress reckoning: the shown phases, the slider's start, its steps and its end.
#include "meta/makeup/play/ChainProgress.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvel::meta::makeup::play {
namespace {

// A chain of six tasks: three in phase 1, two in phase 2, one in phase 3; every task shows phases 1 to 3.
class ChainProgressTest : public ::testing::Test {
protected:
    // Tasks 1 to 6 get phases 1,1,1,2,2,3. Only phases 1 to 3 have episode rows, so an id such as
    // 9 can serve as an unknown phase.
    ChainProgressTest() {
        const std::vector<std::pair<int32_t, int32_t>> rows = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
        for (const auto& [id, phase] : rows) {
            cfg::PBKxTask& task = m_tasks[id];
            task.set_id(id);
            task.set_phase(phase);
            m_chain.add_taskid(id);
        }
        for (const int32_t phase : {1, 2, 3}) {
            (*m_episode.mutable_makeupepisode())[phase].set_id(phase);
        }
    }
    ChainProgress Build(std::vector<int32_t> shown) {
        google::protobuf::RepeatedField<int32_t> phases(shown.begin(), shown.end());
        return ChainProgress::Build(
            m_chain, [this](int32_t id) { return Task(id); }, phases, &m_episode);
    }
    // Null marks an id without a row, which is how the chain's id 77 gets left out.
    const cfg::PBKxTask* Task(int32_t id) {
        auto it = m_tasks.find(id);
        return it != m_tasks.end() ? &it->second : nullptr;
    }

    std::map<int32_t, cfg::PBKxTask> m_tasks;
    cfg::PBKxTasksChain m_chain;
    cfg::PBKxMakeUpEpisode m_episode;
};

TEST_F(ChainProgressTest, TheSliderStartsStepsAndEndsByPhaseShareAndPlaceInPhase) {
    const ChainProgress progress = Build({1, 2, 3});
    struct Case {
        const char* what;
        int32_t task;
        float start;
        float step;
    };
    // With three phases shown, each owns a third of the slider.
    const float third = 1.0f / 3.0f;
    // With i as the zero-based place among a phase's n tasks, the start adds i / (n - 1) of a
    // share and the step i / n. Task 2 has i = 1, n = 3: half a share at the start, a third of one
    // after a step. Task 6 is alone in its phase, where n - 1 is zero, and is expected to add
    // nothing to the two shares before it.
    const Case cases[] = {
        {"first task of the first phase", 1, 0.0f, 0.0f},
        {"second of three: a half at the start, a third after a step", 2, 0.5f * third, third * third},
        {"last of three fills the phase's share at the start", 3, third, 2.0f / 3.0f * third},
        {"first of the second phase", 4, third, third},
        {"second of two", 5, 2.0f * third, 1.5f * third},
        {"the only task of the last phase", 6, 2.0f * third, 2.0f * third},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(progress.InitialValue(*Task(c.task), ChainFraction::Span), c.start, 1e-5f);
        EXPECT_NEAR(progress.StepValue(*Task(c.task), false), c.step, 1e-5f);
        // With the flag true the slider is full whatever the task's place.
        EXPECT_FLOAT_EQ(progress.StepValue(*Task(c.task), true), 1.0f);
    }
    // Counting i / n at the start as well, the phase's last task no longer fills its share.
    EXPECT_NEAR(progress.InitialValue(*Task(3), ChainFraction::Count), 2.0f / 3.0f * third, 1e-5f);
}

TEST_F(ChainProgressTest, ShownPhasesAreTheAssociatedOnesWithARowEachOnce) {
    struct Case {
        const char* what;
        std::vector<int32_t> associated;
        std::vector<int32_t> shown;
        float secondPhaseStart;
    };
    // Task 4 is the first of phase 2, so its start is just the number of shown phases before it
    // over the number shown. For {1, 9, 2} the unknown 9 is dropped before shares are counted,
    // giving 1/2 rather than 1/3. The empty list must yield 0, not a division by zero.
    const Case cases[] = {
        {"in order", {1, 2, 3}, {1, 2, 3}, 1.0f / 3.0f},
        {"a repeated id is shown once", {1, 2, 2, 3}, {1, 2, 3}, 1.0f / 3.0f},
        {"an id without a phase row is not shown", {1, 9, 2}, {1, 2}, 0.5f},
        {"the current phase not shown counts from the first share", {1, 3}, {1, 3}, 0.0f},
        {"no shown phase leaves the slider at 0", {}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChainProgress progress = Build(c.associated);
        EXPECT_EQ(progress.ShownPhases(), c.shown);
        EXPECT_NEAR(progress.InitialValue(*Task(4), ChainFraction::Span), c.secondPhaseStart, 1e-5f);
    }
}

TEST_F(ChainProgressTest, TasksGoToTheirPhasesInChainOrderAndUnknownIdsAreLeftOut) {
    m_chain.add_taskid(77); // no task row
    const ChainProgress progress = Build({1, 2, 3});
    EXPECT_EQ(progress.PhaseTasks(1), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(progress.PhaseTasks(2), (std::vector<int32_t>{4, 5}));
    // A phase without tasks gives an empty list, not an error.
    EXPECT_TRUE(progress.PhaseTasks(8).empty());
    // A task not in its phase's list counts as the phase's first.
    cfg::PBKxTask stranger;
    // Phase 2 has one share before it and the place counts as 0, so the value is 1/3, the same as
    // for task 4.
    stranger.set_id(99);
    stranger.set_phase(2);
    EXPECT_NEAR(progress.StepValue(stranger, false), 1.0f / 3.0f, 1e-5f);
}

} // namespace
} // namespace orvel::meta::makeup::play
