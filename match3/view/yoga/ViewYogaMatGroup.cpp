/*
 * Drives a single mat view from the chip list and counts its losses. OnInit takes the direction
 * and length from the list and passes them to the view; OnDestroy and OnCollect then both go
 * through RollUp, which hands on the reduced length. Until OnInit has run the length is zero and
 * RollUp refuses.
 */
#include "match3/view/yoga/ViewYogaMatGroup.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/yoga/ViewYogaMatConfig.h"

namespace orvel::match3::view {

void ViewYogaMatGroup::OnInit(const std::vector<ChipInfo>& chipInfos) {
    if (chipInfos.empty()) {
        return;
    }
    m_View = SpawnMember(chipInfos.front(), nullptr);
    m_Direction = GetDirection(chipInfos);
    m_Length = static_cast<int32_t>(chipInfos.size());
    if (ViewYogaMatConfig* mat = Mat()) {
        mat->Init(m_Direction, m_Length);
    }
}

EDirection ViewYogaMatGroup::GetDirection(const std::vector<ChipInfo>& chipInfos) {
    if (chipInfos.size() < 2) {
        return EDirection::Right;
    }
    const int2 a = chipInfos[0].Pos;
    const int2 b = chipInfos[1].Pos;
    // Members in the same column differ in y, which grows upwards: (2, 5) followed by (2, 4) is
    // Down.
    if (a.x == b.x) {
        return a.y < b.y ? EDirection::Up : EDirection::Down;
    }
    return a.x < b.x ? EDirection::Right : EDirection::Left;
}

float ViewYogaMatGroup::GetMoveTime() const {
    return ChipType == config::EChipType_MetalTube ? Config().YogaMetalTubeRunTime : Config().YogaRunTime;
}

ViewYogaMatConfig* ViewYogaMatGroup::Mat() const {
    // Null for an invalid handle or another kind of config; RollUp then still counts the loss,
    // without an animation.
    return m_View.IsVaild() ? dynamic_cast<ViewYogaMatConfig*>(m_View.ViewChip()->GetViewConfig()) : nullptr;
}

bool ViewYogaMatGroup::RollUp() {
    if (m_Length <= 0) {
        return false;
    }
    --m_Length;
    if (ViewYogaMatConfig* mat = Mat()) {
        mat->DoDestroy(m_Direction, m_Length, GetMoveTime());
    }
    // The view hears of its last loss before the group drops its own reference.
    if (m_Length == 0) {
        RemoveReference();
    }
    return true;
}

bool ViewYogaMatGroup::OnDestroy(int32_t) {
    return RollUp();
}

bool ViewYogaMatGroup::OnCollect(int32_t, int32_t, int32_t, const FlyGoalParam&, IFlyGoalAction*) {
    RollUp();
    return false;
}

} // namespace orvel::match3::view
