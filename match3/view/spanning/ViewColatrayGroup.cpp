/*
 * Shows a tray of colas through one spawned view, so the group's chips share m_View instead of
 * having one each. OnInit spawns it for the first chip and hands the whole chip list to its
 * configuration. OnAction then forwards clicks and grade losses there, and OnDestroy lets the view
 * go. Sounds go through the controller, independently of the tray, so either may be absent.
 */
#include "match3/view/spanning/ViewColatrayGroup.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/spanning/ViewColatrayConfig.h"
#include "match3/view/spawn/ViewSpawner.h"

namespace orvel::match3::view {

void ViewColatrayGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    if (chipInfos.empty()) {
        return;
    }
    const ChipInfo& first = chipInfos.front();
    m_View = m_ViewSpawner.SpawnChip(first, nullptr);
    if (ViewController* controller = m_ViewSpawner.GetViewController(); controller != nullptr && m_View.IsVaild()) {
        m_View.ViewChip()->SetPosition(
            controller->GetPos(static_cast<float>(first.Pos.x), static_cast<float>(first.Pos.y), first.ChipId));
    }
    if (ViewColatrayConfig* tray = GetColatrayConfig()) {
        tray->InitChipInfos(chipInfos);
    }
    m_Views[first.Key] = m_View;
    ChipId = first.ChipId;
}

ViewColatrayConfig* ViewColatrayGroup::GetColatrayConfig() const {
    // A placeholder view fails this cast, so callers test for null and skip the tray's part.
    return m_View.IsVaild() ? dynamic_cast<ViewColatrayConfig*>(m_View.ViewChip()->GetViewConfig()) : nullptr;
}

bool ViewColatrayGroup::OnDestroy(int32_t key) {
    // If the view's key is 7, keys 8 and 9 stop here. After 7 has been handled m_View is empty, so
    // a second 7 stops here too.
    if (!m_View.IsVaild() || m_View.ViewChip()->Key != key) {
        return false;
    }
    if (ViewController* controller = m_ViewSpawner.GetViewController()) {
        controller->PlayDestroySound(ChipId, 0);
    }
    // Runs while m_View is still set: GetColatrayConfig looks through it and would give null after
    // the reset below.
    if (ViewColatrayConfig* tray = GetColatrayConfig()) {
        tray->OnDestroyed();
    }
    // The destroy state keeps its own reference while it plays.
    RemoveMember(key);
    m_View = ViewChipHandle();
    return true;
}

void ViewColatrayGroup::OnAction(int32_t key, EChipActionType chipActionType, IActionParam*) {
    ViewController* controller = m_ViewSpawner.GetViewController();
    ViewColatrayConfig* tray = GetColatrayConfig();
    switch (chipActionType) {
    case EChipActionType::Click:
        if (controller != nullptr) {
            controller->PlayClickSound(ChipId);
        }
        if (tray != nullptr) {
            tray->OnClick();
        }
        break;
    case EChipActionType::MinusGrade:
        if (controller != nullptr) {
            controller->PlayDestroySound(ChipId, 1);
        }
        if (tray != nullptr) {
            tray->OnColaMinusGrade(key);
        }
        break;
    default:
        break;
    }
}

} // namespace orvel::match3::view
