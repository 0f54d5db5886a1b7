/*
 * Turns a winning streak and a level mode into ladder points over two config tables the object
 * owns. The arithmetic is left to the config schema's LevelPoints; this code adds the question
 * whether points are doubled, asked afresh at each call, and a debug trace.
 */
#include "social/rank/RankScoreLogic.h"

#include "platform/core/Log.h"
#include "schema/config/LeaderboardTables.h"

#include <utility>

namespace orvel::social::rank {

RankScoreLogic::RankScoreLogic(::Orvel::Match3::Config::LevelStreakScoreList scoreList,
                               ::Orvel::Match3::Config::PBEVPLaerderboardPoint laerderboardPoint,
                               DoublePoints doublePoints)
    : _levelStreakScoreList(std::move(scoreList)), _levelModeBuff(std::move(laerderboardPoint)),
      m_doublePoints(std::move(doublePoints)) {}

// With a streak row worth 20, a mode buff of 3 and the double item running, the result is 20 * 3 *
// 2 = 120.
int32_t RankScoreLogic::GetScore(int32_t streakCount, int32_t levelMode) const {
    const bool buffActive = m_doublePoints && m_doublePoints();
    const int32_t total =
        schema::config::LevelPoints(_levelStreakScoreList, _levelModeBuff, streakCount, levelMode, buffActive);
#ifndef NDEBUG
    // Looked up again for the log alone. A buff of 0 in the line means that no multiplier applied,
    // not that the points were multiplied by zero.
    const auto it = _levelModeBuff.items().find(levelMode);
    const int32_t buff = it != _levelModeBuff.items().end() && it->second.buff() >= 1 ? it->second.buff() : 0;
    platform::log::Debug("[Rank] score {} (streak {}, base {}, buff {}, double {})", total, streakCount,
                         schema::config::StreakPoints(_levelStreakScoreList, streakCount), buff, buffActive);
#endif
    return total;
}

} // namespace orvel::social::rank
