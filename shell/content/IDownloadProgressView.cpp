/*
 * Forwards bar and label calls to widgets held by weak reference. Each call looks its widget up
 * again, so once a widget is gone its calls do nothing and the other one keeps working.
 */
#include "shell/content/IDownloadProgressView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"

#include <string>

namespace orvel::shell {

SliderTextProgressView::SliderTextProgressView(platform::ui::Slider* slider, platform::ui::Text* label)
    : m_slider(slider), m_label(label) {}

void SliderTextProgressView::SetBarVisible(bool visible) {
    if (platform::ui::Slider* slider = m_slider.Get()) {
        slider->GetGameObject()->SetActive(visible);
    }
}

void SliderTextProgressView::SetBarValue(float value) {
    if (platform::ui::Slider* slider = m_slider.Get()) {
        slider->SetValue(value);
    }
}

void SliderTextProgressView::SetLabel(std::string_view text) {
    if (platform::ui::Text* label = m_label.Get()) {
        // The view only borrows its characters, so the widget is given a string of its own.
        label->SetText(std::string(text));
    }
}

} // namespace orvel::shell
