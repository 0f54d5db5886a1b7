#pragma once
// Behaviour attached to a GameObject. Derive from it and override the callbacks you need:
//
//   class Spinner : public Component {
//   protected:
//       void Update() override { m_angle += 90.0 * GetTime().DeltaTime(); }
//   };
//   object->AddComponent<Spinner>();
//
// Lifecycle (the order the engine guarantees):
// - Awake: once, when the component is added to an object that is active in the hierarchy, or else when
//   the object first becomes active. Runs even for a disabled component.
// - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops being so (object
//   activation in the hierarchy, SetEnabled, destruction). OnEnable follows Awake at once.
// - Start: once, before the component's first Update (in the first frame in which it is active-and-enabled).
// - Update, then LateUpdate: every frame while active-and-enabled, in scene order (depth first, parents
//   before children, siblings in order, components in the order they were added). A component added during
//   a frame gets its first Update in the next frame.
// - OnDestroy: once, when the component (or its object) is destroyed at the end of a frame, after OnDisable;
//   only for components that were awoken.
// An exception thrown by a callback is logged and the engine goes on with the next one.
//
// Routines started on a component stop when it is destroyed or its object becomes inactive (not when the
// component is merely disabled).

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>

namespace orvel::platform {

class GameObject;
class Engine;
class Time;

class Component : public Object {
public:
    ~Component() override;

    // --- object ---
    GameObject* GetGameObject() const { return m_gameObject; }
    const std::string& GetName() const;
    template <class T> T* GetComponent() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    // --- enabling ---
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;

    // --- routines ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    Scene& OwningScene() const override;
    // Delivers Awake / OnEnable / OnDisable so that what was delivered matches the current state.
    void RefreshLifecycle();
    // Runs one callback; an exception is logged, not propagated.
    void Invoke(void (Component::*callback)(), const char* name);

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_destroyed = false;
};

} // namespace orvel::platform

#include "platform/core/GameObject.h"

namespace orvel::platform {
template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
} // namespace orvel::platform
