#pragma once
// The free-lives gift panel ("UI/ui_GetPhysical_Strength"): the lunch and the dinner gift side by side, each
// with its description, the duration of free lives it gives, a countdown until its window opens, a claim
// button, a lock once claimed and a missed mark after its window. The first time it shows on a device it
// also invites the player to switch notifications on ("UI/UI_GetPhysical_Notice", `UIKxNoticeSurePanel`).
//
//   ui.Push("ui_GetPhysical_Strength", PowerGiftOpenParam{...});   // ZoridGift's offer and manual open
//
// A claim closes the panel; the next opening shows the meal as claimed. Main thread only.

#include "liveops/free_lives/ZoridGift.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/anim/UICountDownWidget.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::free_lives {

// "{0} {1}" of the minutes, or of the hours, or both, from the hours (0 to 23) and minutes parts of a span;
// whole days and seconds are not shown.
std::string FormatOutputTimespan(platform::TimeSpan span, std::string_view hourText, std::string_view minuteText);

// Counts down to a meal's window, then calls back once.
class UIGetPhysicalStrengthCountdown : public ui::UIWidget, public ui::ICountDownTimer {
public:
    void SetCountdown(platform::DateTime end, std::function<void()> done);
    platform::TimeSpan GetLeftTime() override;
    void OnCompleted() override;
    static void RegisterType();

private:
    platform::DateTime endtime;
    std::function<void()> timedone;
};

class UIGetPhysicalStrengthWidget : public ui::UIWidget {
public:
    void RefreshUI(std::string_view hourText, std::string_view minuteText, const GiftInfo& info,
                   platform::DateTime giftOpen, std::function<void()> countdown, bool isGetted);
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> Lock, Get, missOut;
    platform::ObjectRef<UIGetPhysicalStrengthCountdown> TimeRoot;
    platform::ObjectRef<platform::ui::Text> GiftDuration, Desc;
};

class UIGetPhysicalStrength : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGetPhysicalStrength";
    static constexpr std::string_view kUIName = "ui_GetPhysical_Strength";
    static constexpr std::string_view kNoticeKey = "NoticeTips";
    static constexpr double kNoticeDelaySeconds = 1.5;

    void OnOpen() override;
    void OnGetLunchClick();
    void OnGetDinnerClick();
    void OpenLunchGet();
    void OpenDinnerGet();
    const PowerGiftOpenParam& Gifts() const { return param; }

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static ZoridGift* Gift();
    void Claim(ZoridGift::Meal meal);
    void OpenGet(bool lunch);
    platform::Routine NoticePrompt();

    bool m_IsInit = false;
    PowerGiftOpenParam param;
    std::string HourText, MinuteText;
    platform::ObjectRef<UIGetPhysicalStrengthWidget> Lunch, Dinner;
    platform::ObjectRef<platform::GameObject> GetLunch, GetDinner, LockLunch, LunchTimeRoot, LockDinner, DinnerTimeRoot;
};

// The one-time invitation to switch local notifications on.
class UIKxNoticeSurePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxNoticeSurePanel";
    static constexpr std::string_view kUIName = "UI_GetPhysical_Notice";
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::liveops::free_lives
