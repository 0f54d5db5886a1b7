#pragma once
// An event's token grant: the token is an item of the event's config row, so a row that names no item of the
// item table would lose the grant without a word; this says so and reports nothing paid.
//
//   if (!activity::GrantEventTokens(player, configs, row->token(), tokens, EItemReason::FlipCard, "[FlipCard]")) {
//       return 0;
//   }

#include "player/ItemEnums.h"

#include <cstdint>
#include <string_view>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::activity {

// Adds `num` of the token item (saved as every item grant is); false, after one error line naming `tag`,
// when the token is no item of the item table (nothing is granted).
bool GrantEventTokens(player::PlayerData& player, shell::ConfigManager& configs, int32_t token, int32_t num,
                      player::EItemReason reason, std::string_view tag);

} // namespace orvel::liveops::activity
