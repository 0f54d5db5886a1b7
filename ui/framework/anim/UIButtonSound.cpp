/*
 * Ties a button's click to a sound and a haptic: Start finds the button and subscribes, OnClick
 * plays whatever is set, and OnDestroy drops the subscription.
 */
#include "ui/framework/anim/UIButtonSound.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"

namespace orvel::ui {

void UIButtonSound::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIButtonSound>("UIButtonSound")
        .Field("m_ClickSound", &UIButtonSound::m_ClickSound)
        .Field("hapticEffect", &UIButtonSound::hapticEffect)
        .Field("m_Button", &UIButtonSound::m_Button);
}

void UIButtonSound::Start() {
    if (m_Button.Get() == nullptr) {
        m_Button = GetComponent<platform::ui::Button>();
    }
    if (platform::ui::Button* button = m_Button.Get()) {
        // The handler captures this component, so the subscription must not outlive it; OnDestroy
        // resets it.
        m_listener = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void UIButtonSound::OnDestroy() {
    m_listener.Reset();
}

// Both names are read at click time, so a change applies from the next click.
void UIButtonSound::OnClick() {
    if (!m_ClickSound.empty()) {
        shell::SoundSystem::Post(m_ClickSound, platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
    if (!hapticEffect.empty()) {
        shell::HapticManager::Instance().Play(hapticEffect);
    }
}

} // namespace orvel::ui
