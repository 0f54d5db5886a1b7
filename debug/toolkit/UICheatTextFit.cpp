#include "debug/toolkit/UICheatTextFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::debug {

void UICheatTextFit::Awake() {
    if (auto* text = GetGameObject()->GetComponent<platform::ui::Text>()) {
        m_MaxFontSize = text->GetFontSize();
        text->SetHorizontalOverflow(platform::ui::Text::HorizontalWrapMode::Overflow);
    }
}

void UICheatTextFit::LateUpdate() {
    Fit();
}

void UICheatTextFit::Fit() {
    auto* text = GetGameObject()->GetComponent<platform::ui::Text>();
    const auto* rect = GetGameObject()->GetComponent<platform::ui::RectTransform>();
    if (text == nullptr || rect == nullptr || m_MaxFontSize <= 0) {
        return;
    }
    const float width = rect->GetRect().width;
    int size = m_MaxFontSize;
    text->SetFontSize(size);
    while (size > kMinFontSize && width > 0.0f && text->GetPreferredWidth() > width) {
        text->SetFontSize(--size);
    }
}

} // namespace orvel::debug
