/*
 * Turns a table of two daily windows into a lunch and a dinner gift, offers each through the
 * pop-up queue and pays it out on a claim. The constructor fixes both windows as instants of the
 * current day, sets a timer for each untouched window still ahead, and offers at once when one is
 * already open. Timers and level changes end in OnUIMainStatusChange, which picks the meal, stamps
 * it as offered and queues a callback that checks everything again before it opens the panel.
 * Claims and offers are remembered as tick stamps, and a stamp counts while it falls inside the
 * window, so nothing has to be reset for a new day.
 */
#include "liveops/free_lives/ZoridGift.h"

#include "liveops/activity/ActivityContext.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "schema/config/SettingsTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/popups/ViewManager.h"

#include "PBGlobalConfigs.pb.h"
#include "PBKxPlayer.pb.h"

#include <string>

namespace orvel::liveops::free_lives {

namespace log = platform::log;
using platform::DateTime;
using platform::TimeSpan;

namespace {

// Drops the time of day first, so 17:45 with hour 11 and minute 30 gives 11:30 of the same day.
DateTime At(DateTime day, int hour, int minute) {
    return day.Date().AddHours(hour).AddMinutes(minute);
}

} // namespace

// The order matters: the windows are set before the stamps are read, because a stamp is judged
// against them. Without a table or a usable schedule the constructor stops early, which leaves
// m_valid false and sets neither timer nor listener.
ZoridGift::ZoridGift(player::PlayerData& player, ZoridGiftContext context)
    : m_player(player), m_context(std::move(context)) {
    const auto* table = m_context.configs.Get<cfg::PBPowerGifts>();
    if (table == nullptr) {
        return;
    }
    m_schedule = schema::config::ParsePowerGifts(*table);
    if (!m_schedule) {
        log::Info("[PowerGift] the power gift table is not two usable windows: the gift is off");
        return;
    }
    const DateTime now = Now();
    lunchItemId = m_schedule->lunch.gift.itemId;
    lunchItemNum = m_schedule->lunch.gift.count;
    dinnerItemId = m_schedule->dinner.gift.itemId;
    dinnerItemNum = m_schedule->dinner.gift.count;
    // Rows 0 and 1 are read only after the parse has accepted the table, and they are taken as
    // lunch and dinner in that order.
    m_lunchDesc = table->gifts(0).desc();
    m_dinnerDesc = table->gifts(1).desc();
    m_valid = GateOpen();
    LunchStart = At(now, m_schedule->lunch.startHour, m_schedule->lunch.startMinute);
    LunchEnd = At(now, m_schedule->lunch.endHour, m_schedule->lunch.endMinute);
    DinnerStart = At(now, m_schedule->dinner.startHour, m_schedule->dinner.startMinute);
    DinnerEnd = At(now, m_schedule->dinner.endHour, m_schedule->dinner.endMinute);

    bool lunchGot = true, dinnerGot = true, lunchPushed = true, dinnerPushed = true;
    GiftIsGetted(lunchGot, dinnerGot);
    GiftIsPushed(lunchPushed, dinnerPushed);
    bool openNow = false;
    // A meal counts as done when it was claimed or merely offered in its window; either way it
    // needs no timer and no offer now.
    const struct {
        bool done;
        DateTime start, end;
    } meals[] = {{lunchGot || lunchPushed, LunchStart, LunchEnd}, {dinnerGot || dinnerPushed, DinnerStart, DinnerEnd}};
    for (const auto& meal : meals) {
        if (meal.done) {
            continue;
        }
        if (meal.start > now) {
            // The timer takes whole seconds. A window starts on a full minute, so the division
            // from ticks loses nothing.
            const int64_t due = meal.start.Ticks() / shell::TimeManager::kTicksPerSecond;
            // The callback may come after this controller is gone, so it holds a watch on
            // m_lifetime and touches `this` only while that has not expired.
            m_player.LocalTimeNow().RegSecondsTimeCheck(
                due,
                [this, alive = m_lifetime.Watch()] {
                    if (!alive.expired()) {
                        OnStartTimeDone();
                    }
                },
                "", false);
        }
        // The start is inclusive and the end exclusive. With a window from 11:00 to 14:00, 11:00
        // sharp is open and 14:00 sharp is not.
        openNow = openNow || (meal.start <= now && now < meal.end);
    }
    if (!m_valid) {
        m_levelListener = m_player.OnLevelChanged.Subscribe([this] { OnLevelChanged(); });
    }
    // OnUIMainStatusChange tests m_valid itself, so an open window behind a closed level gate
    // offers nothing here.
    if (openNow) {
        OnUIMainStatusChange();
    }
}

// The level callback holds a bare `this` with no lifetime test, so the subscription has to end
// before the members are destroyed.
ZoridGift::~ZoridGift() {
    m_levelListener.Reset();
}

// The factory keeps a copy of the context, but that copy holds references to the configs and the
// preferences. Both must outlive the factories and each controller made from them.
void ZoridGift::Install(player::FeatureFactories& factories, ZoridGiftContext context) {
    factories.Set(player::FeatureSlot::ZoridGift,
                  [context](player::PlayerData& player) { return std::make_unique<ZoridGift>(player, context); });
}

ZoridGift* ZoridGift::Of(player::PlayerData& player) {
    return player.Controllers().Get<ZoridGift>(player::FeatureSlot::ZoridGift);
}

DateTime ZoridGift::Now() const {
    return m_player.LocalTimeNow().LocalDateTimeNow();
}

int64_t ZoridGift::NowTicks() const {
    return shell::TimeManager::SecondsToTicks(m_player.LocalTimeNow().LocalTimeNow());
}

// Without a loaded save the level counts as 0. The answer is kept in m_valid and is not asked
// again on each offer.
bool ZoridGift::GateOpen() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    return schema::config::FreeLivesGiftUnlocked(m_context.configs.Get<cfg::PBGlobalConfigs>(),
                                                 record != nullptr ? record->level() : 0);
}

