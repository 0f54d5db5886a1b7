/*
 * Connects the ladder controller to the network, the panels, the main screen and the level
 * screens. The constructor places this object's hooks in front of the ones already installed and
 * keeps those as inner; the destructor puts them back. Services() builds the callbacks a
 * controller works with, and AddFactories registers the factory that creates the controller for a
 * player state. The hooks hold no controller: they ask Controller() on each call, and several of
 * them pass the call on to Inner() when there is none.
 */
#include "social/rank/RankComposition.h"

#include "analytics/records/SocialEvents.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "social/rank/PlayerRankPanels.h"
#include "social/rank/panel/PlayerRankItem.h"
#include "social/rank/panel/UIPlayerRankPanel.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/events/LevelEventServices.h"

namespace orvel::social::rank {

namespace {

// Stands in for a request when there is no network object: it reports the error and ends with
// false, so callers handle it like a failed send. The callback is taken by value because a
// coroutine keeps its parameters in its own frame, while a reference could dangle if the body ran
// later.
platform::Task<bool> Unsent(net::ErrorCallback onError) {
    if (onError) {
        onError("No Network");
    }
    co_return false;
}

} // namespace

void RegisterRankTypes() {
    RegisterRankPanelTypes();
    // panel: the rank panel's types go here.
    profile::widgets::UIUserCardBtnTrigger::RegisterType(); // the rows' heads
    PlayerRankItem::RegisterType();
    UIPlayerRankPanel::RegisterType();
}

// ===== the request layer =====

bool NetworkPlayerRankServer::IsOffline() const {
    // The network is looked up on each call, since the supplier may give a different object or
    // none over time. An empty supplier is tested first because calling an empty std::function
    // throws. No network counts as offline.
    net::Network* network = m_network ? m_network() : nullptr;
    return network == nullptr || network->IsOffline();
}

platform::Task<bool> NetworkPlayerRankServer::UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId,
                                                          net::ErrorCallback onError,
                                                          RankReply<::pb::UpdateUserRankReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    // Only one branch of the conditional runs, so moving onError in both is fine. Without a
    // network onReply is never called, and the caller learns of the failure through onError and
    // the false result.
    return network != nullptr
               ? network->UploadPveRankInfo(total, rankId, "", secondRankId, std::move(onError), std::move(onReply))
               : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                                               RankReply<::pb::GetActivityStateReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr ? network->GetActivityStateRequest(activityId, std::move(onError), std::move(onReply))
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                                                      net::ErrorCallback onError,
                                                      RankReply<::pb::GetUserRankDataReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    // The order changes here: secondRankId and rankType follow the callbacks in the network call,
    // although they come before them in this method. Both are integers, so a swap would compile
    // unnoticed.
    return network != nullptr ? network->GetRank(rankId, std::move(onError), std::move(onReply), secondRankId, rankType)
                              : Unsent(std::move(onError));
}

platform::Task<bool> NetworkPlayerRankServer::TakeRankReward(int32_t activityId, int32_t rewardType,
                                                             net::ErrorCallback onError,
                                                             RankReply<::pb::TakeActivityRankRewardReply> onReply) {
    net::Network* network = m_network ? m_network() : nullptr;
    return network != nullptr
               ? network->TakeActivityRankRewardRequst(activityId, rewardType, std::move(onError), std::move(onReply))
               : Unsent(std::move(onError));
}

// ===== the composition =====

RankComposition::RankComposition(RankCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_shared<NetworkPlayerRankServer>(m_options.network)) {
    // Reads the current set, changes one pointer and installs the result, so the features others
    // have set are kept. The pointer, like those of the two hooks below, leads into this object,
    // so the composition must stay at one address while they are installed.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.playerRank = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
    // The controller's open signal reaches the main screen's entry and the won panel's column.
    m_openSubscription = PlayerRankController::OnOpen().Subscribe([this] { m_feature.OnOpen.Invoke(); });
    // The previous hook must be read before this one is installed. In the reverse order inner
    // would point to m_liveOps itself, and a call passed on to it would come back without end.
    m_liveOps.inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(&m_liveOps);
    m_levelEvents.inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(&m_levelEvents);
}

