/*
 * Holds the shop's sorting rules and the arithmetic for suit offers, prices and pages, without
 * touching the UI. The three orders share small comparison steps that return a sign, and the first
 * step that is not 0 decides. Ownership comes in as a predicate and the tables as parameters, so
 * results depend only on what the caller passes.
 */
#include "liveops/makeup_battle/shop/PveShopRules.h"

#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"

#include <optional>

namespace orvel::liveops::makeup_battle {

namespace {

using schema::config::PveGoodsItemId;

// Negative when x goes first, positive when y does, 0 on a tie.
int ByHeld(const HeldItem& held, int32_t x, int32_t y) {
    const bool hx = held && held(x);
    const bool hy = held && held(y);
    // With x held and y not, 1 - 0 = 1 and y goes first, so held items sink to the end. An empty
    // predicate makes every pair tie.
    return static_cast<int>(hx) - static_cast<int>(hy);
}

int ByEventRarity(const cfg::PBKxMakeUpEvents* events, int32_t x, int32_t y) {
    if (events == nullptr) {
        return 0;
    }
    const std::optional<int32_t> rx = schema::config::ItemRarity(*events, x);
    const std::optional<int32_t> ry = schema::config::ItemRarity(*events, y);
    // The higher rarity goes first: x at 3 and y at 5 give 2, which puts y ahead.
    return rx && ry ? *ry - *rx : 0;
}

template <class T> int Ascending(T x, T y) {
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

bool SuitCardOrder::operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const {
    const int32_t ix = PveGoodsItemId(*x);
    const int32_t iy = PveGoodsItemId(*y);
    if (const int owned = ByHeld(suitOwned, ix, iy)) {
        return owned < 0;
    }
    const cfg::PBKxMakeUpSuit* sx = suits != nullptr ? schema::config::FindSuit(*suits, ix) : nullptr;
    const cfg::PBKxMakeUpSuit* sy = suits != nullptr ? schema::config::FindSuit(*suits, iy) : nullptr;
    const bool tx = sx != nullptr && schema::config::SuitFitsTheme(*sx, themeId);
    const bool ty = sy != nullptr && schema::config::SuitFitsTheme(*sy, themeId);
    // Theme fit comes before rarity, so a fitting suit stands ahead of a rarer one that does not
    // fit.
    if (tx != ty) {
        return tx;
    }
    if (sx != nullptr && sy != nullptr && sx->rare() != sy->rare()) {
        return sx->rare() > sy->rare();
    }
    return x->sort() < y->sort();
}

bool GoodsOrder::operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const {
    const int32_t ix = PveGoodsItemId(*x);
    const int32_t iy = PveGoodsItemId(*y);
    if (const int byHeld = ByHeld(held, ix, iy)) {
        return byHeld < 0;
    }
    if (const int rare = ByEventRarity(events, ix, iy)) {
        return rare < 0;
    }
    return x->sort() < y->sort();
}

bool SuitPieceOrder::operator()(const cfg::PveShopItem* x, const cfg::PveShopItem* y) const {
    const int32_t ix = PveGoodsItemId(*x);
    const int32_t iy = PveGoodsItemId(*y);
    // `goods_id` is the last tie-breaker, for offers with the same `sort`.
    for (const int step : {ByHeld(held, ix, iy), ByEventRarity(events, ix, iy), Ascending(x->sort(), y->sort()),
                           Ascending(x->goods_id(), y->goods_id())}) {
        if (step != 0) {
            return step < 0;
        }
    }
    // A full tie must give false, as sorting needs a strict order.
    return false;
}

std::vector<const cfg::PveShopItem*> SuitPieceOffers(const cfg::PBKxMakeUpSuit& suit, const cfg::PveShopItems& table) {
    std::vector<const cfg::PveShopItem*> offers;
    for (const int32_t piece : suit.items()) {
        // Pieces without an offer drop out, so the result can be shorter than the suit; it keeps
        // the suit's piece order.
        if (const cfg::PveShopItem* offer = schema::config::PveGoodsRowOfItem(table, piece)) {
            offers.push_back(offer);
        }
    }
    return offers;
}

SuitPurchase SuitPurchaseOf(const cfg::PBKxMakeUpSuit& suit, const cfg::PveShopItems& table, const HeldItem& held) {
    SuitPurchase purchase;
    int64_t full = 0;
    for (const int32_t piece : suit.items()) {
        const cfg::PveShopItem* offer = schema::config::PveGoodsRowOfItem(table, piece);
        if (offer == nullptr) {
            continue;
        }
        const int32_t price = schema::config::PveGoodsPrice(*offer);
        full += price;
        // With prices 100, 200 and 300 and the second piece held, `full` is 600, the price 400,
        // and the rewards are the other two pieces, one of each.
        if (!(held && held(piece))) {
            purchase.price += price;
            purchase.rewards.emplace_back(piece, 1);
        }
    }
    // With nothing held both sums are 600, and the reward becomes one of the suit's own id in
    // place of the single pieces.
    if (purchase.price == full) {
        purchase.rewards = {{suit.id(), 1}};
    }
    return purchase;
}

int SuitPageCount(int offers) {
    // Rounds up: 8 offers give 1 page, 9 give (9 + 7) / 8 = 2.
    return offers <= 0 ? 0 : (offers + kPiecesPerPage - 1) / kPiecesPerPage;
}

int SuitPageOfTile(int tilesOnFirstPage) {
    return tilesOnFirstPage <= kPiecesPerPage - 1 ? 0 : 1;
}

} // namespace orvel::liveops::makeup_battle
