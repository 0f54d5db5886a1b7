/*
 * Keeps one repeating offer window, driven by the saved start time in the player's gift pack
 * record. An evaluation first settles the window, then picks the bundle, then sets a single timer
 * for the next change, which runs the evaluation again. A purchase skips that path: it moves the
 * saved start ahead, empties the offer and waits for the new start. Listeners hear the result
 * last, when offer and timers are already in place.
 */
#include "shop/giftpack/WeekGiftPackCtr.h"

#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"

#include "PBKxPlayer.pb.h"

namespace orvel::shop::giftpack {

// Without bundle rows or readable times the controller stays unconfigured, and evaluations and
// purchase records then do nothing.
WeekGiftPackCtr::WeekGiftPackCtr(player::PlayerData& player, shell::ConfigManager& configs)
    : m_player(player), m_configs(configs), m_alive(std::make_shared<WeekGiftPackCtr*>(this)) {
    m_gifts = m_configs.Get<cfg::PBWeekCircleGifts>();
    if (m_gifts == nullptr || m_gifts->packs().empty()) {
        return;
    }
    const auto* table = m_configs.Get<cfg::PBWeekCircleConfigs>();
    const auto times = schema::config::ParseWeekCircleTimes(table != nullptr ? *table : cfg::PBWeekCircleConfigs());
    if (!times) {
        return;
    }
    m_openCDPay = times->openCdPay;
    m_openCDFree = times->openCdFree;
    m_giftDecade = times->giftDecade;
    m_giftCD = times->giftCd;
    m_configured = true;
    // Needs m_configured set above, or it would return at once. Nobody can have subscribed to the
    // event yet, so a listener reads CurrPack for the first state.
    HandleWeekPack();
}

WeekGiftPackCtr::~WeekGiftPackCtr() {
    ClearTimers();
}

WeekGiftPackCtr* WeekGiftPackCtr::Of(player::PlayerData& player) {
    return player.Controllers().Get<WeekGiftPackCtr>(player::FeatureSlot::WeekGiftPackControler);
}

int64_t WeekGiftPackCtr::UtcNow() const {
    return m_player.LocalTimeNow().LocalTimeUtcNow();
}

void WeekGiftPackCtr::ClearTimers() {
    shell::TimeManager& clock = m_player.LocalTimeNow();
    clock.UnregByTag(kEndTag);
    clock.UnregByTag(kNextTag);
}

// Replaces the timer of the same tag, so a tag has one due time at most. The callback holds a weak
// pointer and does nothing if it runs after the controller is gone.
void WeekGiftPackCtr::Register(int64_t due, const char* tag) {
    shell::TimeManager& clock = m_player.LocalTimeNow();
    clock.UnregByTag(tag);
    const std::weak_ptr<WeekGiftPackCtr*> alive = m_alive;
    clock.RegSecondsTimeCheck(
        due,
        [alive] {
            if (const auto self = alive.lock()) {
                (*self)->HandleWeekPack();
            }
        },
        tag, /*utc=*/true);
}

void WeekGiftPackCtr::HandleWeekPack() {
    cfg::PBKxPlayer* data = m_player.Data();
    if (!m_configured || data == nullptr || !data->has_giftpack() || !data->giftpack().weekpackopen()) {
        return;
    }
    // Must come before the offer is worked out: it may move the saved start, from which
    // CalCurrWeekGiftPack takes the window's times.
    const bool running = HaveVaildWeekGift();
    if (running) {
        CalCurrWeekGiftPack();
    } else {
        m_currPack = {};
    }
    ClearTimers();
    const int64_t now = UtcNow();
    const auto& record = data->giftpack();
    if (running && m_currPack.packId != 0 && now < m_currPack.endTimestamp) {
        Register(m_currPack.endTimestamp, kEndTag);
    } else if (!running && record.has_nextweekpacktime()) {
        const int64_t next = GiftPackClock::UtcSeconds(record.nextweekpacktime());
        if (now < next) {
            Register(next, kNextTag);
        }
    }
    // Raised at each evaluation that gets this far, even when the state is the same as before, so
    // listeners must bear repeats.
    OnWeekGiftPackChanged.Invoke(running);
}

bool WeekGiftPackCtr::HaveVaildWeekGift() {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr) {
        return false;
    }
    auto& record = *data->mutable_giftpack();
    const int64_t now = UtcNow();
    const int64_t decade = int64_t{m_giftDecade} * GiftPackClock::kSecondsPerHour;
    int64_t start = GiftPackClock::UtcSeconds(record.nextweekpacktime());
    // The window includes its start and excludes its end. With 48 hours of offer and 24 of pause,
    // a start at hour 0 runs until hour 48; an evaluation at hour 48 sets the next start to 72 and
    // returns false. The pause counts from the evaluation, not from the window's end: a player
    // back at hour 100 waits until 124.
    if (now >= start + decade) {
        start = now + int64_t{m_giftCD} * GiftPackClock::kSecondsPerHour;
        *record.mutable_nextweekpacktime() = GiftPackClock::UtcTimestamp(start);
    }
    return start <= now && now < start + decade;
}

