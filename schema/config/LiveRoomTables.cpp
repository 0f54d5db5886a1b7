/*
 * Works out the live room's numbers and looks from its tables: unlocking, coin speed, robbing
 * prices, buff texts, fill effects, bubbles and extra gifts. The speed bonuses are percentages
 * that SecondsPerLiveCoin turns into time per coin, and LiveRoomBuffLevel gives the level by which
 * FindBubbleRow looks up its row. Settings pointers and text views refer into the tables, which
 * must outlive them. Absent or unusable rows mostly lead to a default or an empty result, some
 * with a log line.
 */
#include "schema/config/LiveRoomTables.h"

#include "schema/OrderedMap.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::config {

namespace {

std::string_view EntryOfType(const google::protobuf::RepeatedPtrField<std::string>& list, int32_t buffType) {
    // Buff types count from 1, so type 1 reads entry 0. Type 0 and types past the list give an
    // empty view.
    if (buffType < 1 || buffType > list.size()) {
        return {};
    }
    return list.Get(buffType - 1);
}

} // namespace

const cfg::FarmingRewardItem* LiveRoomSettings(const cfg::FarmingReward& table) {
    if (table.configs().empty()) {
        platform::log::Error("[Config] FarmingReward has no row");
        return nullptr;
    }
    return &table.configs(0);
}

const cfg::FullRewardItem* LiveRoomExtraGifts(const cfg::FullReward& table) {
    if (table.configs().empty()) {
        platform::log::Error("[Config] FullReward has no row");
        return nullptr;
    }
    return &table.configs(0);
}

int32_t InitialLiveCoins(const cfg::FarmingRewardItem* settings) {
    return settings == nullptr ? kDefaultInitialLiveCoins : settings->initialnum();
}

bool LiveRoomUnlocked(const cfg::FarmingRewardItem& settings, const TaskCompleted& taskCompleted, int32_t level) {
    // Either the level or the task is enough. The callback may be empty, so it is tested before
    // the call, and then the level alone decides.
    return level >= settings.levelid() || (taskCompleted && taskCompleted(settings.taskid()));
}

bool LiveRoomVisitingUnlocked(const cfg::FarmingRewardItem* settings, const TaskCompleted& taskCompleted,
                              int32_t level) {
    if (settings == nullptr) {
        return false;
    }
    return level >= settings->roamlevelunlock() || (taskCompleted && taskCompleted(settings->roamunlock()));
}

int32_t LiveRoomSpeedBonus(const cfg::FarmingRewardItem& settings, bool speedBuff, bool suitCarriesTheme,
                           int32_t suitRarity) {
    // The parts add up as percent: speed buff 100, theme 20 and a rarity entry of 30 make 150. A
    // rarity below 1 adds nothing and is not logged.
    int32_t bonus = speedBuff ? 100 : 0;
    if (suitCarriesTheme) {
        bonus += settings.themebuff();
    }
    if (suitRarity >= 1) {
        if (suitRarity <= settings.suitbuff_size()) {
            bonus += settings.suitbuff(suitRarity - 1);
        } else {
            platform::log::Warning("[Config] FarmingReward: SuitBuff has no entry for rarity {}", suitRarity);
        }
    }
    return bonus;
}

int32_t SuitTileSpeedBonus(const cfg::FarmingRewardItem& settings, bool suitCarriesTheme, int32_t suitRarity) {
    int32_t bonus = suitCarriesTheme ? settings.themebuff() : 0;
    if (!settings.suitbuff().empty()) {
        // Unlike LiveRoomSpeedBonus, the rarity is clamped into the list: 0 takes the first entry
        // and a rarity past the end takes the last.
        bonus += settings.suitbuff(std::clamp(suitRarity - 1, 0, settings.suitbuff_size() - 1));
    }
    return bonus;
}

double SecondsPerLiveCoin(int32_t speedBonusPercent) {
    if (speedBonusPercent == 0) {
        return kSecondsPerLiveCoin;
    }
    // A bonus of 100 gives factor 2 and halves the time per coin. At -100 or less the factor is
    // zero or negative and cannot be used as a divisor.
    const double factor = 1.0 + speedBonusPercent / 100.0;
    if (factor <= 0) {
        platform::log::Warning("[LiveRoom] speed bonus {}% earns nothing; counted as 0%", speedBonusPercent);
        return kSecondsPerLiveCoin;
    }
    return kSecondsPerLiveCoin / factor;
}

int32_t RobAttemptPrice(const cfg::FarmingRewardItem* settings, int32_t buyTimes) {
    if (settings == nullptr || settings->buyprices().empty()) {
        return kDefaultRobAttemptPrice;
    }
    if (buyTimes >= 0 && buyTimes < settings->buyprices_size()) {
        return settings->buyprices(buyTimes);
    }
    // With prices 10, 20, 30, the first purchase (buyTimes 0) costs 10 and every one from the
    // third on costs 30. A negative count also gets the last price.
    return settings->buyprices(settings->buyprices_size() - 1);
}

