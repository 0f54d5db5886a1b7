/*
 * Connects the contest controller to the rest of the running game. Requests go out through a
 * network adapter, the glam room and the main screen reach the contest through hooks set on
 * construction and taken out on destruction, and the controller's UI services are lambdas. The
 * network, the UI manager and the player state are not kept but fetched through the option
 * functions at each use, so a new connection or a new load of the save is met by the next call.
 * The controller belongs to the player state, which builds it with the factory from AddFactories;
 * the main-screen entry subscribes again whenever it finds a different one.
 */
#include "social/contest/ContestComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "social/contest/UISuitGamesPanels.h"
#include "social/contest/UISuitGamesRankPanel.h"

#include "liveops/activity/ActivitySeams.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/story/tasks/UITutorialController.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::social::contest {

namespace {

// Ends a request that could not be sent. The error callback runs before the request method
// returns, so a caller that tracks a request in flight has to set its flag before it calls.
void Unsent(const net::ErrorCallback& onError) {
    if (onError) {
        onError("No Network");
    }
}

} // namespace

void RegisterContestTypes() {
    UISuitGamesMainPanel::RegisterType();
    UISuitGamesOpeningPanel::RegisterType();
    UISuitGamesInfoPanel::RegisterType();
    SuitGamesPreviewPanel::RegisterType();
    UISuitGamesRankPanel::RegisterType();
    SuitGamesRankItem::RegisterType();
    SuitGamesRankScrollView::RegisterType();
}

// ===== the request layer =====

bool NetworkSuitGamesServer::IsOffline() const {
    // A missing connection counts as offline, so callers need one test for both.
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

void NetworkSuitGamesServer::GetData(net::ErrorCallback onError, ContestReply<pb::GetMatchContestDataReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetMatchContestDataRequest(std::move(onError), std::move(onReply));
    } else {
        // The callbacks are moved only in the branch above, so onError is still whole here; the
        // other requests follow the same pattern.
        Unsent(onError);
    }
}

void NetworkSuitGamesServer::SignUp(std::string look, net::ErrorCallback onError,
                                    ContestReply<pb::MatchContestSignUpReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetMatchContestSignUpRequest(std::move(look), std::move(onError), std::move(onReply));
    } else {
        Unsent(onError);
    }
}

void NetworkSuitGamesServer::Lookup(int32_t praiseType, net::ErrorCallback onError,
                                    ContestReply<pb::GetMatchContestPartnerReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetMatchContestPartnerRequest(praiseType, std::move(onError), std::move(onReply));
    } else {
        Unsent(onError);
    }
}

void NetworkSuitGamesServer::Vote(std::string targetId, int32_t praiseType, net::ErrorCallback onError,
                                  ContestReply<pb::MatchContestPraiseReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetMatchContestPraiseRequest(std::move(targetId), praiseType, std::move(onError),
                                                    std::move(onReply));
    } else {
        Unsent(onError);
    }
}

platform::Task<bool> NetworkSuitGamesServer::TakeVoteReward(net::ErrorCallback onError,
                                                            ContestReply<pb::TakeMatchContestRewardReply> onReply) {
    if (net::Network* network = Network()) {
        return network->TakeMatchContestRewardRequest(std::move(onError), std::move(onReply));
    }
    Unsent(onError);
    // The failure has already gone out through onError; the default-made task just fills the
    // return value.
    return {};
}

void NetworkSuitGamesServer::GetResultRankList(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                               ContestReply<pb::GetUserCaculateResultRankListReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetUserCaculateResultRankListRequest(rankId, secondRankId, std::move(onError),
                                                            std::move(onReply));
    } else {
        Unsent(onError);
    }
}

void NetworkSuitGamesServer::TakeResultReward(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                              ContestReply<pb::TakeUserCaculateResultRewardReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->TakeUserCaculateResultRewardRequest(rankId, secondRankId, std::move(onError),
                                                           std::move(onReply));
    } else {
        Unsent(onError);
    }
}

