#pragma once
// The first object named `name` in `root`'s subtree (root included, depth first in child order); null when
// there is none or `root` is null. How the HUD counters bind their children by name.

#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::story {

platform::GameObject* FindDescendant(platform::GameObject* root, std::string_view name);

} // namespace orvel::meta::story
