/*
 * Shows the time left of one activity in a text label and refreshes it more often as the end comes
 * near. Enabling the widget or changing the language restarts it: the words are loaded again, the
 * time source is resolved and a first step is chosen. Long times sleep an hour or a minute and
 * then choose again, while short ones run a loop that ticks every second until the finish text.
 * One routine at a time drives the label, which is why a restart stops the old ones first.
 */
#include "liveops/activity/UIActivityCountdown.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace orvel::liveops::activity {

namespace {

constexpr std::string_view kTable = "Match3";
constexpr double kWaitHour = 3600.0;
constexpr double kWaitMinute = 60.0;
constexpr double kWaitSecond = 1.0;

// The wrapper gives the resolver a type of its own, since the context slot is picked by type.
struct UIActivityCountdownSourceResolverSeam {
    UIActivityCountdown::Resolver value;
};
UIActivityCountdown::Resolver& SourceResolver() {
    return platform::ContextSlot<UIActivityCountdownSourceResolverSeam>().value;
}

// Gives nothing when there is no UI, no localization or no such entry, so that each caller can
// supply its own fallback. The entry is looked up first so that GetString is asked only for keys
// that exist.
std::optional<std::string> Localized(std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry(kTable, key) != nullptr) {
        return localization->GetString(kTable, key);
    }
    return std::nullopt;
}

} // namespace

// Picks the text and the next step from whole seconds. For 93784 seconds, days is 1 and hours is
// 26 % 24 = 2, so the text starts with 1 day and 2 hours and the next look is in an hour. For 7384
// seconds it is 2 hours and 3 minutes, looked at again in a minute. Below an hour the text stays
// empty, because the per-second routines write their own.
CountdownStep ChooseCountdown(platform::TimeSpan left, const CountdownWords& words) {
    const int64_t totalSeconds = left.Ticks() / platform::TimeSpan::TicksPerSecond;
    const int64_t days = totalSeconds / 86400;
    const int64_t hours = totalSeconds / 3600 % 24;
    const int64_t minutes = totalSeconds / 60 % 60;
    if (days >= 1) {
        if (hours >= 1) {
            return {fmt::format("{}{}{}{}{}", days, words.day, hours, words.hour, words.suffix),
                    CountdownStep::Next::HourCheck};
        }
        return {fmt::format("{}{}", days, words.day), CountdownStep::Next::HourCheck};
    }
    if (totalSeconds >= 3600) {
        return {fmt::format("{}{}{}{}{}", hours, words.hour, minutes, words.minute, words.suffix),
                CountdownStep::Next::MinuteCheck};
    }
    if (totalSeconds >= 60) {
        return {{}, CountdownStep::Next::SecondsCheck};
    }
    // Ticks are compared here, not seconds, so a remainder of less than one second still counts as
    // running.
    if (left.Ticks() > 0) {
        return {{}, CountdownStep::Next::SecondsShow};
    }
    return {{}, CountdownStep::Next::Finished};
}

// The minutes are not wrapped at 60: 125 seconds give 2 and 5, and 3600 would give 60 and 0.
std::string MinuteSecondText(int64_t seconds, const CountdownWords& words) {
    return fmt::format("{}{}{}{}{}", seconds / 60, words.minute, seconds % 60, words.second, words.suffix);
}

bool UIActivityCountdown::IsDefined(int32_t type) {
    return type >= 0 && type <= 38 && !(type >= 26 && type <= 29);
}

// Together with IsDefined this leaves 0 to 3, 7 to 25 and 30 to 38 as types with a time source.
bool UIActivityCountdown::HasSource(int32_t type) {
    return IsDefined(type) && (type < 4 || type > 6);
}

void UIActivityCountdown::SetSourceResolver(Resolver resolver) {
    SourceResolver() = std::move(resolver);
}

// Two outcomes are kept apart: a type without a source throws, while a missing resolver gives
// null, which the callers treat as nothing to count.
const player::IActivitySurplusTime* UIActivityCountdown::GetTimeGetter(int32_t type) {
    if (!HasSource(type)) {
        throw std::logic_error(fmt::format("countdown type {} has no time source", type));
    }
    return SourceResolver() ? SourceResolver()(static_cast<CountdownType>(type)) : nullptr;
}

void UIActivityCountdown::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityCountdown>(std::string(kClassName), "UIWidget")
        .Field("activityCountdownType", &UIActivityCountdown::activityCountdownType)
        .Field("Suffix", &UIActivityCountdown::Suffix)
        .Field("FinishLocalizedString", &UIActivityCountdown::FinishLocalizedString);
}

void UIActivityCountdown::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    CountdownText = GetUIRef<platform::ui::Text>("CountdownText");
    // Without a bound reference, the Text on the widget's own object is used. If that is missing
    // too, Show does nothing.
    if (!CountdownText.Get()) {
        CountdownText = GetGameObject()->GetComponent<platform::ui::Text>();
    }
}

void UIActivityCountdown::Awake() {
    ui::UIWidget::Awake();
    InitUIRefs();
    // Clears whatever text the label held before the first countdown text is written.
    Show({});
    if (platform::ui::UISystem* system = platform::ui::UISystem::Current()) {
        m_localization = system->GetLocalization();
    }
    if (m_localization != nullptr) {
        m_localeListener = m_localization->SubscribeLocaleChanged([this](const auto&) { OnLocaleChanged(); });
    }
}

void UIActivityCountdown::Start() {
    ui::UIWidget::Start();
    // The text was written on enabling: the surrounding layout fits it at once, not at the next rebuild.
    if (platform::GameObject* parent = GetGameObject()->GetParent()) {
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(platform::ui::RectTransform::Of(parent));
    }
}