std::string_view LiveBuffIcon(const cfg::FarmingRewardItem& settings, int32_t buffType) {
    return EntryOfType(settings.bufficons(), buffType);
}

std::string_view LiveBuffDescription(const cfg::FarmingRewardItem& settings, int32_t buffType) {
    return EntryOfType(settings.buffdescribes(), buffType);
}

std::string_view DrawLiveEmojiEffect(const cfg::FarmingRewardItem& settings, ITableRandom& random) {
    if (settings.effect().empty()) {
        return {};
    }
    return settings.effect(random.Range(0, settings.effect_size()));
}

const cfg::SuitThemeItem* FindSuitTheme(const cfg::SuitTheme& table, int32_t themeId) {
    return OrderedMapView(table.configs()).Find(themeId);
}

std::optional<int> SuitThemeIndex(const cfg::SuitTheme& table, int32_t themeId) {
    for (int i = 0; i < table.configs_size(); ++i) {
        // The match is on the id inside the entry's value, and the result is the entry's position
        // in the table, not its key.
        if (table.configs(i).value().id() == themeId) {
            return i;
        }
    }
    return std::nullopt;
}

int32_t LiveRoomFillPercent(int64_t gatheredCoins, int64_t maxScore) {
    if (maxScore <= 0) {
        platform::log::Warning("[LiveRoom] room capacity {}: no fill", maxScore);
        return 0;
    }
    const double percent = static_cast<double>(gatheredCoins) / static_cast<double>(maxScore) * 100.0;
    // The cast drops the fraction, so 999 of 1000 coins shows 99 and 100 appears only for a full
    // room. Clamping first keeps overfull or negative amounts within 0 to 100.
    return static_cast<int32_t>(std::clamp(percent, 0.0, 100.0));
}

std::optional<std::string> LiveRoomFillEffect(const cfg::GiftEffect& table, int32_t fillPercent) {
    for (const cfg::GiftEffectItem& row : table.configs()) {
        if (row.resource_range_size() < 2) {
            platform::log::Warning("[Config] GiftEffect {}: Resource_Range holds {} values, 2 expected", row.id(),
                                   row.resource_range_size());
            continue;
        }
        // Both ends are included, so a percent shared by two rows goes to the earlier one.
        if (row.resource_range(0) <= fillPercent && fillPercent <= row.resource_range(1)) {
            if (row.effect().empty()) {
                // A matching row without an effect ends the search; later rows are not tried.
                return std::nullopt;
            }
            return row.effect();
        }
    }
    return std::nullopt;
}

int32_t LiveRoomBuffLevel(bool hasSuit, int32_t suitRarity, bool suitCarriesTheme) {
    if (!hasSuit) {
        return 0;
    }
    // The theme raises the level by 4: rarity 3 gives 3 without it and 7 with it.
    return suitRarity + (suitCarriesTheme ? 4 : 0);
}

const cfg::BubbleContentItem* FindBubbleRow(const cfg::BubbleContent& table, int32_t buffLevel) {
    const auto it = table.configs().find(buffLevel);
    return it == table.configs().end() ? nullptr : &it->second;
}

int64_t LiveRoomBubbleCoins(bool ownRoom, int64_t score, int64_t gatheredCoins) {
    // In the player's own room only coins beyond those already gathered count, never below 0. Any
    // other room uses the whole score.
    return ownRoom ? std::max<int64_t>(0, score - gatheredCoins) : score;
}

int32_t LiveRoomBubbleCount(const cfg::BubbleContentItem& row, int64_t bubbleCoins) {
    // Keeps a zero or negative divisor out of the division below.
    if (!(row.coinperbubble() > 0)) {
        platform::log::Warning("[Config] BubbleContent {}: coinperbubble {} shows no bubbles", row.id(),
                               row.coinperbubble());
        return 0;
    }
    if (bubbleCoins <= 0) {
        return 0;
    }
    // A started bubble counts as a whole one: 101 coins at 50 per bubble make 3. The row's maximum
    // is applied before the cast, so a huge coin amount cannot overflow the result.
    const double bubbles = std::ceil(static_cast<double>(bubbleCoins) / row.coinperbubble());
    return static_cast<int32_t>(std::min(bubbles, static_cast<double>(std::max(0, row.bubble_max()))));
}

std::optional<ItemCount> DrawLiveExtraGift(const cfg::FullRewardItem& row, ITableRandom& random) {
    if (row.randomreward().empty()) {
        return std::nullopt;
    }
    // Pairing before the draw lets one random index pick a gift together with its own count.
    const std::vector<ItemCount> gifts = PairItems(row.randomreward(), row.randomrewardnum(), 1, "FullReward");
    return gifts[static_cast<size_t>(random.Range(0, static_cast<int32_t>(gifts.size())))];
}

} // namespace orvel::schema::config
