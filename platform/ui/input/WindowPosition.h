#pragma once
// Where an object's centre is on screen, for the log lines the window and script tests click by:
// "at <x> <y>" in render pixels (origin top-left), or "off screen".

#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::platform::ui {

std::string WindowPosition(const GameObject& object);

} // namespace orvel::platform::ui
