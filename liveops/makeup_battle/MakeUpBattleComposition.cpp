/*
 * Connects the make-up battles to the running program: it registers their prefab types, fills
 * static service slots, and puts its own shop feature, level event handler and theme lookup into
 * shared slots. Those three helpers hold a reference to the composition and work from its options.
 * The player, panels and activities are looked up when a callback runs, so one that appears later
 * is picked up. The destructor undoes the installation and has to run while the shared slots still
 * exist.
 */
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
#include "liveops/makeup_battle/newpve/NewPvePages.h"
#include "liveops/makeup_battle/newpve/UINewPVEMatchPanel.h"
#include "liveops/makeup_battle/newpve/UINewPVEPanel.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"
#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"
#include "liveops/makeup_battle/shop/PveShopRecommendation.h"
#include "liveops/makeup_battle/shop/PveShopScrollView.h"
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/shop/UIActivityPveShopRecommandPanel.h"
#include "liveops/makeup_battle/shop/UI_PVEShopPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "liveops/makeup_battle/tiles/LivestreamScoreView.h"
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "schema/config/LiveRoomTables.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/UIManager.h"

#include "PBKxLive.pb.h"

namespace orvel::liveops::makeup_battle {

void RegisterMakeUpBattleTypes() {
    // The static's initializer runs the lambda on the first call and later calls skip it. The
    // module's registerTypes and the constructor both come through here, so the types are still
    // registered once.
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

        // the new battle's pages
        UINewPVEPanel::RegisterType();
        UINewPVEMatchPanel::RegisterType();
        UINewPVEOpeningPanel::RegisterType();
        UINewPveRule::RegisterType();
        UINewPVERewardPanel::RegisterType();

        // the tiles, the shop and the suit picker
        ActivityPveMakeUpItem::RegisterType();
        ActivityPveMakeUpTypeItem::RegisterType();
        ActivityPveShopSubTypeItem::RegisterType();
        LivestreamScoreView::RegisterType();
        PVPScoreViewWidget::RegisterType();
        PVEShopBuyItem::RegisterType();
        PVEShopSuitItem::RegisterType();
        PveShopScrollView::RegisterType();
        UI_PVEShopPanel::RegisterType();
        SuitSelectPanel::RegisterType();
        UIActivityPveShopRecommandPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

// The parameter is moved into m_options, so the body reads the member and not `options`. Installed
// callbacks and helpers point back at this object, so it has to stay at one address; the deleted
// copy operations ensure that.
MakeUpBattleComposition::MakeUpBattleComposition(MakeUpBattleCompositionOptions options)
    : m_options(std::move(options)), m_levelEvents(std::make_unique<LevelEvents>(*this)) {
    RegisterMakeUpBattleTypes();
    InstallPveBattleServices();
    SetFigurePool(m_options.toolPool);
    PveMatchServices::Install({.network = m_options.network, .screens = m_options.screens, .pve = m_options.pve});
    BattleTileServices::Install({.dayTheme = [] { return ui::UIServices::LiveRoomThemes().TodayThemeId(); },
                                 .accessJump = [this](const ::Orvel::Match3::Config::PBItem& item) { JumpToAccess(item); },
                                 .pve =
                                     [] {
                                         activity::ActivityComposition* activities =
                                             activity::ActivityComposition::Installed();
                                         return activities != nullptr ? activities->Pve() : nullptr;
                                     },
                                 .toolPool = m_options.toolPool,
                                 .panels = m_options.panels});
    // Changes a copy of the current features and installs it back, so entries set by others
    // survive.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.pveShop = &m_shop;
    meta::main_screen::MainScreenFeatures::Install(features);
    // The handler in place is remembered before it is replaced. In the other order `inner` would
    // be this very object, and the destructor would put back the handler it is about to destroy.
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
    ui::UIServices::SetLiveRoomThemes(&m_themes);
}

// The weekly battle's main panel and rows over the activity framework and the connection.
void MakeUpBattleComposition::InstallPveBattleServices() {
    // The lambdas below capture copies of these two instead of `this`. The opponent requester is
    // shared with the lambda that uses it, so it lives as long as that function does.
    std::function<activity::PVEManager*()> pve = m_options.pve;
    activity::IActivityScreens* screens = m_options.screens;
    auto opponents = std::make_shared<PveOpponentNetwork>(m_options.network);
    PveBattleServices::Install({
        .manager = [pve]() -> activity::PVEManager* {
            // A manager source given in the options has the last word: if it returns null, null is
            // the answer, without a fallback to the installed activities.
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
                // onReply is moved on, but onError is not, because it is still needed here: when
                // GetOpponent returns false, it reports "offline". Testing onError first avoids
                // calling an empty function, which would throw.
                if (!opponents->GetOpponent(rankId, std::move(onReply), onError) && onError) {
                    onError("offline");
                }
            },
        .captureLook = [](std::span<const int32_t> look) { return CaptureLookPicture(look).address; },
    });
}

// The body runs while the members are still alive, so the slots let go of them in time. Themes,
// level events and shop entry are taken out only if the slot still holds ours: a shop entry that
// someone else installed later stays.
MakeUpBattleComposition::~MakeUpBattleComposition() {
    if (&ui::UIServices::LiveRoomThemes() == &m_themes) {
        ui::UIServices::SetLiveRoomThemes(nullptr);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.pveShop == &m_shop) {
        features.pveShop = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
    // These four are emptied without asking who filled them, so a replacement composition has to
    // be built after this one is destroyed, or its services would be wiped here.
    BattleTileServices::Install({});
    PveMatchServices::Install({});
    SetFigurePool({});
    PveBattleServices::Install({});
}

void MakeUpBattleComposition::JumpToAccess(const ::Orvel::Match3::Config::PBItem& item) {
    ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    // The jump silently does nothing when one of the four is missing; the call below dereferences
    // them.
    if (panels == nullptr || player == nullptr || localization == nullptr || m_options.configs == nullptr) {
        return;
    }
    // Stands in when the options name no registry, so the call has one to refer to. Being static,
    // it is built once and outlives the call.
    static const shell::AccessFeatureRegistry noFeatures;
    (void)shell::GameUtility::DirectToAccess(panels->PanelManager(), item, false,
                                             {.configs = *m_options.configs,
                                              .localization = *localization,
                                              .player = player->AsPlayerState(),
                                              .features = m_options.access != nullptr ? *m_options.access : noFeatures});
}

void MakeUpBattleComposition::PushRecommendation() {
    // The panel manager is tried first; without one, the activity screens open the same panel by
    // its class name. With neither, nothing opens.
    if (ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr) {
        panels->Push<UIActivityPveShopRecommandPanel>();
    } else if (m_options.screens != nullptr) {
        m_options.screens->Push(UIActivityPveShopRecommandPanel::kClassName);
    }
}

bool MakeUpBattleComposition::ShopFeature::FirstDetail(int32_t& id, int32_t& condition) {
    // Without configs the && stops here: the answer is false, and `id` and `condition` keep the
    // caller's values.
    return m_owner.m_options.configs != nullptr &&
           PveShopRecommendation::FirstDetail(*m_owner.m_options.configs, id, condition);
}

void MakeUpBattleComposition::ShopFeature::OpenPanel() {
    m_owner.PushRecommendation();
}

void MakeUpBattleComposition::LevelEvents::UpdatePveShopRecommand() {
    player::PlayerData* player = m_owner.m_options.player ? m_owner.m_options.player() : nullptr;
    // The offer needs both player and configs, but the event goes on to the base class either way.
    if (player != nullptr && m_owner.m_options.configs != nullptr) {
        PveShopRecommendation::Offer(*player, *m_owner.m_options.configs, [this] { m_owner.PushRecommendation(); });
    }
    ForwardingLevelEventControllers::UpdatePveShopRecommand();
}

const ::Orvel::Match3::Config::SuitThemeItem* MakeUpBattleComposition::Themes::FindTheme(int32_t themeId) const {
    shell::ConfigManager* configs = m_owner.m_options.configs;
    // Null comes back while the configs or the table are missing, so callers have to test the
    // result.
    const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::SuitTheme>() : nullptr;
    return table != nullptr ? schema::config::FindSuitTheme(*table, themeId) : nullptr;
}

} // namespace orvel::liveops::makeup_battle
