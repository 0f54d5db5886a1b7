#pragma once
// A token offer bought with a currency of the game (stars, diamonds, make-up money): the cost taken and the
// tokens granted in one save. The token rows of every feature that sells tokens ask here. Main thread only.
//
//   if (!TokenPurchases::BuyWithCurrency(player, offer, EItemReason::MAKE_UP_STORE)) { ...too few... }

#include "player/ItemEnums.h"

#include "PBKxPay.pb.h"

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop {

class TokenPurchases {
public:
    // False (nothing changed) when the player holds too little of the offer's `costtype`.
    static bool BuyWithCurrency(player::PlayerData& player, const ::Orvel::Match3::Config::PurchaseItem& offer,
                                player::EItemReason reason);
};

} // namespace orvel::shop
