/*
 * Shows the lunch and dinner gifts, each with its duration, state and countdown, and lets the
 * player claim them. Opening the panel takes a snapshot of both meals into param and draws each
 * meal widget from it; when a countdown completes, OpenGet asks the gift again and updates both
 * the snapshot and the buttons. A claim reads that snapshot, closes the panel and passes the meal
 * on to the gift. A delayed routine also opens the notification invitation, once per stored
 * preference key.
 */
#include "liveops/free_lives/UIGetPhysicalStrength.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/settings/UIKxGameSetting.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <any>

namespace orvel::liveops::free_lives {

namespace {

using platform::GameObject;

void SetShown(const platform::ObjectRef<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) {
        o->SetActive(on);
    }
}

// A listed object, or the object of a listed component (a button is listed once, as its Button).
const cfg::PBItem* FindItem(int32_t id) {
    // Gives null when there is no config manager, so callers test one pointer for both a missing
    // catalogue and a missing item.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->GetItem(id) : nullptr;
}

} // namespace

// Leaves out a zero part, except that a span under an hour still shows its minutes: 90 minutes
// gives "1 hour 30 minute" with those unit texts, 120 gives "2 hour", and zero gives "0 minute".
// Leftover seconds are not shown.
std::string FormatOutputTimespan(platform::TimeSpan span, std::string_view hourText, std::string_view minuteText) {
    const int hours = span.Hours();
    const int minutes = span.Minutes();
    if (hours == 0) {
        return fmt::format("{} {}", minutes, minuteText);
    }
    if (minutes > 0) {
        return fmt::format("{} {} {} {}", hours, hourText, minutes, minuteText);
    }
    return fmt::format("{} {}", hours, hourText);
}

// ===== the countdown =====

void UIGetPhysicalStrengthCountdown::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGetPhysicalStrengthCountdown>("UIGetPhysicalStrengthCountdown",
                                                                              "UIWidget");
}

void UIGetPhysicalStrengthCountdown::SetCountdown(platform::DateTime end, std::function<void()> done) {
    // The end time and callback are stored before the timer gets its pointer to this object, since
    // the timer's answers come from these two fields.
    endtime = end;
    timedone = std::move(done);
    if (auto* timer = GetUIRef<ui::UICountDownWidget>("Timer")) {
        timer->CountDownTimer = this;
    }
}

// Measured afresh against the player's local clock on each call, so the result goes negative once
// the end has passed. Without a player it is zero.
platform::TimeSpan UIGetPhysicalStrengthCountdown::GetLeftTime() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? endtime - player->LocalTimeNow().LocalDateTimeNow() : platform::TimeSpan::Zero();
}

void UIGetPhysicalStrengthCountdown::OnCompleted() {
    if (timedone) {
        timedone();
    }
}

// ===== one meal =====

void UIGetPhysicalStrengthWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGetPhysicalStrengthWidget>("UIGetPhysicalStrengthWidget", "UIWidget");
}

void UIGetPhysicalStrengthWidget::InitUIRefs() {
    // RefreshUI calls this itself, so the references are ready whichever call comes first, and the
    // flag makes later calls do nothing.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Lock = ui::RefObject(*this, "Lock");
    Get = ui::RefObject(*this, "Get");
    missOut = ui::RefObject(*this, "missOut");
    TimeRoot = GetUIRef<UIGetPhysicalStrengthCountdown>("TimeRoot");
    GiftDuration = GetUIRef<platform::ui::Text>("GiftDuration");
    Desc = GetUIRef<platform::ui::Text>("Desc");
}

