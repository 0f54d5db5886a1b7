/*
 * Draws the time left until an end tick and runs one action when it is up. StartTick stores both
 * and, if the object is active in the hierarchy, starts Refresh, which measures against
 * MailNowUnix and waits longer the more time is left. Under an hour Refresh hands over to
 * SecondsCountdown, which counts down by itself. Either routine can end through TimeOver, while
 * OnDisable stops the running one, so a countdown shown again needs a new StartTick.
 */
#include "social/mail/UIMailCountdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::social::mail {

namespace log = platform::log;

// Without a player the clock reads 0, so a mail with a positive end tick does not count as expired
// then.
int64_t MailNowUnix() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() : 0;
}

void UIMailCountdown::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMailCountdown>("UIMailCountdown", "UIWidget");
}

void UIMailCountdown::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    platform::ui::Text* text = GetUIRef<platform::ui::Text>("CountdownText");
    if (text == nullptr) {
        text = GetGameObject()->GetComponent<platform::ui::Text>();
    }
    m_Text = text;
}

std::string UIMailCountdown::FormatLeft(int64_t left) {
    if (left < 1) {
        return {};
    }
    // For 93784 seconds: 1 day, and the 7384 left over give 2 hours; the 3 minutes go unshown.
    const int64_t days = left / kDay;
    const int64_t hours = left % kDay / kHour;
    const int64_t minutes = left % kHour / 60;
    if (days >= 1) {
        return ui::Match3TextOf("Expiring_Time_Days", days, hours);
    }
    if (hours >= 1) {
        return ui::Match3TextOf("Expiring_Time", hours, minutes);
    }
    const int64_t seconds = std::min<int64_t>(left, kHour);
    return fmt::format("{} mins {} secs", seconds / 60, seconds % 60);
}

void UIMailCountdown::StartTick(int64_t endtick, std::function<void()> timeOver) {
    InitUIRefs();
    EndTimeTick = endtick;
    OnTimeOver = std::move(timeOver);
    IsDestory = false;
    // A restart must end the earlier loop, or two would draw into the same text.
    StopRoutine(m_Routine);
    if (!GetGameObject()->IsActiveInHierarchy()) {
        // A hidden countdown only keeps its values; it starts when shown again through StartTick.
        return;
    }
    m_Routine = StartRoutine(Refresh());
}

void UIMailCountdown::OnDisable() {
    IsDestory = true;
    StopRoutine(m_Routine);
}

void UIMailCountdown::Show(const std::string& text) {
    m_Shown = text;
    if (platform::ui::Text* label = m_Text.Get()) {
        label->SetText(text);
    }
}

void UIMailCountdown::TimeOver() {
    // The action may hide or destroy this widget: take it out first.
    std::function<void()> action = std::move(OnTimeOver);
    // A moved-from std::function is in an unspecified state, so it is emptied by hand; a second
    // call then finds nothing to run.
    OnTimeOver = nullptr;
    if (action) {
        action();
    }
}

platform::Routine UIMailCountdown::Refresh() {
    while (true) {
        const int64_t left = EndTimeTick - MailNowUnix();
        if (left < 1) {
            TimeOver();
            co_return;
        }
        log::Debug("[Mail] Surplus time d:{},h:{},m:{},s:{}", left / kDay, left % kDay / kHour, left % kHour / 60,
                   left % 60);
        Show(FormatLeft(left));
        if (left >= kDay) {
            co_await platform::RealSeconds{static_cast<double>(kHour)};
        } else if (left >= kHour) {
            co_await platform::RealSeconds{60.0};
        } else {
            co_await SecondsCountdown(left);
            // The seconds loop has finished the job, so going round again would only read the
            // clock once more.
            co_return;
        }
    }
}

// Counts on its own from its start, without reading the clock again.
platform::Routine UIMailCountdown::SecondsCountdown(int64_t seconds) {
    int64_t s = std::clamp<int64_t>(seconds, 0, kHour);
    while (true) {
        if (s < 1) {
            TimeOver();
            co_return;
        }
        // Checked again after each one-second wait, so a disabled widget draws no more.
        if (IsDestory) {
            co_return;
        }
        Show(fmt::format("{} mins {} secs", s / 60, s % 60));
        co_await platform::RealSeconds{1.0};
        --s;
    }
}

} // namespace orvel::social::mail
