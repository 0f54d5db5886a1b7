/*
 * Hands the open parameter to the base prompt's Show at each opening; the base was constructed
 * with line-break replacement off.
 */
#include "ui/framework/prompts/CommonPromptWithScrollPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void CommonPromptWithScrollPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<CommonPromptWithScrollPanel>("CommonPromptWithScrollPanel", "UIBase");
}

void CommonPromptWithScrollPanel::OnOpen() {
    UIBase::OnOpen();
    UpdateText();
}

void CommonPromptWithScrollPanel::UpdateText() {
    const auto* param = std::any_cast<OpenParam>(&Param());
    // The pointer form of any_cast gives null instead of throwing, both for an empty parameter and
    // for another type, even CommonPromptPanel::OpenParam with its identical fields.
    if (param == nullptr) {
        platform::log::Error("[CommonPromptWithScrollPanel] opened without its OpenParam: the prefab's texts stay",
                             UIName());
        Show({}, ContentText(), {}, {});
        return;
    }
    Show(param->Title, param->Content, param->ButtonText, param->callback);
}

} // namespace orvel::ui
