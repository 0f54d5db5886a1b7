#pragma once
// Purchase records: the lives bought with diamonds per window, App Store transactions waiting for their
// check, theme-pack goods by season and the token gift bundles of the exchange events. None of these saves;
// the caller saves as its feature says (all of them without upload).

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <string_view>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- lives purchase window (device clock, UTC) ---

// At game entry: creates `life_purchase_record` when missing and starts its window now when it has none.
void InitLifePurchaseRecord(cfg::PBKxPlayer& player, DateTime now);
// Every frame in the game: once now is past `next_refresh_time`, the count returns to 0 and the next
// window ends one day from now. True when the record changed.
bool UpdateLifePurchaseRecord(cfg::PBKxPlayer& player, DateTime now);
// Buying is allowed while the count is below the table's `max_purchase_count`.
bool CanPurchaseLife(const cfg::PBKxPlayer& player, int32_t maxPurchaseCount);
// Counts one purchase; when the window is already over it moves one day on from now (the count itself is
// reset only by UpdateLifePurchaseRecord).
void SavePurchaseLifeRecord(cfg::PBKxPlayer& player, DateTime now);

// --- App Store transactions ---

// Stores the transaction under its product, replacing an older one of that product.
void AddTransactionData(cfg::PBKxPlayer& player, std::string_view receipt, std::string_view product,
                        std::string_view transaction);
// Drops the product's transaction; false when there was none.
bool RemoveTransactionData(cfg::PBKxPlayer& player, std::string_view product);

// --- theme packs ---

// Records a good bought in a season, stamped now (UTC). A good already recorded for that season is refused
// with the warning "[theme pack] version:{0} packID: {1} is existed, please check" and false.
bool AddThemePackRecord(cfg::PBKxPlayer& player, int32_t version, int32_t packId, DateTime now);
// False without the record, without the season, or without the good in that season.
bool IsThemePackPurchased(const cfg::PBKxPlayer& player, int32_t version, int32_t packId);

// --- token gift bundles ---

// Payment source of the big exchange offer; every other source is the flip-card offer.
inline constexpr int32_t kBigExchangePaymentSource = 22;

// Records a bought bundle in the map of its payment source (created when missing), keeping one order per id.
void RecordGiftBundle(cfg::PBKxPlayer& player, int32_t paymentSource, int32_t bundleId, DateTime now);
bool IsGiftBundleBought(const cfg::PBKxPlayer& player, int32_t paymentSource, int32_t bundleId);

} // namespace orvel::schema::player
