#pragma once
// Gacha: one row per version with its price, free-draw wait and prize list.

#include "PBKxGacha.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

const cfg::PBGachaEventItem* GachaConfigFor(const cfg::PBGachaEvent& table, int32_t version);

struct GachaPrize {
    int32_t itemId = 0;
    int32_t index = 0;
    int32_t rare = 0;
    int32_t count = 0;     // granted per win
    int32_t stock = 0;     // wins allowed per version
    int32_t remaining = 0; // stock minus wins so far, never below 0
    int64_t weight = 0;    // `chance` x remaining
};
// One prize per entry of `gachaList`, with the wins of this version from the save. Nothing when a parallel
// list is shorter than `gachaList` (logged): the gacha then has no config.
std::optional<std::vector<GachaPrize>> BuildGachaPrizes(const cfg::PBGachaEventItem& row,
                                                        const std::function<int32_t(int32_t index)>& winsSoFar);

int64_t GachaTotalWeight(const std::vector<GachaPrize>& prizes);
// The prize whose cumulative weight range holds `r` (0 to the total weight minus 1); nothing when every stock
// is used up.
std::optional<size_t> GachaPrizeFor(const std::vector<GachaPrize>& prizes, int64_t r);
// A ten-draw is offered only while the remaining stocks add up to 10 or more.
bool IsGachaTenDrawOffered(const std::vector<GachaPrize>& prizes);
// Every stock is used up: the gacha shows sold out and its entry disappears.
bool IsGachaSoldOut(const std::vector<GachaPrize>& prizes);
// A free draw: never taken, or the last one plus `freetime` is not after the server time.
bool IsGachaFreeDrawOffered(const cfg::PBGachaEventItem& row, std::optional<int64_t> lastFreeDrawUnix,
                            int64_t serverNowUnix);
// Diamonds of a draw: `gachaPrice`, a ten-draw 9 x `gachaPrice`.
int64_t GachaCost(const cfg::PBGachaEventItem& row, bool tenDraw);

} // namespace orvel::schema::config