void WeekGiftPackCtr::CalCurrWeekGiftPack() {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr || m_gifts == nullptr) {
        return;
    }
    auto& record = *data->mutable_giftpack();
    const int64_t now = UtcNow();
    // A payment exactly seven days old still counts; one second later the recent payment becomes 0
    // before the choice below. The highest payment is kept.
    if (record.has_lastpaytime() &&
        now > GiftPackClock::UtcSeconds(record.lastpaytime()) + 7 * GiftPackClock::kSecondsPerDay) {
        record.set_day7lastpay(0);
        GiftPackSaves::Save(m_player, true);
    }
    const cfg::PBWeekCircleGift* chosen =
        schema::config::ChooseWeekCirclePack(*m_gifts, record.day7lastpay(), record.maxpay());
    if (chosen == nullptr) {
        return;
    }
    const int64_t start = GiftPackClock::UtcSeconds(record.nextweekpacktime());
    m_currPack = {.packId = chosen->pay_id(),
                  .pack = chosen,
                  .startTimestamp = start,
                  .endTimestamp = start + int64_t{m_giftDecade} * GiftPackClock::kSecondsPerHour,
                  .isOpen = true};
}

void WeekGiftPackCtr::OnRefreshWeekGift() {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr) {
        return;
    }
    const int64_t now = UtcNow();
    const int64_t next = now + int64_t{m_giftCD} * GiftPackClock::kSecondsPerHour;
    *data->mutable_giftpack()->mutable_nextweekpacktime() = GiftPackClock::UtcTimestamp(next);
    // Saved before listeners are told, so the new start is already handed to the save when they
    // react.
    GiftPackSaves::Save(m_player, true);
    m_currPack = {};
    ClearTimers();
    if (now < next) {
        Register(next, kNextTag);
    }
    OnWeekGiftPackChanged.Invoke(false);
}

// The test is the ladder flag and the product's place in the bundle table, not whether a window is
// running. An order granted after its window closed therefore also restarts the pause, counted
// from the grant.
bool WeekGiftPackCtr::RecordPurchase(const cfg::PBKxPay& pay) {
    const cfg::PBKxPlayer* data = m_player.Data();
    if (!m_configured || m_gifts == nullptr || data == nullptr || !data->giftpack().weekpackopen()) {
        return false;
    }
    for (const cfg::PBWeekCircleGift& gift : m_gifts->packs()) {
        if (gift.pay_id() == pay.id()) {
            OnRefreshWeekGift();
            return true;
        }
    }
    return false;
}

int64_t WeekGiftPackCtr::GetSurplusSeconds() const {
    if (m_currPack.packId == 0) {
        return 0;
    }
    // An end that has passed before its timer ran gives 0 rather than a negative countdown.
    const int64_t left = m_currPack.endTimestamp - UtcNow();
    return left > 0 ? left : 0;
}

} // namespace orvel::shop::giftpack