// Has to run before a step is chosen, since the texts are built from `words`. Each word falls back
// to English on its own, so one missing entry does not affect the others; the suffix is used
// exactly as set.
void UIActivityCountdown::UpdateTimeFormat() {
    words.day = Localized("UI_TimeUnit_Day").value_or("days");
    words.hour = Localized("UI_TimeUnit_Hour").value_or("hours");
    words.minute = Localized("UI_TimeUnit_Minute2").value_or("mins");
    words.second = Localized("UI_TimeUnit_Second").value_or("secs");
    words.suffix = Suffix;
}

// A configured finish text is tried as a localization key first and shown literally when no such
// entry exists.
std::string UIActivityCountdown::GetFinishText() const {
    if (!FinishLocalizedString.empty()) {
        return Localized(FinishLocalizedString).value_or(FinishLocalizedString);
    }
    return Localized("UI_activity_CountdownFinished").value_or("Finished");
}

void UIActivityCountdown::Show(const std::string& text) {
    if (platform::ui::Text* label = CountdownText.Get()) {
        label->SetText(text);
    }
}

void UIActivityCountdown::OnEnable() {
    Restart();
}

void UIActivityCountdown::Restart() {
    // Without this, an earlier routine would go on writing to the label beside the new one.
    StopAllRoutines();
    UpdateTimeFormat();
    try {
        timeGetter = GetTimeGetter(activityCountdownType);
    } catch (const std::logic_error& e) {
        platform::log::Error("[UIActivityCountdown] not implemented: {}", e.what());
        timeGetter = nullptr;
        // Nothing is started after the error, so the label keeps the text it had.
        return;
    }
    // These two types skip the step choice and show a running clock of hours, minutes and seconds
    // from the start.
    if (activityCountdownType == static_cast<int32_t>(CountdownType::StageGiftPack) ||
        activityCountdownType == static_cast<int32_t>(CountdownType::LimitedRoomFreeRefresh)) {
        if (timeGetter != nullptr) {
            StartRoutine(SecondsShow());
        }
        return;
    }
    PlayCountdownEffect();
}

void UIActivityCountdown::OnLocaleChanged() {
    // An inactive widget needs nothing here, because OnEnable restarts it and loads the words
    // again.
    if (GetGameObject() != nullptr && GetGameObject()->IsActiveInHierarchy()) {
        Restart();
    }
}

void UIActivityCountdown::OnDisable() {
    StopAllRoutines();
}

void UIActivityCountdown::OnDestroy() {
    IsDestory = true;
    // The UI may hold another localization by now: only the one subscribed to is told.
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    // The stored pointer is only compared until it proves to be the current localization; one that
    // has been replaced is never dereferenced.
    if (m_localization != nullptr && system != nullptr && system->GetLocalization() == m_localization) {
        m_localization->UnsubscribeLocaleChanged(m_localeListener);
    }
    m_localization = nullptr;
}

void UIActivityCountdown::PlayCountdownEffect() {
    if (timeGetter == nullptr) {
        return;
    }
    const platform::TimeSpan left = timeGetter->GetSurplusTime();
    const CountdownStep step = ChooseCountdown(left, words);
    switch (step.next) {
    case CountdownStep::Next::HourCheck:
        Show(step.text);
        StartRoutine(WaitThenChoose(kWaitHour));
        return;
    case CountdownStep::Next::MinuteCheck:
        Show(step.text);
        StartRoutine(WaitThenChoose(kWaitMinute));
        return;
    case CountdownStep::Next::SecondsCheck:
        StartRoutine(SecondsCheck(left.Ticks() / platform::TimeSpan::TicksPerSecond));
        return;
    case CountdownStep::Next::SecondsShow:
        StartRoutine(SecondsShow());
        return;
    case CountdownStep::Next::Finished:
        // A time that is already over when the step is chosen only sets the text; OnTimeOver is
        // raised by the two per-second routines.
        Show(GetFinishText());
        return;
    }
}

// Waits once and hands over: PlayCountdownEffect reads the source afresh and starts the next
// routine, so this one ends there. A label at 3600 seconds moves on to SecondsCheck after one such
// minute, with about 3540 left.
platform::Routine UIActivityCountdown::WaitThenChoose(double seconds) {
    co_await platform::RealSeconds{seconds};
    PlayCountdownEffect();
}

// Counts down from the value it was given and does not ask the source again, so a changed end time
// shows only after a restart. It runs to zero by itself, through the last minute as well. The step
// choice passes in 60 to 3599, which lies within the clamp.
platform::Routine UIActivityCountdown::SecondsCheck(int64_t seconds) {
    int64_t s = std::clamp<int64_t>(seconds, 0, 3600);
    while (true) {
        if (s < 1 || IsDestory) {
            Show(GetFinishText());
            OnTimeOver.Invoke();
            co_return;
        }
        Show(MinuteSecondText(s, words));
        co_await platform::RealSeconds{kWaitSecond};
        --s;
    }
}

platform::Routine UIActivityCountdown::SecondsShow() {
    while (true) {
        // Unlike SecondsCheck, the source is read on each tick, so a moved end time shows at the
        // next one. A missing source counts as no time left and ends the loop.
        const platform::TimeSpan left = timeGetter != nullptr ? timeGetter->GetSurplusTime() : platform::TimeSpan{};
        if (left.Ticks() <= 0 || IsDestory) {
            Show(GetFinishText());
            OnTimeOver.Invoke();
            co_return;
        }
        const int64_t total = left.Ticks() / platform::TimeSpan::TicksPerSecond;
        Show(fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60));
        co_await platform::RealSeconds{kWaitSecond};
    }
}

} // namespace orvel::liveops::activity
