/*
 * Drives a prompt whose text and visible buttons depend on the parameter it was opened with.
 * OnOpen copies that parameter into m_openParam; RefreshPanel reads it for the text and the button
 * choice, and Run reads it again at click time to find the action. The click handlers bound in
 * InitUIRefs capture only the panel, so they act on the latest opening.
 */
#include "shop/packs/UIKxOneDollarRefusePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"

#include <any>
#include <exception>
#include <utility>

namespace orvel::shop::packs {

using ui::SetActive;

void UIKxOneDollarRefusePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxOneDollarRefusePanel>("UIKxOneDollarRefusePanel", "UIBase");
}

void UIKxOneDollarRefusePanel::InitUIRefs() {
    // The flag is never reset, so the buttons are bound once per panel object, however often this
    // is called.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_content = GetUIRef<platform::ui::Text>("content");
    BindButton("quitBtn", [this] { Run(&OpenParam::quitAction); });
    BindButton("onlyQuitBtn", [this] { Run(&OpenParam::quitAction); });
    BindButton("costBtn", [this] { Run(&OpenParam::costAction); });
    BindButton("closeBtn", [this] { Run(nullptr); });
}

void UIKxOneDollarRefusePanel::OnOpen() {
    UIBase::OnOpen();
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. Storing nullopt then also drops what an earlier opening left.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_openParam = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    RefreshPanel();
}

void UIKxOneDollarRefusePanel::RefreshPanel() {
    if (platform::ui::Text* content = m_content.Get()) {
        // Without a parameter there is no number to tell: the text that names none, not a raw "{num}".
        platform::l10n::LocalizedString text("Match3",
                                             m_openParam ? "OneDollarRefuseTips" : "OneDollarRefuseTipsNoValue");
        if (m_openParam) {
            text.SetVariable("num", m_openParam->upValue);
        }
        content->SetLocalizedString(text);
    }
    const bool costed = m_openParam && m_openParam->costed;
    // With costed true only onlyQuitBtn shows; with false, or with no parameter, quitBtn and
    // costBtn show.
    for (const auto& [name, shown] : {std::pair{"onlyQuitBtn", costed}, {"quitBtn", !costed}, {"costBtn", !costed}}) {
        if (auto* button = GetUIRef<platform::ui::Button>(name)) {
            SetActive(button->GetGameObject(), shown);
        }
    }
}

void UIKxOneDollarRefusePanel::Run(std::function<void()> OpenParam::*action) {
    if (action != nullptr && m_openParam && m_openParam.value().*action) {
        // Its own copy: the action may reopen this panel.
        const std::function<void()> run = m_openParam.value().*action;
        try {
            run();
        } catch (const std::exception& e) {
            // The exception ends here so that the Close below still runs.
            platform::log::Error("[UIKxOneDollarRefusePanel] the button's action failed: {}", e.what());
        }
    }
    Close();
}

} // namespace orvel::shop::packs
