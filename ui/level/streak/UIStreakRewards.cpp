/*
 * Shows one of five streak slots and hides the others. Both Show forms reduce their input to a
 * slot index and pass it to ShowOnly; Shown reads the index back from the active states, so no
 * separate field has to be kept in step.
 */
#include "ui/level/streak/UIStreakRewards.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/PanelText.h"
#include "ui/level/streak/UIStreakRewardsItem.h"

#include <algorithm>

namespace orvel::ui::level {

namespace {

// The order matters: a slot's position is the count it stands for.
constexpr std::array<const char*, 5> kSlots = {"NoneItem", "OneItem", "TwoItem", "ThreeItem", "FourItem"};

} // namespace

void UIStreakRewards::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIStreakRewards>("UIStreakRewards", "UIWidget");
}

void UIStreakRewards::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (size_t i = 0; i < kSlots.size(); ++i) {
        m_Items[i] = GetUIRef<UIStreakRewardsItem>(kSlots[i]);
    }
}

void UIStreakRewards::ShowOnly(int32_t slot) {
    InitUIRefs();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        SetActive(m_Items[i], static_cast<int32_t>(i) == slot);
    }
}

void UIStreakRewards::Show(int32_t streak) {
    // A streak of 7 shows slot 3; slot 4 is reached only through the list form.
    ShowOnly(std::clamp(streak, 0, 3));
}

void UIStreakRewards::Show(const std::vector<std::string>& rewards) {
    const auto count = static_cast<int32_t>(std::min<size_t>(rewards.size(), 4));
    ShowOnly(count);
}

UIStreakRewardsItem* UIStreakRewards::GetItem(int32_t count) {
    InitUIRefs();
    // Index 0 is the empty slot and yields null, like any count out of range.
    return count >= 1 && count <= 4 ? m_Items[static_cast<size_t>(count)].Get() : nullptr;
}

int32_t UIStreakRewards::Shown() {
    InitUIRefs();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (IsActive(m_Items[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace orvel::ui::level
