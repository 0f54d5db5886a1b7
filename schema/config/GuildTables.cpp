/*
 * Answers the guild screens' questions from the config tables: who may see, join or found a guild,
 * when lives can be asked for and given, and which badge, emoji, activity tier or
 * guild-versus-guild row applies. The settings row is fetched once and passed into the rule
 * functions, which take the player's values and the clock as arguments and keep no state. Only the
 * badge index holds data between calls, as pointers into its table. Lookups return rows owned by
 * the tables, with null for no match.
 */
#include "schema/config/GuildTables.h"

#include "schema/config/TableText.h"

#include "platform/core/Log.h"

#include <algorithm>

#include <fmt/format.h>

namespace orvel::schema::config {

const cfg::PBGuildConfigItem* GuildSettings(const cfg::PBGuildConfig& table) {
    if (table.items().empty()) {
        // Most rules here take the row by reference, so a caller has to test for null before using
        // them.
        platform::log::Error("[Config] PBGuildConfig has no row");
        return nullptr;
    }
    return &table.items(0);
}

bool GuildButtonShown(const cfg::PBGuildConfigItem& settings, int32_t level) {
    return level >= settings.activity_notice();
}

bool GuildUnlocked(const cfg::PBGuildConfigItem& settings, int32_t level) {
    return level >= settings.activity_unlock();
}

bool GuildUnlockPopupDue(const cfg::PBGuildConfigItem& settings, int32_t oldLevel, int32_t newLevel) {
    // Only a change that lands exactly on the unlock level counts: with unlock level 10, going
    // from 9 to 10 is due, while 10 to 10 and 9 to 11 are not.
    return oldLevel != newLevel && newLevel == settings.activity_unlock();
}

bool CanAffordGuild(const cfg::PBGuildConfigItem& settings, int64_t diamonds) {
    return diamonds >= settings.guildcost();
}

bool NewGuildOpenByDefault(const cfg::PBGuildConfigItem& settings) {
    return settings.defaulttype() == 0;
}

int32_t NewGuildRequiredLevel(const cfg::PBGuildConfigItem& settings, std::optional<int32_t> typedLevel,
                              int32_t mainLevelCount) {
    if (!typedLevel) {
        return settings.defaultlv();
    }
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. With 300 main levels, a typed 500 becomes 300 and -5 becomes 0; the
    // configured default above is returned unclamped.
    return std::clamp(*typedLevel, 0, std::max(0, mainLevelCount));
}

int32_t FollowGuildRecordBadge(int32_t currentBadge, int32_t recordBadge) {
    // A record badge of 0 or less counts as unset and leaves the current badge in place.
    return recordBadge >= 1 ? recordBadge : currentBadge;
}

bool CanRequestLives(const cfg::PBGuildConfigItem& settings, std::optional<int64_t> lastRequestTime,
                     int64_t serverNow) {
    // A stored time below 1 is treated like no earlier request.
    if (!lastRequestTime || *lastRequestTime < 1) {
        return true;
    }
    // The wait must be strictly exceeded: with a setting of 3600 and a last request at 1000, 4600
    // is still refused although LivesRequestWait gives 0 there, and 4601 is allowed.
    return serverNow - *lastRequestTime > settings.guildliferequesttime();
}

int64_t LivesRequestWait(const cfg::PBGuildConfigItem& settings, int64_t lastRequestTime, int64_t serverNow) {
    // Goes negative once the wait is over; FormatLivesRequestWait shows that as 00:00:00.
    return lastRequestTime + settings.guildliferequesttime() - serverNow;
}

std::string FormatLivesRequestWait(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    // Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int32_t LivesHelpMax(const cfg::PBGuildConfigItem& settings, bool senderHasBattlePass) {
    // The limit follows the battle pass of the player who sent the request, not of the one
    // helping.
    return senderHasBattlePass ? kBattlePassLivesHelps : settings.helpmaxnum();
}

float LivesHelpFill(int32_t helps, int32_t maxHelps) {
    if (maxHelps <= 0) {
        platform::log::Warning("[Config] PBGuildConfig: a lives request collects {} helps; the bar stays empty",
                               maxHelps);
        return 0.0f;
    }
    // Both counts are cast first, as integer division would drop the fraction: 2 of 5 helps fill
    // 0.4.
    return std::clamp(static_cast<float>(helps) / static_cast<float>(maxHelps), 0.0f, 1.0f);
}

bool CanHelpLives(int32_t helps, int32_t maxHelps, bool ownRequest, bool alreadyHelped) {
    return helps < maxHelps && !ownRequest && !alreadyHelped;
}

std::vector<ItemCount> LivesHelpReward(const cfg::PBGuildConfigItem& settings) {
    return PairItems(settings.guildliferequestreward(), settings.guildliferequestrewardnum(), 1, "PBGuildConfig");
}

const cfg::PBKxGuildActivityItem* GuildActivityTier(const cfg::PBKxGuildActivity& table, int32_t points) {
    for (const cfg::PBKxGuildActivityItem& tier : table.items()) {
        // The first match in table order wins, so tiers must be listed from the highest
        // activepoint down. With rows 300, 100, 0 and 150 points the 100 row is returned; in
        // rising order the 0 row would always match first.
        if (tier.activepoint() <= points) {
            return &tier;
        }
    }
    return nullptr;
}

bool GuildTierActive(const cfg::PBKxGuildActivityItem& tier) {
    return tier.id() > 1;
}

// Indexes the rows by iconid without copying them, so the table must outlive this object and stay
// unchanged.
GuildBadges::GuildBadges(const cfg::PBKxGuildIcon& table) : m_table(&table) {
    m_byId.reserve(static_cast<size_t>(table.items_size()));
    for (const cfg::PBKxGuildIconItem& row : table.items()) {
        // emplace leaves an existing entry alone, which is what keeps the first row of a repeated
        // id.
        if (!m_byId.emplace(row.iconid(), &row).second) {
            platform::log::Warning("[Config] PBKxGuildIcon: iconId {} repeats, its first row is used", row.iconid());
        }
    }
}

const cfg::PBKxGuildIconItem* GuildBadges::Find(int32_t iconId) const {
    const auto it = m_byId.find(iconId);
    if (it != m_byId.end()) {
        return it->second;
    }
    // An unknown id falls back to the first row, so null means an empty table.
    return m_table->items().empty() ? nullptr : &m_table->items(0);
}

int32_t GuildBadgeIdFromText(std::string_view text) {
    if (text.empty()) {
        // Empty text means badge 1, while unreadable text gives 0, which GuildBadges::Find
        // resolves to the first row unless a row has iconid 0.
        return 1;
    }
    const std::optional<int32_t> id = ParseInt32(text);
    if (!id) {
        platform::log::Warning("[Guild] badge id \"{}\" is not a number", text);
        return 0;
    }
    return *id;
}

std::string GuildSprite(std::string_view res) {
    return "Guild/" + std::string(res);
}

const cfg::PBKxGuildEmojiItem* FindGuildEmoji(const cfg::PBKxGuildEmoji& table, int32_t emojiItemId) {
    const auto it = table.items().find(emojiItemId);
    return it == table.items().end() ? nullptr : &it->second;
}

const cfg::PBKxGuildEmojiItem* GuildEmojiOfMessage(const cfg::PBKxGuildEmoji& table, std::string_view content) {
    const std::optional<int32_t> id = ParseInt32(content);
    if (!id) {
        platform::log::Warning("[Guild] emoji message \"{}\" is not a number", content);
        return nullptr;
    }
    return FindGuildEmoji(table, *id);
}

std::string GuildEmojiMessageContent(const cfg::PBKxGuildEmojiItem& emoji) {
    // GuildEmojiOfMessage looks this number up as the map key, so a row's id must equal its key
    // for the emoji to be found again.
    return std::to_string(emoji.id());
}

std::vector<const cfg::PBKxGuildEmojiItem*> GuildEmojiButtons(const cfg::PBKxGuildEmoji& table,
                                                              std::span<const int32_t> ownedEmojiItems) {
    std::vector<const cfg::PBKxGuildEmojiItem*> buttons;
    for (int32_t item : ownedEmojiItems) {
        // Owned items without an emoji row are skipped; the buttons keep the order of the owned
        // list, repeats included.
        if (const cfg::PBKxGuildEmojiItem* emoji = FindGuildEmoji(table, item)) {
            buttons.push_back(emoji);
        }
    }
    return buttons;
}

const cfg::RewardPack* GuildWelcomePack(const cfg::PBKxGuildNewplayerReward& table) {
    return table.rewards().empty() ? nullptr : &table.rewards(0);
}

std::optional<std::vector<ItemCount>> RewardPackItems(const cfg::RewardPack& pack) {
    return ParseItemList(pack.itemtype(), pack.itemnum());
}

const cfg::PBKxGVGRewardItem* GvgGuildReward(const cfg::PBKxGVGReward& table, int32_t place) {
    const auto it = table.items().find(place);
    return it == table.items().end() ? nullptr : &it->second;
}

const cfg::PBKxGVGRewardItem* GvgMemberReward(const cfg::PBKxGVGMemberReward& table, int32_t place) {
    const auto it = table.items().find(place);
    return it == table.items().end() ? nullptr : &it->second;
}

std::string GvgChestSprite(const cfg::PBKxGVGRewardItem& row, bool settled) {
    return "Item/" + (settled ? row.openrewardres() : row.rewardres());
}

const cfg::PBKxGVGConfigItem* GvgSettings(const cfg::PBKxGVGConfig& table) {
    if (table.configs().empty()) {
        platform::log::Error("[Config] PBKxGVGConfig has no row: the guild-versus-guild event does not apply");
        return nullptr;
    }
    return &table.configs(0);
}

bool GvgLevelReached(const cfg::PBKxGVGConfigItem* settings, int32_t playerLevel) {
    // Strictly above the configured level: a setting of 20 needs level 21. Null is accepted, so
    // the result of GvgSettings can be passed straight in.
    return settings != nullptr && settings->level() < playerLevel;
}

std::vector<int32_t> GvgRankLinePlaces(std::span<const int32_t> scores) {
    std::vector<int32_t> places;
    for (size_t i = 0; i < scores.size(); ++i) {
        if (scores[i] > 0) {
            // The place comes from the position in the list, so skipped scores leave gaps: 50, 0,
            // 20 gives places 1 and 3.
            places.push_back(static_cast<int32_t>(i) + 1);
        }
    }
    return places;
}

bool GvgMemberReminderDue(int32_t memberPlace, int32_t memberScore) {
    return memberPlace >= 1 && memberPlace <= 3 && memberScore > 0;
}

} // namespace orvel::schema::config
