#pragma once
// Calls the followed events' OnUpdate() every frame while its object is active and their owner lives: once the
// owner is gone (its token or its last shared pointer), a frame does nothing, even while the object stays in
// the scene.
//
//   canvasObject->AddComponent<UICheatFrameEvents>()->Follow(*this, m_Lifetime.Watch());   // the controller

#include "debug/content/ICheatFrameEvents.h"
#include "platform/core/Component.h"

#include <memory>
#include <utility>

namespace orvel::debug {

class UICheatFrameEvents : public platform::Component {
public:
    void Follow(ICheatFrameEvents& event, std::weak_ptr<const void> lifetime) {
        m_Event = &event;
        m_Lifetime = std::move(lifetime);
    }

    void Update() override {
        if (m_Event != nullptr && !m_Lifetime.expired()) {
            m_Event->OnUpdate();
        }
    }

private:
    ICheatFrameEvents* m_Event = nullptr;
    std::weak_ptr<const void> m_Lifetime;
};

} // namespace orvel::debug
