/*
 * Formats the centre that TestInput reports, with a fixed phrase when there is no centre or no
 * current UISystem.
 */
#include "app/startup/WindowPosition.h"

#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/UISystem.h"

#include <fmt/format.h>

#include <cmath>

namespace orvel::app {

std::string WindowPosition(const platform::GameObject& object) {
    const auto centre = platform::ui::TestInput::ScreenCenterOf(object);
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (!centre || ui == nullptr) {
        return "off screen";
    }
    // Flips y: on a 960-high screen a centre at y 200 prints as 760.
    return fmt::format("at {} {}", std::lround(centre->x), std::lround(ui->GetScreenSize().y - centre->y));
}

} // namespace orvel::app
