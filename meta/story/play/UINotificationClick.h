#pragma once
// The idle tap hint of the main screen: after IntervalTime seconds without a touch or a panel change on
// the bare main screen it points at the button to tap next, Play or the story task entry.
//
//   hint->IntervalTime = 10.0f;     // prefab settings
//   hint->Level = 10;               // players below this level never see it
//   UINotificationClick::ChooseTarget(nextTask, stars);   // EUIMainIcon::Play or EUIMainIcon::Task
//
// The check runs every IntervalTime / 5 seconds (clamped to 1..10) of game time; the deadline is real
// time since start-up. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "ui/framework/counters/EUIMainIcon.h"

#include <cstdint>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Transform;
}
namespace orvel::ui {
class UIManager;
}
namespace Orvel::Match3::Config {
class PBKxTask;
}

namespace orvel::meta::story {

using ui::EUIMainIcon;

class UINotificationClick : public platform::Component {
public:
    // --- prefab settings ---
    float IntervalTime = 10.0f;
    int32_t Level = 10;
    platform::ObjectRef<platform::GameObject> EffectRoot;
    platform::ObjectRef<platform::ui::Transform> Effect;

    // No next task: Play. A story task (type 3): the task entry. Else the task entry when the stars pay
    // for it, Play when they do not.
    static EUIMainIcon ChooseTarget(const ::Orvel::Match3::Config::PBKxTask* nextTask, int32_t stars);
    static float TickPeriod(float intervalTime);

    void RefreshEffectStatus(bool status);
    double NextTargetTime() const { return m_NextTargetTime; }
    float Period() const { return m_Period; }

    // Registers "UINotificationClick" with its prefab fields.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine Tick();
    void TryShow();
    void Postpone();
    void Hide();

    double m_NextTargetTime = -1.0;
    float m_Period = 2.0f;
    ui::UIManager* m_Panels = nullptr;
    platform::Subscription m_OpenSubscription;
    platform::Subscription m_CloseSubscription;
};

} // namespace orvel::meta::story
