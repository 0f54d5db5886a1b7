/*
 * Fills a fixed row of goal slots in one of two ways: amounts needed, or a done/open mark.
 * `InitPlay` and `InitRetry` both bind the references first, set the spacing, and then run
 * `InitGoal` over all the slots, passing null for the list that does not apply. `InitGoal`
 * therefore chooses what a slot shows by which list it was given.
 */
#include "ui/level/start/UIMatch3StartGoalsWidget.h"

#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/LevelPanelServices.h"

#include <fmt/format.h>

namespace orvel::ui::level {

void UIMatch3StartGoalsWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartGoalsWidget>("UIMatch3StartGoalsWidget", "UIWidget");
}

void UIMatch3StartGoalsWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Slots count from 0 but the prefab names count from 1, so slot 0 binds "Icon1", "Check1" and
    // "Num1".
    for (int i = 0; i < kSlots; ++i) {
        m_Icons[i] = GetUIRef<platform::GameObject>(fmt::format("Icon{}", i + 1));
        m_Checks[i] = GetUIRef<platform::GameObject>(fmt::format("Check{}", i + 1));
        m_Nums[i] = GetUIRef<platform::ui::Text>(fmt::format("Num{}", i + 1));
    }
    m_PlayTip = GetUIRef<platform::GameObject>("PlayTip");
    m_RetryTip = GetUIRef<platform::ui::Text>("RetryTip");
    m_LayoutController = GetUIRef<platform::GameObject>("LayoutController");
}

void UIMatch3StartGoalsWidget::SetSpacing(size_t goals) {
    platform::GameObject* layout = m_LayoutController.Get();
    if (auto* group = layout != nullptr ? layout->GetComponent<platform::ui::HorizontalLayoutGroup>() : nullptr) {
        group->SetSpacing(goals == 2 ? -340.0f : 0.0f);
    }
}

void UIMatch3StartGoalsWidget::InitPlay(const ::Orvel::Match3::Config::PBLevelInfo& level) {
    InitUIRefs();
    std::vector<int32_t> ids;
    std::vector<int32_t> needs;
    for (const auto& goal : level.goals()) {
        ids.push_back(static_cast<int32_t>(goal.chip_id()));
        needs.push_back(static_cast<int32_t>(goal.number()));
    }
    SetSpacing(ids.size());
    // The loop runs over all `kSlots`, not just the goals given, so slots left over from an
    // earlier, longer list are hidden.
    for (int i = 0; i < kSlots; ++i) {
        InitGoal(i, ids, nullptr, &needs);
    }
    SetActive(m_PlayTip, true);
}

void UIMatch3StartGoalsWidget::InitRetry(const std::vector<int32_t>& goalChipIds,
                                         const std::vector<int32_t>& leftNumbers) {
    InitUIRefs();
    SetSpacing(goalChipIds.size());
    for (int i = 0; i < kSlots; ++i) {
        InitGoal(i, goalChipIds, &leftNumbers, nullptr);
    }
    SetActive(m_PlayTip, false);
}

void UIMatch3StartGoalsWidget::InitGoal(int index, const std::vector<int32_t>& goalChipIds,
                                        const std::vector<int32_t>* leftNumbers,
                                        const std::vector<int32_t>* needNumbers) {
    platform::GameObject* icon = m_Icons[index].Get();
    platform::GameObject* slot = icon != nullptr ? icon->GetParent() : nullptr;
    // The icon's parent is the whole slot, so hiding it takes the mark and the number along if
    // they sit under it. Goals past the last slot are not shown.
    if (icon == nullptr || static_cast<size_t>(index) >= goalChipIds.size()) {
        SetActive(slot, false);
        return;
    }
    SetActive(slot, true);
    const int32_t chipId = goalChipIds[index];
    if (auto* loader = icon->GetComponent<SpriteLoader>()) {
        loader->LoadGoal(static_cast<uint32_t>(chipId));
    }
    if (leftNumbers != nullptr && static_cast<size_t>(index) < leftNumbers->size()) {
        // With left numbers {0, 3}, goal 0 looks done; if `DependedGoalIndex` returns 1 for it,
        // the 3 still left there makes it open and picture 0 shows. Without a loaded engine the
        // index is -1 and goal 0 shows picture 1.
        bool open = (*leftNumbers)[index] != 0;
        if (!open) {
            const ILevelScreen& screen = LevelPanelServices::LevelScreen();
            const int32_t depended = screen.HasEngine() ? screen.DependedGoalIndex(chipId, goalChipIds) : -1;
            open =
                depended >= 0 && static_cast<size_t>(depended) < leftNumbers->size() && (*leftNumbers)[depended] != 0;
        }
        SetActive(m_Checks[index], true);
        ShowPicture(m_Checks[index].Get(), open ? 0 : 1);
    } else {
        SetActive(m_Checks[index], false);
    }
    if (needNumbers != nullptr && static_cast<size_t>(index) < needNumbers->size()) {
        SetText(m_Nums[index], fmt::format("{}", (*needNumbers)[index]));
    } else {
        // Clears an amount that an earlier `InitPlay` may have left in this slot.
        SetText(m_Nums[index], "");
    }
}

} // namespace orvel::ui::level
