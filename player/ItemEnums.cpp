/*
 * Converts item reasons to text and back through one name table indexed by the enum's value.
 * Parsing tries names first and falls back to a decimal number, so whatever ToString gives for a
 * listed reason parses back to it.
 */
#include "player/ItemEnums.h"

#include <array>
#include <charconv>

namespace orvel::player {

namespace {

// The position is the reason's numeric value, so a new reason is appended here and in the enum
// together.
constexpr std::array<std::string_view, kItemReasonCount> kReasonNames = {
    "None",
    "Payment",
    "Level",
    "ItemByGold",
    "Offline",
    "RecoverByTime",
    "Task",
    "Share",
    "Betting",
    "Betting2Life",
    "Mail",
    "UnLimitItem",
    "ShareActivity",
    "BattlepassLevelUp",
    "BuyBattlepassLevel",
    "BattlePassReward",
    "BattlePassDaily",
    "PowerGift",
    "PveBuy",
    "PveGet",
    "BattlepassTask",
    "BattlepassEnd",
    "DaiilReward",
    "BattlePassShop",
    "Puzzle",
    "LimitedRoom",
    "PetRename",
    "PetPlay",
    "TotalLevelPass",
    "CreateGuild",
    "GVG",
    "GuildHelp",
    "Collect",
    "EndlessGiftPack",
    "MAKE_UP_STORE",
    "GuildCollect",
    "RankResult",
    "SurplusStepsDiamond",
    "GuildNewPlayerReward",
    "PlayerRank",
    "GuildGiftPack",
    "LimitMakeUp",
    "Gacha",
    "InfiniteLevel",
    "LivingRoom",
    "BigExchange",
    "Pinata",
    "LightningRush",
    "ChapterMissOut",
    "PersonalSkill",
    "Achievement",
    "LiveBuyTimes",
    "SuitGames",
    "LuckyDraw",
    "RankPvp",
    "FlipCard",
    "GetPhysical",
    "AcculumateCharge",
    "AdReward",
};

} // namespace

std::string_view ToString(EItemReason reason) {
    // The unsigned cast sends negative values past the end, so one comparison covers both bounds.
    const auto index = static_cast<size_t>(reason);
    return index < kReasonNames.size() ? kReasonNames[index] : std::string_view();
}

std::optional<EItemReason> ParseItemReason(std::string_view text) {
    for (size_t i = 0; i < kReasonNames.size(); ++i) {
        if (kReasonNames[i] == text) {
            return static_cast<EItemReason>(i);
        }
    }
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "5" gives RecoverByTime, while "5x" stops early and "" or
    // "+5" fails to parse. "-1" parses but falls to the range check, as does 59, one past
    // AdReward.
    if (error == std::errc() && end == text.data() + text.size() && value >= 0 && value < kItemReasonCount) {
        return static_cast<EItemReason>(value);
    }
    return std::nullopt;
}

} // namespace orvel::player
