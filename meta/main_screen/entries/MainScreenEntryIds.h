#pragma once
// The ids of the main screen's feature entries: the features register their entry providers under them
// (MainScreenEntryProviders), and the main screen's group refreshes list them in their own order.

#include <array>
#include <string_view>

namespace orvel::meta::main_screen::main_entries {

inline constexpr std::string_view kLimitMakeUp = "LimitMakeUp";
inline constexpr std::string_view kGacha = "Gacha";
inline constexpr std::string_view kBigExchange = "BigExchange";
inline constexpr std::string_view kLuckyDraw = "LuckyDraw";
inline constexpr std::string_view kFlipCard = "FlipCard";
inline constexpr std::string_view kThemePack = "ThemePack";
inline constexpr std::string_view kAccumulateCharge = "AccumulateCharge";
inline constexpr std::string_view kEndlessGift = "EndlessGift";
inline constexpr std::string_view kWeekGiftPack = "WeekGiftPack";
inline constexpr std::string_view kMakeUpGift = "MakeUpGift";
inline constexpr std::string_view kBirthdayGift = "BirthdayGift";
inline constexpr std::string_view kCollect = "Collect";
inline constexpr std::string_view kPersonalSkills = "PersonalSkills";
inline constexpr std::string_view kGuildCollect = "GuildCollect";
inline constexpr std::string_view kSevenDays = "SevenDays";
inline constexpr std::string_view kLimitedRoom = "LimitedRoom";
inline constexpr std::string_view kSuitGames = "SuitGames";
inline constexpr std::string_view kGuild = "Guild";
inline constexpr std::string_view kMail = "Mail";
inline constexpr std::string_view kRankPvp = "RankPvp";
inline constexpr std::string_view kLiveRoom = "LiveRoom";
inline constexpr std::string_view kGvg = "Gvg";
inline constexpr std::string_view kPveShop = "PveShop";
inline constexpr std::string_view kPlayerRank = "PlayerRank";
inline constexpr std::string_view kTotalPass = "TotalPass";
// The battle pass: its icon alone, in the total pass's place while a season runs.
inline constexpr std::string_view kBattlePass = "BattlePass";
inline constexpr std::string_view kPinata = "Pinata";
inline constexpr std::string_view kLightningRush = "LightningRush";

// Every entry, as a whole refresh of the screen goes through them.
inline constexpr std::array kRefreshViewEntries = {kLimitMakeUp,  kSuitGames,        kMakeUpGift,     kGuild,
                                                   kLimitedRoom,  kEndlessGift,      kRankPvp,        kLiveRoom,
                                                   kGvg,          kLuckyDraw,        kPveShop,        kPlayerRank,
                                                   kWeekGiftPack, kCollect,          kPersonalSkills, kTotalPass,
                                                   kPinata,       kAccumulateCharge, kThemePack,      kSevenDays,
                                                   kMail,         kGuildCollect,     kLightningRush,  kFlipCard};
// The entries a change of the player's level moves.
inline constexpr std::array kLevelChangeEntries = {kGuild,    kLimitMakeUp, kPinata,  kAccumulateCharge,
                                                   kLiveRoom, kThemePack,   kPveShop, kLuckyDraw};
// The entries an ended task moves.
inline constexpr std::array kTaskEndEntries = {kRankPvp, kLimitMakeUp, kLiveRoom, kThemePack, kLuckyDraw, kFlipCard};
// The activity entries, refreshed when the activity list comes.
inline constexpr std::array kActivityEntries = {kLimitedRoom, kEndlessGift,      kRankPvp,     kGvg,
                                                kPveShop,     kWeekGiftPack,     kCollect,     kTotalPass,
                                                kPinata,      kAccumulateCharge, kGuildCollect};
// The entries a return to the main screen moves: the first run before the host's suit-game settlement and
// avatar frame, the last after the total pass's opening check.
inline constexpr std::array kReturnEntries = {kGacha, kBigExchange, kPlayerRank, kSuitGames};
inline constexpr std::array kReturnLastEntries = {kRankPvp};

} // namespace orvel::meta::main_screen::main_entries
