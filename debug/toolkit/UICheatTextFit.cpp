#include "debug/toolkit/UICheatTextFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/TextFit.h"

#include <algorithm>
#include <cmath>

namespace orvel::debug {

using platform::ui::Text;

void UICheatTextFit::Awake() {
    if (auto* text = GetGameObject()->GetComponent<Text>()) {
        m_MaxFontSize = text->GetFontSize();
        m_LastFitSize = m_MaxFontSize;
    }
}

void UICheatTextFit::LateUpdate() {
    // Not while a canvas it is on is switched off (the hidden console): nothing shows the label, and the fit
    // would load the fallback font for its Chinese text at every start. The frame that shows it fits it.
    for (const platform::GameObject* object = GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (const auto* canvas = object->GetComponent<platform::ui::Canvas>(); canvas != nullptr && !canvas->IsEnabled()) {
            return;
        }
    }
    Fit();
}

int UICheatTextFit::MinFontSize() const {
    const auto* canvas = GetGameObject()->GetComponentInParent<platform::ui::Canvas>();
    const float scale = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    return static_cast<int>(std::ceil(kMinPixels / (scale > 0.0f ? scale : 1.0f)));
}

void UICheatTextFit::Fit() {
    auto* text = GetGameObject()->GetComponent<Text>();
    const auto* rect = GetGameObject()->GetComponent<platform::ui::RectTransform>();
    if (text == nullptr || rect == nullptr) {
        return;
    }
    // A size set since the last fit is the label's own new size.
    if (text->GetFontSize() != m_LastFitSize) {
        m_MaxFontSize = text->GetFontSize();
    }
    if (m_MaxFontSize <= 0) {
        return;
    }
    const float width = rect->GetRect().width;
    const float height = rect->GetRect().height;
    const int smallest = MinFontSize();
    const int largest = std::max(m_MaxFontSize, smallest);
    // One line, as large as fits.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    int size = platform::ui::FitFontSizeToWidth(*text, largest, smallest, width);
    m_LastFitSize = size;
    if (width <= 0.0f || text->GetPreferredWidth() <= width) {
        return;
    }
    // Too long for one line at the smallest size: wrapped, as large as the rectangle's height allows.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    size = largest;
    text->SetFontSize(size);
    while (size > smallest && height > 0.0f && text->GetPreferredHeight() > height) {
        text->SetFontSize(--size);
    }
    m_LastFitSize = size;
}

} // namespace orvel::debug
