#pragma once
// What the content update drives on the screen that shows it: a progress bar and a label.
//
//   class LoginDownloadView : public IDownloadProgressView { ... };   // the login screen's bar and text
//   ContentUpdate::Instance().BindUI(&view);
//
// SliderTextProgressView is the plain form over a Slider and a Text, held weakly (either may go away).

#include "platform/core/ObjectRef.h"

#include <string_view>

namespace orvel::platform::ui {
class Slider;
class Text;
} // namespace orvel::platform::ui

namespace orvel::shell {

class IDownloadProgressView {
public:
    virtual ~IDownloadProgressView() = default;
    // Shows or hides the bar (its object).
    virtual void SetBarVisible(bool visible) = 0;
    // 0 to 1.
    virtual void SetBarValue(float value) = 0;
    virtual void SetLabel(std::string_view text) = 0;
};

class SliderTextProgressView final : public IDownloadProgressView {
public:
    SliderTextProgressView(platform::ui::Slider* slider, platform::ui::Text* label);

    void SetBarVisible(bool visible) override;
    void SetBarValue(float value) override;
    void SetLabel(std::string_view text) override;

private:
    platform::ObjectRef<platform::ui::Slider> m_slider;
    platform::ObjectRef<platform::ui::Text> m_label;
};

} // namespace orvel::shell
