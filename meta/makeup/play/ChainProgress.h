#pragma once
// The progress of a make-up chain: the chain's tasks grouped by phase, the phases shown beside the face
// (the current task's `associationPhase`, each once), and the slider's value at the start and after each
// task. Pure functions over the task rows, so the panels and tests share one reckoning:
//
//   ChainProgress progress = ChainProgress::Build(chain, lookup, current.associationphase(), &episodes);
//   float start = progress.InitialValue(current, ChainFraction::Span);   // 0..1
//   float next  = progress.StepValue(next, false);                       // after moving on to `next`
//
// The slider has one share per shown phase: the current phase's position k among them plus the current
// task's place inside its phase. A phase without a phase row is not shown; a phase id repeated in `associationPhase` is
// shown once; with no shown phase the slider stays at 0; a current phase that is not shown counts as k = 0.

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace orvel::meta::makeup::play {

namespace cfg = ::Orvel::Match3::Config;

// How the current task's place inside its phase is counted at the start.
enum class ChainFraction : uint8_t {
    // i / (n - 1): the phase's last task fills the whole share.
    Span,
    // i / n, as after each step.
    Count,
};

class ChainProgress {
public:
    using TaskLookup = std::function<const cfg::PBKxTask*(int32_t taskId)>;

    // The chain's tasks (unknown ids skipped) by phase, and the shown phases in order, each once: those of
    // `associationPhase` with a row in `episode` (null: every one).
    static ChainProgress Build(const cfg::PBKxTasksChain& chain, const TaskLookup& lookup,
                               const google::protobuf::RepeatedField<int32_t>& associationPhase,
                               const cfg::PBKxMakeUpEpisode* episode);

    // The tasks of a phase in chain order (empty for an unknown phase).
    const std::vector<int32_t>& PhaseTasks(int32_t phase) const;
    // The shown phases in order, each once.
    const std::vector<int32_t>& ShownPhases() const { return m_shown; }
    // The position of `phase` among the shown phases; 0 when it is not shown.
    int32_t PhaseIndex(int32_t phase) const;

    // The value the slider starts at with `current` being played.
    float InitialValue(const cfg::PBKxTask& current, ChainFraction fraction) const;
    // The value after a step to `current` (`finish`: the chain's end, always 1).
    float StepValue(const cfg::PBKxTask& current, bool finish) const;

private:
    float Value(const cfg::PBKxTask& current, ChainFraction fraction) const;

    std::map<int32_t, std::vector<int32_t>> m_phaseTasks;
    std::vector<int32_t> m_shown;
};

} // namespace orvel::meta::makeup::play