void NetworkSuitGamesServer::GetRank(uint32_t rankId, net::ErrorCallback onError,
                                     ContestReply<pb::GetUserRankDataReply> onReply) {
    if (net::Network* network = Network()) {
        (void)network->GetRank(rankId, std::move(onError), std::move(onReply), 0, 0);
    } else {
        Unsent(onError);
    }
}

// ===== the composition =====

ContestComposition::ContestComposition(ContestCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_shared<NetworkSuitGamesServer>(m_options.network)) {
    // Install takes a whole set, so the current one is copied, one field changed and the result
    // put back. Building a fresh set here would drop the entries of the other features.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.suitGames = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    // Asked at the moment of use: the look is copied out of the controller that is live then, and
    // without one the glam room gets an empty look.
    glam.contestLook = [this] {
        SuitGamesCtrl* contest = Controller();
        return contest != nullptr ? contest->playerMakeupDatas : std::vector<int32_t>();
    };
    // A sign-up made in the glam room reaches the controller this way, which takes over the new
    // record and the look; with no controller the reply is dropped.
    glam.contestJoined = [this](const ::pb::MatchContestSignUpReply& reply, std::span<const int32_t> look,
                                const std::string& lookText) {
        if (SuitGamesCtrl* contest = Controller()) {
            contest->OnSignedUp(reply, look, lookText);
        }
    };
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
}

ContestComposition::~ContestComposition() {
    // This runs before the members are destroyed. The two glam hooks capture this object, so they
    // have to be gone before m_options, which Controller() reads.
    meta::rooms::glam::GlamRoomServices glam = meta::rooms::glam::GlamRoomServices::Current();
    glam.contestLook = {};
    glam.contestJoined = {};
    meta::rooms::glam::GlamRoomServices::Install(std::move(glam));
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // Another composition may have installed its own entry since; the pointer is cleared only
    // while it is still this one.
    if (features.suitGames == &m_feature) {
        features.suitGames = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

// The lambdas hold copies of the shared server and of the panel lookup, not this object, so a
// controller that lives longer than the composition still has a live server adapter.
SuitGamesServices ContestComposition::Services() const {
    std::shared_ptr<NetworkSuitGamesServer> server = m_server;
    std::function<ui::UIManager*()> panels = m_options.panels;
    return {
        .server = [server]() -> ISuitGamesServer* { return server.get(); },
        .configs = m_options.configs,
        .screens = m_options.screens,
        .activities = m_options.activities,
        .showErrCode =
            [panels](int32_t code) {
                // An empty lookup function and one that returns null both mean there is no UI, and
                // the message is then dropped.
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->ShowErrCode(code);
                }
            },
        .promptOffline =
            [panels](bool showNetwork, bool push) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    manager->PromptOffline(showNetwork, push);
                }
            },
        .prompt =
            [panels](std::string_view titleKey, std::string content, std::string_view buttonKey) {
                if (ui::UIManager* manager = panels ? panels() : nullptr) {
                    // Title and button arrive as text keys and are localized here, while the
                    // content is finished text, with its start time already filled in by the
                    // controller.
                    manager->Push<ui::CommonPromptPanel>(
                        ui::CommonPromptPanel::OpenParam{.Title = manager->Localize(titleKey),
                                                         .Content = std::move(content),
                                                         .ButtonText = manager->Localize(buttonKey)});
                }
            },
        .localize =
            [panels](std::string_view key) {
                // Without a UI the result is an empty string, not the key.
                ui::UIManager* manager = panels ? panels() : nullptr;
                return manager != nullptr ? manager->Localize(key) : std::string();
            },
        .triggerComplete =
            [panels](std::string_view trigger) {
                ui::UIManager* manager = panels ? panels() : nullptr;
                // The UI manager hands out its tutorial controller as a base type, so the cast is
                // needed to reach IsTriggerComplete. No manager or another kind of controller
                // answers false, which keeps the opening panel from being queued.
                auto* tutorials =
                    manager != nullptr
                        ? dynamic_cast<meta::story::tasks::UITutorialController*>(&manager->TutorialController())
                        : nullptr;
                return tutorials != nullptr && tutorials->IsTriggerComplete(trigger);
            },
        .onTaskEnd = [](std::function<void()> onTaskEnd) -> std::function<void()> {
            ui::ITaskProgress& tasks = ui::UIServices::Tasks();
            const uint64_t id = tasks.SubscribeEndTask([onTaskEnd](int32_t) { onTaskEnd(); });
            // The task service is looked up again when the subscription ends, so no reference to
            // it is kept in between; the id is enough to find the subscription.
            return [id] { ui::UIServices::Tasks().UnsubscribeEndTask(id); };
        },
        .showRewards =
            [panels](const std::vector<std::pair<int32_t, int32_t>>& rewards, std::string_view titleKey) {
                ui::UIManager* manager = panels ? panels() : nullptr;
                // The controller turns the reward sync back on itself only when it does not call
                // here. Once it has called, ending the hold without a pop-up falls to this branch.
                if (manager == nullptr) {
                    ui::AnimateRewardProcess::SetAutoSync(true); // nothing shows: the counters follow again
                    return;
                }
                // Rewards and title key come in as references that may end with this call, so the
                // panel gets its own copies.
                manager->Open(ui::CommonRewardPopPanel::kUIName,
                              ui::CommonRewardPopPanel::OpenParam{.Rewards = {rewards.begin(), rewards.end()},
                                                                  .TitleKey = std::string(titleKey)});
            },
    };
}

