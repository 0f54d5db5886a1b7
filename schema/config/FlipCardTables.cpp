/*
 * Draws the flip counts of a floor and the points of a flip from one version's row, groups the
 * treasures by floor type and filters the exchange offers. DrawFlipFloorCounts checks the row
 * before it reads any list by index, and returns a carried value that the caller passes back in
 * for the next floor. The pools and offers are pointers into the tables, which must outlive them.
 */
#include "schema/config/FlipCardTables.h"

#include "platform/core/Log.h"
#include "schema/config/ActivityCommon.h"

#include <algorithm>

namespace orvel::schema::config {
namespace {

// [low, high): equal or reversed bounds give low.
int32_t DrawFlip(const google::protobuf::RepeatedField<int32_t>& bounds, ITableRandom& random) {
    // Reads two entries unchecked, so the row must have passed IsFlipCardConfigUsable. Bounds {2,
    // 5} give 2, 3 or 4; {3, 3} gives 3 without using the random source.
    return bounds[1] > bounds[0] ? random.Range(bounds[0], bounds[1]) : bounds[0];
}

} // namespace

const cfg::FlipCardOverallItem* FlipCardConfigFor(const cfg::FlipCardOverall& table, int32_t version) {
    const auto it = table.configs().find(version);
    return it == table.configs().end() ? nullptr : &it->second;
}

bool IsFlipCardConfigUsable(const cfg::FlipCardOverallItem& row) {
    const bool usable = row.prefab_size() >= 3 && row.flip1_size() >= 2 && row.flip2_size() >= 2 &&
                        row.flip3_size() >= 2 && row.guarantee1_size() >= 2 && row.guarantee2_size() >= 2 &&
                        row.pointtimes_size() >= row.pointchance_size();
    if (!usable) {
        platform::log::Error("[FlipCard] FlipCardOverall row of version {} lacks panel names, flip bounds, "
                             "guarantees or point values",
                             row.versionid());
    }
    return usable;
}

bool IsRareFloor(const cfg::FlipCardOverallItem& row, int32_t floor) {
    // The zero test comes first because it guards the modulo against a division by zero.
    return row.treasurefloor() != 0 && floor % row.treasurefloor() == 0;
}

int32_t FloorsToNextRareFloor(const cfg::FlipCardOverallItem& row, int32_t floor) {
    const int32_t period = row.treasurefloor();
    if (period <= 0) {
        return 0;
    }
    // With a period of 5, floor 7 gives 5 * (1 + 1) - 7 = 3. On a rare floor the answer is a whole
    // period, not 0: floor 10 gives 5.
    return period * (floor / period + 1) - floor;
}

std::optional<FlipFloorCounts> DrawFlipFloorCounts(const cfg::FlipCardOverallItem& row, int32_t carried,
                                                   ITableRandom& random) {
    if (!IsFlipCardConfigUsable(row)) {
        return std::nullopt;
    }
    // A carried count is fixed: it stays the same through all attempts and takes no random draw.
    const auto first = [&] { return carried >= 1 ? carried : DrawFlip(row.flip1(), random); };
    FlipFloorCounts counts;
    bool accepted = false;
    for (int attempt = 0; attempt < 5 && !accepted; ++attempt) {
        counts.first = first();
        counts.second = DrawFlip(row.flip2(), random);
        counts.third = DrawFlip(row.flip3(), random);
        // Added in 64 bits, so large table values cannot overflow the sum.
        const int64_t sum = static_cast<int64_t>(counts.first) + counts.second + counts.third;
        accepted = row.guarantee1(0) <= sum && sum <= row.guarantee1(1);
    }
    if (!accepted) {
        counts.first = first();
        counts.second = DrawFlip(row.flip2(), random);
        // The third count is the remainder, not a draw from `flip3`, which puts the sum exactly on
        // the upper bound: with an upper bound of 9, counts of 4 and 3 leave 2.
        counts.third = row.guarantee1(1) - counts.first - counts.second;
    }
    // A carried count that itself reaches the threshold carries again, so fixed first counts can
    // follow each other over several floors.
    counts.carried = counts.first >= row.guarantee2(0) ? row.guarantee2(1) : 0;
    return counts;
}

int32_t FlipPointsFor(const cfg::FlipCardOverallItem& row, int64_t r) {
    std::vector<int64_t> weights(row.pointchance().begin(), row.pointchance().end());
    const std::optional<size_t> picked = PickCumulative(weights, r);
    if (!picked || static_cast<int>(*picked) >= row.pointtimes_size()) {
        return 1;
    }
    return row.pointtimes(static_cast<int>(*picked));
}

int32_t DrawFlipPoints(const cfg::FlipCardOverallItem& row, ITableRandom& random) {
    std::vector<int64_t> weights(row.pointchance().begin(), row.pointchance().end());
    const int64_t total = TotalWeight(weights);
    // The random source takes 32-bit bounds, so a total that does not fit is answered with the
    // default of 1 point instead of being cut off by the cast.
    if (total <= 0 || total > INT32_MAX) {
        return 1;
    }
    return FlipPointsFor(row, random.Range(0, static_cast<int32_t>(total)));
}

FlipCardPools::FlipCardPools(const cfg::FlipCardRewardConfig& table) {
    // Treasures of other floor types join neither group and so do not shift the indexes.
    for (const cfg::FlipCardRewardConfigItem& treasure : table.items()) {
        if (treasure.floortype() == kFlipFloorNormal) {
            m_normal.push_back(&treasure);
        } else if (treasure.floortype() == kFlipFloorRare) {
            m_rare.push_back(&treasure);
        }
    }
}

const std::vector<const cfg::FlipCardRewardConfigItem*>& FlipCardPools::Pool(int32_t floorType) const {
    // Static, because the function returns a reference and an unknown floor type needs an empty
    // list that outlives the call.
    static const std::vector<const cfg::FlipCardRewardConfigItem*> kNone;
    return floorType == kFlipFloorNormal ? m_normal : floorType == kFlipFloorRare ? m_rare : kNone;
}

const cfg::FlipCardRewardConfigItem* FlipCardPools::Treasure(int32_t floorType, int32_t index) const {
    const auto& pool = Pool(floorType);
    return index >= 0 && static_cast<size_t>(index) < pool.size() ? pool[static_cast<size_t>(index)] : nullptr;
}

std::vector<const cfg::FlipCardPointChangeItem*> FlipCardOffers(const cfg::FlipCardPointChange& table,
                                                                int32_t version) {
    std::vector<const cfg::FlipCardPointChangeItem*> offers;
    for (const cfg::FlipCardPointChangeItem& offer : table.items()) {
        if (offer.versionid() == version) {
            offers.push_back(&offer);
        }
    }
    return offers;
}

int32_t FlipExchangesLeft(const cfg::FlipCardPointChangeItem& offer, int32_t exchanged) {
    // std::clamp needs its upper bound to be no lower than its lower one, hence the max for a
    // negative limit. A limit of 5 with 7 exchanges made gives 0.
    return std::clamp(offer.limit() - exchanged, 0, std::max(offer.limit(), 0));
}

} // namespace orvel::schema::config
