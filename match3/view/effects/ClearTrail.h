#pragma once
// Clears the trail renderer of its object at the end of the frame in which the object is activated, so a
// reused effect does not draw a streak from where it was parked to where it is spawned.
//
//   { "type": "TrailRenderer", "time": 0.3 }, { "type": "ClearTrail" }

#include "platform/core/Component.h"

namespace orvel::platform::ui {
class TrailRenderer;
}

namespace orvel::match3::view {

class ClearTrail : public platform::Component {
public:
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override { m_ClearPending = true; }
    void LateUpdate() override;

private:
    platform::ui::TrailRenderer* _TrailRenderer = nullptr;
    bool m_ClearPending = false;
};

} // namespace orvel::match3::view
