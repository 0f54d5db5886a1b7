/*
 * Buys a token offer by passing its cost and its tokens to one Grants call, whose answer is
 * returned to the caller unchanged.
 */
#include "shop/token/TokenPurchases.h"

#include "player/Grants.h"
#include "player/PlayerData.h"

namespace orvel::shop {

bool TokenPurchases::BuyWithCurrency(player::PlayerData& player, const ::Orvel::Match3::Config::PurchaseItem& offer,
                                     player::EItemReason reason) {
    return player::Grants(player).PurchaseItem(offer.costtype(), offer.costnum(), offer.tokenitem(), offer.tokennum(),
                                               reason);
}

} // namespace orvel::shop
