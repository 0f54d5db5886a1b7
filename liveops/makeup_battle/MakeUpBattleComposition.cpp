#include "liveops/makeup_battle/MakeUpBattleComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/makeup_battle/main/PveRulePanels.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/main/UIActivityPVERankUpPanel.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "net/Network.h"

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

        // the tiles, the shop and the suit picker

        return true;
    }();
    (void)registered;
}

MakeUpBattleComposition::MakeUpBattleComposition(MakeUpBattleCompositionOptions options)
    : m_options(std::move(options)) {
    RegisterMakeUpBattleTypes();
    InstallPveBattleServices();
}

MakeUpBattleComposition::~MakeUpBattleComposition() {
    PveBattleServices::Install({});
}

// The weekly battle's panels over the activity framework and the connection.
void MakeUpBattleComposition::InstallPveBattleServices() {
    std::function<net::Network*()> network = m_options.network;
    activity::IActivityScreens* screens = m_options.screens;
    PveBattleServices::Install({
        .manager = [] {
            activity::ActivityComposition* activities = activity::ActivityComposition::Installed();
            return activities != nullptr ? activities->Pve() : nullptr;
        },
        .server = []() -> activity::IActivityServer* {
            activity::ActivityComposition* activities = activity::ActivityComposition::Installed();
            return activities != nullptr ? &activities->Server() : nullptr;
        },
        .screens = [screens] { return screens; },
        .drawOpponent =
            [network](int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply, activity::OnError onError) {
                net::Network* requests = network ? network() : nullptr;
                if (requests == nullptr) {
                    if (onError) {
                        onError("offline");
                    }
                    return;
                }
                (void)requests->GetUserPVERankRequest(
                    rankId, [onError](const std::string& error) { if (onError) { onError(error); } },
                    [onReply](const ::pb::GetUserPVERankReply& reply) { if (onReply) { onReply(reply); } });
            },
    });
}

} // namespace orvel::liveops::makeup_battle
