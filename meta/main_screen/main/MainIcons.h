#pragma once
// The main screen's HUD icons (`EUIMainIcon`) and the animator booleans that show them.
//
//   for (EUIMainIcon icon : MainIcons::Values()) { ... }          // None, Diamond, ..., All, ..., Ignore
//   if (const std::optional<int> hash = MainIcons::Parameter(EUIMainIcon::Player)) animator.SetBool(*hash, true);
//
// Only a single flag has a parameter; `Player` and `TopLeft` share "TopLeft". None, All, Ignore and any
// combination have none.

#include "ui/framework/counters/EUIMainIcon.h"

#include <optional>
#include <span>
#include <string_view>

namespace orvel::meta::main_screen {

using ui::EUIMainIcon;

class MainIcons {
public:
    // Every named value in ascending unsigned order (Ignore, the sign bit, last).
    static std::span<const EUIMainIcon> Values();
    // The animator parameter's name; empty for a value without one.
    static std::string_view ParameterName(EUIMainIcon icon);
    // Its hash (AnimatorHash); none for a value without one.
    static std::optional<int> Parameter(EUIMainIcon icon);
    // Whether the flags in `icons` include `icon` (one flag).
    static bool Contains(EUIMainIcon icons, EUIMainIcon icon) {
        return (static_cast<uint32_t>(icons) & static_cast<uint32_t>(icon)) != 0;
    }
};

} // namespace orvel::meta::main_screen
