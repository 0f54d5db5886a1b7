#include "liveops/ranked_battle/RankedBattleComposition.h"

#include "liveops/ranked_battle/RankPvpPages.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "liveops/ranked_battle/UIRankPvpRankPanel.h"
#include "liveops/ranked_battle/UIRankPvpResultPanel.h"

namespace orvel::liveops::ranked_battle {

void RegisterRankedBattleTypes() {
    static const bool registered = [] {
        UIRankPvpPanel::RegisterType();
        UIRankPvpResultPanel::RegisterType();
        UIRankPvpRankPanel::RegisterType();
        RegisterRankPvpPageTypes();
        return true;
    }();
    (void)registered;
}

RankedBattleComposition::RankedBattleComposition() {
    RegisterRankedBattleTypes();
}

} // namespace orvel::liveops::ranked_battle
