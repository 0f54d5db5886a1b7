#include "liveops/makeup_battle/MakeUpBattleComposition.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"
#include "liveops/makeup_battle/match/UIPveMatchResult.h"

namespace orvel::liveops::makeup_battle {

void RegisterMakeUpBattleTypes() {
    static const bool registered = [] {
        // the main panel and its rows

        // the match screen and the result and opening pages
        UIActivityPVEMatchPanel::RegisterType();
        UIPveMatchResult::RegisterTypes();

        // the tiles, the shop and the suit picker

        return true;
    }();
    (void)registered;
}

MakeUpBattleComposition::MakeUpBattleComposition(MakeUpBattleCompositionOptions options)
    : m_options(std::move(options)) {
    RegisterMakeUpBattleTypes();
    SetFigurePool(m_options.toolPool);
    PveMatchServices::Install({.network = m_options.network, .screens = m_options.screens, .pve = m_options.pve});
}

MakeUpBattleComposition::~MakeUpBattleComposition() {
    PveMatchServices::Install({});
    SetFigurePool({});
}

} // namespace orvel::liveops::makeup_battle
