/*
 * Grants lives through player::Grants, attaching to each change a charge record with the amount
 * bought and the resulting life count.
 */
#include "ui/level/lives/LifePurchases.h"

#include "player/Grants.h"
#include "player/ItemIds.h"
#include "player/PlayerData.h"

namespace orvel::ui::level {

bool LifePurchases::Refill(player::PlayerData& player, const ::Orvel::Match3::Config::LifePurchaseConfig& row) {
    if (player.Diamond() < row.price()) {
        return false;
    }
    const player::Grants grants(player);
    grants.InOneSave([&] {
        player::ItemChargeData lives{.itemId = player::kLifeId};
        // The lives are not added yet, so the resulting count is summed by hand: 2 lives and a row
        // of 5 give 7.
        lives.Set(row.num(), player.Life() + row.num());
        grants.AddLife(row.num(), player::EItemReason::ItemByGold, &lives);
        player.SavePurchaseLifeRecord();
        player::ItemChargeData spend{.itemId = player::kLifeId};
        // Runs after AddLife, so Life() is read without adding the row's amount again.
        spend.Set(row.num(), player.Life());
        grants.MinusDiamond(row.price(), player::EItemReason::ItemByGold, &spend);
    });
    return true;
}

void LifePurchases::AddVideoLives(player::PlayerData& player, int32_t lives) {
    player::ItemChargeData charge{.itemId = player::kLifeId};
    charge.Set(lives, player.Life() + lives);
    player::Grants(player).AddLife(lives, player::EItemReason::AdReward, &charge);
}

} // namespace orvel::ui::level