// Draws one meal from the snapshot and the claimed flag. A claimed meal shows the lock and hides
// the claim button, the missed mark and the countdown. An item absent from the catalogue ends the
// refresh after the description, leaving the other objects as they were.
void UIGetPhysicalStrengthWidget::RefreshUI(std::string_view hourText, std::string_view minuteText,
                                            const GiftInfo& info, platform::DateTime giftOpen,
                                            std::function<void()> countdown, bool isGetted) {
    InitUIRefs();
    if (platform::ui::Text* desc = Desc.Get(); desc != nullptr && !info.desc.empty()) {
        desc->SetLocalizedString(platform::l10n::LocalizedString("Match3", info.desc));
    }
    const cfg::PBItem* item = FindItem(info.itemId);
    if (item == nullptr) {
        return;
    }
    player::PlayerData* player = ui::UIServices::Player();
    const platform::DateTime now = player != nullptr ? player->LocalTimeNow().LocalDateTimeNow() : platform::DateTime();
    // The missed mark needs the end to be strictly past, so at the exact end time the meal does
    // not yet count as missed.
    SetShown(missOut, now > info.endTime && !isGetted);
    if (platform::ui::Text* duration = GiftDuration.Get()) {
        // Widened to 64 bits before multiplying, so the product cannot overflow an int. With a
        // validtime of 1800 seconds and itemNum 3, the total is 5400 seconds, shown as 1 hour 30
        // minutes.
        const int64_t seconds = static_cast<int64_t>(item->validtime()) * info.itemNum;
        duration->SetText(
            FormatOutputTimespan(platform::TimeSpan::FromSeconds(static_cast<double>(seconds)), hourText, minuteText));
    }
    // A positive lastTime means there is still time to wait; a claimed meal gets no countdown even
    // then.
    const bool waiting = !isGetted && info.lastTime.Ticks() > 0;
    if (UIGetPhysicalStrengthCountdown* timer = TimeRoot.Get()) {
        timer->GetGameObject()->SetActive(waiting);
        if (waiting) {
            // Two seconds past the start, when the window test already holds.
            timer->SetCountdown(giftOpen + platform::TimeSpan::FromSeconds(2), std::move(countdown));
        }
    }
    SetShown(Get, !isGetted && info.allowGet);
    SetShown(Lock, isGetted);
}

// ===== the panel =====

void UIGetPhysicalStrength::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIGetPhysicalStrength>(std::string(kClassName), "UIBase");
    UIKxNoticeSurePanel::RegisterType();
    UIGetPhysicalStrengthWidget::RegisterType();
    UIGetPhysicalStrengthCountdown::RegisterType();
}

ZoridGift* UIGetPhysicalStrength::Gift() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? ZoridGift::Of(*player) : nullptr;
}

void UIGetPhysicalStrength::InitUIRefs() {
    // The guard also keeps the buttons from being bound a second time when OnOpen calls this
    // again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Lunch = GetUIRef<UIGetPhysicalStrengthWidget>("Lunch");
    Dinner = GetUIRef<UIGetPhysicalStrengthWidget>("Dinner");
    GetLunch = ui::RefObject(*this, "GetLunch");
    GetDinner = ui::RefObject(*this, "GetDinner");
    LockLunch = ui::RefObject(*this, "LockLunch");
    LunchTimeRoot = ui::RefObject(*this, "LunchTimeRoot");
    LockDinner = ui::RefObject(*this, "LockDinner");
    DinnerTimeRoot = ui::RefObject(*this, "DinnerTimeRoot");
    BindButton("Exit", [this] { Close(); });
    BindButton("GetLunch", [this] { OnGetLunchClick(); });
    BindButton("GetDinner", [this] { OnGetDinnerClick(); });
}

void UIGetPhysicalStrength::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const std::any& given = Param();
    // The pointer form of any_cast yields null for an empty or differently typed parameter instead
    // of throwing, which leads to the fallback.
    if (const auto* open = std::any_cast<PowerGiftOpenParam>(&given)) {
        param = *open;
    } else if (ZoridGift* gift = Gift()) {
        param = gift->BuildParam(); // `orvel --open`: the state as of now
    }
    if (Manager() != nullptr) {
        // Fetched before the widgets are refreshed, because both duration texts are built from
        // these units.
        HourText = Manager()->Localize("UI_TimeUnit_Hour");
        MinuteText = Manager()->Localize("UI_TimeUnit_Minute2");
    }
    ZoridGift* gift = Gift();
    // One missing item is enough to leave both meals undrawn, and the return also skips the
    // notification prompt.
    if (gift == nullptr || FindItem(param.lunch.itemId) == nullptr || FindItem(param.dinner.itemId) == nullptr) {
        platform::log::Info("[PowerGift] a gift item is not in the catalogue: the panel stays empty");
        return;
    }
    // Both flags start as claimed, so a meal shows as claimable only if GiftIsGetted clears its
    // flag.
    bool lunchGot = true;
    bool dinnerGot = true;
    gift->GiftIsGetted(lunchGot, dinnerGot);
    if (UIGetPhysicalStrengthWidget* lunch = Lunch.Get()) {
        lunch->RefreshUI(
            HourText, MinuteText, param.lunch, gift->LunchStart, [this] { OpenLunchGet(); }, lunchGot);
    }
    if (UIGetPhysicalStrengthWidget* dinner = Dinner.Get()) {
        dinner->RefreshUI(
            HourText, MinuteText, param.dinner, gift->DinnerStart, [this] { OpenDinnerGet(); }, dinnerGot);
    }
    StartRoutine(NoticePrompt());
}

