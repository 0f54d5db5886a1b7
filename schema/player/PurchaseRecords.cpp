/*
 * Keeps the player's purchases in separate sub-records, which the writing functions create on
 * demand and the lookups leave untouched. The lives counter works as a cycle: the window is set up
 * once, the update resets the count when the window has passed, the limit check reads the count,
 * and saving a purchase raises it. The other records are maps keyed by product, by season and then
 * pack, or by bundle id, so whether something was bought is a key lookup.
 */
#include "schema/player/PurchaseRecords.h"

#include "platform/core/Log.h"
#include "schema/player/RecordValues.h"

#include <string>

namespace orvel::schema::player {

namespace {

cfg::PBKxPlayer::OrderHistory Order(int32_t id, DateTime now) {
    cfg::PBKxPlayer::OrderHistory order;
    order.set_id(id);
    *order.mutable_timestamp() = ToTimestamp(now);
    return order;
}

// Null means the record was never created, so a lookup can answer without adding it. The choice of
// map must match the one in RecordGiftBundle, or a bought bundle would read as not bought.
const google::protobuf::Map<int32_t, cfg::PBKxPlayer::OrderHistory>* BundleMap(const cfg::PBKxPlayer& player,
                                                                               int32_t paymentSource) {
    if (!player.has_gift_bundle_record()) {
        return nullptr;
    }
    const auto& record = player.gift_bundle_record();
    return paymentSource == kBigExchangePaymentSource ? &record.bigexchange_records() : &record.flipcard_records();
}

} // namespace

void InitLifePurchaseRecord(cfg::PBKxPlayer& player, DateTime now) {
    auto& record = *player.mutable_life_purchase_record();
    // An existing window end is kept, so entering the game again does not move it.
    if (!record.has_next_refresh_time()) {
        *record.mutable_next_refresh_time() = ToTimestamp(now);
    }
}

bool UpdateLifePurchaseRecord(cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_life_purchase_record()) {
        return false;
    }
    auto& record = *player.mutable_life_purchase_record();
    // The comparison is strict: at exactly the refresh time nothing changes yet. The new end
    // counts from now, so after three days away there is one reset and a full day ahead, not
    // several windows to catch up.
    if (!(AsUtc(now) > FromTimestamp(record.next_refresh_time()))) {
        return false;
    }
    record.set_purchase_count(0);
    *record.mutable_next_refresh_time() = ToTimestamp(now + TimeSpan(1, 0, 0, 0));
    return true;
}

bool CanPurchaseLife(const cfg::PBKxPlayer& player, int32_t maxPurchaseCount) {
    // Without the record the getter gives the default message with count 0, so any limit above 0
    // allows the purchase. With a limit of 5, counts 0 to 4 pass.
    return player.life_purchase_record().purchase_count() < maxPurchaseCount;
}

void SavePurchaseLifeRecord(cfg::PBKxPlayer& player, DateTime now) {
    auto& record = *player.mutable_life_purchase_record();
    // The count stops at the int32 maximum; a wrap to a negative number would make CanPurchaseLife
    // allow buying again.
    record.set_purchase_count(AddSaturated(record.purchase_count(), 1));
    if (AsUtc(now) > FromTimestamp(record.next_refresh_time())) {
        *record.mutable_next_refresh_time() = ToTimestamp(now + TimeSpan(1, 0, 0, 0));
    }
}

void AddTransactionData(cfg::PBKxPlayer& player, std::string_view receipt, std::string_view product,
                        std::string_view transaction) {
    cfg::PBKxPlayer::IOSTransacationData data;
    data.set_receipt(std::string(receipt));
    data.set_product(std::string(product));
    data.set_transaction(std::string(transaction));
    (*player.mutable_ios_transacation_record()->mutable_record())[std::string(product)] = std::move(data);
}

bool RemoveTransactionData(cfg::PBKxPlayer& player, std::string_view product) {
    // Checked first because the mutable accessor below would create an empty sub-record just to
    // find nothing in it.
    if (!player.has_ios_transacation_record()) {
        return false;
    }
    return player.mutable_ios_transacation_record()->mutable_record()->erase(std::string(product)) > 0;
}

bool AddThemePackRecord(cfg::PBKxPlayer& player, int32_t version, int32_t packId, DateTime now) {
    auto& records = *player.mutable_themepack_record()->mutable_records();
    auto it = records.find(version);
    if (it == records.end()) {
        cfg::PBKxPlayer::ThemePackRecordDetail detail;
        detail.set_version(version);
        (*detail.mutable_order_history())[packId] = Order(packId, now);
        records[version] = std::move(detail);
        return true;
    }
    auto& orders = *it->second.mutable_order_history();
    // Refusing before the write keeps the time of the first purchase.
    if (orders.contains(packId)) {
        platform::log::Warning("[theme pack] version:{0} packID: {1} is existed, please check", version, packId);
        return false;
    }
    orders[packId] = Order(packId, now);
    return true;
}

bool IsThemePackPurchased(const cfg::PBKxPlayer& player, int32_t version, int32_t packId) {
    if (!player.has_themepack_record()) {
        return false;
    }
    const auto& records = player.themepack_record().records();
    const auto it = records.find(version);
    return it != records.end() && it->second.order_history().contains(packId);
}

void RecordGiftBundle(cfg::PBKxPlayer& player, int32_t paymentSource, int32_t bundleId, DateTime now) {
    auto& record = *player.mutable_gift_bundle_record();
    auto& bundles = paymentSource == kBigExchangePaymentSource ? *record.mutable_bigexchange_records()
                                                               : *record.mutable_flipcard_records();
    // A repeated purchase of the same bundle replaces the order, so its timestamp is that of the
    // latest one.
    bundles[bundleId] = Order(bundleId, now);
}

bool IsGiftBundleBought(const cfg::PBKxPlayer& player, int32_t paymentSource, int32_t bundleId) {
    const auto* bundles = BundleMap(player, paymentSource);
    return bundles != nullptr && bundles->contains(bundleId);
}

} // namespace orvel::schema::player
