#include "player/PlayerDataServices.h"

#include "platform/core/Log.h"

namespace orvel::player {

namespace {

namespace log = platform::log;

// One line the first time a seam nobody installed is used.
void LogOnce(bool& logged, std::string_view seam) {
    if (!logged) {
        logged = true;
        log::Info("[PlayerData] no {} installed: its calls do nothing", seam);
    }
}

// Overrides just the reporting calls. The token getters keep the inherited empty string, which
// means no token, and do not log.
class NoAnalytics final : public IPlayerAnalytics {
public:
    void Gain(int32_t, int32_t, int32_t, EItemReason) override { LogOnce(m_logged, "analytics"); }
    void Cost(int32_t, int32_t, int32_t, EItemReason, const ItemChargeData*) override {
        LogOnce(m_logged, "analytics");
    }

private:
    bool m_logged = false;
};

class NoSdk final : public IPlayerSdk {
public:
    void SendLogin(std::string_view) override { LogOnce(m_logged, "SDK facade"); }
    void UserInfoDirty() override { LogOnce(m_logged, "SDK facade"); }
    void SendAdjustEvent(std::string_view, bool) override { LogOnce(m_logged, "SDK facade"); }

private:
    bool m_logged = false;
};

// IsOffline is not overridden, so the inherited true applies: without a network layer the game
// counts as offline, and asking does not log.
class NoNetwork final : public IPlayerNetwork {
public:
    void ClearUserToken() override { LogOnce(m_logged, "network layer"); }
    void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>&) override {
        LogOnce(m_logged, "network layer");
    }
    // The callback is dropped without being run, the same outcome as a failed request, so a caller
    // must not depend on it.
    void GetSimpleUserData(std::string_view, std::function<void(const ::pb::SimpleUser&)>) override {
        LogOnce(m_logged, "network layer");
    }

private:
    bool m_logged = false;
};

class NoPresentation final : public IPlayerPresentation {
public:
    void SetRewardAutoSync(bool) override { LogOnce(m_logged, "presentation"); }
    void PlayMainCounterText(uint32_t) override { LogOnce(m_logged, "presentation"); }
    void OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>&) override {
        LogOnce(m_logged, "presentation");
    }
    void NotifyRedDots(int32_t) override { LogOnce(m_logged, "presentation"); }

private:
    bool m_logged = false;
};

class NoManagers final : public IPlayerManagers {
public:
    void InitRateRule(PlayerData&) override { LogOnce(m_logged, "managers"); }
    void InitAdRewardManager(PlayerData&) override { LogOnce(m_logged, "managers"); }
    void CheatCompleteTask(int32_t) override { LogOnce(m_logged, "managers"); }
    int32_t GetActivityVersion(int32_t) override {
        LogOnce(m_logged, "managers");
        return 0;
    }
    void RemoveActivityBadge(int32_t) override { LogOnce(m_logged, "managers"); }
    void UploadPlayerMakeUpData(bool) override { LogOnce(m_logged, "managers"); }
    void InitGuildController() override { LogOnce(m_logged, "managers"); }

private:
    bool m_logged = false;
};

// The seams of the tick, the levels, the purchases and the server views: their defaults already do
// nothing, so the stand-ins only log once.
class NoRateRule final : public IRateRule {
public:
    // False ends the rating early: PlayerData::CalculatePlayerRateScore returns before it asks for
    // ObserveCount or a score, so those need no override here.
    bool IsLevelValid(match3::ELevelEventType, const match3::LevelRateData&) const override {
        LogOnce(m_logged, "rating rule");
        return false;
    }

private:
    // Mutable because IsLevelValid is const and still has to remember that it logged.
    mutable bool m_logged = false;
};

class NoServer final : public IPlayerServer {
public:
    void UploadPlayerData() override { LogOnce(m_logged, "game server"); }
    void GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)>,
                         std::function<void(std::string_view)> onError) override {
        LogOnce(m_logged, "game server");
        // Runs inside the call, before GetAllActivitys returns, so the caller's state must be
        // ready for the error beforehand. The callback must hold a function, since calling an
        // empty std::function throws.
        onError("no game server");
    }
    void GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)>,
                               std::function<void(std::string_view)> onError) override {
        LogOnce(m_logged, "game server");
        onError("no game server");
    }
    // This request has no error callback, so the reply callback is dropped and no code is
    // reported.
    void UpdateUserData(const schema::protocol::UserDataArgs&, std::function<void(int32_t)>) override {
        LogOnce(m_logged, "game server");
    }
    void UploadPraiseData(std::string_view, int32_t, std::function<void(int32_t)>) override {
        LogOnce(m_logged, "game server");
    }
    void UploadPveRankInfo(int32_t, uint32_t, std::string_view, uint32_t, std::function<void(std::optional<int32_t>)>,
                           std::function<void(std::string_view)> onError) override {
        LogOnce(m_logged, "game server");
        onError("no game server");
    }

private:
    bool m_logged = false;
};

// Inherits everything, as NoGameHooks does: InMatch3 answers false and GetLocalizedString answers
// nullopt.
class NoScreens final : public IPlayerScreens {};
class NoGameHooks final : public IPlayerGameHooks {};

} // namespace

PlayerDataServices PlayerDataServices::WithDefaults() const {
    // Main thread only, as the player state is.
    static NoAnalytics noAnalytics;
    static NoSdk noSdk;
    static NoNetwork noNetwork;
    static NoPresentation noPresentation;
    static NoManagers noManagers;
    static NoRateRule noRateRule;
    static NoServer noServer;
    static NoScreens noScreens;
    static NoGameHooks noGameHooks;
    PlayerDataServices filled = *this;
    if (filled.analytics == nullptr) {
        filled.analytics = &noAnalytics;
    }
    if (filled.sdk == nullptr) {
        filled.sdk = &noSdk;
    }
    if (filled.network == nullptr) {
        filled.network = &noNetwork;
    }
    if (filled.presentation == nullptr) {
        filled.presentation = &noPresentation;
    }
    if (filled.managers == nullptr) {
        filled.managers = &noManagers;
    }
    if (filled.rateRule == nullptr) {
        filled.rateRule = &noRateRule;
    }
    if (filled.server == nullptr) {
        filled.server = &noServer;
    }
    if (filled.screens == nullptr) {
        filled.screens = &noScreens;
    }
    if (filled.hooks == nullptr) {
        filled.hooks = &noGameHooks;
    }
    return filled;
}

} // namespace orvel::player
