#pragma once
// Guild tables: the settings row (unlock levels, creation, lives requests and helps), activity tiers, badges,
// chat emoji and the welcome pack; and the guild-versus-guild place rewards and settings.

#include "PBKxGuild.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// ---- settings row ----

// The first row, or null (logged) for an empty table.
const cfg::PBGuildConfigItem* GuildSettings(const cfg::PBGuildConfig& table);

// The guild button shows from activity_notice; the guild opens from activity_unlock, and its unlock pop-up is
// queued when the level changes to exactly that value.
bool GuildButtonShown(const cfg::PBGuildConfigItem& settings, int32_t level);
bool GuildUnlocked(const cfg::PBGuildConfigItem& settings, int32_t level);
bool GuildUnlockPopupDue(const cfg::PBGuildConfigItem& settings, int32_t oldLevel, int32_t newLevel);

// Creating a guild: affordable with at least guildCost diamonds; open admission when defaultType is 0; the
// required level is the typed one clamped to 0 .. the number of main levels, or defaultLv until one is typed.
bool CanAffordGuild(const cfg::PBGuildConfigItem& settings, int64_t diamonds);
bool NewGuildOpenByDefault(const cfg::PBGuildConfigItem& settings);
int32_t NewGuildRequiredLevel(const cfg::PBGuildConfigItem& settings, std::optional<int32_t> typedLevel,
                              int32_t mainLevelCount);

// The badge in use: it follows the player's guild record once that carries a badge id of 1 or more.
int32_t FollowGuildRecordBadge(int32_t currentBadge, int32_t recordBadge);

// ---- lives requests and helps ----

// A lives request is allowed without an own guild record, with a last request time below 1, or once more than
// guildLifeRequestTime seconds of server time have passed since the last request.
bool CanRequestLives(const cfg::PBGuildConfigItem& settings, std::optional<int64_t> lastRequestTime, int64_t serverNow);
// Seconds left until the next request (last request + cooldown - now); shown while 1 or more.
int64_t LivesRequestWait(const cfg::PBGuildConfigItem& settings, int64_t lastRequestTime, int64_t serverNow);
// "hh:mm:ss" with whole hours (more than two digits past 99 hours).
std::string FormatLivesRequestWait(int64_t seconds);

// Helps a request collects: 8 when its sender owns the battle pass, else helpMaxNum.
inline constexpr int32_t kBattlePassLivesHelps = 8;
int32_t LivesHelpMax(const cfg::PBGuildConfigItem& settings, bool senderHasBattlePass);
// The help bar: helps / maximum within 0 .. 1. A maximum of 0 or less is a request nobody can help: an empty
// bar (logged).
float LivesHelpFill(int32_t helps, int32_t maxHelps);
bool CanHelpLives(int32_t helps, int32_t maxHelps, bool ownRequest, bool alreadyHelped);
// What the helper gets: guildLifeRequestReward with guildLifeRequestRewardNum by index, a missing count as 1.
std::vector<ItemCount> LivesHelpReward(const cfg::PBGuildConfigItem& settings);

// ---- activity tiers ----

// The first tier in table order whose activePoint is at most the guild's points, or null (no tier: the
// labels stay as they are).
const cfg::PBKxGuildActivityItem* GuildActivityTier(const cfg::PBKxGuildActivity& table, int32_t points);
// A tier id above 1 shows the active marker.
bool GuildTierActive(const cfg::PBKxGuildActivityItem& tier);

// ---- badges ----

// Badge lookup by iconId. A table that repeats an iconId keeps the first row of it (logged). The view points
// into the table, which must outlive it.
class GuildBadges {
public:
    explicit GuildBadges(const cfg::PBKxGuildIcon& table);
    explicit GuildBadges(const cfg::PBKxGuildIcon&& table) = delete;

    // The row of the id; the first row for an id without one (0 included); null for an empty table.
    const cfg::PBKxGuildIconItem* Find(int32_t iconId) const;

private:
    const cfg::PBKxGuildIcon* m_table;
    std::unordered_map<int32_t, const cfg::PBKxGuildIconItem*> m_byId;
};

// The badge id carried as decimal text (guild event rank lines, lives gifts): an empty text is badge 1; a
// text that is not a number is 0 (logged), which shows the first badge.
int32_t GuildBadgeIdFromText(std::string_view text);
std::string GuildSprite(std::string_view res);

// ---- chat emoji ----

const cfg::PBKxGuildEmojiItem* FindGuildEmoji(const cfg::PBKxGuildEmoji& table, int32_t emojiItemId);
// The emoji of a received emoji message: its content as an integer key; null when it is not a number or has
// no row.
const cfg::PBKxGuildEmojiItem* GuildEmojiOfMessage(const cfg::PBKxGuildEmoji& table, std::string_view content);
// The content of an emoji message: the row's id in decimal.
std::string GuildEmojiMessageContent(const cfg::PBKxGuildEmojiItem& emoji);
// The emoji buttons: the row of each owned emoji item, in the order given (the item table's), skipping items
// without a row.
std::vector<const cfg::PBKxGuildEmojiItem*> GuildEmojiButtons(const cfg::PBKxGuildEmoji& table,
                                                              std::span<const int32_t> ownedEmojiItems);

// ---- welcome pack ----

// The first pack, or null.
const cfg::RewardPack* GuildWelcomePack(const cfg::PBKxGuildNewplayerReward& table);
// The items of a pack: itemType and itemNum split on ";", paired by position. A piece that is not a number or
// fewer counts than ids reject the pack (logged): nothing is granted.
std::optional<std::vector<ItemCount>> RewardPackItems(const cfg::RewardPack& pack);

// ---- guild versus guild ----

// The reward row of a guild place or member place, or null.
const cfg::PBKxGVGRewardItem* GvgGuildReward(const cfg::PBKxGVGReward& table, int32_t place);
const cfg::PBKxGVGRewardItem* GvgMemberReward(const cfg::PBKxGVGMemberReward& table, int32_t place);
// The chest: "Item/" + rewardRes, or "Item/" + openrewardRes once the reward was settled.
std::string GvgChestSprite(const cfg::PBKxGVGRewardItem& row, bool settled);

// The first settings row, or null (logged): the event then never applies.
const cfg::PBKxGVGConfigItem* GvgSettings(const cfg::PBKxGVGConfig& table);
// The event applies (sign-up, points) while the settings level is below the player's level.
bool GvgLevelReached(const cfg::PBKxGVGConfigItem* settings, int32_t playerLevel);

// The places of the guild ranking (best first): entry i has place i + 1; only entries scoring above 0 get a
// line. Returns the places of the lines, in list order.
std::vector<int32_t> GvgRankLinePlaces(std::span<const int32_t> scores);
// The reward reminder counts member places 1 to 3 only, and only with an event score above 0.
bool GvgMemberReminderDue(int32_t memberPlace, int32_t memberScore);

} // namespace orvel::schema::config
