#pragma once
// The text of a tutorial step: a localization key shown through the engine's config provider
// (Match3::ConfigProvider->GetText). A key preset in the prefab is applied when the component wakes.
//
//   { "type": "ViewTutorialLocalizeText", "m_Key": "tutorial_skip" }   // beside a Text

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::match3::view {

class ViewTutorialLocalizeText : public platform::Component {
public:
    static void RegisterType();

    void SetKey(std::string_view key);
    const std::string& Key() const { return m_Key; }

    std::string m_Key;

protected:
    void Awake() override;

private:
    platform::ui::Text* m_Text = nullptr;
};

} // namespace orvel::match3::view
