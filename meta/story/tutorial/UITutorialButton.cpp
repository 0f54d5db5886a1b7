/*
 * Ties a button's key to the controller in two ways: as a target that a step can highlight, and as
 * the tap that finishes a step. Both read m_Key when they run, so SetParam can change the key
 * without touching the tap handler.
 */
#include "meta/story/tutorial/UITutorialButton.h"

#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"

namespace orvel::meta::story::tutorial {

void UITutorialButton::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITutorialButton>("UITutorialButton")
        .Field("m_Key", &UITutorialButton::m_Key);
}

void UITutorialButton::Register() {
    if (m_Key.empty()) {
        return;
    }
    // Without a Button on the object the flag stays false, so the next Register looks for one
    // again; the key is registered either way.
    if (!m_clickAdded) {
        if (auto* button = GetGameObject()->GetComponent<platform::ui::Button>()) {
            m_clickAdded = true;
            // The listener holds a weak reference, as the Button may still raise a click after
            // this component is gone.
            button->OnClick().AddListener([ref = platform::ObjectRef<UITutorialButton>(this)] {
                if (UITutorialButton* self = ref.Get()) {
                    self->OnClick();
                }
            });
        }
    }
    RegisterKey();
}

void UITutorialButton::RegisterKey() {
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        controller->RegisterButton(m_Key, TutorialTargets::Target(*this));
    }
}

void UITutorialButton::SetParam(std::string_view name, std::string_view value) {
    if (m_Key.empty()) {
        return;
    }
    tasks::UITutorialController* controller = TutorialTargets::Controller();
    if (controller != nullptr) {
        // This must come before the key changes: afterwards the old key is lost and its entry
        // would keep pointing at this button.
        controller->UnRegisterButton(m_Key, this);
    }
    m_Key = tasks::ReplaceParam(m_Key, name, value);
    RegisterKey();
}

void UITutorialButton::OnClick() {
    if (m_Key.empty()) {
        return;
    }
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        controller->FinishClickButtonTutorialStepIfNeed(m_Key);
    }
}

void UITutorialButton::OnDestroy() {
    if (m_Key.empty()) {
        return;
    }
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        controller->UnRegisterButton(m_Key, this);
    }
}

} // namespace orvel::meta::story::tutorial
