// Lives: the count, the recovery by time up to the cap, the caps and the diamond purchase window.

#include "player/ItemIds.h"
#include "player/PlayerData.h"

#include "schema/config/LifeTables.h"
#include "schema/player/PurchaseRecords.h"
#include "schema/player/RecordValues.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"

#include "LifeConfig.pb.h"

#include <algorithm>

namespace orvel::player {

namespace {

using platform::DateTime;
using platform::TimeSpan;
using schema::player::AddSaturated;
using schema::player::FromTimestamp;
using schema::player::ToTimestamp;

// One recovery period in ticks, the unit in which elapsed time is turned into lives.
constexpr int64_t kRecoverTicks = PlayerData::kRecoverMinutes * TimeSpan::TicksPerMinute;

} // namespace

// ===== caps =====

int32_t PlayerData::BaseMaxRecoveryLife() {
    // Zero means not read yet. If the item row is missing or gives 0, the lookup is simply
    // repeated on the next call.
    if (m_baseMaxRecoveryLife == 0) {
        if (const cfg::PBItem* lives = FindItem(kLifeId)) {
            m_baseMaxRecoveryLife = lives->max_num();
        }
    }
    return m_baseMaxRecoveryLife;
}

bool PlayerData::HasBattlePass() const {
    // The record in m_userDB decides first, online or offline. The local pass is consulted only
    // offline, where its level 2 or 3 counts as bought.
    if (m_userDB.has_base() && m_userDB.base().hasbuybattlepass() == 1) {
        return true;
    }
    if (m_services.network->IsOffline()) {
        return m_currentBattlePass != nullptr &&
               (m_currentBattlePass->IsBattlePassLv2() || m_currentBattlePass->IsBattlePassLv3());
    }
    return false;
}

int32_t PlayerData::BonusLife() const {
    if (!HasBattlePass()) {
        return 0;
    }
    // Offline, owning the pass is not enough for the bonus: the local pass must also be running.
    if (m_services.network->IsOffline() && !(m_currentBattlePass != nullptr && m_currentBattlePass->IsRunning())) {
        return 0;
    }
    return kBattlePassBonusLife;
}

int32_t PlayerData::MaxRecoveryLife() {
    return AddSaturated(BaseMaxRecoveryLife(), BonusLife());
}

// ===== recovery =====

void PlayerData::RemoveRecoverTime() {
    if (m_data != nullptr) {
        m_data->clear_recover_time();
    }
}

// Brings the timer in line with m_life: below the cap one exists, at or above it none does. A
// running timer is kept, so time already waited is not lost.
void PlayerData::StartRecoveryIfBelowCap() {
    if (m_data == nullptr) {
        return;
    }
    if (m_life < MaxRecoveryLife()) {
        if (!m_data->has_recover_time()) {
            *m_data->mutable_recover_time() = ToTimestamp(UtcNow().AddMinutes(kRecoverMinutes));
        }
    } else {
        m_data->clear_recover_time();
    }
}

void PlayerData::UpdateRecoverTime(EItemReason reason) {
    if (m_data == nullptr || !m_data->has_recover_time()) {
        return;
    }
    const int32_t cap = MaxRecoveryLife();
    // AddLife can reach the cap while a timer is still stored; that timer is dropped here without
    // giving a life.
    if (m_life >= cap) {
        m_data->clear_recover_time();
        Save(false);
        return;
    }
    const DateTime now = UtcNow();
    const DateTime due = FromTimestamp(m_data->recover_time());
    if (!(due < now)) {
        return;
    }
    // One life per whole or started recovery period since `due`, up to the cap: what a loop of one life
    // per period would give, without looping over a count that may be far below the cap.
    const int64_t elapsed = (now - due).Ticks();
    // Rounds up, since a life is due at the due time itself and after each full period. If due was
    // 2.5 periods ago, this gives 3 lives and the next due time is due plus 3 periods, half a
    // period from now.
    const int64_t periods = (elapsed + kRecoverTicks - 1) / kRecoverTicks;
    // With 3 lives, a cap of 5 and 10 periods gone, only 2 are added. The 64-bit difference cannot
    // overflow even for a strongly negative count.
    const int64_t added = std::min<int64_t>(periods, int64_t{cap} - int64_t{m_life});
    m_life = static_cast<int32_t>(m_life + added);
    if (m_life < cap) {
        *m_data->mutable_recover_time() = ToTimestamp(due.AddTicks(added * kRecoverTicks));
    } else {
        m_data->clear_recover_time();
    }
    ReportGain(kLifeId, static_cast<int32_t>(added), m_life, reason);
    Save(false);
    Notify(OnLifeChanged, m_life);
}

TimeSpan PlayerData::GetLeftRecoverTime() {
    if (m_data == nullptr || !m_data->has_recover_time()) {
        return TimeSpan();
    }
    // An expired timer is settled first. That can fill the lives and remove the timer, and it
    // notifies listeners, so both conditions are tested again afterwards.
    if (!(FromTimestamp(m_data->recover_time()) > UtcNow())) {
        UpdateRecoverTime(EItemReason::RecoverByTime);
        if (m_data == nullptr || !m_data->has_recover_time()) {
            return TimeSpan();
        }
    }
    return FromTimestamp(m_data->recover_time()) - UtcNow();
}

TimeSpan PlayerData::GetTotalRecoverTime() {
    const TimeSpan left = GetLeftRecoverTime();
    if (left.Ticks() <= 0) {
        return left;
    }
    // The time left covers the first missing life, and each further one takes a full period: 2
    // lives with a cap of 5 give the time left plus 2 periods.
    const int64_t more = int64_t{MaxRecoveryLife()} - int64_t{m_life} - 1;
    return TimeSpan::FromTicks(left.Ticks() + more * kRecoverTicks);
}

// ===== changes =====

void PlayerData::MinusLife(int32_t cost, EItemReason reason) {
    // A cost below 1 changes nothing; a cost above the count leaves a negative count, which recovery raises.
    if (cost < 1) {
        return;
    }
    m_life = AddSaturated(m_life, -cost);
    // A running timer is not restarted, so spending another life does not push back the recovery
    // already under way.
    if (m_data != nullptr && m_life < MaxRecoveryLife() && !m_data->has_recover_time()) {
        *m_data->mutable_recover_time() = ToTimestamp(UtcNow().AddMinutes(kRecoverMinutes));
    }
    Save(true);
    ReportCost(kLifeId, cost, m_life, reason, nullptr);
    Notify(OnLifeChanged, m_life);
}

void PlayerData::AddLife(int32_t life, EItemReason reason, ItemChargeData* collect) {
    // The recovery cap is not consulted, so added lives may exceed it. Adding 0 passes this test
    // and still saves, reports and notifies.
    if (life < 0 || m_life == kMaxStackLife) {
        return;
    }
    m_life = AddSaturated(m_life, life);
    if (m_life == kMaxStackLife) {
        RemoveRecoverTime();
    }
    Save(true);
    ReportGain(kLifeId, life, m_life, reason);
    if (collect != nullptr) {
        collect->Set(life, m_life);
    }
    Notify(OnLifeChanged, m_life);
}

void PlayerData::SetLife(int32_t life) {
    if (life < 1 || life > MaxRecoveryLife()) {
        return;
    }
    m_life = life;
    // Runs before the save so that the count and its timer are stored together.
    StartRecoveryIfBelowCap();
    Save(false);
    Notify(OnLifeChanged, m_life);
}

// ===== the diamond purchase window =====

bool PlayerData::CanPurchaseLife() const {
    const auto* table = m_context.configs.Get<cfg::LifePurchase>();
    const cfg::LifePurchaseConfig* row = table ? schema::config::LifeRefill(*table) : nullptr;
    if (m_data == nullptr || row == nullptr) {
        return false;
    }
    return schema::player::CanPurchaseLife(*m_data, row->max_purchase_count());
}

void PlayerData::SavePurchaseLifeRecord() {
    if (m_data == nullptr) {
        return;
    }
    schema::player::SavePurchaseLifeRecord(*m_data, UtcNow());
    Save(false);
}

void PlayerData::UpdateLifePurchaseRecord() {
    if (m_data != nullptr && schema::player::UpdateLifePurchaseRecord(*m_data, UtcNow())) {
        Save(false);
    }
}

void PlayerData::InitLifePurchaseRecord() {
    if (m_data != nullptr) {
        schema::player::InitLifePurchaseRecord(*m_data, UtcNow());
    }
}

} // namespace orvel::player
