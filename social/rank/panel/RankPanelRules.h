#pragma once
// The small rules of the ladder's rank panel that need no screen: where the promotion and relegation lines
// sit among the rows, how far the settlement scrolls to the player's row, which bracket pays a place, the
// title of a row's reward tip, and the sample group shown offline.
//
//   const RankLines lines = LinesOf(division, rows);            // line after row 5, line before row 26
//   const SettlementScroll scroll = SettlementScrollOf(selfIndex, upIndex, downIndex);
//   content->SetOffsetMax(content->GetOffsetMax() + Vector2{0, scroll.offset});
//
// Rows stand in the server's order: place i is row i (1-based), whatever rank the server wrote in it.

#include "PBLeaderBoard.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::rank {

namespace cfg = ::Orvel::Match3::Config;

// Layout units of the rank list: a row with its gap, a line with its gap.
inline constexpr float kRowHeight = 146.0f;
inline constexpr float kLineHeight = 88.0f;
// The settlement scrolls only to rows below the first four, and never past row 46.
inline constexpr int32_t kScrollFromIndex = 4;
inline constexpr int32_t kScrollMaxIndex = 46;

// ---- the lines ----

struct RankLines {
    // The last promoting place (divsionUp[1]) and the first relegated one (divisionDown[0]); 0 when the
    // division's list has fewer than two entries.
    int32_t upIndex = 0;
    int32_t downIndex = 0;
    // Whether each line shows: the promotion line whenever it has a place, the relegation line only when
    // the list reaches its place.
    bool showUp = false;
    bool showDown = false;
    // Sibling positions under the rows' parent, whose first two children are the two lines: the promotion
    // line right below row upIndex, the relegation line right above row downIndex.
    int32_t upSibling = 0;
    int32_t downSibling = 0;
};
RankLines LinesOf(const cfg::PBEVPLaerderboardDivisionItem* division, int32_t rowCount);

// ---- the settlement scroll ----

struct SettlementScroll {
    // The player's row as the settlement keeps it (clamped to 46).
    int32_t selfIndex = 0;
    // How far the list's upper edge goes up, in layout units (0: no scrolling).
    float offset = 0.0f;
};
// Rows above the player's count 146 each, a line above her 88. Rows 1 to 4 (and no row, 0) do not scroll.
SettlementScroll SettlementScrollOf(int32_t selfIndex, int32_t upIndex, int32_t downIndex);

// ---- rewards ----

// The last place a bracket pays: rank[1] of a two-entry bracket, rank[0] of a single place, else 0.
int32_t LastRankOf(const cfg::PBEVPLaerderboardRewardItem& row);

// The title of a row's reward tip: a "Match3" key with its argument, or the first place's own text.
struct RewardTipText {
    std::string key;
    std::optional<int32_t> argument;
    // Set for the own row at place 1: the text shown when the key has no translation.
    std::string fallback;
};
RewardTipText RewardTipTitleOf(bool isSelf, int32_t index, int32_t selfIndex, int32_t lastRank);

// ---- offline ----

// The player in the sample group: her id (empty: she is not in it), name, look (avatar data) and points.
struct SampleSelf {
    std::string_view userId;
    std::string_view name;
    std::string_view look;
    int32_t score = 0;
};
// A group of `size` sample rows, what the panel shows when the ladder cannot be reached: names from the given
// list with falling scores (30 apart, the last 10), the player's own row at the place her points earn among
// them.
::pb::GetUserRankDataReply SampleGroup(const std::vector<std::string>& names, const SampleSelf& self, int32_t size);

} // namespace orvel::social::rank
