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

class NoNetwork final : public IPlayerNetwork {
public:
    void ClearUserToken() override { LogOnce(m_logged, "network layer"); }
    void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>&) override {
        LogOnce(m_logged, "network layer");
    }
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
    void UploadPlayerMakeUpData(bool) override { LogOnce(m_logged, "managers"); }
    void InitGuildController() override { LogOnce(m_logged, "managers"); }

private:
    bool m_logged = false;
};

} // namespace

PlayerDataServices PlayerDataServices::WithDefaults() const {
    // Main thread only, as the player state is.
    static NoAnalytics noAnalytics;
    static NoSdk noSdk;
    static NoNetwork noNetwork;
    static NoPresentation noPresentation;
    static NoManagers noManagers;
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
    return filled;
}

} // namespace orvel::player
