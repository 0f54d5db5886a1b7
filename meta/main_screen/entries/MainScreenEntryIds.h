#pragma once
// The ids the features register their main-screen entry providers under (MainScreenEntryProviders).

#include <string_view>

namespace orvel::meta::story::main_entries {

inline constexpr std::string_view kLimitMakeUp = "LimitMakeUp";
inline constexpr std::string_view kGacha = "Gacha";
inline constexpr std::string_view kBigExchange = "BigExchange";
inline constexpr std::string_view kLuckyDraw = "LuckyDraw";
inline constexpr std::string_view kFlipCard = "FlipCard";

} // namespace orvel::meta::story::main_entries
