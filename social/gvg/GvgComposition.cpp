/*
 * Ties the guild event's controller to the rest of the client: requests go down to the network
 * layer, while the main screen and the level screens reach the controller through adapters. The
 * adapters keep no controller; each call looks it up through the player state, so they work before
 * one exists and after it is replaced. Constructing the composition installs the adapters in
 * shared service slots and destroying it takes them out. AddFactories is a separate step that lets
 * a player state build the controller. The factory and the controllers it builds point back into
 * the composition, which therefore has to outlive them.
 */
#include "social/gvg/GvgComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/gvg/GvgPanels.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::social::gvg {

namespace {

// Bridges the two callback types: the network hands over a std::string, the event's callback takes
// a string_view. The view is tied to that string, so a callback that keeps the text past the call
// must copy it. An empty callback drops the error quietly.
net::ErrorCallback Errors(GvgError onError) {
    return [onError = std::move(onError)](const std::string& error) {
        if (onError) {
            onError(error);
        }
    };
}

// Tests and reports in one step: true means the error callback has already run and the caller must
// send nothing. It borrows the callback by reference, so callers move it into the request only
// after this returned false.
bool Missing(net::Network* network, const GvgError& onError) {
    if (network != nullptr) {
        return false;
    }
    if (onError) {
        onError("No Network");
    }
    return true;
}

} // namespace

// ===== the request layer =====

bool NetworkGvgServer::IsOffline() const {
    // The provider is asked again at each use, so a network that appears or is swapped later is
    // picked up. An empty provider and a null network both count as offline.
    net::Network* network = m_network ? m_network() : nullptr;
    return network == nullptr || network->IsOffline();
}

void NetworkGvgServer::Increment(uint32_t rankId, int32_t amount, GvgReply<::pb::IncrUserRankListReply> onReply,
                                 GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    // The network call takes the amount first and the list id second, the reverse of this method:
    // Increment(7, 30) goes out as (30, 7). Both are integers, so a mix-up is easy to miss when
    // compiling.
    if (!Missing(network, onError)) {
        (void)network->UploadIncrUserRankListRequest(amount, rankId, Errors(std::move(onError)), std::move(onReply));
    }
}

void NetworkGvgServer::SignUp(int32_t activityId, GvgReply<::pb::ActivitySignUpReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->GetActivitySignUpRequest(activityId, Errors(std::move(onError)), std::move(onReply));
    }
}

void NetworkGvgServer::GetActivityState(int32_t activityId, GvgReply<::pb::GetActivityStateReply> onReply,
                                        GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->GetActivityStateRequest(activityId, Errors(std::move(onError)), std::move(onReply));
    }
}

void NetworkGvgServer::GetRank(uint32_t rankId, GvgReply<::pb::GetUserRankDataReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->GetRank(rankId, Errors(std::move(onError)), std::move(onReply), 0, 0);
    }
}

void NetworkGvgServer::GetMembers(int32_t guildId, GvgReply<::pb::GetGuildMemberListReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    // The literal 1 is the guild-versus-guild flag named by the interface.
    if (!Missing(network, onError)) {
        (void)network->GetGuildMemberListRequest(guildId, 1, Errors(std::move(onError)), std::move(onReply));
    }
}

void NetworkGvgServer::TakeReward(int32_t activityId, int32_t rewardType, bool quiet,
                                  GvgReply<::pb::TakeActivityRankRewardReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->TakeActivityRankRewardRequst(activityId, rewardType, Errors(std::move(onError)),
                                                    std::move(onReply), quiet);
    }
}

void NetworkGvgServer::GetGuildDetail(int32_t guildId, GvgReply<::pb::GetGuildDetailReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->GetGuildDetailRequest(guildId, Errors(std::move(onError)), std::move(onReply));
    }
}

void NetworkGvgServer::GetRecommendGuilds(GvgReply<::pb::GetRecommendGuildListReply> onReply, GvgError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (!Missing(network, onError)) {
        (void)network->GetRecommendGuildListRequest(Errors(std::move(onError)), std::move(onReply));
    }
}

// ===== the main screen's entry =====

class GvgComposition::Feature final : public meta::main_screen::IGvgFeature,
                                      public meta::main_screen::IMainScreenEntryProvider {
public:
    // The owner is still under construction here, so the constructor stores only the reference and
    // asks it nothing.
    explicit Feature(const GvgComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kGvg, *this)) {}
    bool IsActivityNeedSignUp() override {
        return Ask([](const GVGController& g) { return g.IsActivityNeedSignUp(); });
    }
    void RequestSignUpState() override {
        if (GVGController* gvg = m_owner.Controller()) {
            gvg->RequestSignUpState();
        }
    }
    // Without a controller the answer is 0, the same value a controller holds before it has an
    // entry.
    int32_t Version() override {
        const GVGController* gvg = m_owner.Controller();
        return gvg != nullptr ? gvg->version() : 0;
    }
    bool canGetReward() override {
        return Ask([](const GVGController& g) { return g.canGetReward(); });
    }
    // The main screen's entry: shown while valid, its timer while running (state 0), else its finish tip.
    bool IsShown() const override {
        return Ask([](const GVGController& g) { return g.IsValid(); });
    }
    meta::main_screen::EntryPhase Phase() const override {
        const GVGController* gvg = m_owner.Controller();
        return gvg != nullptr ? meta::main_screen::EntryPhaseOf(gvg->IsValid(), gvg->state())
                              : meta::main_screen::EntryPhase::None;
    }
    // The start record while valid (the controller's own guard sends it once per season).
    void Refreshed() override {
        GVGController* gvg = m_owner.Controller();
        // The panel's own-guild row is optional, so a null row is passed while none is held. The
        // pointer goes straight into the panel's data and is meant for this call only.
        if (gvg != nullptr && gvg->IsValid()) {
            const UIActivityGVGPanel::SelfEntries& self = UIActivityGVGPanel::Self();
            gvg->PostEvent(EGVGReason::GVGStart, self.selfPackRankData ? &*self.selfPackRankData : nullptr,
                           self.selfRankIndex);
        }
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        // Listeners attach to this object's event instead of the controller's, so their
        // subscriptions stay in place when the player state gets a new controller.
        return OnOpen.Subscribe(std::move(changed));
    }

