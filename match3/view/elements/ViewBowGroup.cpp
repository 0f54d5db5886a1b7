#include "match3/view/elements/ViewBowGroup.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/Log.h"

namespace orvel::match3::view {

void ViewBowGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    for (const ChipInfo& info : chipInfos) {
        ViewChipHandle chip = m_ViewSpawner.SpawnChip(info, this);
        if (ViewController* controller = m_ViewSpawner.GetViewController()) {
            chip.ViewChip()->SetPosition(
                controller->GetPos(static_cast<float>(info.Pos.x), static_cast<float>(info.Pos.y), info.ChipId));
        }
        m_Views[info.Key] = chip;
    }
    FireChanged();
}

bool ViewBowGroup::OnDestroy(int32_t key) {
    const auto it = m_Views.find(key);
    if (it == m_Views.end()) {
        return false;
    }
    it->second.RemoveReference();
    m_Views.erase(it);
    FireChanged();
    return true;
}

void ViewBowGroup::FireChanged() {
    for (const auto& [key, handle] : m_Views) {
        if (!handle.IsVaild()) {
            continue;
        }
        if (auto* listener = dynamic_cast<IView9GridListener*>(handle.ViewChip()->GetViewConfig())) {
            listener->OnChanged();
        }
    }
}

bool ViewBowGroup::TryGetChipInfo(uint32_t, int2, ChipInfo& chipInfo) const {
    platform::log::Error("ViewBowGroup: TryGetChipInfo is not supported");
    chipInfo = ChipInfo();
    return false;
}

bool ViewBowGroup::HasChip(uint32_t, int2 pos) const {
    for (const auto& [key, handle] : m_Views) {
        if (handle.IsVaild() && handle.ViewChip()->Pos == pos) {
            return true;
        }
    }
    return false;
}

} // namespace orvel::match3::view
