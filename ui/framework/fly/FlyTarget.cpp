/*
 * Keeps an object listed in FlyManager under its id while it is enabled, and reacts when a flyer
 * lands. Enabling registers and disabling unregisters, with id 0 meaning that no id has been given
 * yet. Landing, unregistering and destruction all lead to Cleanup, which removes the anchor the
 * manager may have made.
 */
#include "ui/framework/fly/FlyTarget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/Camera.h"
#include "ui/framework/fly/FlyManager.h"

namespace orvel::ui {

FlyTarget* FlyTarget::AddFlyTarget(platform::GameObject& object) {
    return object.AddComponent<FlyTarget>();
}

FlyTarget* FlyTarget::AddFlyTarget(platform::GameObject& object, int propId, platform::ui::Camera* camera) {
    FlyTarget* target = AddFlyTarget(object);
    // The camera is set before registering, so a flyer that finds the target already sees it.
    target->targetCamera = camera;
    target->Register(propId);
    return target;
}

void FlyTarget::OnEnable() {
    if (id != 0) {
        Register();
    }
}

void FlyTarget::OnDisable() {
    Unregister();
}

void FlyTarget::OnDestroy() {
    Cleanup();
}

void FlyTarget::Register() {
    // An inactive target keeps its id but is not listed; OnEnable registers it later.
    if (id != 0 && IsActiveAndEnabled()) {
        if (FlyManager* manager = FlyManager::Instance()) {
            manager->RegisterTarget(*this);
        }
    }
}

void FlyTarget::Register(int itemId) {
    id = itemId;
    Register();
}

void FlyTarget::Unregister() {
    // Leaving never creates a manager (a target may go while the scene is torn down).
    if (FlyManager* manager = FlyManager::Existing()) {
        manager->UnregisterTarget(*this);
    }
}

void FlyTarget::OnFlyComplete() {
    // The callback is optional and runs before the anchor is removed.
    if (onFlyComplete) {
        onFlyComplete(id);
    }
    Cleanup();
}

void FlyTarget::Cleanup() {
    if (platform::GameObject* anchor = mountPoint.Get()) {
        platform::Destroy(anchor);
    }
    // Clearing the reference makes repeated calls harmless, as when a landing is followed by a
    // disable.
    mountPoint.Reset();
}

} // namespace orvel::ui
