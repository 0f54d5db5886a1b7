/*
 * Turns one activity entry into the pack on sale and answers questions about it. RefreshActivity
 * keeps a copy of the entry, finds the pack row of its version and fills `bundles`; the gates, the
 * purchase checks and the countdown read that state and hold no result of their own. What was
 * bought lives in the player state under the pack's version, so it is looked up again at each
 * question. Until a refresh finds a pack, nothing runs, unlocks or gets recorded.
 */
#include "shop/themepack/LimitedThemePackManager.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/GiftPackTables.h"
#include "schema/player/PurchaseRecords.h"
#include "shell/config/ConfigManager.h"

#include "PBKxTask.pb.h"

#include <algorithm>

namespace orvel::shop::themepack {

namespace log = platform::log;
namespace rules = schema::config;

LimitedThemePackManager::LimitedThemePackManager(LimitedThemePackContext context) : m_context(std::move(context)) {}

LimitedThemePackManager* LimitedThemePackManager::Of(player::PlayerData& player) {
    return player.Controllers().Get<LimitedThemePackManager>(player::FeatureSlot::LimitedThemePackManager);
}

// ===== server activity =====

void LimitedThemePackManager::RefreshActivity(const ::pb::ActivityEntry& entry) {
    m_activityConfig = entry;
    m_activityData = m_context.configs.Get<cfg::PBThemePack>();
    // The old pack and its ids are dropped before the lookup, so an unknown version cannot go on
    // offering the previous goods. The pack pointer set below points into the config table and is
    // good only as long as that table stands.
    m_currentThemePackData = nullptr;
    bundles.clear();
    if (m_activityData != nullptr) {
        const auto it = m_activityData->activity_data().find(entry.version());
        if (it != m_activityData->activity_data().end()) {
            m_currentThemePackData = &it->second;
            bundles = rules::ThemePackGoodsIds(it->second);
        }
    }
    if (m_currentThemePackData == nullptr) {
        log::Warning("[theme pack] version {} has no pack: nothing is offered", entry.version());
    } else {
        log::Info("[theme pack] version {} offers {} bundle(s) until {}", entry.version(), bundles.size(),
                  entry.etime());
    }
    // Raised whether or not a pack was found, so listeners can also take down what they showed for
    // the entry before.
    OnUpdate.Invoke();
}

// ===== gates =====

bool LimitedThemePackManager::IsRunning() const {
    return m_activityConfig && m_currentThemePackData != nullptr &&
           rules::ThemePackRunning(m_activityConfig->stime(), m_activityConfig->etime(),
                                   m_context.player.SeverTimeNow());
}

bool LimitedThemePackManager::IsUnlock() const {
    // One of the two is enough: a player at level 12 with an unlock level of 20 still gets in when
    // the unlock task is complete.
    return IsLevelUnlock() || IsTaskUnlock();
}

bool LimitedThemePackManager::IsLevelUnlock() const {
    return m_currentThemePackData != nullptr && m_context.player.Level() >= m_currentThemePackData->unlock_level();
}

bool LimitedThemePackManager::IsTaskUnlock() const {
    return m_currentThemePackData != nullptr && m_context.taskComplete &&
           m_context.taskComplete(m_currentThemePackData->unlock_task());
}

bool LimitedThemePackManager::IsSoldOut() const {
    // all_of is true for an empty list, so a pack without bundles counts as sold out and never
    // becomes active.
    return std::all_of(bundles.begin(), bundles.end(), [this](int32_t id) { return IsThemePackPurchased(id); });
}

bool LimitedThemePackManager::IsActive() const {
    return m_activityConfig && m_currentThemePackData != nullptr && IsRunning() && IsUnlock() && !IsSoldOut();
}

bool LimitedThemePackManager::IsCompleted() const {
    // The table pointer is null until the first refresh. Without this check the still empty list
    // would report a finished activity at start.
    return m_activityData != nullptr && IsSoldOut();
}

bool LimitedThemePackManager::IsInCurrentSuit(const cfg::PBItem& item) const {
    const auto* goods = m_context.configs.Get<cfg::PBThemePackGoods>();
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (m_currentThemePackData == nullptr || goods == nullptr) {
        return false;
    }
    // An empty table stands in for missing suit rows, since the lookup takes a reference; only the
    // goods table is required here.
    static const cfg::PBKxMakeUpSuits kNoSuits;
    return rules::ItemInThemePack(*m_currentThemePackData, *goods, suits != nullptr ? *suits : kNoSuits, item.id());
}

// ===== purchases =====

void LimitedThemePackManager::AddThemePackRecord(int32_t bundleId) {
    if (m_currentThemePackData == nullptr) {
        return;
    }
    // The version comes from the pack row, the same key IsThemePackPurchased asks with; a purchase
    // under version 3 does not count for version 4. The record is written before the event, so
    // listeners already see it.
    m_context.player.AddThemePackRecord(m_currentThemePackData->version(), bundleId);
    OnUpdate.Invoke();
}

bool LimitedThemePackManager::IsThemePackPurchased(int32_t bundleId) const {
    return m_currentThemePackData != nullptr &&
           m_context.player.IsThemePackPurchased(m_currentThemePackData->version(), bundleId);
}

// Writes straight into the save data instead of going through the player's AddThemePackRecord, and
// raises no OnUpdate.
bool LimitedThemePackManager::RecordGrant(const cfg::PBKxPay& pay) {
    cfg::PBKxPlayer* save = m_context.player.Data();
    if (m_currentThemePackData == nullptr || save == nullptr) {
        return false;
    }
    bool recorded = false;
    for (int32_t id : bundles) {
        const cfg::ThemePackGoodsConfig* bundle = FindBundle(id);
        // The purchased check makes a repeated grant harmless: with bundles 101 and 102 on the
        // same product and 101 already recorded, only 102 is added, and a further call returns
        // false.
        if (bundle != nullptr && bundle->pay_id() == pay.id() && !IsThemePackPurchased(id)) {
            recorded |= schema::player::AddThemePackRecord(*save, m_currentThemePackData->version(), id,
                                                           m_context.player.UtcNow());
        }
    }
    if (recorded) {
        log::Info("[theme pack] pay {} bought for version {}", pay.id(), m_currentThemePackData->version());
    }
    return recorded;
}

// ===== views =====

std::string LimitedThemePackManager::GetThemePackPrefab() const {
    return m_currentThemePackData != nullptr ? m_currentThemePackData->prefab() : std::string();
}

const cfg::ThemePackGoodsConfig* LimitedThemePackManager::FindBundle(int32_t bundleId) const {
    const auto* goods = m_context.configs.Get<cfg::PBThemePackGoods>();
    if (goods == nullptr) {
        return nullptr;
    }
    const auto it = goods->config().find(bundleId);
    return it != goods->config().end() ? &it->second : nullptr;
}

platform::TimeSpan LimitedThemePackManager::GetSurplusTime() {
    platform::TimeSpan left = platform::TimeSpan::Zero();
    const int64_t now = m_context.player.SeverTimeNow();
    // The table check matters before the first refresh, when the empty list would otherwise read
    // as sold out.
    const bool soldOut = m_activityData != nullptr && IsSoldOut();
    // The start time plays no part: before the activity begins this already counts down to its
    // end. With an end of 1000 and a server time of 940, 60 seconds are left.
    if (!soldOut && m_activityConfig && now < m_activityConfig->etime()) {
        left = platform::TimeSpan::FromSeconds(static_cast<double>(m_activityConfig->etime() - now));
    }
    // Each read raises the event, so a listener of OnUpdate must not read the countdown itself, or
    // the two would call each other without end.
    OnUpdate.Invoke();
    return left;
}

} // namespace orvel::shop::themepack
