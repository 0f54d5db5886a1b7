#pragma once
// The expiry countdown of a mail row and of the mail detail view: "Expiring_Time_Days" with days and hours
// (redrawn every hour) or "Expiring_Time" with hours and minutes (every minute), and in the last hour "{0} mins {1} secs",
// stepping once a second on its own. When the time is up the time-over action runs once.
//
//   countdown->StartTick(mail.expiredtime(), [row] { row->SetActive(false); });
//
// Child "CountdownText" (else the text on the widget itself). The waits are routines of the widget: they
// stop when it is disabled. The clock is the game clock (UTC Unix seconds). Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::social::mail {

class UIMailCountdown : public ui::UIWidget {
public:
    static constexpr int64_t kHour = 3600;
    static constexpr int64_t kDay = 86400;

    void StartTick(int64_t endtick, std::function<void()> timeOver);
    // The text for `left` seconds (at least 1); empty below.
    static std::string FormatLeft(int64_t left);
    const std::string& Shown() const { return m_Shown; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnDisable() override;

private:
    platform::Routine Refresh();
    platform::Routine SecondsCountdown(int64_t seconds);
    void Show(const std::string& text);
    void TimeOver();

    int64_t EndTimeTick = 0;
    std::function<void()> OnTimeOver;
    bool IsDestory = false;
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_Text;
    std::string m_Shown;
    platform::RoutineHandle m_Routine;
};

// The game clock the mail widgets read (UTC Unix seconds); the player's clock unless replaced.
int64_t MailNowUnix();

} // namespace orvel::social::mail