RankComposition::~RankComposition() {
    // The previous hook is put back only if this one is still the installed one; otherwise a hook
    // that someone set later would be thrown out.
    if (ui::level::LevelEventServices::InstalledControllers() == &m_levelEvents) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents.inner);
    }
    if (ui::level::LevelServices::InstalledLiveOps() == &m_liveOps) {
        ui::level::LevelServices::SetLiveOps(m_liveOps.inner);
    }
    // The subscribed callback captures this and uses m_feature, so it has to be cut off before the
    // members are destroyed.
    m_openSubscription.Reset();
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // The set is read again because others may have changed it since construction, and the entry
    // is cleared only if it still points here.
    if (features.playerRank == &m_feature) {
        features.playerRank = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

// The callbacks capture copies of the server pointer and the panel supplier, never this, so a
// controller may keep them longer than the composition lives. The panel manager is looked up at
// each call, so one that is created later is still found.
PlayerRankServices RankComposition::Services() const {
    std::shared_ptr<NetworkPlayerRankServer> server = m_server;
    std::function<ui::UIManager*()> panels = m_options.panels;
    // The first callback hands out a raw pointer but holds the shared one, so the server stays
    // alive as long as some copy of these services does.
    return {
        .server = [server]() -> IPlayerRankServer* { return server.get(); },
        .configs = m_options.configs,
        .prefs = m_options.prefs,
        .push =
            [panels](std::string_view uiName, std::any param) {
                // Without a manager the request is dropped with a warning; it is not queued for
                // later.
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->Push(uiName, std::move(param));
                } else {
                    platform::log::Warning("[Rank] no panel manager: {} is not shown", uiName);
                }
            },
        .open =
            [panels](std::string_view uiName, std::any param) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->Open(uiName, std::move(param));
                } else {
                    platform::log::Warning("[Rank] no panel manager: {} is not shown", uiName);
                }
            },
        .isOpen =
            [panels](std::string_view uiName) {
                // A panel that is still loading counts as open, so a caller that checks first does
                // not ask for it a second time in the meantime. Without a manager nothing counts
                // as open.
                ui::UIManager* manager = panels ? panels() : nullptr;
                return manager != nullptr && (manager->GetPanel(uiName) != nullptr || manager->IsLoading(uiName));
            },
        .registerView =
            [](ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) {
                // The view manager is looked up when the callback runs, not when the services are
                // built. If there is none at that moment, the action is dropped.
                if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
                    views->RegisterView(source, type, std::move(action));
                }
            },
        .showErrCode =
            [panels](int32_t code) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->ShowErrCode(code);
                }
            },
        .showTip =
            [panels](std::string_view key) {
                // The key is copied into a string of its own, because the string_view is only sure
                // to be valid during this call.
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
                }
            },
        .promptOffline =
            [panels] {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->PromptOffline(true, true);
                }
            },
        .showReward = [](std::vector<std::pair<int32_t, int32_t>> rewards, std::function<void()> grant,
                         std::function<void()> onClose) -> platform::Task<void> {
            // Without a claim flow there is no pop-up to wait for, so the reward is granted at
            // once and the close callback follows right after it. Callers can thus rely on the
            // grant and on their next step even where the flow is not set up. The grant must not
            // be empty, as it is called untested; onClose may be.
            if (!ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
                grant();
                if (onClose) {
                    onClose();
                }
                // An already completed task lets a caller await both paths in the same way.
                return platform::Task<void>::CompletedTask();
            }
            return ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(
                {.Rewards = std::move(rewards), .CloseCallBack = std::move(onClose)}, grant);
        },
        .postEvent =
            [](EPRankReason reason, int32_t activityId, int32_t division, int32_t changeDivision,
               int32_t totalplayers) {
                analytics::SocialEvents::PostPlayerRankEvent(reason, activityId, division, changeDivision,
                                                             totalplayers);
            },
    };
}

