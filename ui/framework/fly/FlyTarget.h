#pragma once
// Marks an object as a destination of flying reward icons under an id (normally an item id). A target is
// registered with FlyManager exactly while it is active and its id is not 0.
//
//   FlyTarget* target = FlyTarget::AddFlyTarget(*boosterButton, 8, nullptr);   // id 8, on the UI canvas
//   target->onFlyComplete = [](int id) { ... };                                 // a flyer landed
//
// `targetCamera` is the camera that draws the target when it is not on the UI canvas; flyers aiming at such
// a target fly to a temporary anchor (`mountPoint`), destroyed after the landing. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/scene/Camera.h"

#include <functional>

namespace orvel::ui {

class FlyTarget : public platform::Component {
public:
    int id = 0;
    std::function<void(int)> onFlyComplete;
    platform::ObjectRef<platform::GameObject> mountPoint;
    platform::ObjectRef<platform::ui::Camera> targetCamera;

    // A new target, not registered (its id is 0).
    static FlyTarget* AddFlyTarget(platform::GameObject& object);
    // A new target with that id and camera, registered when active.
    static FlyTarget* AddFlyTarget(platform::GameObject& object, int propId, platform::ui::Camera* camera);

    void Register();
    void Register(int itemId);
    void Unregister();
    // A flyer landed: the callback with the id, then Cleanup.
    void OnFlyComplete();
    // Destroys the anchor, when there is one.
    void Cleanup();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The anchor goes with the target.
    void OnDestroy() override;
};

} // namespace orvel::ui
