#pragma once
// The request layer's hooks served by the player state, the config cache and the local save: what the
// enter-game and A/B requests carry, the follow-ups of a fresh session, and the cloud-save steps that touch
// the live state.
//
//   PlayerNetworkHooks hooks({.player = player, .configs = configs, .localData = localData, .prefs = prefs,
//                             .returnToLogin = [&] { ... reload ... }, .quit = [&] { engine.Quit(); }});
//   network.SetHooks(&hooks);
//
// A new user's login report and its once-only "app_first_launch" attribution event go through the player
// state's analytics and SDK seams. A purchase goes to
// the store flow the owner passes (`purchase`, the SDK's, as the network does not know the SDK). The
// save-choice question goes to the installed panel (`saveChoice`); without one it has no answer, so a cloud
// copy written elsewhere is neither posted over nor taken.

#include "net/NetworkHooks.h"
#include "net/SaveChoice.h"

#include <functional>
#include <optional>
#include <string>

namespace orvel::shell {
class ConfigManager;
class LocalData;
} // namespace orvel::shell
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::net {

// The controller in the player state's lucky-draw slot takes the lottery record of each enter-game reply.
class ILotteryRecordTaker {
public:
    virtual ~ILotteryRecordTaker() = default;
    virtual void InitLuckyDraw(const pb::Lottery& lottery) = 0;
};

// The controller in the player state's contest slot takes the contest record of each enter-game reply.
class IContestRecordTaker {
public:
    virtual ~IContestRecordTaker() = default;
    virtual void InitSuitGames(const pb::MatchContest& contest) = 0;
};

// Where the Apple sign-in wrapper keeps the signed-in user's token.
inline constexpr std::string_view kAppleUserTokenKey = "AppleUserToken";

struct PlayerNetworkHooksOptions {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    shell::LocalData& localData;
    platform::prefs::Preferences& prefs;
    // Back to the login screen after the cloud copy replaced the save during the game; none: logged only.
    std::function<void()> returnToLogin{};
    // Ends the program (after the account was deleted); none: logged only.
    std::function<void()> quit{};
    // The device's language number as the enter-game request sends it; none: from the process locale.
    std::optional<int32_t> locationLanguage = std::nullopt;
    // The save-choice panel; none: the question has no answer.
    ISaveChoice* saveChoice = nullptr;
    // The store purchase flow; none: a purchase fails with "UI_Purchase_Fail".
    PurchaseFlow purchase = {};
    // The guild controller's `RefreshGuildID` (the enter-game reply's guild id); none: ignored.
    std::function<void(int32_t guildId)> refreshGuildID = {};
};

class PlayerNetworkHooks final : public INetworkHooks {
public:
    explicit PlayerNetworkHooks(PlayerNetworkHooksOptions options);

    int32_t LocationLanguage() override { return m_locationLanguage; }
    int32_t SettingLanguage() override;
    std::string Country() override;
    pb::ABTest LevelAbTest() override;
    std::string UserName() override;
    std::vector<pb::CustomizeSuit> CustomizeSuits() override;

    void SetLocalAB() override;
    void SetABFeature(const pb::AbTestCollection& results) override;

    void RefreshUserDB(const pb::UserDB& user) override;
    void RefreshServerTime(int64_t serverNowUnix) override;
    void UpdateConfigFromServer(const google::protobuf::Map<std::string, pb::ServerConfigDetail>& config) override;
    void SetAbTestGroupA() override;
    // The player state's upload of the worn look.
    void UploadPlayerMakeUpData(bool withLiveRoom) override;
    void RequestAllActivityData() override;
    void RequestUserCaculateResult(int32_t type) override;
    void UploadUserCardData() override;
    void RefreshGuildID(int32_t guildId) override;
    // To the contest slot's controller, when it takes records.
    void InitSuitGames(const pb::MatchContest& contest) override;
    // To the lucky-draw slot's controller, when it takes records.
    void InitLuckyDraw(const pb::Lottery& lottery) override;

    platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) override;
    bool IsInGame() override;
    void ReturnToLogin() override;
    void SendLogin(std::string_view userId) override;
    void SendFirstLaunchEvent() override;
    std::optional<int64_t> UtcNowUnix() override;
    void QuitApplication() override;
    std::string AppleUserToken() override;
    platform::Task<PurchaseResult> Purchase(int32_t payId, float price, std::string productId, int32_t source) override;

private:
    player::PlayerData& m_player;
    shell::ConfigManager& m_configs;
    shell::LocalData& m_localData;
    platform::prefs::Preferences& m_prefs;
    std::function<void()> m_returnToLogin;
    std::function<void()> m_quit;
    int32_t m_locationLanguage;
    ISaveChoice* m_saveChoice;
    PurchaseFlow m_purchase;
    std::function<void(int32_t)> m_refreshGuildID;
};

} // namespace orvel::net
