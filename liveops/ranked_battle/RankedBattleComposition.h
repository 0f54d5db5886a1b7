#pragma once
// The ranked make-up battle in the running program: the prefab types of its home panel, result, rank list
// and pages. The controller (RankPVPCtrl) lives in the activity framework; the opponent draws, rank
// requests, look pictures and figures are the make-up battles' services, which their composition installs.
//
//   RankedBattleComposition ranked;   // after the make-up battles' composition
//
// Its types register once, from the live-ops list's walk (RegisterRankedBattleTypes). Main thread only.

namespace orvel::liveops::ranked_battle {

// The prefab components of the ranked battle's panels.
void RegisterRankedBattleTypes();

class RankedBattleComposition {
public:
    RankedBattleComposition();
    RankedBattleComposition(const RankedBattleComposition&) = delete;
    RankedBattleComposition& operator=(const RankedBattleComposition&) = delete;
};

} // namespace orvel::liveops::ranked_battle
