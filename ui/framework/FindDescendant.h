#pragma once
// The first object named `name` in `root`'s subtree (root included, depth first in child order); null when
// there is none or `root` is null. How widgets and panels bind their children by name.

#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::ui {

platform::GameObject* FindDescendant(platform::GameObject* root, std::string_view name);

} // namespace orvel::ui
