/*
 * Acts as the container its bows query, answering from the live member views. Changes reach the
 * members directly through FireChanged, since the listener calls do nothing here.
 */
#include "match3/view/elements/ViewBowGroup.h"

#include "platform/core/Log.h"

namespace orvel::match3::view {

void ViewBowGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    SpawnMembers(chipInfos, this);
    // Fired once all members exist, so each sees its full neighbourhood.
    FireChanged();
}

bool ViewBowGroup::OnDestroy(int32_t key) {
    // The member leaves first, so the redraw no longer counts its cell; an unknown key redraws
    // nothing.
    if (!RemoveMember(key)) {
        return false;
    }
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
