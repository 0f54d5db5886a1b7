#pragma once
// The item classification the player state and its callers share, and the reason every gain or cost
// records.
//
//   grants.AddItem(int32_t(EItemId::Diamond), 50, EItemReason::Mail);
//   ParseItemReason("Mail");               // EItemReason::Mail, for tools and logs
//
// Numeric values are the stored and reported ones; never reorder.

#include "PBItem.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::player {

// The catalogue's item type (`PBItem.type`).
using EItemType = ::Orvel::Match3::Config::EItemType;

// Item ids the game names itself.
enum class EItemId : int32_t {
    Diamond = 11,
    Star = 12,
    Life = 13,
    InfinityMoney = 32,
    MakeUpMoney = 56,
    Buffx2 = 80,
    VanityBucks = 1006,
};

// Sub-types of `Token` items: where the count of a currency lives.
enum class BasePropItemType : int32_t {
    Diamond = 1,
    Star = 2,
    Life = 3,
    MakeUpMoney = 4,
};

// Sub-types of `MakeUp` items the player state reads.
enum class MakeUpSubType : int32_t {
    Suit = 17,
};

// The A/B group of the save record's `abtest`.
enum class EAbTest : int32_t { None = 0, A = 1, B = 2 };

// Why an item was gained or spent; passed on to the item reports.
enum class EItemReason : int32_t {
    None = 0,
    Payment,
    Level,
    ItemByGold,
    Offline,
    RecoverByTime,
    Task,
    Share,
    Betting,
    Betting2Life,
    Mail,
    UnLimitItem,
    ShareActivity,
    BattlepassLevelUp,
    BuyBattlepassLevel,
    BattlePassReward,
    BattlePassDaily,
    PowerGift,
    PveBuy,
    PveGet,
    BattlepassTask,
    BattlepassEnd,
    DaiilReward,
    BattlePassShop,
    Puzzle,
    LimitedRoom,
    PetRename,
    PetPlay,
    TotalLevelPass,
    CreateGuild,
    GVG,
    GuildHelp,
    Collect,
    EndlessGiftPack,
    MAKE_UP_STORE,
    GuildCollect,
    RankResult,
    SurplusStepsDiamond,
    GuildNewPlayerReward,
    PlayerRank,
    GuildGiftPack,
    LimitMakeUp,
    Gacha,
    InfiniteLevel,
    LivingRoom,
    BigExchange,
    Pinata,
    LightningRush,
    ChapterMissOut,
    PersonalSkill,
    Achievement,
    LiveBuyTimes,
    SuitGames,
    LuckyDraw,
    RankPvp,
    FlipCard,
    GetPhysical,
    AcculumateCharge,
    AdReward,
};

inline constexpr int kItemReasonCount = static_cast<int>(EItemReason::AdReward) + 1;

// The reason's name as written above ("RecoverByTime"); empty for a value outside the list.
std::string_view ToString(EItemReason reason);
// The reason of a name (exact spelling) or of its number ("5"); nothing for anything else.
std::optional<EItemReason> ParseItemReason(std::string_view text);

} // namespace orvel::player
