#pragma once
// The login screen "UI_Login" and the road from it into the game. The start-up object builds it from
// "UI/UI_Login", binds the content update's download bar to it, opens it and shows its buttons. Its three
// entries (the guest start, Google and Facebook sign-in) first bring the local and the cloud save into one
// state, then all run EnterGame, which loads the save into the player state, enters the game server,
// schedules the server's notices, and closes the screen; its close hands over to the main screen.
//
//   UIKxLogin::Install({.game = &game, .network = [&] { return &connection.GetNetwork(); }, ...});
//   // the start-up object builds, opens and shows the screen; the buttons do the rest
//
// What the road needs of subsystems that are not built here comes through LoginServices: each empty seam
// does nothing (a task seam ends at once). Every attempt ends with the "login" record and the attribution
// event of "Login" (its token from the token table). Main thread only: the road's tasks resume on frames.
//
// Log line the tests wait for: "[UI] login screen shown, start at <x> <y>" (render pixels, origin top-left),
// once the start button has been drawn after Show.

#include "app/startup/LoginServices.h"
#include "net/Network.h"
#include "platform/core/DateTime.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class PromptPanelBase;
}
namespace Orvel {
class PBResp;
}

namespace orvel::app {

class UIKxLogin : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxLogin";
    static constexpr int32_t StartTaskId = 11100;
    static constexpr std::string_view kMainScreen = "UI_KxMain";
    static constexpr int32_t kAccountConflictCode = 128;
    static constexpr float kBarSpeed = 0.3f;
    static constexpr double kTipSeconds = 2.0;

    struct ServerData {
        std::string name;
        std::string url;
        std::string info;
        bool operator==(const ServerData&) const = default;
    };

    static void Install(LoginServices services);
    static LoginServices& Services();
    static void RegisterType();

    // --- the screen
    void Show();
    void HideButtons();
    // Hides the start and sign-in buttons only (the start-up object, after building the screen).
    void HideStartButtons();
    void ShowButtons();
    void EnableButtons();
    void ReStart();
    void OnShowErrTips(const std::string& text);
    void OnForceUpdateTip();
    void OnsureBtnClick();
    void OnlocalizBtnClick();
    void HideLocalizaPanel();
    void SetLoadingProgress(float value);
    void OnValueUpdate();
    platform::Routine PlayGameTip();
    static std::vector<ServerData> ParseServerInfo(std::string_view content, std::string_view currentHost);
    void OnClickServer() {}
    bool NeedPlayStartPlot() const;
    // The hand-over: the start task or the scene music, the main screen, and the missed-order check.
    void OnCloseAnimationEvent();
    void OnPvComplete();
    float LoadingProgressTarget() const { return _loadingProgress; }

    // --- the road
    void OnStartButtonClick();
    platform::Routine StartGameProcess();
    platform::Task<void> StartGameAsync();
    platform::Task<void> QueryServer();
    void OnGoogleLoginButtonClick();
    void OnFacebookLoginButtonClick();
    void OnLoginClick(net::EAccount accountType, sdk::ESDKType sdkType);
    platform::Routine SDKLoginProcess(net::EAccount accountType, sdk::ESDKType sdkType);
    platform::Task<void> LoginAsync(net::EAccount accountType, sdk::ESDKType sdkType);
    static void OnBindAccountResponse(net::EAccount account, const std::string& userAccount,
                                      const Orvel::PBResp& response);
    platform::Task<void> EnterGame();
    static void TryNotifyHandle(const pb::GetNoticesReply& reply);
    void SDKSyncrResult(sdk::ESDKType sdkType, bool success, platform::DateTime beginTime);
    // The argument of "SDK_Login_Fail" for a sign-in error text: the second ":"-separated piece when there
    // are two or more, else the whole text.
    static std::string SignInErrorArgument(std::string_view error);
    // The loading bar is shown.
    bool IsLoadingBarShown() const;
    // The last EnterGame has marked the player in game / failed.
    bool EnterGameFailed() const { return m_enterGameFailed; }

protected:
    void Awake() override;
    void InitUIRefs() override;
    void Update() override;
    // Logs where the start button is, once it is drawn (the tests click by it).
    void LateUpdate() override;
    void OnDestroy() override;
    void OnClose() override;

private:
    void SetButtonsShown(bool shown, bool withLogo);
    // "UI_AppVersion" with the app and resource versions.
    void ShowVersions();
    // A sign-in of that kind when the device is reachable, else the offline notice.
    void SignInIfReachable(net::EAccount accountType, sdk::ESDKType sdkType);
    void ShowLoadingBar(bool shown);
    void StartTips();
    // Uploads the local save (creating the cloud user when it has none) and binds the account to its id.
    platform::Task<void> UploadAndBind(net::EAccount accountType, std::string account);
    platform::Task<void> Reconcile(net::EAccount accountType, std::string account, std::string cloudId,
                                   bool localFileExisted);
    // `alive` expires when the screen goes: the road stops at its next step.
    platform::Task<void> RunEnterGame(std::weak_ptr<const void> alive);
    // RunEnterGame's steps that run within one frame.
    void LoadPlayer(player::PlayerData& player);
    void StartNotices(net::Network* network);
    void EnterMainScreen(player::PlayerData& player);
    std::string Localize(std::string_view key) const;
    double SinceTimestamp() const;

    bool m_IsInit = false;
    float _loadingProgress = 0.0f;
    double _timestamp = 0.0;
    std::vector<platform::assets::AssetHandle> _preloadList;
    std::vector<ServerData> serverDatas;
    platform::RoutineHandle m_tipRoutine;
    bool m_enterGameFailed = false;
    bool m_startReported = false;
    platform::ObjectRef<platform::ui::Text> m_VersionLabel;
    platform::ObjectRef<platform::ui::Button> m_StartButton;
    platform::ObjectRef<platform::ui::Button> m_GoogleLoginButton;
    platform::ObjectRef<platform::ui::Button> m_FacebookLoginButton;
    platform::ObjectRef<platform::ui::Text> m_signin;
    platform::ObjectRef<platform::ui::Slider> m_PercentSlider;
    platform::ObjectRef<platform::ui::Text> m_progressText;
    platform::ObjectRef<platform::ui::Text> m_GameTipText;
    platform::ObjectRef<ui::PromptPanelBase> m_errPanel;
    platform::ObjectRef<platform::GameObject> m_gameLogo;
    platform::ObjectRef<platform::GameObject> m_updatePanel;
    platform::ObjectRef<platform::GameObject> m_localizCtrl;
    // Ends in OnDestroy: the login road's steps still to come are dropped.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::app
