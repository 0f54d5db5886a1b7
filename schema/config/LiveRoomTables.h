#pragma once
// Live room tables: the settings row (unlocks, earning item, speed bonuses, prices, buff icons, effects), suit
// themes, fill effects, coin bubbles and the extra gift of a collection.

#include "PBKxLive.pb.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Coins counted as gathered in a new save's room when the settings table has no row.
inline constexpr int32_t kDefaultInitialLiveCoins = 500;
// The price of a rob-attempt purchase when BuyPrices is empty.
inline constexpr int32_t kDefaultRobAttemptPrice = 100;
// Seconds per coin at a speed bonus of 0 percent.
inline constexpr int32_t kSecondsPerLiveCoin = 300;

// ---- settings row ----

// Row 0 of FarmingReward / FullReward, or null (logged).
const cfg::FarmingRewardItem* LiveRoomSettings(const cfg::FarmingReward& table);
const cfg::FullRewardItem* LiveRoomExtraGifts(const cfg::FullReward& table);

int32_t InitialLiveCoins(const cfg::FarmingRewardItem* settings);

// The live room opens once its task is complete or the level reaches Levelid; visiting likewise with
// RoamUnlock and RoamLevelUnlock, and stays locked without a settings row.
bool LiveRoomUnlocked(const cfg::FarmingRewardItem& settings, const TaskCompleted& taskCompleted, int32_t level);
bool LiveRoomVisitingUnlocked(const cfg::FarmingRewardItem* settings, const TaskCompleted& taskCompleted,
                              int32_t level);

// The room's speed bonus in percent: 100 with the speed buff, plus ThemeBuff once when the worn suit carries
// today's theme, plus SuitBuff entry rarity - 1 for a rarity of 1 or more (a rarity past the list adds
// nothing, logged).
int32_t LiveRoomSpeedBonus(const cfg::FarmingRewardItem& settings, bool speedBuff, bool suitCarriesTheme,
                           int32_t suitRarity);
// The bonus a suit tile shows: no buff, the SuitBuff index clamped into the list (rarity 0 takes the first
// entry), nothing from an empty list.
int32_t SuitTileSpeedBonus(const cfg::FarmingRewardItem& settings, bool suitCarriesTheme, int32_t suitRarity);

// Seconds per coin: 300 at 0 percent, 300 / (1 + percent / 100) otherwise. A bonus of -100 percent or less
// would earn nothing: 300 (logged).
double SecondsPerLiveCoin(int32_t speedBonusPercent);

// The diamond price of the next rob-attempt purchase after `buyTimes` earlier ones: entry buyTimes, past the
// end the last entry, 100 for an empty list.
int32_t RobAttemptPrice(const cfg::FarmingRewardItem* settings, int32_t buyTimes);

// The icon sprite and description key of buff type t (1 to 4): entry t - 1; empty when the list lacks it.
std::string_view LiveBuffIcon(const cfg::FarmingRewardItem& settings, int32_t buffType);
std::string_view LiveBuffDescription(const cfg::FarmingRewardItem& settings, int32_t buffType);

// One emoji effect name, each equally likely; empty when there is none.
std::string_view DrawLiveEmojiEffect(const cfg::FarmingRewardItem& settings, ITableRandom& random);

// ---- suit themes ----

const cfg::SuitThemeItem* FindSuitTheme(const cfg::SuitTheme& table, int32_t themeId);
// The position of today's theme in stored order (where the theme panel stops), or nothing.
std::optional<int> SuitThemeIndex(const cfg::SuitTheme& table, int32_t themeId);

// ---- fill effects and bubbles ----

// The fill percent: gathered coins / capacity * 100, held within 0 to 100; 0 (logged) for a capacity of 0 or
// less.
int32_t LiveRoomFillPercent(int64_t gatheredCoins, int64_t maxScore);

// The effect of a fill percent: the first row whose [lowest, highest] holds it; an empty Effect ends the search
// with no effect; rows without two range numbers are passed over (logged). Nothing when no row holds it.
std::optional<std::string> LiveRoomFillEffect(const cfg::GiftEffect& table, int32_t fillPercent);

// The buff level that keys BubbleContent: the worn suit's rarity, plus 4 when it carries today's theme; 0
// without a suit.
int32_t LiveRoomBuffLevel(bool hasSuit, int32_t suitRarity, bool suitCarriesTheme);
const cfg::BubbleContentItem* FindBubbleRow(const cfg::BubbleContent& table, int32_t buffLevel);

// The coins in bubbles: the own room's Score minus its gathered coins (not below 0), a visited room's Score.
int64_t LiveRoomBubbleCoins(bool ownRoom, int64_t score, int64_t gatheredCoins);
// The bubbles shown: coins / coinperbubble rounded up, at most bubble_max. No bubbles (logged) when
// coinperbubble is 0 or less.
int32_t LiveRoomBubbleCount(const cfg::BubbleContentItem& row, int64_t bubbleCoins);

// ---- extra gift ----

// The extra gift of a collection: one pair of the row drawn uniformly, every pair reachable; a missing count
// is 1. Nothing for a row without gifts.
std::optional<ItemCount> DrawLiveExtraGift(const cfg::FullRewardItem& row, ITableRandom& random);

} // namespace orvel::schema::config