platform::Routine UIGetPhysicalStrength::NoticePrompt() {
    co_await platform::Seconds{kNoticeDelaySeconds};
    // The gift is looked up after the wait rather than carried across it, so the check uses the
    // player state of that moment.
    ZoridGift* gift = Gift();
    if (gift == nullptr || !gift->Prefs().GetString(kNoticeKey).empty()) {
        co_return;
    }
    if (Manager() != nullptr) {
        Manager()->Open(UIKxNoticeSurePanel::kUIName);
    }
    // Only whether the stored text is empty is ever tested, so the key serves as its own value.
    // Saving it keeps the invitation from returning on later opens.
    gift->Prefs().SetString(kNoticeKey, kNoticeKey);
    (void)gift->Prefs().Save();
}

void UIGetPhysicalStrength::OpenGet(bool lunch) {
    ZoridGift* gift = Gift();
    if (gift == nullptr) {
        return;
    }
    // A reference into param, not a copy: the refreshed allowGet must reach the snapshot, because
    // Claim tests it there. With a copy, the button would appear but a tap on it would do nothing.
    GiftInfo& info = lunch ? param.lunch : param.dinner;
    info.allowGet = lunch ? gift->IsLunchAllowGet() : gift->IsDinnerAllowGet();
    bool lunchGot = true;
    bool dinnerGot = true;
    gift->GiftIsGetted(lunchGot, dinnerGot);
    const bool got = lunch ? lunchGot : dinnerGot;
    // The claim button and the lock use opposite conditions, so exactly one of them is shown.
    // Unclaimed and allowed gives the button; claimed, or not allowed, gives the lock.
    SetShown(lunch ? GetLunch : GetDinner, !got && info.allowGet);
    SetShown(lunch ? LockLunch : LockDinner, got || !info.allowGet);
    SetShown(lunch ? LunchTimeRoot : DinnerTimeRoot, false);
}

void UIGetPhysicalStrength::OpenLunchGet() {
    OpenGet(true);
}

void UIGetPhysicalStrength::OpenDinnerGet() {
    OpenGet(false);
}

// Does nothing without a gift, when the snapshot does not allow the claim, or when the item id is
// zero.
void UIGetPhysicalStrength::Claim(ZoridGift::Meal meal) {
    ZoridGift* gift = Gift();
    const GiftInfo& info = meal == ZoridGift::Meal::Lunch ? param.lunch : param.dinner;
    if (gift == nullptr || !info.allowGet || info.itemId == 0) {
        return;
    }
    // Copied while the panel is still open, so the claim after Close reads no panel member.
    const GiftInfo claimed = info;
    Close();
    (void)gift->Claim(meal, claimed);
}

void UIGetPhysicalStrength::OnGetLunchClick() {
    Claim(ZoridGift::Meal::Lunch);
}

void UIGetPhysicalStrength::OnGetDinnerClick() {
    Claim(ZoridGift::Meal::Dinner);
}

// ===== the notification invitation =====

void UIKxNoticeSurePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxNoticeSurePanel>(std::string(kClassName), "UIBase");
}

void UIKxNoticeSurePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Accepting runs both notification calls before closing; the other two buttons just close. The
    // panel stores no answer, as the key that stops a repeat is written by the routine that opens
    // it.
    BindButton("sureBtn", [this] {
        profile::settings::UIKxGameSetting::OnOpenNotifaction();
        profile::settings::UIKxGameSetting::OnOpenNotifactionSetting();
        Close();
    });
    BindButton("closeBtn", [this] { Close(); });
    BindButton("cancleBtn", [this] { Close(); });
}

} // namespace orvel::liveops::free_lives
