/*
 * Delivers a component's activation callbacks and forwards its lookups through the owning object
 * to the scene and the engine. A change of state sets a flag and then calls RefreshLifecycle,
 * which compares the wanted state with the one last delivered and sends the difference through
 * Invoke. m_gameObject starts null and is dereferenced unchecked, so a derived class's constructor
 * can't use these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <exception>

namespace orvel::platform {

Component::~Component() = default;

const std::string& Component::GetName() const {
    return m_gameObject->GetName();
}

Engine& Component::GetEngine() const {
    return m_gameObject->GetScene().GetEngine();
}

const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

Scene& Component::OwningScene() const {
    return m_gameObject->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored first, because RefreshLifecycle reads m_enabled to work out which callback is due.
    m_enabled = enabled;
    RefreshLifecycle();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().GetRoutines().Start(std::move(routine), *m_gameObject, this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetEngine().GetRoutines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().GetRoutines().StopAllOn(*this);
}

void Component::Invoke(void (Component::*callback)(), const char* name) {
    try {
        (this->*callback)();
    } catch (const std::exception& e) {
        log::Error("{} of a component on '{}' threw: {}", name, m_gameObject->GetName(), e.what());
    } catch (...) {
        log::Error("{} of a component on '{}' threw an unknown exception", name, m_gameObject->GetName());
    }
}

void Component::RefreshLifecycle() {
    const bool objectActive = m_gameObject->IsActiveInHierarchy() && !m_destroyed;
    if (objectActive && !m_awoken) {
        // Set before the call, so a refresh nested inside Awake can't run it twice. If Awake calls
        // SetEnabled(false), the nested refresh finds false wanted and false delivered and sends
        // nothing, and the test below then skips OnEnable too.
        m_awoken = true;
        Invoke(&Component::Awake, "Awake");
    }
    // Recomputed: Awake may have changed it. The flag is set before the call so that a callback changing
    // the state again delivers the opposite callback from its own nested refresh.
    const bool wantEnabled = m_awoken && m_enabled && !m_destroyed && m_gameObject->IsActiveInHierarchy();
    if (wantEnabled != m_enableDelivered) {
        m_enableDelivered = wantEnabled;
        Invoke(wantEnabled ? &Component::OnEnable : &Component::OnDisable, wantEnabled ? "OnEnable" : "OnDisable");
    }
}

} // namespace orvel::platform
