/*
 * Shows a confirmation with three buttons that share one handler. OnOpen keeps a copy of the open
 * parameter, and OnButton picks the action out of that copy when a button is pressed. The buttons
 * can therefore be bound once and still run the actions of the current opening.
 */
#include "ui/framework/prompts/UIKxMakeSurePanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <exception>

namespace orvel::ui {

using platform::ui::Text;

void UIKxMakeSurePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxMakeSurePanel>("UIKxMakeSurePanel", "UIBase");
}

void UIKxMakeSurePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_title = GetUIRef<Text>("title");
    m_content = GetUIRef<Text>("content");
    m_buttonLeftText = GetUIRef<Text>("buttonLeftText");
    m_buttonRightText = GetUIRef<Text>("buttonrightText");
    // Pairs each button with the OpenParam field that holds its action; a null member pointer
    // marks the button that only closes.
    const struct {
        const char* name;
        std::function<void()> OpenParam::*action;
    } buttons[] = {{"closeBtn", nullptr}, {"cancleBtn", &OpenParam::cancleAction}, {"sureBtn", &OpenParam::sureAction}};
    for (const auto& [name, action] : buttons) {
        // The init-capture copies the member pointer into the handler, which outlives this local
        // table.
        BindButton(name, [this, action = action] { OnButton(action); });
    }
}

void UIKxMakeSurePanel::OnOpen() {
    UIBase::OnOpen();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // Assigned in both cases, so an opening without an OpenParam also drops the actions of the
    // previous one. Pointers from openParam() do not survive this.
    m_openParam = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    if (param == nullptr) {
        return;
    }
    const auto show = [](const platform::ObjectRef<Text>& text, const std::string& value, bool keepWhenEmpty) {
        if (Text* target = text.Get(); target != nullptr && !(keepWhenEmpty && value.empty())) {
            target->SetText(value);
        }
    };
    // Title and content are written even when empty, which clears the text of an earlier opening;
    // the two labels are skipped when empty.
    show(m_title, param->title, false);
    show(m_content, param->content, false);
    show(m_buttonLeftText, param->leftButtonText, true);
    show(m_buttonRightText, param->rightButtonText, true);
}

void UIKxMakeSurePanel::OnButton(std::function<void()> OpenParam::*action) {
    // Nothing runs for the close button, for an opening without a parameter, or for an action the
    // caller left empty; the panel closes in each case.
    if (action != nullptr && m_openParam && m_openParam.value().*action) {
        // Its own copy: the action may reopen this panel with another parameter.
        const std::function<void()> run = m_openParam.value().*action;
        try {
            run();
        } catch (const std::exception& e) {
            platform::log::Error("[UIKxMakeSurePanel] the button's action failed: {}", e.what());
        }
    }
    Close();
}

} // namespace orvel::ui
