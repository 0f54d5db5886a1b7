/*
 * Formats an object's screen centre as whole pixels for logs, using TestInput's point.
 */
#include "platform/ui/input/WindowPosition.h"

#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/UISystem.h"

#include <fmt/format.h>

#include <cmath>

namespace orvel::platform::ui {

std::string WindowPosition(const GameObject& object) {
    const auto centre = TestInput::ScreenCenterOf(object);
    const UISystem* ui = UISystem::Current();
    if (!centre || ui == nullptr) {
        return "off screen";
    }
    // Flips y to a top-left origin: on a screen 1920 high, y 500 becomes 1420.
    return fmt::format("at {} {}", std::lround(centre->x), std::lround(ui->GetScreenSize().y - centre->y));
}

} // namespace orvel::platform::ui