private:
    // Answers false when there is no controller, so the entry stays hidden and neither a sign-up
    // nor a reward is announced.
    template <class F> bool Ask(F question) const {
        const GVGController* gvg = m_owner.Controller();
        return gvg != nullptr && question(*gvg);
    }
    const GvgComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// ===== the level screens =====

class GvgComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const GvgComposition& owner) : m_owner(owner) {}
    int32_t UploadGVGScore() override {
        // The controller's result replaces the inner one, even when it is 0; the two are never
        // added. The inner live ops are asked only while no controller exists.
        GVGController* gvg = m_owner.Controller();
        return gvg != nullptr ? gvg->UploadGVGScore() : Inner().UploadGVGScore();
    }

private:
    const GvgComposition& m_owner;
};

// The level panels' guild-versus-guild block: its provider, and its state in front of the controllers before.
class GvgComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers,
                                          public ui::level::ILevelEventProvider {
public:
    explicit LevelEvents(const GvgComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kGVG, *this)) {}
    bool IsOpenInMatch() const override {
        const GVGController* gvg = m_owner.Controller();
        return gvg != nullptr && gvg->IsValid();
    }
    int32_t GVGState() const override {
        const GVGController* gvg = m_owner.Controller();
        // An existing controller answers with its state even when the event is not valid, for
        // example -1 before any state arrived. Only a missing controller passes the question on.
        return gvg != nullptr ? gvg->state() : Inner().GVGState();
    }

private:
    const GvgComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// ===== the composition =====

GvgComposition::GvgComposition(GvgCompositionOptions options)
    : m_options(std::move(options)), m_network(m_options.network), m_feature(std::make_unique<Feature>(*this)),
      m_liveOps(std::make_unique<LiveOps>(*this)), m_levelEvents(std::make_unique<LevelEvents>(*this)) {
    RegisterGvgTypes();
    // Install takes the whole set, so the current one is copied and only the gvg member changed;
    // starting from an empty set would drop the other features.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.gvg = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    // The previous live ops must be read before the adapter is installed. In the opposite order
    // the adapter would become its own inner, and a forwarded call would recurse without end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
}

GvgComposition::~GvgComposition() {
    // Each slot is restored only while it still holds this composition's adapter, so something
    // installed later is not overwritten. A forwarder stacked on top may keep this adapter as its
    // inner and has to be taken down first.
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    // The set is read afresh instead of restoring a copy from construction, which keeps what other
    // features installed meanwhile. The gvg member becomes null; an earlier value is not brought
    // back.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.gvg == m_feature.get()) {
        features.gvg = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void GvgComposition::AddFactories(player::FeatureFactories& factories) {
    // The context holds the configs by reference, so without them no factory is set and the
    // adapters keep giving their no-controller answers.
    if (m_options.configs == nullptr) {
        return;
    }
    factories.Set(player::FeatureSlot::GvgController, [this](player::PlayerData& player) {
        // The callbacks run long after this factory returns: a server given in the options wins
        // over the network one at each request, and a player without a guild record has group 0.
        // The pointsDoubled callback is left empty, which selects the context's default rule.
        auto gvg = std::make_unique<GVGController>(GvgContext{
            .player = player,
            .configs = *m_options.configs,
            .server = [this]() -> IGvgServer* { return m_options.server != nullptr ? m_options.server : &m_network; },
            .guildId = [] { return guild::GuildControler::Instance().guildID(); },
            .guildGroupId =
                [] {
                    const pb::GuildElem* held = guild::GuildControler::Instance().guildData();
                    return held != nullptr ? held->guildbase().gvggroupid() : 0;
                },
            .showErrCode = [](int32_t code) { guild::GuildServices::ShowErrCode(code); },
            .prefs = m_options.prefs,
        });
        // The main screen listens on the entry; the controller's changes go there. The subscription goes
        // with the controller.
        Feature* feature = m_feature.get();
        // The lambda holds a plain pointer to the feature, which the composition owns.
        gvg->OnOpen.Add([feature] { feature->OnOpen.Invoke(); });
        return std::unique_ptr<player::IFeatureController>(std::move(gvg));
    });
}

// Null when the provider is empty, when there is no player, or when the player's slot holds no
// controller. Callers use the result at once and do not store it, since the player state owns the
// controller.
GVGController* GvgComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? GVGController::Of(*player) : nullptr;
}

} // namespace orvel::social::gvg
