/*
 * Answers questions about the ranked battle from its tables: season start, attempts, tier, frame,
 * prize and the next battle's level. The star count drives most of it, through the maxstar and
 * minstar columns of the rank rows, which are read from lowest to highest. DrawRankPvpBattle uses
 * the top tier test to choose a pool and then draws both level and moves from it. Returned
 * pointers refer into the caller's tables.
 */
#include "schema/config/RankPvpTables.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/config/ActivityCommon.h"

#include <vector>

namespace orvel::schema::config {
namespace {

template <class Pool> RankPvpBattle DrawFromPool(const Pool& pool, int32_t saveLevel, ITableRandom& random) {
    std::vector<int32_t> eligible;
    for (const auto& entry : pool) {
        if (entry.key() <= saveLevel) {
            eligible.push_back(entry.key());
        }
    }
    RankPvpBattle battle;
    battle.level = eligible.empty()
                       ? saveLevel
                       : eligible[static_cast<size_t>(random.Range(0, static_cast<int32_t>(eligible.size())))];
    // Set first as the fallback for the early return below. When no key was eligible, the player's
    // level is not in the pool either, so moves stays equal to level.
    battle.moves = battle.level;
    const auto* entry = OrderedMapView(pool).Find(battle.level);
    if (entry == nullptr || entry->steps_size() != 2) {
        return battle;
    }
    const int32_t low = entry->steps(0);
    const int32_t high = entry->steps(1);
    battle.moves = high > low ? random.Range(low, high + 1) : low;
    return battle;
}

} // namespace

std::optional<int64_t> NextRankPvpSeasonStart(const cfg::PBRankPVPOpenTime& table, int64_t serverNowUnix) {
    for (const auto& entry : table.configs()) {
        // Takes the first later start in stored order, which is the nearest one only if the
        // entries are sorted by time.
        if (entry.value().begintime() > serverNowUnix) {
            return entry.value().begintime();
        }
    }
    return std::nullopt;
}

const cfg::RankPVPBasicInfo* RankPvpBasicInfo(const cfg::PBRankPVPBasicInfo& table) {
    const auto it = table.configs().find(1);
    return it == table.configs().end() ? nullptr : &it->second;
}

int32_t RankPvpFreeTimes(const cfg::PBRankPVPBasicInfo& table) {
    const cfg::RankPVPBasicInfo* info = RankPvpBasicInfo(table);
    return info == nullptr ? kRankPvpDefaultFreeTimes : info->freetimes();
}

RankPvpTier RankPvpTierOf(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    RankPvpTier tier;
    int64_t rest = stars;
    for (int i = 0; i < ranks.configs_size(); ++i) {
        rest -= ranks.configs(i).maxstar();
        if (rest < 1) {
            tier.index = i;
            // Adding maxstar back undoes the last subtraction. With maxstar 3 and 4, 5 stars leave
            // 2, then -2, giving index 1 with 2 lit; exactly 3 stars still belong to index 0,
            // fully lit.
            tier.litStars = static_cast<int32_t>(rest + ranks.configs(i).maxstar());
            return tier;
        }
    }
    if (ranks.configs().empty()) {
        return tier;
    }
    tier.index = ranks.configs_size() - 1;
    tier.litStars = 1;
    tier.beyondTop = true;
    // With a last minstar of 8, 10 stars show the number 3.
    tier.topNumber = stars - ranks.configs(tier.index).minstar() + 1;
    return tier;
}

int RankPvpRankRiseRow(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    // Starts at the second row because reaching the first is no rise. Only an exact match counts,
    // so a count past minstar gives -1.
    for (int i = 1; i < ranks.configs_size(); ++i) {
        if (ranks.configs(i).minstar() == stars) {
            return i;
        }
    }
    return -1;
}

bool IsRankPvpTopTier(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    // An empty rank table never counts as top tier, so its players draw from the easy pool.
    return !ranks.configs().empty() && stars >= ranks.configs(ranks.configs_size() - 1).minstar();
}

const std::string* RankPvpAvatarFrame(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    for (int i = ranks.configs_size() - 1; i >= 0; --i) {
        if (ranks.configs(i).minstar() <= stars) {
            return &ranks.configs(i).frame();
        }
    }
    return nullptr;
}

const cfg::RankPVPRewards* RankPvpPrize(const cfg::PBRankPVPRewards& table, int32_t place) {
    return FirstRowCovering(
        table.configs(), place, [](const cfg::RankPVPRewards& row) -> const auto& { return row.rankrange(); });
}

RankPvpBattle DrawRankPvpBattle(const cfg::PBRankPVPEasyLevel& easy, const cfg::PBRankPVPHardLevel& hard,
                                const cfg::PBRankPVPRank& ranks, int32_t stars, int32_t saveLevel,
                                ITableRandom& random) {
    return IsRankPvpTopTier(ranks, stars) ? DrawFromPool(hard.levels(), saveLevel, random)
                                          : DrawFromPool(easy.levels(), saveLevel, random);
}

} // namespace orvel::schema::config
