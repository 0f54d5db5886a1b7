#pragma once
// A collected element's flight to its goal counter: the request (FlyGoalParam) that the configurations
// store and pass on unchanged, and the flight (IFlyGoalAction) that the goal view action supplies.

#include "match3/engine/core/util/Math.h"

#include <cstdint>

namespace orvel::match3::view {

class View;

struct FlyGoalParam {
    float2 ToPos;
    uint32_t ChipId = 0;
    int32_t Index = 0;
    bool IsSpawnBonus = false;
    int32_t FlyIndex = 0;
    int32_t MatchDestroyIndex = 0;
    bool IsColor = false;
    bool IgnoreStartAnimation = false;
};

class IFlyGoalAction {
public:
    virtual ~IFlyGoalAction() = default;
    // Prepares the view for its flight (sorting order and depth).
    virtual void Init(View& view, const FlyGoalParam& flyParam) = 0;
    // Flies the view to flyParam.ToPos over `flyTime` seconds; at the end the action's own callback runs.
    virtual void Fly(View& view, float flyTime, const FlyGoalParam& flyParam) = 0;
};

} // namespace orvel::match3::view
