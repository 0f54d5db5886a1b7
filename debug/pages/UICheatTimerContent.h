#pragma once
// The console's time shift tab: the game's local and UTC time, rows that move both game clocks to a wanted
// day of the month, hour or minute (by the difference, carrying into the larger units: day 0 is the last day
// of the previous month, day 32 of a 31-day month the 1st of the next), and "重置" back to the device's
// time. Only the game clock moves, never the device's; a shift lasts until a restart or "重置". While the
// console panel is open the shown times run on, refreshed once a second.
//
//   controller.Register("活动时间", std::make_shared<UICheatTimerContent>());

#include "debug/content/UICheatBaseContent.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"

#include <functional>

namespace orvel::shell {
class TimeManager;
}

namespace orvel::debug {

class UICheatTimerContent : public UICheatBaseContent {
public:
    // The game clock (default: the live player state's); null: the rows show and move nothing.
    explicit UICheatTimerContent(std::function<shell::TimeManager*()> clock = {});

    platform::DateTime LocalTime;
    platform::DateTime UtcTime;
    platform::ui::UIEvent<> OnLocalTimeChange;
    platform::ui::UIEvent<> OnUtcTimeChange;
    platform::RoutineHandle TimerLoop;

    // Moves both clocks so that the local time's day of the month (hour, minute) becomes `wanted`.
    void ShiftDay(int wanted);
    void ShiftHour(int wanted);
    void ShiftMinute(int wanted);
    void Reset();

protected:
    void OnInit() override;

private:
    platform::Routine TimerLoopFunc();
    // Reads both clocks again and raises both events.
    void Reload();
    void Shift(int64_t difference, int64_t secondsPerUnit);

    std::function<shell::TimeManager*()> m_Clock;
    platform::Seconds Waitter{1.0};
};

} // namespace orvel::debug
