/*
 * Drives one goal's icon, count and animations from start to completion. Init sets the widget up
 * for a chip, UpdateNumber rewrites the count, OnCollectGoal plays a reaction and OnGoalComplete
 * shows the finished state. These methods bind the children first, so none depends on an earlier
 * call for its references. A child that is not found costs only its own part of the display.
 */
#include "ui/level/goals/UIMatch3GoalWidget.h"

#include "match3/engine/core/config/ConfigBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/sound/SoundSystem.h"
#include "ui/level/goals/UIMatch3GoalLoader.h"

#include <string>

namespace orvel::ui::level {

void UIMatch3GoalWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_GoalLoader = GetUIRef<UIMatch3GoalLoader>("GoalLoader");
    m_Number = GetUIRef<platform::ui::Text>("Number");
    m_Animator = GetUIRef<platform::ui::Animator>("Animator");
    m_Complete = GetUIRef<platform::ui::Image>("Complete");
}

void UIMatch3GoalWidget::Init(const match3::ConfigBase& config, uint32_t chipId, int32_t number) {
    InitUIRefs();
    // Together with showing the number again below, this undoes OnGoalComplete, so a finished
    // widget can be set up for a new goal.
    if (m_Complete != nullptr) {
        m_Complete->GetGameObject()->SetActive(false);
    }
    if (m_Number != nullptr) {
        platform::ui::Color colour;
        platform::ui::Color::TryParseHex(kNumberColour, colour);
        m_Number->SetColor(colour);
        m_Number->GetGameObject()->SetActive(true);
    }
    if (m_GoalLoader != nullptr) {
        m_GoalLoader->Load(config.GetGoalRes(chipId));
    }
    UpdateNumber(number);
    if (platform::ui::Image* image = bg.Get()) {
        image->SetColor(platform::ui::Color::White());
    }
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(true);
        m_Animator->SetTrigger("open");
    }
}

void UIMatch3GoalWidget::UpdateNumber(int32_t number) {
    InitUIRefs();
    if (m_Number != nullptr) {
        m_Number->SetText(std::to_string(number));
    }
}

void UIMatch3GoalWidget::OnCollectGoal() {
    InitUIRefs();
    // The icon's own animation comes first. It is null for a sprite, and for a prefab until its
    // load completes; the widget's animator then replays "open" instead.
    if (m_GoalLoader != nullptr && m_GoalLoader->GoalAnimation() != nullptr) {
        m_GoalLoader->GoalAnimation()->OnCollect();
    } else if (m_Animator != nullptr) {
        m_Animator->SetTrigger("open");
    }
}

void UIMatch3GoalWidget::OnGoalComplete() {
    InitUIRefs();
    if (m_Complete != nullptr) {
        m_Complete->GetGameObject()->SetActive(true);
    }
    if (m_Number != nullptr) {
        m_Number->GetGameObject()->SetActive(false);
    }
    if (m_Animator != nullptr) {
        // A trigger stays set until a transition uses it up, so an "open" left from a last collect
        // could otherwise still play over "close".
        m_Animator->ResetTrigger("open");
        m_Animator->SetTrigger("close");
    }
    // Completion also shows without a running sound system; only the sound is left out.
    if (shell::SoundSystem::IsInitialized()) {
        shell::SoundSystem::Post("SE_UI_Collect_Ok", platform::ObjectRef<platform::GameObject>(GetGameObject()));
    }
}

void UIMatch3GoalWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3GoalWidget>("UIMatch3GoalWidget", "UIWidget")
        .Field("bg", &UIMatch3GoalWidget::bg);
}

} // namespace orvel::ui::level
