/*
 * Turns a version's parallel prize lists and the player's wins into prizes weighted by remaining
 * stock, then answers the draw, stock, free-draw and price questions. The prizes are a snapshot:
 * after a win BuildGachaPrizes has to run again, or weights and stocks stay at their old values.
 */
#include "schema/config/GachaTables.h"

#include "platform/core/Log.h"
#include "schema/config/ActivityCommon.h"

#include <algorithm>

namespace orvel::schema::config {

const cfg::PBGachaEventItem* GachaConfigFor(const cfg::PBGachaEvent& table, int32_t version) {
    const auto it = table.configs().find(version);
    return it == table.configs().end() ? nullptr : &it->second;
}

std::optional<std::vector<GachaPrize>> BuildGachaPrizes(const cfg::PBGachaEventItem& row,
                                                        const std::function<int32_t(int32_t index)>& winsSoFar) {
    const int n = row.gachalist_size();
    // Longer lists pass and their surplus entries are ignored; `gachaList` alone sets the number
    // of prizes.
    if (row.unitnum_size() < n || row.sellnum_size() < n || row.chance_size() < n || row.rare_size() < n) {
        platform::log::Error("[Gacha] version row {}: the prize lists are shorter than gachaList ({} prizes)",
                             row.activityid(), n);
        return std::nullopt;
    }
    std::vector<GachaPrize> prizes;
    prizes.reserve(n);
    for (int i = 0; i < n; ++i) {
        GachaPrize prize;
        prize.itemId = row.gachalist(i);
        prize.index = i;
        prize.rare = row.rare(i);
        prize.count = row.unitnum(i);
        prize.stock = row.sellnum(i);
        // More wins than stock, as after a table change that lowers the stock, count as none left.
        prize.remaining = std::max(0, prize.stock - winsSoFar(i));
        // A chance of 50 with 3 left weighs 150 and drops to 100 after one win. At 0 left, or
        // without a positive chance, the prize cannot be drawn.
        prize.weight = row.chance(i) > 0 ? static_cast<int64_t>(row.chance(i)) * prize.remaining : 0;
        prizes.push_back(prize);
    }
    return prizes;
}

int64_t GachaTotalWeight(const std::vector<GachaPrize>& prizes) {
    int64_t total = 0;
    for (const GachaPrize& prize : prizes) {
        total += prize.weight;
    }
    return total;
}

std::optional<size_t> GachaPrizeFor(const std::vector<GachaPrize>& prizes, int64_t r) {
    std::vector<int64_t> weights;
    weights.reserve(prizes.size());
    for (const GachaPrize& prize : prizes) {
        weights.push_back(prize.weight);
    }
    // The result is a position in `prizes`, which equals the prize's `index` while the list keeps
    // the order it was built in.
    return PickCumulative(weights, r);
}

namespace {
int64_t RemainingStock(const std::vector<GachaPrize>& prizes) {
    int64_t remaining = 0;
    for (const GachaPrize& prize : prizes) {
        remaining += prize.remaining;
    }
    return remaining;
}
} // namespace

bool IsGachaTenDrawOffered(const std::vector<GachaPrize>& prizes) {
    return RemainingStock(prizes) >= 10;
}

bool IsGachaSoldOut(const std::vector<GachaPrize>& prizes) {
    return RemainingStock(prizes) <= 0;
}

bool IsGachaFreeDrawOffered(const cfg::PBGachaEventItem& row, std::optional<int64_t> lastFreeDrawUnix,
                            int64_t serverNowUnix) {
    // With a wait of 600, a free draw taken at 1000 is offered again from 1600 on, that second
    // included.
    return !lastFreeDrawUnix || *lastFreeDrawUnix + row.freetime() <= serverNowUnix;
}

int64_t GachaCost(const cfg::PBGachaEventItem& row, bool tenDraw) {
    // Widened before multiplying, so nine times a large price does not overflow 32 bits.
    return tenDraw ? 9 * static_cast<int64_t>(row.gachaprice()) : row.gachaprice();
}

} // namespace orvel::schema::config
