#pragma once
// What the two one-button prompts share: a title, a message and a button whose press runs the prompt's
// callback and then closes it. The prompts fill it from their own open parameter.
//
// Texts arrive localized. An empty title or button text keeps what the prefab shows. The callback runs
// before the closing starts; one that throws is logged and the prompt still closes. The button takes
// touches only while the prompt is fully open, so a press runs the callback at most once per opening.

#include "ui/framework/UIBase.h"

#include <functional>
#include <string>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class PromptPanelBase : public UIBase {
public:
    // The button's handler.
    void OnClick();
    // For a prompt placed in another screen without opening it: the message and the button's callback.
    void UpdateText(const std::string& text, std::function<void()> onClick);
    // The message as shown.
    std::string ContentText() const;

protected:
    explicit PromptPanelBase(bool lineBreaks) : m_LineBreaks(lineBreaks) {}
    void InitUIRefs() override;
    void Show(const std::string& title, const std::string& content, const std::string& buttonText,
              std::function<void()> callback);

private:
    void SetContent(const std::string& text);

    const bool m_LineBreaks;
    bool m_IsInit = false;
    std::function<void()> m_callback;
    platform::ObjectRef<platform::ui::Text> m_Title;
    platform::ObjectRef<platform::ui::Text> m_Content;
    platform::ObjectRef<platform::ui::Text> m_Button;
};

} // namespace orvel::ui
