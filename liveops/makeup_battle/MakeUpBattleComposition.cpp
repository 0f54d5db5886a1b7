#include "liveops/makeup_battle/MakeUpBattleComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/main/PveRulePanels.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/main/UIActivityPVERankUpPanel.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/PveMatchSession.h"
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"
#include "liveops/makeup_battle/match/UIPveMatchResult.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"

namespace orvel::liveops::makeup_battle {

void RegisterMakeUpBattleTypes() {
    static const bool registered = [] {
        // the main panel and its rows
        UIActivityPVEPanel::RegisterType();
        UIActivityPVERankUpPanel::RegisterType();
        UIPveRule::RegisterType();
        UIActivityPVERewardPanel::RegisterType();
        PvpScrollView::RegisterType();
        PVERankItem::RegisterType();
        PVERankRewardItem::RegisterType();
        PVERewardItem::RegisterType();
        PveRewardDetail::RegisterType();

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
    InstallPveBattleServices();
    SetFigurePool(m_options.toolPool);
    PveMatchServices::Install({.network = m_options.network, .screens = m_options.screens, .pve = m_options.pve});
}

MakeUpBattleComposition::~MakeUpBattleComposition() {
    PveMatchServices::Install({});
    SetFigurePool({});
    PveBattleServices::Install({});
}

// The weekly battle's main panel and rows over the activity framework and the connection.
void MakeUpBattleComposition::InstallPveBattleServices() {
    std::function<activity::PVEManager*()> pve = m_options.pve;
    activity::IActivityScreens* screens = m_options.screens;
    auto opponents = std::make_shared<PveOpponentNetwork>(m_options.network);
    PveBattleServices::Install({
        .manager = [pve]() -> activity::PVEManager* {
            if (pve) {
                return pve();
            }
            activity::ActivityComposition* activities = activity::ActivityComposition::Installed();
            return activities != nullptr ? activities->Pve() : nullptr;
        },
        .server = []() -> activity::IActivityServer* {
            activity::ActivityComposition* activities = activity::ActivityComposition::Installed();
            return activities != nullptr ? &activities->Server() : nullptr;
        },
        .screens = [screens] { return screens; },
        .drawOpponent =
            [opponents](int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                        activity::OnError onError) {
                if (!opponents->GetOpponent(rankId, std::move(onReply), onError) && onError) {
                    onError("offline");
                }
            },
        .captureLook = [](std::span<const int32_t> look) { return CaptureLookPicture(look).address; },
    });
}

} // namespace orvel::liveops::makeup_battle
