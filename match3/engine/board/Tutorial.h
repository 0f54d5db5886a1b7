#pragma once
// The level's in-level tutorial as the board holds it: its steps and the current one. A tutorial that only
// teaches pre-level boosters is not held (the level-start screen runs it). Showing steps, filtering touches
// and finishing steps on the awaited action build on this.

#include "match3/engine/core/ConfigTypes.h"
#include "match3/engine/core/Enums.h"
#include "match3/engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::match3 {

class Context;

class Tutorial {
public:
    class IListener {
    public:
        // The tutorial has a step to show.
        virtual void OnStart() = 0;
        // The last step was finished or the tutorial was skipped.
        virtual void OnFinish() = 0;

    protected:
        ~IListener() = default;
    };

    Tutorial(Context& context, IListener& listener) : m_Context(context), m_Listener(listener) {}

    // Holds the tutorial unless it only teaches pre-level boosters; tells the listener when a step exists.
    void Init(const config::PBTutorial* data);

    // The current step, or null when there is none left.
    const config::PBTutorial::Step* GetTutorialStep() const;
    bool HasTutorial() const { return GetTutorialStep() != nullptr; }
    bool IsTutorialLevel() const { return m_Data != nullptr && m_Data->steps_size() > 0; }
    bool IsPropTutorialLevel(EPropId propId) const;
    bool IsPropTutorialStep(EPropId propId) const { return HasTutorial() && IsPropTutorialLevel(propId); }
    // The first kite position of the current step, in level coordinates.
    std::optional<config::PBCellPos> GetTutorialStepKiteTarget() const;
    bool IsRunning() const { return m_IsRunning; }

    // Ends a running step for good: the finish message, the index past the last step, the listener told.
    // False when no step is running.
    bool SkipTutorial();

    const std::vector<int32_t>& HighlightChips() const { return m_HighlightChips; }
    const std::vector<int2>& HighlightCells() const { return m_HighlightCells; }

private:
    Context& m_Context;
    IListener& m_Listener;
    const config::PBTutorial* m_Data = nullptr;
    int32_t m_TutorialStepIndex = 0;
    std::vector<int32_t> m_HighlightChips;
    std::vector<int2> m_HighlightCells;
    bool m_IsRunning = false;
};

} // namespace orvel::match3
