#pragma once
// The mall's opening parameter, for panels below the shop that open the mall by its name:
//
//   panels.Push(ui::kMallUIName, ui::MallOpenParam{.Source = sdk::EPaymentSource::ExtraStep});

#include "sdk/core/SDKTypes.h"

#include <string_view>

namespace orvel::ui {

// The mall's panel ("UI/UI_Bank_Mall").
inline constexpr std::string_view kMallUIName = "UI_Bank_Mall";

struct MallOpenParam {
    sdk::EPaymentSource Source = sdk::EPaymentSource::None;
};

} // namespace orvel::ui
