/*
 * Shows a game clock and shifts it by whole days, hours or minutes. LocalTime and UtcTime are the
 * page's copies of the clock; Reload and Shift update them and raise the two events that redraw
 * the time rows. The shift methods turn a wanted value into a difference from LocalTime, and Shift
 * applies it to the copies before passing it to the clock. OnInit builds the rows and starts the
 * loop that calls Reload at each interval.
 */
#include "debug/pages/UICheatTimerContent.h"

#include "debug/content/UICheatPageHost.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/time/TimeManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::debug {

using platform::GameObject;

namespace {

constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kSecondsPerHour = 3'600;
constexpr int64_t kSecondsPerMinute = 60;

// Looks the player up on each call, so a player that appears or changes later is picked up.
shell::TimeManager* PlayerClock() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? &player->LocalTimeNow() : nullptr;
}

} // namespace

// An empty function is replaced here because m_Clock is called elsewhere without a test for
// emptiness.
UICheatTimerContent::UICheatTimerContent(std::function<shell::TimeManager*()> clock)
    : m_Clock(clock ? std::move(clock) : std::function<shell::TimeManager*()>(PlayerClock)) {}

// Without a clock the old times stay, but both events are still raised.
void UICheatTimerContent::Reload() {
    if (shell::TimeManager* clock = m_Clock()) {
        LocalTime = clock->LocalDateTimeNow();
        UtcTime = clock->UtcDateTimeNow();
    }
    OnLocalTimeChange.Invoke();
    OnUtcTimeChange.Invoke();
}

// The difference counts units of secondsPerUnit: at 22:40 a wanted hour of 25 gives 3, or 10,800
// s, and the local time becomes 01:40 the next day.
void UICheatTimerContent::Shift(int64_t difference, int64_t secondsPerUnit) {
    shell::TimeManager* clock = m_Clock();
    if (difference == 0 || clock == nullptr) {
        return;
    }
    // Whole seconds in 64 bits: a shift of any size stays exact.
    const int64_t seconds = difference * secondsPerUnit;
    // AddSeconds takes a double, which holds these values exactly: an int-sized count of days
    // stays near 1.9e14 seconds, far below 2^53.
    LocalTime = LocalTime.AddSeconds(static_cast<double>(seconds));
    UtcTime = UtcTime.AddSeconds(static_cast<double>(seconds));
    OnLocalTimeChange.Invoke();
    OnUtcTimeChange.Invoke();
    platform::log::Info("[Cheat] game clocks moved by {} s, local time now {}", seconds, LocalTime.ToString());
    // The unit also selects the call, and the clock receives the count of units, not seconds. Any
    // other unit would be treated as minutes.
    if (secondsPerUnit == kSecondsPerDay) {
        clock->OnDayChanged(difference);
    } else if (secondsPerUnit == kSecondsPerHour) {
        clock->OnHourChanged(difference);
    } else {
        clock->OnMinuteChanged(difference);
    }
}

void UICheatTimerContent::ShiftDay(int wanted) {
    // Widening before the subtraction keeps an extreme typed value from overflowing int.
    Shift(static_cast<int64_t>(wanted) - LocalTime.Day(), kSecondsPerDay);
}

void UICheatTimerContent::ShiftHour(int wanted) {
    Shift(static_cast<int64_t>(wanted) - LocalTime.Hour(), kSecondsPerHour);
}

void UICheatTimerContent::ShiftMinute(int wanted) {
    Shift(static_cast<int64_t>(wanted) - LocalTime.Minute(), kSecondsPerMinute);
}

void UICheatTimerContent::Reset() {
    if (shell::TimeManager* clock = m_Clock()) {
        clock->ResetTime();
    }
    // Shows the reset time at once instead of at the next tick.
    Reload();
}

platform::Routine UICheatTimerContent::TimerLoopFunc() {
    for (;;) {
        // The wait comes first because OnInit has already read the times. It is also the loop's
        // only pause; without it control would never return to the host.
        co_await Waitter;
        Reload();
    }
}

void UICheatTimerContent::OnInit() {
    if (shell::TimeManager* clock = m_Clock()) {
        LocalTime = clock->LocalDateTimeNow();
        UtcTime = clock->UtcDateTimeNow();
    }
    // The model keeps the two pointers, which lead to members of this page, so the page must
    // outlive its rows.
    const auto timeRow = [this](const char* title, platform::DateTime* time, platform::ui::UIEvent<>* change) {
        auto model = std::make_shared<ViewModel<std::string>>();
        model->Get = [time] { return time->ToString(); };
        auto id = std::make_shared<platform::ui::ListenerId>(0);
        std::weak_ptr<ViewModel<std::string>> weak = model;
        model->Init = [change, id, weak](ViewModel<std::string>&) {
            *id = change->AddListener([weak] {
                if (auto vm = weak.lock()) {
                    vm->OnChanged.Invoke();
                }
            });
        };
        model->Destroy = [change, id](ViewModel<std::string>&) { change->RemoveListener(*id); };
        Field(title, [&](GameObject* row) { Text(row, {800, 60}, model); });
    };
    timeRow("本地时间", &LocalTime, &OnLocalTimeChange);
    timeRow("Utc时间", &UtcTime, &OnUtcTimeChange);
    // These models listen to neither time event, so the periodic refresh does not notify them.
    const auto shiftRow = [this](const char* title, std::function<int()> get, std::function<void(int)> set) {
        auto model = std::make_shared<ViewModel<int>>();
        model->Get = std::move(get);
        model->Set = std::move(set);
        Field(title, [&](GameObject* row) { Input(row, model); });
    };
    shiftRow(
        "Day", [this] { return LocalTime.Day(); }, [this](int v) { ShiftDay(v); });
    shiftRow(
        "Hour", [this] { return LocalTime.Hour(); }, [this](int v) { ShiftHour(v); });
    shiftRow(
        "Minute", [this] { return LocalTime.Minute(); }, [this](int v) { ShiftMinute(v); });
    Field("", [&](GameObject* row) {
        Button(
            row, {100, 60}, [this] { Reset(); }, Fixed("重置"));
    });

    // The refresh loop runs on the console panel, while it is open.
    for (GameObject* up = m_Content.Get() != nullptr ? m_Content.Get()->GetGameObject()->GetParent() : nullptr;
         up != nullptr; up = up->GetParent()) {
        // The nearest ancestor with a host runs the loop. If none is found, the times change only
        // through a shift or a reset.
        if (auto* host = up->GetComponent<UICheatPageHost>()) {
            TimerLoop = host->StartRoutine(TimerLoopFunc());
            break;
        }
    }
}

} // namespace orvel::debug
