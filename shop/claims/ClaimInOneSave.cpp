/*
 * Runs the caller's mark as the condition of a conditional grant, so a refused mark stops the
 * claim.
 */
#include "shop/claims/ClaimInOneSave.h"

#include "player/Grants.h"
#include "player/PlayerData.h"

namespace orvel::shop {

bool ClaimInOneSave(player::PlayerData& player, std::span<const ItemReward> rewards, player::EItemReason reason,
                    const std::function<bool()>& mark) {
    if (player.Data() == nullptr || !mark) {
        return false;
    }
    return player::Grants(player).ClaimIf(rewards, reason, [&] {
        if (!mark()) {
            return false;
        }
        // Runs only once the mark has succeeded, so a refused claim leaves the counters' syncing
        // untouched.
        player.Services().presentation->SetRewardAutoSync(false);
        return true;
    });
}

} // namespace orvel::shop
