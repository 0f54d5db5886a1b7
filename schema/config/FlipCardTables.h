#pragma once
// Flip-card treasure hunt: per-version settings and their draws, the treasure pools and the point exchange.

#include "PBKxFlipCard.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kFlipFloorNormal = 1;
inline constexpr int32_t kFlipFloorRare = 2;
inline constexpr int kFlipCardTreasures = 3;

// The row of the running version (the map key), or null: the activity then has no config.
const cfg::FlipCardOverallItem* FlipCardConfigFor(const cfg::FlipCardOverall& table, int32_t version);
// Whether a row has every list its draws read: three panel names, two bounds in each flip and guarantee list,
// and as many point values as point weights. A row that breaks this is refused (logged).
bool IsFlipCardConfigUsable(const cfg::FlipCardOverallItem& row);

// Floor n (from 1) is rare when n is a multiple of `treasureFloor`; 0 makes every floor normal.
bool IsRareFloor(const cfg::FlipCardOverallItem& row, int32_t floor);
// Floors left to the next rare floor; only defined for a positive `treasureFloor` (0 otherwise).
int32_t FloorsToNextRareFloor(const cfg::FlipCardOverallItem& row, int32_t floor);

// The flip counts of a floor's three treasures and the value carried to the next floor.
struct FlipFloorCounts {
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    int32_t carried = 0; // the next floor's fixed first count; 0 when none
};
// f1 is the carried value when it is 1 or more, else drawn from `flip1` [low, high); f2 from `flip2`, f3 from
// `flip3`. Up to five triples are drawn until the sum lies within `guarantee1`; after five failures f1 and f2
// are drawn once more and f3 = `guarantee1`[1] - f1 - f2. The carried value becomes `guarantee2`[1] when
// f1 >= `guarantee2`[0]. Nothing for a row that is not usable.
std::optional<FlipFloorCounts> DrawFlipFloorCounts(const cfg::FlipCardOverallItem& row, int32_t carried,
                                                   ITableRandom& random);

// A flip uncovers the next treasure while its counter is below 2.
constexpr bool FlipUncoversTreasure(int32_t counter) {
    return counter < 2;
}

// The points of a flip without a treasure: the entry whose cumulative `pointChance` range holds `r` (drawn
// from 0 to the total weight minus 1) gives its `pointTimes`; 1 point without weights.
int32_t FlipPointsFor(const cfg::FlipCardOverallItem& row, int64_t r);
int32_t DrawFlipPoints(const cfg::FlipCardOverallItem& row, ITableRandom& random);

// The treasures grouped by floor type, table order kept: a treasure's index is its position in its group,
// which the save stores.
class FlipCardPools {
public:
    explicit FlipCardPools(const cfg::FlipCardRewardConfig& table);
    const std::vector<const cfg::FlipCardRewardConfigItem*>& Pool(int32_t floorType) const;
    const cfg::FlipCardRewardConfigItem* Treasure(int32_t floorType, int32_t index) const;

private:
    std::vector<const cfg::FlipCardRewardConfigItem*> m_normal;
    std::vector<const cfg::FlipCardRewardConfigItem*> m_rare;
};

// The exchange offers of one version, in table order.
std::vector<const cfg::FlipCardPointChangeItem*> FlipCardOffers(const cfg::FlipCardPointChange& table, int32_t version);
// Exchanges left: `Limit` minus those made, within 0 .. `Limit`.
int32_t FlipExchangesLeft(const cfg::FlipCardPointChangeItem& offer, int32_t exchanged);

} // namespace orvel::schema::config
