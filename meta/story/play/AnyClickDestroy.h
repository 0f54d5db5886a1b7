#pragma once
// Removes its object shortly after the first frame in which the screen is touched (or clicked).
//
//   copy->AddComponent<AnyClickDestroy>();

#include "platform/core/Component.h"

namespace orvel::meta::story {

class AnyClickDestroy : public platform::Component {
public:
    static constexpr double kDelaySeconds = 0.1;

protected:
    void Update() override;
};

// True in a frame in which a touch began or the primary mouse button went down.
bool AnyPointerBegan();
// True while a finger touches the screen or the primary mouse button is held.
bool AnyPointerHeld();

} // namespace orvel::meta::story
