#pragma once
// An event's token grant: the token is an item of the event's config row, so a row that names no item of the
// item table would lose the grant without a word; this says so and reports nothing paid.
//
//   if (!activity::GrantEventTokens(m_context.activity, row->token(), tokens, EItemReason::FlipCard, "[FlipCard]")) {
//       return 0;
//   }

#include "liveops/activity/ActivityContext.h"
#include "player/ItemEnums.h"

#include <cstdint>
#include <string_view>

namespace orvel::liveops::activity {

// Adds `num` of the token item to the context's player (saved as every item grant is); false, after one
// error line led by `tag`, when the token is no item of the item table (nothing is granted).
bool GrantEventTokens(const ActivityContext& context, int32_t token, int32_t num, player::EItemReason reason,
                      std::string_view tag);

} // namespace orvel::liveops::activity