// The factory keeps its own copy of the services and copies it into each controller it makes, so
// it can run again for a later load of the save.
void ContestComposition::AddFactories(player::FeatureFactories& factories, SuitGamesServices services) {
    factories.Set(player::FeatureSlot::SuitgamesCtrl, [services](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<SuitGamesCtrl>(player, services));
    });
}

SuitGamesCtrl* ContestComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? SuitGamesCtrl::Of(*player) : nullptr;
}

// ===== the main screen's entry =====

ContestComposition::Feature::Feature(ContestComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kSuitGames, *this)) {}

// The subscription's callback captures this entry, so it is dropped before the members go.
ContestComposition::Feature::~Feature() {
    Follow(nullptr);
}

// Const because IsRed is const and has to follow the controller too; the followed state is mutable
// for that reason.
void ContestComposition::Feature::Follow(SuitGamesCtrl* contest) const {
    // The address alone can't tell two controllers apart, since a new one may be allocated where
    // the old one stood. An expired pointer shows the old one has gone, and the subscription is
    // renewed even at an equal address. When nothing is followed it is expired as well, and
    // following null then merely resets again.
    const bool followedGone = m_followedAlive.expired();
    if (contest == m_followed && !followedGone) {
        return;
    }
    // A controller replaced by a new load of the save has taken its subscriptions with it.
    m_subscription.Reset();
    m_followed = contest;
    m_followedAlive = contest != nullptr ? contest->Alive() : std::weak_ptr<SuitGamesCtrl*>();
    if (contest != nullptr) {
        // Passes the controller's event on through the entry's own, so the main screen can stay
        // subscribed to one object while controllers come and go.
        m_subscription = contest->UpdateSuitGamesEntry.Subscribe([this] { UpdateSuitGamesEntry.Invoke(); });
    }
}

bool ContestComposition::Feature::IsRed() const {
    SuitGamesCtrl* contest = m_owner.Controller();
    // Asking is also what subscribes: entry refreshes of a new controller are forwarded from the
    // first question on.
    Follow(contest);
    return contest != nullptr && contest->showRed();
}

bool ContestComposition::Feature::ContestConfig(int32_t& id, int32_t& taskId) {
    SuitGamesCtrl* contest = m_owner.Controller();
    Follow(contest);
    // On false both outputs are left as the caller set them.
    if (contest == nullptr || contest->makeupContestConfig == nullptr) {
        return false;
    }
    id = contest->makeupContestConfig->id();
    taskId = contest->makeupContestConfig->taskid();
    return true;
}

void ContestComposition::Feature::Open() {
    if (SuitGamesCtrl* contest = m_owner.Controller()) {
        // Opens no panel directly: the controller first checks the connection and asks the server
        // for the contest data.
        contest->OpenSuitGameActivity();
    }
}

} // namespace orvel::social::contest
