#include "ui/framework/prompts/UIShowTip.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include <string>

namespace orvel::ui {

void UIShowTip::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIShowTip>("UIShowTip", "UIBase");
}

void UIShowTip::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Text = GetUIRef<platform::ui::Text>("Text");
}

void UIShowTip::OnOpen() {
    UIBase::OnOpen();
    platform::ui::Text* text = m_Text.Get();
    if (text == nullptr) {
        return;
    }
    if (const auto* reference = std::any_cast<platform::l10n::LocalizedString>(&Param())) {
        text->SetLocalizedString(*reference);
    } else if (const auto* plain = std::any_cast<std::string>(&Param())) {
        text->SetText(*plain);
    }
}

void UIShowTip::OnOpenCompleted() {
    // The manager's Close ignores toasts: the toast closes itself, and its close end returns it to the pool.
    OnClose();
}

} // namespace orvel::ui
