/*
 * Groups a chain's task ids by phase, collects the phases to show and turns the current task into
 * a slider value. Build fills both containers once and the other methods only read them, so one
 * object can answer for each task of the chain in turn.
 */
#include "meta/makeup/play/ChainProgress.h"

#include <algorithm>

namespace orvel::meta::makeup::play {

ChainProgress ChainProgress::Build(const cfg::PBKxTasksChain& chain, const TaskLookup& lookup,
                                   const google::protobuf::RepeatedField<int32_t>& associationPhase,
                                   const cfg::PBKxMakeUpEpisode* episode) {
    ChainProgress progress;
    for (const int32_t taskId : chain.taskid()) {
        if (const cfg::PBKxTask* task = lookup ? lookup(taskId) : nullptr) {
            progress.m_phaseTasks[task->phase()].push_back(task->id());
        }
    }
    for (const int32_t phase : associationPhase) {
        if (episode != nullptr && !episode->makeupepisode().contains(phase)) {
            continue;
        }
        // The linear search keeps the order of first appearance, which a sorted set would lose: 3,
        // 1, 3 gives 3, 1.
        if (std::find(progress.m_shown.begin(), progress.m_shown.end(), phase) == progress.m_shown.end()) {
            progress.m_shown.push_back(phase);
        }
    }
    return progress;
}

const std::vector<int32_t>& ChainProgress::PhaseTasks(int32_t phase) const {
    // A static empty list lets the method return a reference that stays valid for an unknown
    // phase.
    static const std::vector<int32_t> kNone;
    const auto it = m_phaseTasks.find(phase);
    return it != m_phaseTasks.end() ? it->second : kNone;
}

int32_t ChainProgress::PhaseIndex(int32_t phase) const {
    const auto it = std::find(m_shown.begin(), m_shown.end(), phase);
    return it != m_shown.end() ? static_cast<int32_t>(it - m_shown.begin()) : 0;
}

float ChainProgress::Value(const cfg::PBKxTask& current, ChainFraction fraction) const {
    if (m_shown.empty()) {
        return 0.0f;
    }
    const std::vector<int32_t>& tasks = PhaseTasks(current.phase());
    float inPhase = 0.0f;
    // A phase with one task stays at 0, which also keeps Span from dividing by n - 1 = 0.
    if (tasks.size() > 1) {
        const auto it = std::find(tasks.begin(), tasks.end(), current.id());
        const float i = it != tasks.end() ? static_cast<float>(it - tasks.begin()) : 0.0f;
        const float n = static_cast<float>(tasks.size());
        inPhase = fraction == ChainFraction::Span ? i / (n - 1.0f) : i / n;
    }
    const float share = 1.0f / static_cast<float>(m_shown.size());
    // With 2 shown phases and the current task second of 4 in the second phase, Count gives (1/4 +
    // 1) / 2 = 0.625 and Span gives (1/3 + 1) / 2 = 0.667.
    return (inPhase + static_cast<float>(PhaseIndex(current.phase()))) * share;
}

float ChainProgress::InitialValue(const cfg::PBKxTask& current, ChainFraction fraction) const {
    return Value(current, fraction);
}

float ChainProgress::StepValue(const cfg::PBKxTask& current, bool finish) const {
    return finish ? 1.0f : Value(current, ChainFraction::Count);
}

} // namespace orvel::meta::makeup::play
