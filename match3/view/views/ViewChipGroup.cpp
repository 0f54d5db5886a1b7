/*
 * Keeps the chip views of one multi-cell group in a map by chip key and forwards group-wide and
 * per-member calls to them. SpawnMember fills the map, RemoveMember and RemoveReference give
 * references back and empty it. The base class shows nothing itself: its OnInit, OnDestroy and
 * OnCollect are neutral defaults, and ViewChipPathGroup connects the first two to the map.
 */
#include "match3/view/views/ViewChipGroup.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"

namespace orvel::match3::view {

ViewChipGroup::ViewChipGroup(EChipType chipType, int32_t groupId, ViewSpawner& spawner)
    : ChipType(chipType), GroupId(groupId), m_ViewSpawner(spawner) {}

Match3ViewConfig& ViewChipGroup::Config() const {
    return m_ViewSpawner.Config();
}

void ViewChipGroup::OnInit(const std::vector<ChipInfo>&) {}

bool ViewChipGroup::OnDestroy(int32_t) {
    return false;
}

bool ViewChipGroup::OnCollect(int32_t, int32_t, int32_t, const FlyGoalParam&, IFlyGoalAction*) {
    return false;
}

// An unknown key or a stale handle drops the message silently.
void ViewChipGroup::OnAction(int32_t key, EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (ViewChip* chip = GetView(key)) {
        chip->OnAction(chipActionType, chipActionParam);
    }
}

ViewChip* ViewChipGroup::GetView(int32_t key) const {
    const auto it = m_Views.find(key);
    return it != m_Views.end() && it->second.IsVaild() ? it->second.ViewChip() : nullptr;
}

// Clearing the map after the loop means a second call finds no handles, so no reference is given
// back twice.
void ViewChipGroup::RemoveReference() {
    for (auto& [key, handle] : m_Views) {
        handle.RemoveReference();
    }
    m_Views.clear();
}

void ViewChipGroup::SetSortingOrder(int order) {
    for (auto& [key, handle] : m_Views) {
        if (handle.IsVaild()) {
            handle.ViewChip()->SetSortingOrder(order);
        }
    }
}

void ViewChipGroup::SetAlpha(float alpha) {
    for (auto& [key, handle] : m_Views) {
        if (handle.IsVaild()) {
            handle.ViewChip()->SetAlpha(alpha);
        }
    }
}

void ViewChipGroup::SetVisible(bool visible) {
    for (auto& [key, handle] : m_Views) {
        if (handle.IsVaild()) {
            handle.ViewChip()->SetVisible(visible);
        }
    }
}

void ViewChipGroup::SpawnMembers(const std::vector<ChipInfo>& chipInfos, IView9GridContainer* view9GridContainer) {
    for (const ChipInfo& info : chipInfos) {
        SpawnMember(info, view9GridContainer);
    }
}

// Order matters: the spawner creates the view first, then it is placed, then registered so that
// GetView can find it.
ViewChipHandle ViewChipGroup::SpawnMember(const ChipInfo& chipInfo, IView9GridContainer* view9GridContainer) {
    ViewChipHandle chip = m_ViewSpawner.SpawnChip(chipInfo, view9GridContainer);
    // Without a controller there is no cell-to-position conversion, and the view stays where the
    // spawner left it.
    if (ViewController* controller = m_ViewSpawner.GetViewController()) {
        chip.ViewChip()->SetPosition(controller->GetPos(static_cast<float>(chipInfo.Pos.x),
                                                        static_cast<float>(chipInfo.Pos.y), chipInfo.ChipId));
    }
    m_Views[chipInfo.Key] = chip;
    return chip;
}

void ViewChipPathGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    SpawnMembers(chipInfos, nullptr);
}

bool ViewChipPathGroup::OnDestroy(int32_t key) {
    return RemoveMember(key);
}

// A second removal of the same key answers false, so the destruction is reported once.
bool ViewChipGroup::RemoveMember(int32_t key) {
    const auto it = m_Views.find(key);
    if (it == m_Views.end()) {
        return false;
    }
    // The handle is used before erase, which invalidates the iterator.
    it->second.RemoveReference();
    m_Views.erase(it);
    return true;
}

} // namespace orvel::match3::view
