#pragma once
// The ladder points of a won level: the points of the player's winning streak, times the level mode's
// multiplier, doubled while the double-points item runs. The player rank ladder and the guild-versus-guild
// event score won levels this way; each builds one at its construction and keeps it for the process.
//
//   RankScoreLogic logic(streakTable, modeTable, [&player] { return player.HaveCurItemLimit(80) != nullptr; });
//   const int32_t points = logic.GetScore(streak, levelMode);
//
// Main thread only.

#include "PBLeaderBoard.pb.h"

#include <cstdint>
#include <functional>

namespace orvel::social::rank {

class RankScoreLogic {
public:
    // Whether the double-points item is running now; empty: never.
    using DoublePoints = std::function<bool()>;

    RankScoreLogic(::Orvel::Match3::Config::LevelStreakScoreList scoreList,
                   ::Orvel::Match3::Config::PBEVPLaerderboardPoint laerderboardPoint, DoublePoints doublePoints = {});

    // Row 0's score, replaced by every row whose streak count the streak reaches (table order), times the
    // mode's buff (below 1 counting as 1; a mode without a row leaves it), doubled with the buff item. An
    // empty streak table gives 0 (logged).
    int32_t GetScore(int32_t streakCount, int32_t levelMode) const;

    const ::Orvel::Match3::Config::LevelStreakScoreList& StreakScores() const { return _levelStreakScoreList; }
    const ::Orvel::Match3::Config::PBEVPLaerderboardPoint& ModeBuffs() const { return _levelModeBuff; }

private:
    ::Orvel::Match3::Config::LevelStreakScoreList _levelStreakScoreList;
    ::Orvel::Match3::Config::PBEVPLaerderboardPoint _levelModeBuff;
    DoublePoints m_doublePoints;
};

} // namespace orvel::social::rank
