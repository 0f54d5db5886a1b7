#pragma once
// The lightning rush score the board reports to the level screen with the LightningRust match action. One
// shared record for the process: it travels with a match action only, so the message operations throw.
//
//   controller.ExecuteMatchAction(EMatchActionType::LightningRust, &LightningRushParam::Add(1));

#include "match3/engine/core/interface/ActionParam.h"

#include <stdexcept>

namespace orvel::match3::view {

class LightningRushParam final : public IActionParam {
public:
    static LightningRushParam& Instance() {
        static LightningRushParam instance;
        return instance;
    }
    // Sets the shared record's score and returns it.
    static LightningRushParam& Add(int32_t score) {
        Instance().Score = score;
        return Instance();
    }

    [[noreturn]] EActionType ActionType() const override {
        throw std::logic_error("LightningRushParam.ActionType is not implemented");
    }
    [[noreturn]] void Return() override { throw std::logic_error("LightningRushParam.Return is not implemented"); }
    [[noreturn]] void OnRecycle() override {
        throw std::logic_error("LightningRushParam.OnRecycle is not implemented");
    }

    int32_t Score = 0;

private:
    LightningRushParam() = default;
};

} // namespace orvel::match3::view