void RankComposition::AddFactories(player::FeatureFactories& factories, PlayerRankServices services) {
    // The factory keeps its own copy of the services, since it is called later, when a player
    // state needs its controller. The player is passed by reference and has to outlive the
    // controller's use of it.
    factories.Set(player::FeatureSlot::PRankCtrl, [services](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<PlayerRankController>(player, services));
    });
}

// The one way from the hooks to the ladder. It gives null without a player supplier or a player,
// and the hooks below each test for that.
PlayerRankController* RankComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PlayerRankController::Of(*player) : nullptr;
}

// Shows the entry pop-up once per save: prankpop is the mark, and a save that has it set returns
// at the first test. A ladder that is not to be shown leaves the mark alone, so the pop-up can
// still come later.
void RankComposition::TryPopPlayerRankEnter(PlayerRankController& ladder) {
    auto* save = ladder.Player().Data();
    if (save == nullptr || !ladder.IsShowActivity() || save->prankpop()) {
        return;
    }
    // Marked and saved before the view is registered, so a further call before the pop-up appears
    // does not register it twice.
    save->set_prankpop(true);
    ladder.Player().SaveAndUpload();
    const PlayerRankServices& services = ladder.Services();
    if (!services.registerView) {
        return;
    }
    // Copied out because the registered action runs later; a reference to the ladder's services
    // could be dangling by then.
    std::function<void(std::string_view, std::any)> push = services.push;
    services.registerView(ui::ViewSourceType::PersonRank, ui::ViewType::ActivityOpen, [push] {
        if (push) {
            push(PlayerRankController::kEnterPanel, {});
        }
    });
}

// The panel needs a server that is online. Without one the player gets the offline prompt, if that
// service is set, and the panel is not pushed.
void RankComposition::OpenPlayerRankPanel(PlayerRankController& ladder) {
    const PlayerRankServices& services = ladder.Services();
    IPlayerRankServer* server = ladder.Server();
    if (server == nullptr || server->IsOffline()) {
        if (services.promptOffline) {
            services.promptOffline();
        }
        return;
    }
    if (services.push) {
        services.push(PlayerRankController::kRankPanel, {});
    }
}

// ===== the main screen's entry =====

RankComposition::Feature::Feature(RankComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kPlayerRank, *this)) {}

bool RankComposition::Feature::IsShown() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr && ladder->IsShowActivity();
}

// Derived from both the validity and the state of the ladder; without a controller the entry has
// no phase.
meta::main_screen::EntryPhase RankComposition::Feature::Phase() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? meta::main_screen::EntryPhaseOf(ladder->IsValid(), ladder->state())
                             : meta::main_screen::EntryPhase::None;
}

// The number on the entry is the current rank index, 0 without a controller.
int32_t RankComposition::Feature::Count() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->curRankIndex : 0;
}

// The start record with the rank level, while the ladder is valid (the controller sends it once).
void RankComposition::Feature::Refreshed() {
    if (PlayerRankController* ladder = m_owner.Controller(); ladder != nullptr && ladder->IsValid()) {
        PlayerRankController::PostEvent(ladder->Player(), EPRankReason::PRankStart, ladder->RankLv(), 0, 0);
    }
}

// The main screen listens to the feature's own signal, which the composition raises whenever the
// controller's open signal fires. Subscribers therefore need not know the controller or wait for
// one to exist.
platform::Subscription RankComposition::Feature::SubscribeChanged(std::function<void()> changed) {
    return OnOpen.Subscribe(std::move(changed));
}

// A result exists as soon as rank data is present, whatever place it holds.
// PlayerRankSetCurRankData below is one way it gets there.
bool RankComposition::Feature::HasResult() {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr && ladder->curRankData.has_value();
}

// ===== the level screens =====

