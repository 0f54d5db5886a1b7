#pragma once
// The ids the features register their main-screen entry providers under (MainScreenEntryProviders).

#include <string_view>

namespace orvel::meta::story::main_entries {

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

} // namespace orvel::meta::story::main_entries