// Each meal is claimed if either source has a stamp in its window. The save's stamp must lie
// strictly between start and end, so a missing save, read as 0, does not count against a real
// window. A missing preference is read as "0" in the same way.
void ZoridGift::GiftIsGetted(bool& isLunchGetted, bool& isDinnerGetted) const {
    // The save's claim; a stamp the preferences kept from before still counts.
    const cfg::PBKxPlayer* record = m_player.Data();
    const auto claimed = [&](int64_t saved, std::string_view key, DateTime start, DateTime end) {
        return (start.Ticks() < saved && saved < end.Ticks()) ||
               schema::config::PowerGiftMarkInWindow(m_context.prefs.GetString(key, "0"), start.Ticks(), end.Ticks());
    };
    isLunchGetted = claimed(record != nullptr ? record->lunch_gift_claimed_ticks() : 0, kLunchGetKey, LunchStart, LunchEnd);
    isDinnerGetted =
        claimed(record != nullptr ? record->dinner_gift_claimed_ticks() : 0, kDinnerGetKey, DinnerStart, DinnerEnd);
}

// Reads only the preferences, since the offered mark belongs to the device and not to the save.
// Both outputs are overwritten whatever they held before.
void ZoridGift::GiftIsPushed(bool& isLunchPush, bool& isDinnerPush) const {
    isLunchPush = schema::config::PowerGiftMarkInWindow(m_context.prefs.GetString(kLunchPushKey, "0"),
                                                        LunchStart.Ticks(), LunchEnd.Ticks());
    isDinnerPush = schema::config::PowerGiftMarkInWindow(m_context.prefs.GetString(kDinnerPushKey, "0"),
                                                         DinnerStart.Ticks(), DinnerEnd.Ticks());
}

bool ZoridGift::IsLunchAllowGet() const {
    const DateTime now = Now();
    return LunchStart < now && now < LunchEnd;
}

bool ZoridGift::IsDinnerAllowGet() const {
    const DateTime now = Now();
    return DinnerStart < now && now < DinnerEnd;
}

// Stores the present local ticks as decimal text, the form in which GiftIsGetted and GiftIsPushed
// read the marks back. The result of the save is dropped, so a failed write is not reported to the
// caller.
void ZoridGift::WriteStamp(std::string_view key) {
    m_context.prefs.SetString(key, std::to_string(NowTicks()));
    (void)m_context.prefs.Save();
}

// Describes one meal at the instant `now`. For a window from 12:00 to 14:00, 11:30 gives a
// lastTime of 30 minutes and no claim, while 12:30 gives zero and a claim. An earlier claim does
// not show in allowGet; that is asked separately through GiftIsGetted.
GiftInfo ZoridGift::Info(bool lunch, DateTime now) const {
    const DateTime start = lunch ? LunchStart : DinnerStart;
    const DateTime end = lunch ? LunchEnd : DinnerEnd;
    GiftInfo info;
    info.allowGet = start < now && now < end;
    info.lastTime = start > now ? start - now : TimeSpan::Zero();
    info.desc = lunch ? m_lunchDesc : m_dinnerDesc;
    info.itemId = lunch ? lunchItemId : dinnerItemId;
    info.itemNum = lunch ? lunchItemNum : dinnerItemNum;
    info.endTime = end;
    return info;
}

// One clock reading serves both meals, so their states cannot disagree about the time.
PowerGiftOpenParam ZoridGift::BuildParam() const {
    const DateTime now = Now();
    return {Info(true, now), Info(false, now)};
}

