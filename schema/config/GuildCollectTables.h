#pragma once
// Guild collect tables: the gift boxes the guild opens with its summed points, and the rank rewards.

#include "PBEVGuildCollect.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The box number under which the save records the rank reward as taken.
inline constexpr int32_t kGuildCollectRankRewardBox = 10000;
// The maximum score of an event without boxes: it never counts as finished.
inline constexpr int32_t kGuildCollectNoBoxesMaxScore = 2147483647;

// The guild's reward stage: the leading boxes whose point the total has reached, counting stops at the first
// box not reached (even when a later one has a lower point).
int32_t GuildCollectRewardStage(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal);

// The last box's point, 2147483647 without boxes.
int32_t GuildCollectMaxScore(const cfg::PBEVGuildCollectRewards& boxes);

// The progress bar's fill, total / maximum score within 0 .. 1, and a box's place along the bar,
// (point / maximum - 0.5) * 1230. Without boxes the bar stays empty. A maximum of 0 or less is an event without a
// scale: an empty bar, boxes at the start and never finished (logged).
float GuildCollectBarFill(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal);
float GuildCollectBoxPosition(const cfg::PBEVGuildCollectRewards& boxes, const cfg::PBEVGuildCollectReward& box);
bool GuildCollectFinished(const cfg::PBEVGuildCollectRewards& boxes, int64_t guildTotal);

// Boxes that can be claimed: reached by the total and not in the save's taken list, in table order.
std::vector<const cfg::PBEVGuildCollectReward*> GuildCollectClaimableBoxes(const cfg::PBEVGuildCollectRewards& boxes,
                                                                           int64_t guildTotal,
                                                                           std::span<const int32_t> takenBoxes);

// "Item_90/" + rewardRes until taken, then "Item_90/" + open_rewardRes.
std::string GuildCollectBoxSprite(const cfg::PBEVGuildCollectReward& box, bool taken);

// The 1-based place of a user id in the event's rank list, 0 when missing.
int32_t GuildCollectPlace(std::span<const std::string_view> rankUserIds, std::string_view userId);

// The first rank row whose rank equals the place (no ranges), or null.
const cfg::PBEVGuildCollectLBReward* GuildCollectRankRow(const cfg::PBEVGuildCollectLBRewards& table, int32_t place);
// The rank reward due to a player: the row of the place when the player is in the list and scored above 0;
// null otherwise (box 10000 is still recorded by the caller).
const cfg::PBEVGuildCollectLBReward* GuildCollectRankReward(const cfg::PBEVGuildCollectLBRewards& table, int32_t place,
                                                            int64_t playerScore);
// The items of a rank row; a missing count is 1.
std::vector<ItemCount> GuildCollectRankItems(const cfg::PBEVGuildCollectLBReward& row);
// "Item/" + rewardRes, "Item/Open_" + rewardRes in the event's reward state.
std::string GuildCollectRankSprite(const cfg::PBEVGuildCollectLBReward& row, bool rewardState);

} // namespace orvel::schema::config
