/*
 * Shows the tip as one centred text row that fades to zero alpha while a routine on that text
 * waits the same kShowSeconds, then destroys the page object.
 */
#include "debug/pages/UICheatTipsContent.h"

#include "platform/core/Object.h"
#include "platform/ui/animation/Tween.h"

namespace orvel::debug {

using platform::GameObject;

platform::Routine UICheatTipsContent::DelayClose(float seconds) {
    // The page object, not the page: the wait may outlive this content.
    const platform::ObjectRef<RectTransform> page = m_Content;
    co_await platform::Seconds{seconds};
    // Null when the page went away during the wait. Past the wait the routine reads no member,
    // just this local reference.
    if (RectTransform* rect = page.Get()) {
        platform::Destroy(rect->GetGameObject());
    }
}

void UICheatTipsContent::OnInit() {
    Field(
        "",
        [&](GameObject* row) {
            platform::ui::Text* text = Text(row, {800, 600}, Fixed(m_Tips));
            text->SetAlignment(platform::ui::TextAnchor::MiddleCenter);
            platform::ui::Tweens::DOFade(text, 0.0f, kShowSeconds);
            text->StartRoutine(DelayClose(kShowSeconds));
        },
        platform::ui::TextAnchor::MiddleCenter);
}

} // namespace orvel::debug
