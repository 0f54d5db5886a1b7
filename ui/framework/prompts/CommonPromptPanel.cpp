/*
 * Fills the shared prompt from the open parameter: OnOpen runs the base opening first and then
 * UpdateText, which hands the four values to Show.
 */
#include "ui/framework/prompts/CommonPromptPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void CommonPromptPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<CommonPromptPanel>("CommonPromptPanel", "UIBase");
}

void CommonPromptPanel::OnOpen() {
    UIBase::OnOpen();
    UpdateText();
}

void CommonPromptPanel::UpdateText() {
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param == nullptr) {
        platform::log::Error("[CommonPromptPanel] opened without its OpenParam: the prefab's texts stay", UIName());
        // Show writes the message even when it is empty, so the current one is passed back in; the
        // empty callback drops one kept from an earlier opening.
        Show({}, ContentText(), {}, {});
        return;
    }
    Show(param->Title, param->Content, param->ButtonText, param->callback);
}

} // namespace orvel::ui
