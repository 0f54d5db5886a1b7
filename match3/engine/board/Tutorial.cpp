/*
 * Keeps a pointer to the level's tutorial and the index of its current step, and answers queries
 * from those two. Init must run first, with data that outlives this object; SkipTutorial then
 * closes a running tutorial by moving the index past the last step.
 */
#include "match3/engine/board/Tutorial.h"

#include "match3/engine/core/ActionParams.h"
#include "match3/engine/core/Context.h"
#include "match3/engine/core/TutorialUtility.h"

namespace orvel::match3 {

void Tutorial::Init(const config::PBTutorial* data) {
    m_Data = data != nullptr && !TutorialUtility::IsFrontPropTutorial(data) ? data : nullptr;
    m_TutorialStepIndex = 0;
    m_IsRunning = false;
    if (HasTutorial()) {
        m_Listener.OnStart();
    }
}

const config::PBTutorial::Step* Tutorial::GetTutorialStep() const {
    if (m_Data == nullptr || m_TutorialStepIndex < 0 || m_TutorialStepIndex >= m_Data->steps_size()) {
        return nullptr;
    }
    return &m_Data->steps(m_TutorialStepIndex);
}

bool Tutorial::IsPropTutorialLevel(EPropId propId) const {
    return m_Data != nullptr && TutorialUtility::IsPropTutorial(m_Data, propId);
}

std::optional<config::PBCellPos> Tutorial::GetTutorialStepKiteTarget() const {
    const config::PBTutorial::Step* step = GetTutorialStep();
    if (step == nullptr || !step->has_kite() || step->kite().poses_size() == 0) {
        return std::nullopt;
    }
    return step->kite().poses(0);
}

bool Tutorial::SkipTutorial() {
    if (!m_IsRunning || !HasTutorial()) {
        return false;
    }
    m_IsRunning = false;
    TutorialActionParam::FinishTutorial(m_Context, m_HighlightChips, m_HighlightCells);
    // Cleared only after FinishTutorial, which is handed both lists.
    m_HighlightChips.clear();
    m_HighlightCells.clear();
    // From here GetTutorialStep returns null, so a listener that asks during OnFinish already sees
    // no tutorial.
    m_TutorialStepIndex = m_Data->steps_size();
    m_Listener.OnFinish();
    return true;
}

} // namespace orvel::match3
