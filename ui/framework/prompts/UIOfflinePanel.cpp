/*
 * Switches the offline panel between its two looks and handles its two ways out. OnOpen sets three
 * root objects from one flag, while the buttons bound in InitUIRefs close either this panel alone
 * or the push stack as well.
 */
#include "ui/framework/prompts/UIOfflinePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/UIManager.h"

namespace orvel::ui {

using platform::GameObject;

void UIOfflinePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIOfflinePanel>("UIOfflinePanel", "UIBase");
}

void UIOfflinePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_offlineRoot = GetUIRef<GameObject>("offlineroot");
    m_animationRoot = GetUIRef<GameObject>("animationroot");
    m_blurBlackRoot = GetUIRef<GameObject>("blurblackroot");
    BindButton("ContinueButton", [this] { Close(); });
    BindButton("CloseButton", [this] { OnCloseButton(); });
}

void UIOfflinePanel::OnOpen() {
    UIBase::OnOpen();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // Without a matching parameter the three roots keep the active state they have.
    if (param == nullptr) {
        return;
    }
    const auto show = [](const platform::ObjectRef<GameObject>& object, bool active) {
        if (GameObject* target = object.Get()) {
            target->SetActive(active);
        }
    };
    // The animation is the inverse of the other two: true gives notice on, animation off, backdrop
    // on; false gives the reverse.
    show(m_offlineRoot, param->showNetWork);
    show(m_animationRoot, !param->showNetWork);
    show(m_blurBlackRoot, param->showNetWork);
}

void UIOfflinePanel::OnCloseButton() {
    // Read before Close: a panel opened by name is released once closed.
    UIManager* manager = Manager();
    // After this call only the local manager pointer is used, no member of the panel.
    Close();
    if (manager != nullptr) {
        manager->CloseAllUIInStack();
    }
}

} // namespace orvel::ui