int32_t RankComposition::LiveOps::UploadLeaderBoardScore(match3::ELevelMode mode) {
    // The mode goes to the controller as a plain integer, while the inner hook takes the enum.
    // Only one of the two is asked, so a score is not uploaded twice.
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->UploadLeaderBoardScore(static_cast<int32_t>(mode))
                             : Inner().UploadLeaderBoardScore(mode);
}

// With a controller its answer is final, even when it is false; Inner() is asked only when there
// is none.
bool RankComposition::LiveOps::PlayerRankValid() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->IsValid() : Inner().PlayerRankValid();
}

int32_t RankComposition::LiveOps::PlayerRankScore(match3::ELevelMode mode) const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->GetScore(static_cast<int32_t>(mode)) : Inner().PlayerRankScore(mode);
}

bool RankComposition::LevelEvents::PlayerRankIsShowActivity() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->IsShowActivity() : Inner().PlayerRankIsShowActivity();
}

bool RankComposition::LevelEvents::PlayerRankIsValid() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->IsValid() : Inner().PlayerRankIsValid();
}

// Without a controller the answer is simply false; Inner() is not asked.
bool RankComposition::LevelEvents::IsOpenInMatch() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr && ladder->IsShowInMatch();
}

// Tries three sources in order: the id the controller holds, the id in its configuration, and the
// constant kActivityId. An id of 0 means the controller has none yet. If the held id is 0 and the
// configuration says 16, the result is 16.
int32_t RankComposition::LevelEvents::PlayerRankActivityId() const {
    PlayerRankController* ladder = m_owner.Controller();
    if (ladder == nullptr) {
        return Inner().PlayerRankActivityId();
    }
    // Before the dispatcher found the entry, the configured id.
    if (ladder->GetActID() != 0) {
        return ladder->GetActID();
    }
    return ladder->pRankConfig != nullptr ? ladder->pRankConfig->activityid() : PlayerRankController::kActivityId;
}

int32_t RankComposition::LevelEvents::PlayerRankState() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->state() : Inner().PlayerRankState();
}

// The state is applied under the id the controller holds itself. Without a controller the call has
// no effect.
void RankComposition::LevelEvents::PlayerRankRefreshActivityState(int32_t state) {
    if (PlayerRankController* ladder = m_owner.Controller()) {
        ladder->RefreshActivityState(ladder->GetActID(), state);
    }
}

int32_t RankComposition::LevelEvents::PlayerRankCurRankIndex() const {
    PlayerRankController* ladder = m_owner.Controller();
    return ladder != nullptr ? ladder->curRankIndex : Inner().PlayerRankCurRankIndex();
}

// Stores a copy, so the reply may go away after the call. From then on HasResult is true, and the
// result panel reads the place and the player count from this data.
void RankComposition::LevelEvents::PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) {
    if (PlayerRankController* ladder = m_owner.Controller()) {
        ladder->curRankData = reply;
    }
}

// Passes an empty callback, so unlike the play button of the entry pop-up it asks for no level
// start panel afterwards. The task is not awaited.
void RankComposition::LevelEvents::PlayerRankGetNewPlayerReward() {
    if (PlayerRankController* ladder = m_owner.Controller()) {
        (void)ladder->GetNewPlayerReward({}, /*join=*/true);
    }
}

// The name hides the composition's function of the same name, hence the qualified call; without
// the qualifier the lookup would find this method, which takes no ladder.
void RankComposition::LevelEvents::OpenPlayerRankPanel() {
    if (PlayerRankController* ladder = m_owner.Controller()) {
        RankComposition::OpenPlayerRankPanel(*ladder);
    } else {
        Inner().OpenPlayerRankPanel();
    }
}

// Goes through the same save mark as other callers of the composition's function, so the level
// screens can call it repeatedly and the pop-up is still registered once.
void RankComposition::LevelEvents::TryPopPlayerRankEnter() {
    if (PlayerRankController* ladder = m_owner.Controller()) {
        RankComposition::TryPopPlayerRankEnter(*ladder);
    } else {
        Inner().TryPopPlayerRankEnter();
    }
}

} // namespace orvel::social::rank
