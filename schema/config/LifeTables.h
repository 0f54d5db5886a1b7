#pragma once
// The diamond refill of lives: its first row, the rolling purchase window and one refill.

#include "LifeConfig.pb.h"

#include <cstdint>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The save's life purchase record.
struct LifePurchaseRecord {
    int32_t purchaseCount = 0;
    int64_t nextRefreshTime = 0; // UTC Unix seconds
};

// Row 0, or null: without a row no refill is offered.
const cfg::LifePurchaseConfig* LifeRefill(const cfg::LifePurchase& table);
// True while the refills bought in the window are fewer than max_purchase_count.
bool CanPurchaseLife(const cfg::LifePurchase& table, const LifePurchaseRecord& record);
// The tick of the player state: once now is past the window's end, the count returns to 0 and a new
// 24-hour window starts now. True when the record changed.
bool TickLifePurchaseWindow(LifePurchaseRecord& record, int64_t now);
// Refills left in the window (0 or more).
int32_t LifeRefillsLeft(const cfg::LifePurchase& table, const LifePurchaseRecord& record);

enum class LifeRefillResult { NotAllowed, NotEnoughDiamonds, Bought };
// One press of the buy button. On Bought, lives grow by `num`, diamonds shrink by `price` and the record
// counts the refill; otherwise nothing changes.
LifeRefillResult RefillLives(const cfg::LifePurchase& table, LifePurchaseRecord& record, int64_t& lives,
                             int64_t& diamonds, int64_t now);

} // namespace orvel::schema::config
