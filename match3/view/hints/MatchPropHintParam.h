#pragma once
// The booster hint the board shows the level screen with the ShowPropHint and HidePropHint match actions.
// It travels with a match action only: it is never pooled or dispatched, so the message operations throw.

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/util/Enums.h"

#include <stdexcept>

namespace orvel::match3::view {

class MatchPropHintParam final : public IActionParam {
public:
    MatchPropHintParam() = default;

    [[noreturn]] EActionType ActionType() const override {
        throw std::logic_error("MatchPropHintParam.ActionType is not implemented");
    }
    [[noreturn]] void Return() override { throw std::logic_error("MatchPropHintParam.Return is not implemented"); }
    [[noreturn]] void OnRecycle() override {
        throw std::logic_error("MatchPropHintParam.OnRecycle is not implemented");
    }

    EPropId PropId = EPropId::None;
    bool IsForceRefresh = false;
};

} // namespace orvel::match3::view
