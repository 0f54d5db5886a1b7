#pragma once
// The scene's main camera the room is seen through: the room camera (RoomMove) moves it, the raycaster on it
// takes taps on the room's visitors.
//
//   GameObject* camera = CreateRoomCamera(scene, {0.98f, 0.92f, 0.94f, 1.0f});   // destroy it with its room
//
// It draws before the UI camera (depth -1) and clears to `background`. Main thread only.

#include "platform/ui/layout/UIMath.h"

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform

namespace orvel::meta::rooms {

// The vertical field of view: at the farthest distance (9) the screen shows 14.4 units of a 19.2 unit tall
// backdrop (tan 38.66 = 0.8), so the room is larger than the screen even unzoomed.
inline constexpr float kRoomFieldOfView = 77.32f;

platform::GameObject* CreateRoomCamera(platform::Scene& scene, platform::ui::Color background);

} // namespace orvel::meta::rooms
