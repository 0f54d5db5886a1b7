#include "shop/claims/ClaimInOneSave.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include <algorithm>
#include <vector>

namespace orvel::shop {

bool ClaimInOneSave(player::PlayerData& player, std::span<const ItemReward> rewards, player::EItemReason reason,
                    const std::function<bool()>& mark) {
    if (player.Data() == nullptr || !mark) {
        return false;
    }
    const player::Grants grants(player);
    bool claimed = false;
    grants.InOneSave([&] {
        if (!mark()) {
            return;
        }
        claimed = true;
        player.Services().presentation->SetRewardAutoSync(false);
        std::vector<int32_t> changed;
        for (const auto& [id, count] : rewards) {
            if (id < 1 || count < 1) {
                continue;
            }
            if (!grants.AddItemNoSave(id, count, reason)) {
                platform::log::Error("[Claim] item {} x{} could not be granted", id, count);
                continue;
            }
            if (std::find(changed.begin(), changed.end(), id) == changed.end()) {
                changed.push_back(id);
            }
        }
        player.SaveAndUpload();
        for (const int32_t id : changed) {
            player.FireItemChangeEvent(id); // fires after the save
        }
    });
    return claimed;
}

} // namespace orvel::shop
