#pragma once
// Payloads of the match actions the view raises itself, read by the level screen during the call
// (ViewController::ExecuteMatchAction). One record per handler is reused for every report; they are never
// pooled or dispatched, so Return does nothing but log.
//
//   if (auto* goal = dynamic_cast<const MatchCollectGoalParam*>(param.Param)) { counter[goal->Index] ... }

#include "match3/engine/core/interface/ActionParam.h"

#include <cstdint>

namespace orvel::match3::view {

class ViewPayloadParam : public IActionParam {
public:
    EActionType ActionType() const override { return EActionType::None; }
    void Return() override;
    void OnRecycle() override {}
};

// With CollectGoal (2): one goal item landed on counter Index.
struct MatchCollectGoalParam final : ViewPayloadParam {
    uint32_t ChipId = 0;
    int32_t Index = 0;
};

// With SpawnDiamond (13): a settlement diamond landed; the diamonds shown so far.
struct MatchSpawnDiamond final : ViewPayloadParam {
    int32_t TotalDiamond = 0;
};

} // namespace orvel::match3::view
