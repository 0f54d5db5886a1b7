#pragma once
// The ids the events register their providers under (LevelEventProviders), and the level panels' lists of
// them in the panels' own order.

#include <array>
#include <string_view>

namespace orvel::ui::level::level_events {

inline constexpr std::string_view kTotalPass = "TotalPass";
inline constexpr std::string_view kPlayerRank = "PlayerRank";
inline constexpr std::string_view kGVG = "GVG";
inline constexpr std::string_view kPinata = "Pinata";
inline constexpr std::string_view kBattlePass = "BattlePass";
inline constexpr std::string_view kBigExchange = "BigExchange";
inline constexpr std::string_view kGuildCollect = "GuildCollect";
inline constexpr std::string_view kLimitMakeUp = "LimitMakeUp";
inline constexpr std::string_view kFlipCard = "FlipCard";
inline constexpr std::string_view kInfiniteLevel = "InfiniteLevel";
inline constexpr std::string_view kPuzzle = "Puzzle";

// The events that give the won panel its activity column when open in the match (the puzzle's own rule
// aside: it gives the column to every level but an infinity one).
inline constexpr std::array kColumnEvents = {kTotalPass, kPlayerRank, kGuildCollect, kGVG};

} // namespace orvel::ui::level::level_events
