#pragma once
// The tin box: a skeletal element that sends the tins the engine made in it to their board cells. Each tin
// leaves from the box's upper right corner with the box's fly trail attached, plays "tin_fly" on the way and
// shows grade 0 when it lands.
//
//   { "type": "ViewTinBoxConfig", "m_FlyTrailEffect": "Match3Effects/VfxFlyStepTrail", ... ViewSpineConfig fields }

#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/elements/ViewSpineConfig.h"
#include "match3/view/views/ViewChip.h"

namespace orvel::match3::view {

class ViewTinBoxConfig : public ViewSpineConfig {
public:
    // The tin landed: its trail goes and it shows grade 0 (when its view still lives).
    struct FlyCallback final : ITick<ViewChipHandle> {
        static FlyCallback Instance;
        void OnTick(ViewChipHandle chip) override;
    };

    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
};

} // namespace orvel::match3::view
