#pragma once
// The make-up token shop's rules over its tables, apart from the screen: the orders of suit cards, goods and
// the pieces on a suit card, a suit's price and what buying it grants, and the pages of a suit card.
//
//   const auto held = [&](int32_t id) { return player.GetProp(id) > 0; };
//   std::ranges::stable_sort(cards, SuitCardOrder{.held = ..., .suits = &suits, .themeId = dayTheme});
//   const SuitPurchase buy = SuitPurchaseOf(suit, goods, held);   // buy.price, buy.rewards
//
// Pure functions of their arguments. Main thread only (the tables are shared read-only).

#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

using HeldItem = std::function<bool(int32_t itemId)>;

inline constexpr int kPiecesPerPage = 8;
inline constexpr int32_t kSuitCardSubTypeIndex = 0;

// Suit cards: suits not owned in full first; then suits of the day's theme; then, when both have suit rows,
// the higher rarity; then `sort` ascending.
struct SuitCardOrder {
    HeldItem suitOwned;
    const cfg::PBKxMakeUpSuits* suits = nullptr;
    int32_t themeId = -1;
    bool operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const;
};

// Goods of a sub tab: items not held first; then, when both items have make-up events, the higher rarity;
// then `sort` ascending.
struct GoodsOrder {
    HeldItem held;
    const cfg::PBKxMakeUpEvents* events = nullptr;
    bool operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const;
};

// The pieces on a suit card: pieces not held first; then, when both have make-up events, the higher
// rarity; then `sort`, then `goods_id`, ascending.
struct SuitPieceOrder {
    HeldItem held;
    const cfg::PBKxMakeUpEvents* events = nullptr;
    bool operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const;
};

// The offers of a suit's pieces in piece order: the first row of the whole table selling each piece; a
// piece without one is left out.
std::vector<const cfg::PveShopItem*> SuitPieceOffers(const cfg::PBKxMakeUpSuit& suit, const cfg::PveShopItems& table);

struct SuitPurchase {
    // The prices of the pieces not held.
    int64_t price = 0;
    // One of each piece not held; the suit item alone when no priced piece is held.
    std::vector<std::pair<int32_t, int32_t>> rewards;
};
SuitPurchase SuitPurchaseOf(const cfg::PBKxMakeUpSuit& suit, const cfg::PveShopItems& table, const HeldItem& held);

// Pages of eight piece tiles, rounded up.
int SuitPageCount(int offers);
// The page a piece tile goes on: the first while it holds at most seven tiles, else the second.
int SuitPageOfTile(int tilesOnFirstPage);

} // namespace orvel::liveops::makeup_battle
