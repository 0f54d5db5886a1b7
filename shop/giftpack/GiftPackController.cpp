/*
 * Decides when the novice pack and the new-level pack can be bought, and counts their purchases in
 * the player's save. Both offers come from the first row of their config table, whose pointers
 * LoadRows caches in the constructor and again in Init. The state lives in the player data, so the
 * queries work it out afresh on each call. Only the new-level pack has a time window, started by
 * TryTriggerNewLevelGift.
 */
#include "shop/giftpack/GiftPackController.h"

#include "match3/engine/core/util/Enums.h"
#include "player/PlayerData.h"
#include "schema/config/GiftPackTables.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"

namespace orvel::shop::giftpack {

GiftPackController::GiftPackController(player::PlayerData& player, shell::ConfigManager& configs)
    : m_player(player), m_configs(configs) {
    // Loaded already here, so that the staged ladder made before Init sees a novice pack on sale.
    LoadRows();
}

GiftPackController* GiftPackController::Of(player::PlayerData& player) {
    return player.Controllers().Get<GiftPackController>(player::FeatureSlot::GiftPackController);
}

// Only the first row of each table counts. A missing or empty table leaves a null pointer, which
// the other methods read as no such offer. The novice row must be found before its product, as the
// product is looked up by the row's levelgift_id.
void GiftPackController::LoadRows() {
    const auto* novice = m_configs.Get<cfg::PBNovicePropsPack>();
    m_giftPackConfig = novice != nullptr && novice->items_size() > 0 ? &novice->items(0) : nullptr;
    const auto* pays = m_configs.Get<cfg::PBKxPays>();
    m_giftPackPayConfig = m_giftPackConfig != nullptr && pays != nullptr
                              ? schema::config::FindPay(*pays, m_giftPackConfig->levelgift_id())
                              : nullptr;
    const auto* newLevel = m_configs.Get<cfg::PBNewLevelPackConditions>();
    m_newLevelGiftConfig = newLevel != nullptr && newLevel->configs_size() > 0 ? &newLevel->configs(0) : nullptr;
}

void GiftPackController::Init() {
    m_player.FireGiftPack();
    LoadRows();
    CheckNewLevelGiftDataDirty();
}

// The limit is compared with a strict less-than: with pur_limit 1 the pack is valid at 0 purchases
// and gone at 1.
bool GiftPackController::IsValid() const {
    const cfg::PBKxPlayer* data = m_player.Data();
    return m_giftPackConfig != nullptr && data != nullptr && m_giftPackConfig->levelgift_close() < 1 &&
           data->level() >= m_giftPackConfig->novice_condition() &&
           data->buyednewgigtpacktimes() < m_giftPackConfig->pur_limit();
}

bool GiftPackController::IsNewLevelGiftValid() const {
    const cfg::PBKxPlayer* data = m_player.Data();
    return data != nullptr && schema::player::IsNewLevelGiftValid(*data, m_newLevelGiftConfig, data->level());
}

const cfg::PBKxPay* GiftPackController::TryTriggerNewLevelGift() {
    cfg::PBKxPlayer* data = m_player.Data();
    // The row is dereferenced further down without another check, so this test must also turn away
    // a null m_newLevelGiftConfig.
    if (data == nullptr || !IsNewLevelGiftValid()) {
        return nullptr;
    }
    // One reading of the clock serves both the start and the test of the window, so a window
    // started now is judged at that same instant.
    const platform::DateTime now = m_player.LocalTimeNow().UtcDateTimeNow();
    if (schema::player::TryTriggerNewLevelGift(*data, m_newLevelGiftConfig, data->level(), now)) {
        GiftPackSaves::Save(m_player, true);
    }
    if (!schema::player::NewLevelGiftWindowEnd(*data, *m_newLevelGiftConfig, now)) {
        return nullptr;
    }
    const auto* pays = m_configs.Get<cfg::PBKxPays>();
    return pays != nullptr ? schema::config::FindPay(*pays, m_newLevelGiftConfig->levelgift_id()) : nullptr;
}

void GiftPackController::CheckNewLevelGiftDataDirty() {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr) {
        return;
    }
    schema::player::CheckNewLevelGiftDataDirty(*data, m_configs.GetLevelCount(match3::ELevelType::Main));
    GiftPackSaves::Save(m_player, true);
}

int64_t GiftPackController::GetSurplusSeconds() const {
    const cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr || m_newLevelGiftConfig == nullptr) {
        return 0;
    }
    const platform::DateTime now = m_player.LocalTimeNow().UtcDateTimeNow();
    const auto end = schema::player::NewLevelGiftWindowEnd(*data, *m_newLevelGiftConfig, now);
    // Whole-number division drops the fraction: 59.9 seconds left are reported as 59, and the last
    // part of a second as 0.
    return end ? (end->Ticks() - now.Ticks()) / shell::TimeManager::kTicksPerSecond : 0;
}

// Changes the record in memory only and leaves saving to the grant; a caller outside a grant has
// to save itself. Neither the window nor the limit is tested, so an order recovered late still
// counts. The two tests are independent: a product used by both rows counts for both.
bool GiftPackController::RecordPurchase(const cfg::PBKxPay& pay) {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr) {
        return false;
    }
    bool counted = false;
    if (m_giftPackConfig != nullptr && pay.id() == m_giftPackConfig->levelgift_id()) {
        data->set_buyednewgigtpacktimes(data->buyednewgigtpacktimes() + 1);
        counted = true;
    }
    if (m_newLevelGiftConfig != nullptr && pay.id() == m_newLevelGiftConfig->levelgift_id()) {
        schema::player::AddNewLevelGiftPurchase(*data);
        counted = true;
    }
    return counted;
}

} // namespace orvel::shop::giftpack
