/*
 * Builds the one object a room is viewed through, with its transform, main camera and 2D
 * raycaster, and hands the caller a plain pointer to it.
 */
#include "meta/rooms/RoomCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::meta::rooms {

platform::GameObject* CreateRoomCamera(platform::Scene& scene, platform::ui::Color background) {
    platform::GameObject* object = scene.CreateObject("RoomCamera");
    // At z = 0 the view is 2 * 9 * 0.8 = 14.4 units tall.
    object->AddComponent<platform::ui::Transform>()->SetLocalPosition({0.0f, 0.0f, -9.0f});
    auto* camera = object->AddComponent<platform::ui::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(kRoomFieldOfView);
    camera->SetDepth(-1.0f);
    camera->SetBackgroundColor(background);
    object->AddComponent<platform::ui::Physics2DRaycaster>();
    return object;
}

} // namespace orvel::meta::rooms