void ZoridGift::PushPowerGiftUI() {
    if (m_context.screens != nullptr) {
        m_context.screens->Push(kPanelClass, BuildParam());
    }
}

// Offers at most one meal per call. Safe to call repeatedly, because the offered stamp written
// below makes later calls in the same window find nothing.
void ZoridGift::OnUIMainStatusChange() {
    if (!m_valid) {
        return;
    }
    bool lunchGot = true, dinnerGot = true, lunchPushed = true, dinnerPushed = true;
    GiftIsGetted(lunchGot, dinnerGot);
    GiftIsPushed(lunchPushed, dinnerPushed);
    const DateTime now = Now();
    // Three states: empty means no offer, true means lunch and false means dinner. Test it for a
    // value before reading it. Lunch is looked at first, so it wins if the windows overlap.
    std::optional<bool> lunch;
    if (!lunchPushed && !lunchGot && LunchStart <= now && now < LunchEnd) {
        lunch = true;
    } else if (!dinnerPushed && !dinnerGot && DinnerStart <= now && now < DinnerEnd) {
        lunch = false;
    }
    if (!lunch) {
        return;
    }
    // The stamp is written before the queue is asked, so the window counts as offered even when
    // the queue declines or the callback later finds the meal closed.
    WriteStamp(*lunch ? kLunchPushKey : kDinnerPushKey);
    log::Info("[PowerGift] the {} gift is offered", *lunch ? "lunch" : "dinner");
    // The offer is read again when its turn in the queue comes: a window that ended meanwhile, or a gift
    // claimed from the board, leaves nothing to offer and the pop-up does not show.
    const auto show = [this, alive = m_lifetime.Watch(), meal = *lunch] {
        // The queue may run this long after it was registered, so the lifetime is tested before
        // any member is touched.
        if (alive.expired() || m_context.screens == nullptr) {
            return;
        }
        bool lunchGot = true, dinnerGot = true;
        GiftIsGetted(lunchGot, dinnerGot);
        const DateTime now = Now();
        const bool open = meal ? LunchStart <= now && now < LunchEnd && !lunchGot
                               : DinnerStart <= now && now < DinnerEnd && !dinnerGot;
        if (!open) {
            log::Info("[PowerGift] the {} gift is no longer on offer: no pop-up", meal ? "lunch" : "dinner");
            return;
        }
        PowerGiftOpenParam param = BuildParam();
        // Only the offered meal can be claimed from this pop-up. Setting the flag also covers the
        // very first instant of the window, which the offer includes but the strict comparison in
        // Info does not.
        param.lunch.allowGet = meal;
        param.dinner.allowGet = !meal;
        m_context.screens->Push(kPanelClass, param);
    };
    if (m_context.screens == nullptr ||
        !m_context.screens->RegisterView(ui::ViewSourceType::PhysicalStrength, ui::ViewType::SystemCommon, show)) {
        log::Info("[PowerGift] the pop-up queue took no offer");
    }
}

void ZoridGift::OnLevelChanged() {
    m_levelListener.Reset();
    // The schedule is tested too, because without one the windows were never set and an open gate
    // alone must not make the gift valid.
    m_valid = m_schedule.has_value() && GateOpen();
    OnUIMainStatusChange();
}

// `info` is the snapshot the panel was opened with, and the item and count paid out come from it.
// Whether the meal was already claimed is read afresh from the save and the preferences, not from
// the snapshot.
bool ZoridGift::Claim(Meal meal, const GiftInfo& info) {
    if (!info.allowGet || info.itemId == 0) {
        return false;
    }
    cfg::PBKxPlayer* record = m_player.Data();
    bool lunchGot = true, dinnerGot = true;
    GiftIsGetted(lunchGot, dinnerGot);
    if (record == nullptr || (meal == Meal::Lunch ? lunchGot : dinnerGot)) {
        return false;
    }
    // The claim's stamp and the gift are one save: a stop can neither pay the window twice nor lose it.
    const int64_t now = NowTicks();
    const std::pair<int32_t, int32_t> gift{info.itemId, info.itemNum};
    // The callback writes the stamp into the record while the reward is being granted, which puts
    // both into the same save. Moving it after the call would separate the stamp from the gift.
    activity::ClaimReward(m_player, m_context.screens, {&gift, 1}, player::EItemReason::GetPhysical, "", [&] {
        if (meal == Meal::Lunch) {
            record->set_lunch_gift_claimed_ticks(now);
        } else {
            record->set_dinner_gift_claimed_ticks(now);
        }
    });
    log::Info("[PowerGift] the {} gift claimed: item {} x{}", meal == Meal::Lunch ? "lunch" : "dinner", info.itemId,
              info.itemNum);
    return true;
}

} // namespace orvel::liveops::free_lives
