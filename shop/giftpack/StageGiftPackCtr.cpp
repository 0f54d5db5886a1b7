/*
 * Runs the ladder of staged offers from the player's saved gift-pack record. The constructor reads
 * the tables, then CalCurrStageGiftPack restores the saved stage, moves to the next one through
 * CalNextStageGiftPack, or ends the ladder and opens the weekly bundle. It then sets timers for
 * the start and end of the stage. The end timer and a purchase of the current product both come
 * back to it with `force`, and listeners hear of the result through OnStageGiftPackChanged.
 */
#include "shop/giftpack/StageGiftPackCtr.h"

#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/WeekGiftPackCtr.h"

#include "PBKxPlayer.pb.h"

namespace orvel::shop::giftpack {

namespace {
constexpr int64_t kHour = GiftPackClock::kSecondsPerHour;
// The first stage opens at once when the record's entry stamp is older than this (plus the open delay).
constexpr int64_t kFirstStageGraceSeconds = 14 * GiftPackClock::kSecondsPerDay;
} // namespace

// Any early return before m_configured is set leaves the ladder off for the life of this object:
// no stage, no timers, and RecordPurchase answers false. m_packs and the ladder entries point into
// the config tables, which must stay loaded.
StageGiftPackCtr::StageGiftPackCtr(player::PlayerData& player, shell::ConfigManager& configs)
    : m_player(player), m_configs(configs), m_alive(std::make_shared<StageGiftPackCtr*>(this)) {
    m_packs = m_configs.Get<cfg::PBStageGiftPacks>();
    if (m_packs == nullptr || m_packs->packs().empty()) {
        return;
    }
    const auto* table = m_configs.Get<cfg::PBStageGiftPackConfigs>();
    const auto times = schema::config::ParseStageGiftTimes(table != nullptr ? *table : cfg::PBStageGiftPackConfigs());
    if (!times) {
        return;
    }
    m_pushTimesLimit = times->stageGiftNum;
    m_timeSpan = {times->stageGiftOpenCd, times->stageGiftDecade, times->stageGiftCD};
    m_configured = true;
    if (const auto* pays = m_configs.Get<cfg::PBKxPays>()) {
        for (const cfg::StageGiftPack* pack : schema::config::StageLadder(*m_packs, *pays)) {
            m_sortByPrice.push_back({pack, schema::config::FindPay(*pays, pack->pay_id())});
        }
    }
    // A novice pack on sale holds the ladder back. No stage means no timer and no purchase to
    // advance it, so it stays idle until the controller is made again.
    const GiftPackController* novice = GiftPackController::Of(m_player);
    if (novice != nullptr && novice->IsValid()) {
        m_currPack = {};
        return;
    }
    // No listener can be attached yet, so a stage that is already open raises no event at entry;
    // the open flag has to be read instead.
    CalCurrStageGiftPack(false);
}

StageGiftPackCtr::~StageGiftPackCtr() {
    ClearTimers();
}

StageGiftPackCtr* StageGiftPackCtr::Of(player::PlayerData& player) {
    return player.Controllers().Get<StageGiftPackCtr>(player::FeatureSlot::StageGiftPackController);
}

// The two calls share a name: the player's returns the TimeManager, and the manager's returns the
// local clock in seconds.
int64_t StageGiftPackCtr::LocalNow() const {
    return m_player.LocalTimeNow().LocalTimeNow();
}

// Uses the offset between the two clocks as it is now. With local time two hours ahead, local
// 10,000,000 becomes UTC 9,992,800, and UtcToLocal adds the 7,200 back.
int64_t StageGiftPackCtr::LocalToUtc(int64_t local) const {
    const shell::TimeManager& clock = m_player.LocalTimeNow();
    return local - (clock.LocalTimeNow() - clock.LocalTimeUtcNow());
}

int64_t StageGiftPackCtr::UtcToLocal(int64_t utc) const {
    const shell::TimeManager& clock = m_player.LocalTimeNow();
    return utc + (clock.LocalTimeNow() - clock.LocalTimeUtcNow());
}

// Searches by id because a stage restored from the save has a null `pack`.
StageGiftPackCtr::UnionStageGiftPackPayCfg StageGiftPackCtr::GetCurrPayCfg() const {
    for (const UnionStageGiftPackPayCfg& entry : m_sortByPrice) {
        if (entry.pack != nullptr && entry.pack->id() == m_currPack.packId) {
            return entry;
        }
    }
    return {};
}

// Counts to the end of the stage even before it has opened: a stage that starts in 5 hours and
// lasts 24 reports 29 hours.
int64_t StageGiftPackCtr::GetSurplusSeconds() const {
    if (m_currPack.packId == 0) {
        return 0;
    }
    const int64_t left = m_currPack.endTimestamp - LocalNow();
    return left > 0 ? left : 0;
}

// The tags are class constants, so this removes the timers whichever instance registered them. The
// destructor calls it too, so the player and its clock must still exist then.
void StageGiftPackCtr::ClearTimers() {
    shell::TimeManager& clock = m_player.LocalTimeNow();
    clock.UnregByTag(kStartTag);
    clock.UnregByTag(kEndTag);
}

void StageGiftPackCtr::CalCurrStageGiftPack(bool force) {
    cfg::PBKxPlayer* data = m_player.Data();
    // Old timers go first, on every path, so a stage that has been replaced or dropped can't fire
    // later.
    ClearTimers();
    if (!m_configured || data == nullptr) {
        m_currPack = {};
        return;
    }
    auto& record = *data->mutable_giftpack();
    if (record.stage_gift_pack_push_times() >= m_pushTimesLimit) {
        // The weekpackopen flag makes this happen once per save. The time and the flag are written
        // before HandleWeekPack runs, so it finds the record complete. For example, 24 open hours
        // put the weekly pack 86,400 seconds from now; without a weekly controller the delay is 0.
        if (!record.weekpackopen()) {
            WeekGiftPackCtr* week = WeekGiftPackCtr::Of(m_player);
            const int64_t openHours = week != nullptr ? week->OpenCDPay() : 0;
            *record.mutable_nextweekpacktime() =
                GiftPackClock::UtcTimestamp(m_player.LocalTimeNow().LocalTimeUtcNow() + openHours * kHour);
            record.set_weekpackopen(true);
            GiftPackSaves::Save(m_player, true);
            if (week != nullptr) {
                week->HandleWeekPack();
            }
        }
        m_currPack = {};
        return;
    }
    // A saved stage is continued only if it has both an id and a start. `force` skips the restore,
    // because the caller already knows that the stage is over.
    if (force || !record.has_stage_gift_pack_start() || record.stage_gift_pack_id() == 0) {
        m_currPack = CalNextStageGiftPack(record.stage_gift_pack_id());
    } else {
        const int64_t now = LocalNow();
        const int64_t start = UtcToLocal(GiftPackClock::UtcSeconds(record.stage_gift_pack_start()));
        const int64_t end = start + int64_t{m_timeSpan.stageGiftDecade} * kHour;
        if (now >= end) {
            // Ended while the game was closed: the ladder moves on as the end timer would have done.
            m_currPack = CalNextStageGiftPack(record.stage_gift_pack_id());
        } else {
            m_currPack = {.packId = record.stage_gift_pack_id(),
                          .pack = nullptr,
                          .startTimestamp = start,
                          .endTimestamp = end,
                          .isOpen = now > start && now < end && !record.stage_gift_pack_had_buy()};
        }
    }
    if (m_currPack.packId == 0) {
        return;
    }
    const int64_t now = LocalNow();
    shell::TimeManager& clock = m_player.LocalTimeNow();
    // The timers hold a weak pointer to m_alive, which goes away with the controller, so a
    // callback that fires afterwards does nothing instead of using a dead object.
    const std::weak_ptr<StageGiftPackCtr*> alive = m_alive;
    if (now < m_currPack.startTimestamp) {
        clock.RegSecondsTimeCheck(
            m_currPack.startTimestamp,
            [alive] {
                if (const auto self = alive.lock()) {
                    (*self)->OnStageGiftPackTimeStart();
                }
            },
            kStartTag, /*utc=*/false);
    }
    if (now < m_currPack.endTimestamp) {
        clock.RegSecondsTimeCheck(
            m_currPack.endTimestamp,
            [alive] {
                if (const auto self = alive.lock()) {
                    (*self)->OnStageGiftPackTimeEnd();
                }
            },
            kEndTag, /*utc=*/false);
    }
}

StageGiftPackCtr::StageGiftPackCfg StageGiftPackCtr::CalNextStageGiftPack(int32_t prev) {
    cfg::PBKxPlayer* data = m_player.Data();
    const auto* pays = m_configs.Get<cfg::PBKxPays>();
    if (data == nullptr || m_packs == nullptr || pays == nullptr) {
        return {};
    }
    auto& record = *data->mutable_giftpack();
    const cfg::StageGiftPack* row =
        schema::config::NextStagePack(*m_packs, *pays, prev, prev != 0 && record.stage_gift_pack_had_buy());
    // With no further row the record stays as it was, and the empty result leaves the caller
    // without a stage or timers.
    if (row == nullptr) {
        return {};
    }
    const int64_t now = LocalNow();
    int64_t start = 0;
    bool isOpen = false;
    if (prev == 0) {
        const int64_t openCd = int64_t{m_timeSpan.stageGiftOpenCd} * kHour;
        start = now + openCd;
        // Take an open delay of 2 hours. An entry stamp 15 days old is past 14 days plus 2 hours,
        // so the stage opens at once; one of 14 days and 1 hour is not, so it opens in 2 hours.
        // Without a stamp the delay applies.
        if (record.has_start_time() &&
            UtcToLocal(GiftPackClock::UtcSeconds(record.start_time())) + kFirstStageGraceSeconds + openCd < now) {
            start = now;
        }
        isOpen = now >= start;
    } else {
        start = now + int64_t{m_timeSpan.stageGiftCD} * kHour;
    }
    const int64_t end = start + int64_t{m_timeSpan.stageGiftDecade} * kHour;
    // Only a different stage uses up one of the allowed pushes and uploads the save: going from id
    // 5 to id 7 raises a count of 2 to 3, while a repeat of id 5 leaves it at 2. The comparison
    // must come before the new id is stored.
    const bool changed = row->id() != record.stage_gift_pack_id();
    if (changed) {
        record.set_stage_gift_pack_push_times(record.stage_gift_pack_push_times() + 1);
    }
    // The start is stored even when it lies in the future, so a later entry restores the same
    // waiting time instead of beginning it again.
    record.set_stage_gift_pack_id(row->id());
    *record.mutable_stage_gift_pack_start() = GiftPackClock::UtcTimestamp(LocalToUtc(start));
    record.set_stage_gift_pack_had_buy(false);
    GiftPackSaves::Save(m_player, changed);
    return {.packId = row->id(), .pack = row, .startTimestamp = start, .endTimestamp = end, .isOpen = isOpen};
}

void StageGiftPackCtr::OnStageGiftPackTimeStart() {
    m_currPack.isOpen = true;
    OnStageGiftPackChanged.Invoke(true);
}

// The following stage normally has its cool-down ahead of it, so listeners usually hear false here
// and true from its start timer.
void StageGiftPackCtr::OnStageGiftPackTimeEnd() {
    CalCurrStageGiftPack(true);
    OnStageGiftPackChanged.Invoke(m_currPack.isOpen);
}

void StageGiftPackCtr::OnAfterPurchaseStageGiftPack() {
    ClearTimers();
    CalCurrStageGiftPack(true);
    OnStageGiftPackChanged.Invoke(m_currPack.isOpen);
}

bool StageGiftPackCtr::RecordPurchase(const cfg::PBKxPay& pay) {
    if (!m_configured || m_packs == nullptr || m_currPack.packId == 0) {
        return false;
    }
    for (const cfg::StageGiftPack& pack : m_packs->packs()) {
        if (pack.id() == m_currPack.packId) {
            if (pack.pay_id() != pay.id()) {
                return false;
            }
            OnAfterPurchaseStageGiftPack();
            return true;
        }
    }
    return false;
}

} // namespace orvel::shop::giftpack
