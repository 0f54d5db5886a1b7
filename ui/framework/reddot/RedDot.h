#pragma once
// The badge of an activity red dot: shows the most urgent reminder of its activity's module, in this order
// of priority: open, end, rewards to claim (with their count), common. It refreshes at most once per frame,
// after the frame's updates, however many notifications arrived.
//
//   badge->activity = Activity_ID{42};   // set in the prefab with the four indicator objects
//
// A badge of an activity without a module keeps every indicator hidden. Indicators that a higher reminder
// skipped keep their state. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "ui/framework/reddot/NotificationManager.h"

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::RedDotSystem {

class RedDot : public platform::Component {
public:
    Activity_ID activity{};
    platform::ObjectRef<platform::GameObject> OpenReminder;
    platform::ObjectRef<platform::GameObject> EndReminder;
    platform::ObjectRef<platform::GameObject> RewardReminder;
    platform::ObjectRef<platform::ui::Text> RewardReminderCount;
    platform::ObjectRef<platform::GameObject> commonReward;
    platform::ui::UIEvent<bool> OnBadgeUpdate;

    void MarkDirty() { _isDirty = true; }
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool _isDirty = true;
    NotificationManager::ObserverId m_observer = 0;
};

} // namespace orvel::ui::RedDotSystem
