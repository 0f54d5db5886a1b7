#pragma once
// The main screen's mail entry: its red dot counts the held mails whose rewards are not taken, and while
// the entry is enabled it polls the mailbox every 30 to 59 whole seconds (the first time at once, with a
// full fetch). The mail feature adds it to the entry object (UI_KxMain/Left/Mail); the press itself is
// the main screen's.
//
//   entry.AddComponent<UIMailOverview>();     // children "RedPoint" with "RedPoint/Count"
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>

namespace orvel::social::mail {

class MailData;

class UIMailOverview : public ui::UIWidget {
public:
    static constexpr int kMinDelaySeconds = 30;
    static constexpr int kMaxDelaySeconds = 60; // exclusive

    // A whole number in [min, max); none: a source seeded from the device.
    using DelaySource = std::function<int(int minInclusive, int maxExclusive)>;
    static void SetDelaySource(DelaySource source);

    void OnUnuseMailCountChange(int32_t unuseCount);
    bool IsPolling() const { return m_Polling.IsRunning(); }
    // The count the dot shows; 0 while it is hidden.
    int32_t ShownCount() const { return m_Shown; }

    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine PollingMail();
    void StatusChanged();

    platform::Subscription m_Subscription;
    // The mailbox subscribed to (removed from only while it is still the live one).
    MailData* m_Subscribed = nullptr;
    bool m_Started = false;
    int32_t m_Shown = 0;
    platform::RoutineHandle m_Polling;
};

} // namespace orvel::social::mail
