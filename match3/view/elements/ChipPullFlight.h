#pragma once
// The flight of a chip pulled into an element (the curtain's and the drill's counters): the chip's own view
// when the controller still holds it (taken out of the chip table), else a fresh view of the chip placed on
// its cell, flies to the element's counter and is given back when it lands; the element's own tick runs then.
//
//   FlyChipIn(*this, *param, CounterPosition(), Config()->CurtainFlyCurve, *this);   // *this: an ITick<>

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::match3::view {

class ViewConfig;

// False (nothing flies) without a controller or spawner.
bool FlyChipIn(ViewConfig& element, const CollectChipParam& param, platform::ui::Vector3 target,
               const platform::ui::AnimationCurve* curve, ITick<>& landed);

} // namespace orvel::match3::view
