#pragma once
// Where an object's centre is on screen, for the log lines the window and script tests click by:
// "at <x> <y>" in render pixels (origin top-left), or "off screen".

#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::app {

std::string WindowPosition(const platform::GameObject& object);

} // namespace orvel::app
