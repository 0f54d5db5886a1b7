/*
 * Connects the live room controller to the rest of the program through callbacks that look up the
 * connection, the player and the panel manager at the moment of use, so a reconnect or a newly
 * loaded save needs no rewiring. Requests go through a thin server adapter that fails the exchange
 * when there is no connection. Building the composition hangs its battle, theme and glam room
 * hooks into process-wide slots by address, and destroying it takes them out. The main screen
 * entry decides between entering the room and showing the locked page, and passes on the
 * controller's red-dot signal.
 */
#include "social/live_room/LiveRoomComposition.h"

#include "analytics/records/SocialEvents.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "player/PlayerDataServices.h"
#include "profile/notifications/GameNotificationCenter.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"
#include "social/live_room/panel/UIPlayerLivePanel.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"

#include "PBKxPlayer.pb.h"

#include <any>
#include <string_view>

namespace orvel::social::live_room {

namespace {

// Ends a request that has no connection to go out on: the error callback runs if there is one, the
// result is false and the reply callback is never called. The callback is taken by value so that
// the coroutine keeps its own copy instead of a reference into the caller.
platform::Task<bool> Unsent(net::ErrorCallback onError) {
    if (onError) {
        onError("No Network");
    }
    co_return false;
}

// The page the live room's entry opens while locked.
constexpr std::string_view kOpeningPage = "LivestreamOpeningPage";

} // namespace

void RegisterLiveRoomTypes() {
    UIPlayerLiveThemeItem::RegisterType();
    UIPlayerLiveThemePanel::RegisterType();
    UIPlayerLiveViewItem::RegisterType();
    LiveDesPanel::RegisterType();
    UISuitChangeTipsPanel::RegisterType();
    UILiveRobFinishPanel::RegisterType();
    // panel: the live room screen's types go here.
    UIPlayerLivePanel::RegisterType();
}

// ===== the request layer =====

bool NetworkLiveRoomServer::IsOffline() const {
    // Both the getter and what it returns may be empty, and either case counts as offline. The
    // connection is asked for again on each call and not cached, since it can come and go during
    // the run.
    net::Network* network = m_network ? m_network() : nullptr;
    return network == nullptr || network->IsOffline();
}

platform::Task<bool> NetworkLiveRoomServer::GetTheme(net::ErrorCallback onError,
                                                     LiveReply<pb::GetEveryDaySuitThemeReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    // Only one branch of the conditional runs, so the error callback is moved once, either into
    // the request or into Unsent. The other requests below follow the same pattern.
    return network != nullptr ? network->GetEveryDaySuitThemeRequest(std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::GetRoomData(bool quiet, net::ErrorCallback onError,
                                                        LiveReply<pb::GetLiveStreamingDataReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    // The quiet flag moves from first argument here to last in the request call.
    return network != nullptr ? network->GetLiveStreamingDataRequest(std::move(onError), std::move(onReply), quiet)
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::ReportRobbed(net::ErrorCallback onError,
                                                         LiveReply<pb::BeAttackedReply> onReply) {
    // This reports that the player was robbed; ReportRob below reports a robbery the player
    // carried out. The two use different requests and reply types.
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetBeAttackedRequest(std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::ReportRob(net::ErrorCallback onError,
                                                      LiveReply<pb::AttackPersonReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetAttackPersonRequest(std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::VisitRoom(std::string targetId, net::ErrorCallback onError,
                                                      LiveReply<pb::GetLiveStreamingRoomReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    // The target id is consumed only when the request is really made; without a connection it is
    // dropped with the call.
    return network != nullptr
               ? network->GetLiveStreamingRoomRequest(std::move(targetId), std::move(onError), std::move(onReply))
               : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::TakeCoins(net::ErrorCallback onError,
                                                      LiveReply<pb::TakeLiveStreamScoreReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->TakeLiveStreamScoreRequest(std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkLiveRoomServer::BuyAttempts(net::ErrorCallback onError,
                                                        LiveReply<pb::BuyAttackTimesReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetBuyAttackTimesRequest(std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

// ===== the composition =====

LiveRoomComposition::LiveRoomComposition(LiveRoomCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_shared<NetworkLiveRoomServer>(m_options.network)) {
    // The slot receives the address of a member, so the composition must stay where it is and must
    // clear the slot before it dies.
    ui::level::UIMatch3Battle::SetServices(&m_battles);
    // The themes in place so far are remembered before ours replace them. In the opposite order,
    // before would point at m_themes itself and FindTheme would call itself without end when there
    // is no controller.
    m_themes.before = &ui::UIServices::LiveRoomThemes();
    ui::UIServices::SetLiveRoomThemes(&m_themes);
    // Works on a copy of the current set, changes one callback and installs the set again, so the
    // glam room's other services stay as they were.
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    glam.updateLivingRoomTips = [this] {
        if (PlayerLiveCtrl* live = Controller()) {
            live->UpdateLivingRoomTips();
        }
    };
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
}

LiveRoomComposition::~LiveRoomComposition() {
    // The hook's callback captures this, so it goes first, while all members still exist.
    m_picturesAhead.Remove();
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    // Empties only the callback that captures this; the set is read afresh, so services others
    // installed in the meantime survive.
    glam.updateLivingRoomTips = {};
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    // Restores the earlier themes only if ours are still installed. If someone has replaced them
    // since, their choice stays.
    if (&ui::UIServices::LiveRoomThemes() == &m_themes) {
        ui::UIServices::SetLiveRoomThemes(m_themes.before);
    }
    if (&ui::level::UIMatch3Battle::Services() == &m_battles) {
        ui::level::UIMatch3Battle::SetServices(nullptr);
    }
}

// The callbacks capture copies of the getters and a shared pointer to the server, never this. A
// controller holding these services can therefore outlive the composition and still use its
// server; configs remains a plain pointer that its owner must keep valid.
PlayerLiveServices LiveRoomComposition::Services() const {
    std::shared_ptr<NetworkLiveRoomServer> server = m_server;
    std::function<player::PlayerData*()> player = m_options.player;
    std::function<ui::UIManager*()> panels = m_options.panels;
    return {
        .server = [server]() -> ILiveRoomServer* { return server.get(); },
        .configs = m_options.configs,
        .push =
            [panels](std::string_view uiName, std::any param) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->Push(uiName, std::move(param));
                } else {
                    // A panel that cannot be shown leaves a warning, while the error code and
                    // offline prompts below are dropped silently in the same situation.
                    platform::log::Warning("[Live] no panel manager: {} is not shown", uiName);
                }
            },
        .showErrCode =
            [panels](int32_t code) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->ShowErrCode(code);
                }
            },
        .promptOffline =
            [panels] {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->PromptOffline(true, true);
                }
            },
        .schedule =
            [](int32_t id, std::string title, std::string content, platform::DateTime at) {
                // The notification centre is looked up per call, and without one scheduling and
                // cancelling do nothing.
                if (auto* center = profile::notifications::GameNotificationCenter::Instance()) {
                    center->AddOneNotification(id, std::move(title), std::move(content), at);
                }
            },
        .cancel =
            [](int32_t id) {
                if (auto* center = profile::notifications::GameNotificationCenter::Instance()) {
                    center->CancelNotification(id);
                }
            },
        .uploadLiveLook =
            [player] {
                if (player::PlayerData* data = player ? player() : nullptr) {
                    data->Services().managers->UploadPlayerMakeUpData(true);
                }
            },
        .taskCompleted = [](int32_t taskId) { return ui::UIServices::Tasks().IsTaskComplete(taskId); },
        .frameSeconds = m_options.frameSeconds,
    };
}

void LiveRoomComposition::AddFactories(player::FeatureFactories& factories, PlayerLiveServices services) {
    // The factory keeps its own copy of the services and hands a copy to each controller it makes,
    // so it can run again for another player state.
    factories.Set(player::FeatureSlot::PlayerLiveCtrl, [services](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<PlayerLiveCtrl>(player, services));
    });
}

void LiveRoomComposition::RequestThemeData() {
    if (PlayerLiveCtrl* live = Controller()) {
        live->RequestThemeData();
    }
}

// Looked up on every call and not stored, because loading a save can replace the player state and
// its controller. Callers must handle null.
PlayerLiveCtrl* LiveRoomComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PlayerLiveCtrl::Of(*player) : nullptr;
}

void LiveRoomComposition::AddPicturesAhead(platform::ui::AssetLoader& loader) {
    m_picturesAhead.Remove();
    m_picturesAhead =
        loader.AddPicturesAlong([this](std::string_view prefabAddress) { return PicturesAhead(prefabAddress); });
}

std::vector<std::string> LiveRoomComposition::PicturesAhead(std::string_view prefabAddress) const {
    // Asked for every prefab whose gate waits, each frame: the address is compared in place.
    const std::string_view name = ui::UIManager::PanelNameOf(prefabAddress);
    // An address that names no panel skips the controller lookup, which keeps the per-frame
    // question cheap.
    const PlayerLiveCtrl* live = !name.empty() ? Controller() : nullptr;
    if (live == nullptr) {
        return {};
    }
    if (name == PlayerLiveCtrl::kThemePanel && m_options.configs != nullptr) {
        // The recommended look needs the settings, so without configs the theme panel gets no
        // pictures ahead.
        return meta::makeup::looks::MakeUpTool::LookPictures(
            UIPlayerLiveThemePanel::RecommendedLook(*live, *m_options.configs));
    }
    if (name == PlayerLiveCtrl::kLivePanel) {
        return meta::makeup::looks::MakeUpTool::LookPictures(live->LiveOutfit());
    }
    return {};
}

// ===== the main screen's entry =====

LiveRoomComposition::Feature::Feature(LiveRoomComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kLiveRoom, *this)) {}

LiveRoomComposition::Feature::~Feature() {
    // Drops the subscription before the fields its handler writes to are destroyed.
    Follow(nullptr);
}

void LiveRoomComposition::Feature::Follow(PlayerLiveCtrl* live) {
    // Comparing pointers is not enough: a new controller may be allocated at the address of the
    // freed one. The expired weak pointer reveals that case, so the entry subscribes again instead
    // of staying attached to nothing.
    const bool followedGone = m_followedAlive.expired();
    if (live == m_followed && !followedGone) {
        return;
    }
    // A controller replaced by a new load of the save has taken its subscriptions with it.
    m_subscription.Reset();
    m_followed = live;
    m_followedAlive = live != nullptr ? live->Alive() : std::weak_ptr<PlayerLiveCtrl*>();
    if (live != nullptr) {
        m_subscription = live->LiveRedTipsAction.Subscribe([this](bool status, bool, int32_t) {
            // The flag is set before the event is raised, so a listener that asks IsRed from its
            // callback gets the new value.
            m_red = status;
            m_redChanged.Invoke();
        });
    }
}

std::optional<meta::main_screen::EntryGate> LiveRoomComposition::Feature::Gate() const {
    PlayerLiveCtrl* live = m_owner.Controller();
    meta::main_screen::EntryGate gate;
    // UnlockConfig fills level and task in place and returns false when it has no row to offer;
    // the gate is then absent, not zero.
    if (live == nullptr || !live->UnlockConfig(gate.level, gate.task)) {
        return std::nullopt;
    }
    return gate;
}

bool LiveRoomComposition::Feature::PassedGate(const meta::main_screen::EntryGate& gate) const {
    const player::PlayerData* player = m_owner.m_options.player ? m_owner.m_options.player() : nullptr;
    const int32_t rawLevel = player != nullptr && player->Data() != nullptr ? player->Data()->level() : 0;
    // Either condition is enough. With a gate level of 20 and its task not done, level 20 passes
    // and level 19 does not. Without save data the level counts as 0.
    return ui::UIServices::Tasks().IsTaskComplete(gate.task) || rawLevel >= gate.level;
}

bool LiveRoomComposition::Feature::IsUnlocked() const {
    const std::optional<meta::main_screen::EntryGate> gate = Gate();
    // The fallback task counts only when there is no gate at all; a gate that is present but not
    // passed keeps the entry locked even if that task is done.
    return gate ? PassedGate(*gate) : ui::UIServices::Tasks().IsTaskComplete(kEntryFallbackTask);
}

void LiveRoomComposition::Feature::Refreshed() {
    const std::optional<meta::main_screen::EntryGate> gate = Gate();
    // Stricter than IsUnlocked: an entry opened by the fallback task alone fetches nothing here.
    if (!gate || !PassedGate(*gate)) {
        return;
    }
    if (PlayerLiveCtrl* live = m_owner.Controller()) {
        // Subscribes before the fetch, so that a red-dot signal raised by it is not missed.
        Follow(live);
        live->PreGetLiveData();
    }
}

void LiveRoomComposition::Feature::Open() {
    PlayerLiveCtrl* live = m_owner.Controller();
    Follow(live);
    // Entering depends on the controller's own IsUnlock, not on this entry's gate check.
    if (live != nullptr && live->IsUnlock()) {
        live->StartLive();
        return;
    }
    // Locked: the opening page, with the row's level when it has one.
    const std::optional<meta::main_screen::EntryGate> gate = Gate();
    // The level is passed only when positive: a gate level of 15 pushes 15, while a missing gate
    // or level 0 pushes an empty parameter.
    std::any level = gate && gate->level > 0 ? std::any(gate->level) : std::any();
    ui::UIManager* panels = m_owner.m_options.panels ? m_owner.m_options.panels() : nullptr;
    // The panel manager is given the name from the table's row, not the key, so a key without a
    // row or with an empty name opens nothing.
    const ui::PanelNames* names = ui::PanelNameTable::Find(kOpeningPage);
    if (panels == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[Live] {} cannot be opened", kOpeningPage);
        return;
    }
    panels->Push(names->Name, std::move(level));
}

platform::Subscription LiveRoomComposition::Feature::SubscribeChanged(std::function<void()> changed) {
    // Listeners hear about red-dot signals only. An unlock raises no event here.
    return m_redChanged.Subscribe(std::move(changed));
}

// ===== the battle levels =====

int32_t LiveRoomComposition::Battles::LiveBuffType() const {
    PlayerLiveCtrl* live = m_owner.Controller();
    // 0 stands for no buff information when there is no controller.
    return live != nullptr ? live->buffType() : 0;
}

void LiveRoomComposition::Battles::DoRobSuccess(int32_t robCoins) {
    // Without a controller the robbed coins are not reported and the call has no effect.
    if (PlayerLiveCtrl* live = m_owner.Controller()) {
        live->DoRobSuccess(robCoins);
    }
}

void LiveRoomComposition::Battles::PostLivingRoomEvent(int32_t eventType, int32_t coins, int32_t result) {
    // Needs no controller. The event type arrives as a plain number and is cast unchecked, so
    // callers must pass a value of ELivingRoomReason.
    analytics::SocialEvents::PostLivingRoomEvent(static_cast<analytics::ELivingRoomReason>(eventType), coins, result);
}

// ===== the theme of the day =====

int32_t LiveRoomComposition::Themes::TodayThemeId() const {
    PlayerLiveCtrl* live = m_owner.Controller();
    // An id of 0 or below means that no theme is known yet and is turned into kNoTheme, as is a
    // missing controller.
    return live != nullptr && live->themeId > 0 ? live->themeId : ui::ILiveRoomThemes::kNoTheme;
}

const ::Orvel::Match3::Config::SuitThemeItem* LiveRoomComposition::Themes::FindTheme(int32_t themeId) const {
    if (PlayerLiveCtrl* live = m_owner.Controller()) {
        // With a controller its answer is final, even when it is null; the earlier themes are
        // asked only while there is no controller.
        return live->FindTheme(themeId);
    }
    return before != nullptr ? before->FindTheme(themeId) : nullptr;
}

} // namespace orvel::social::live_room
