/*
 * Polls the source each frame and turns its time left into a new text or a single completion call.
 * The second last seen gates both, so further frames within the same second cost only the poll.
 */
#include "ui/framework/anim/UICountDownWidget.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::ui {

std::string UICountDownWidget::FormatLeft(platform::TimeSpan left) {
    return platform::l10n::Format("{0:hh\\:mm\\:ss}", left);
}

void UICountDownWidget::Awake() {
    if (m_Text.Get() == nullptr) {
        m_Text = GetGameObject()->GetComponent<platform::ui::Text>();
    }
}

void UICountDownWidget::Update() {
    if (CountDownTimer == nullptr) {
        return;
    }
    const platform::TimeSpan left = CountDownTimer->GetLeftTime();
    // Whole seconds rounded up.
    const int64_t ticks = left.Ticks();
    const int64_t perSecond = platform::TimeSpan::TicksPerSecond;
    // Rounding up keeps the count at 1 until nothing is left: 0.4 s gives 1 and 0 s gives 0, so
    // running out is a change of its own.
    const int64_t seconds = ticks > 0 ? (ticks + perSecond - 1) / perSecond : ticks / perSecond;
    if (seconds == m_LastSeconds) {
        return;
    }
    m_LastSeconds = seconds;
    if (ticks > 0) {
        // Time given again re-arms the completion for the next countdown.
        m_Completed = false;
        if (platform::ui::Text* text = m_Text.Get()) {
            text->SetText(FormatLeft(left));
        }
        return;
    }
    // A countdown ends once: later second changes past the end do not complete it again.
    if (!m_Completed) {
        m_Completed = true;
        CountDownTimer->OnCompleted();
    }
}

} // namespace orvel::ui
