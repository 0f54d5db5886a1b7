/*
 * Sells refills of lives for diamonds from the first table row, within a limit per 24-hour window.
 * The caller owns the record holding the count and the window's end, and both are changed in
 * place. RefillLives does not reset an expired count, so TickLifePurchaseWindow has to run before
 * it.
 */
#include "schema/config/LifeTables.h"

#include <algorithm>
#include <limits>

namespace orvel::schema::config {

namespace {
constexpr int64_t kDay = 86'400;
}

const cfg::LifePurchaseConfig* LifeRefill(const cfg::LifePurchase& table) {
    return table.life_purchase_config().empty() ? nullptr : &table.life_purchase_config(0);
}

bool CanPurchaseLife(const cfg::LifePurchase& table, const LifePurchaseRecord& record) {
    const cfg::LifePurchaseConfig* row = LifeRefill(table);
    return row != nullptr && record.purchaseCount < row->max_purchase_count();
}

bool TickLifePurchaseWindow(LifePurchaseRecord& record, int64_t now) {
    // At the exact end second the old window still holds. A new record has end 0, so its first
    // tick opens a window.
    if (now <= record.nextRefreshTime) {
        return false;
    }
    record.purchaseCount = 0;
    record.nextRefreshTime = now + kDay;
    return true;
}

int32_t LifeRefillsLeft(const cfg::LifePurchase& table, const LifePurchaseRecord& record) {
    const cfg::LifePurchaseConfig* row = LifeRefill(table);
    // A count above the table's limit gives 0, not a negative number.
    return row == nullptr ? 0 : std::max(0, row->max_purchase_count() - record.purchaseCount);
}

LifeRefillResult RefillLives(const cfg::LifePurchase& table, LifePurchaseRecord& record, int64_t& lives,
                             int64_t& diamonds, int64_t now) {
    const cfg::LifePurchaseConfig* row = LifeRefill(table);
    if (row == nullptr || !CanPurchaseLife(table, record) || lives >= std::numeric_limits<int32_t>::max()) {
        return LifeRefillResult::NotAllowed;
    }
    if (diamonds < row->price()) {
        return LifeRefillResult::NotEnoughDiamonds;
    }
    lives += row->num();
    diamonds -= row->price();
    ++record.purchaseCount;
    // Only a refill outside an open window starts one, so later refills do not push the end back.
    if (now > record.nextRefreshTime) {
        record.nextRefreshTime = now + kDay;
    }
    return LifeRefillResult::Bought;
}

} // namespace orvel::schema::config
