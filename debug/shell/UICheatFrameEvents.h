#pragma once
// Calls Event->OnUpdate() every frame while its object is active (nothing while Event is null).
//
//   canvas->GetGameObject()->AddComponent<UICheatFrameEvents>()->Event = &controller;

#include "debug/content/ICheatFrameEvents.h"
#include "platform/core/Component.h"

namespace orvel::debug {

class UICheatFrameEvents : public platform::Component {
public:
    ICheatFrameEvents* Event = nullptr;

    void Update() override {
        if (Event != nullptr) {
            Event->OnUpdate();
        }
    }
};

} // namespace orvel::debug
