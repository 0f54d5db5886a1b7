#include "liveops/ranked_battle/RankedBattleComposition.h"

#include "liveops/ranked_battle/RankPvpPages.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "liveops/ranked_battle/UIRankPvpRankPanel.h"
#include "liveops/ranked_battle/UIRankPvpResultPanel.h"

namespace orvel::liveops::ranked_battle {

void RegisterRankedBattleTypes() {
    UIRankPvpPanel::RegisterType();
    UIRankPvpResultPanel::RegisterType();
    UIRankPvpRankPanel::RegisterType();
    RegisterRankPvpPageTypes();
}

RankedBattleComposition::RankedBattleComposition() = default;

} // namespace orvel::liveops::ranked_battle
