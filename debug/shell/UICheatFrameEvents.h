#pragma once
// Calls Event->OnUpdate() every frame while its object is active (nothing while Event is null). Follow also
// gives the owner's lifetime: once the owner is gone (its token or its last shared pointer), a frame does
// nothing, even while the object stays in the scene.
//
//   canvasObject->AddComponent<UICheatFrameEvents>()->Follow(*this, m_Lifetime.Watch());   // the controller

#include "debug/content/ICheatFrameEvents.h"
#include "platform/core/Component.h"

#include <memory>
#include <utility>

namespace orvel::debug {

class UICheatFrameEvents : public platform::Component {
public:
    ICheatFrameEvents* Event = nullptr;

    void Follow(ICheatFrameEvents& event, std::weak_ptr<const void> lifetime) {
        Event = &event;
        m_Lifetime = std::move(lifetime);
        m_Guarded = true;
    }

    void Update() override {
        if (Event != nullptr && (!m_Guarded || !m_Lifetime.expired())) {
            Event->OnUpdate();
        }
    }

private:
    std::weak_ptr<const void> m_Lifetime;
    bool m_Guarded = false;
};

} // namespace orvel::debug
