#pragma once
// Shows the time left of a countdown source as "hh:mm:ss" (hours of the day: whole days are not shown),
// rewritten only when the rounded-up seconds change.
//
//   countdown->CountDownTimer = &freeLivesTimer;   // implements ICountDownTimer; outlives the widget or is
//                                                  // cleared first
//
// When the time is up the source's OnCompleted is called once; the widget then waits for the source to
// give time again (a new countdown) before it shows or completes anything more. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimeSpan.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class ICountDownTimer {
public:
    virtual ~ICountDownTimer() = default;
    virtual platform::TimeSpan GetLeftTime() = 0;
    virtual void OnCompleted() = 0;
};

class UICountDownWidget : public platform::Component {
public:
    ICountDownTimer* CountDownTimer = nullptr;
    platform::ObjectRef<platform::ui::Text> m_Text;

    // The text for a time left: "hh:mm:ss", hours of the day, whole seconds (3725.4 s: "01:02:05").
    static std::string FormatLeft(platform::TimeSpan left);

protected:
    void Awake() override;
    void Update() override;

private:
    int64_t m_LastSeconds = -1;
    bool m_Completed = false;
};

} // namespace orvel::ui
