/*
 * Looks the token up in the item table before adding it, so a refusal leaves the player state
 * untouched.
 */
#include "liveops/activity/EventTokens.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"

namespace orvel::liveops::activity {

bool GrantEventTokens(const ActivityContext& context, int32_t token, int32_t num, player::EItemReason reason,
                      std::string_view tag) {
    // Only the token id is tested; `num` goes on to AddProp as given.
    if (context.configs.GetItem(token) == nullptr) {
        platform::log::Error("{} {} tokens were not granted: no item {}", tag, num, token);
        return false;
    }
    player::Grants(context.player).AddProp(token, num, reason);
    return true;
}

} // namespace orvel::liveops::activity
