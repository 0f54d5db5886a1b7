#pragma once
// The settings panel, "ui_Setting": sound and music (mute switch and volume slider each), vibration, local
// notifications, the player's name and portrait, the server time, the user id (with a copy button) and the
// version; links to the terms and privacy pages, customer support, the store page (when a newer version
// exists), the language panel, the account deletion panel and the Google and Facebook account binding.
//
//   panels.Push("ui_Setting");   // the main screen's settings button; `orvel --open UIKxGameSetting`
//
// The volumes live in the preferences ("Volume_SESettingValue", "Volume_BGMSettingValue", percent, 60 when
// never saved) and reach the audio engine through SoundSystem; the mute switches live in the local save
// (SoundSystem), vibration in HapticManager, the notification switch in "NotificationSettingMute" (1 = off).
// A bound account is one of the local save's accounts: its button reads a sign-out text and unbinds after a
// confirmation; an unbound one binds on the platform sign-in. The account flows run on after the panel
// closed; their label refresh applies only while it exists. Main thread only.

#include "net/Network.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "platform/ui/layout/UIMath.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/UIBase.h"

#include "PBHttp.pb.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::profile::settings {

class UIKxGameSetting : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxGameSetting";
    static constexpr std::string_view kUIName = "ui_Setting";
    static constexpr int defaultMusicValue = 60;
    static constexpr std::string_view kNotificationMuteKey = "NotificationSettingMute";
    static constexpr std::string_view kTermsPath = "/terms-and-conditions";
    static constexpr std::string_view kPrivacyPath = "/privacy-policy";

    static void RegisterType();

    // --- shared with the notification-permission panel ---
    // Preference "NotificationSettingMute" is 1.
    static bool NotificationSettingMute();
    // The haptics service's switch is off.
    static bool VibrationSettingMute();
    // Cancels every local notification and schedules them again.
    static void OnOpenNotifaction();
    // Stores 0 under "NotificationSettingMute" (notifications on), without a flush.
    static void OnOpenNotifactionSetting();
    // Value 0..1: the audio parameter at once, the percentage (truncated) stored and flushed.
    static void OnSoundValueChanged(float value);
    static void OnMusicValueChanged(float value);
    // The server time as the panel shows it: "UI_UnableToConnect" before any enter-game reply, else
    // "UI_Setting_ServerTime" with "MM/dd/yyyy hh:mm:ss" (12-hour clock, no marker) in UTC.
    static std::string ServerTimeText(int64_t loginTime, int64_t serverNowSeconds);
    // The label key of an account button, by kind and whether the kind is bound; empty for another kind.
    static std::string_view SigninKey(net::EAccount type, bool bound);

    void OnOpen() override;
    void Update() override;
    // Once per opening, when it takes touches: "[UI] settings panel shown: close at x y, google at x y,
    // language at x y" (window pixels), the line the program tests tap by.
    void LateUpdate() override;

    // --- handlers ---
    void OnGoogleButtonClick();
    void OnFacebookButtonClick();
    void OnSoundButtonClick();
    void OnMusicButtonClick();
    void OnNoticeButtonClick();
    void OnVibrationButtonClick();
    void OnCopyButtonClick();
    void OnEditEnd(const std::string& inputName);

    // --- the account flows (started, not awaited) ---
    void OnSignInButtonClick(net::EAccount type, sdk::ESDKType sdkType);
    platform::Task<void> BindAccount(net::EAccount type, sdk::ESDKType sdkType);
    platform::Task<void> UnbindAccount(net::EAccount type);
    platform::Task<void> OnResponse(net::EAccount type, std::string account, ::Orvel::PBResp response);

    void UpdateSigninText(net::EAccount type);
    void UpdateServerTime();
    void UpdateUserID();

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void Show(std::string_view name, bool shown);
    void SetLabel(std::string_view name, const std::string& text);
    void UpdateMuteState(bool isMute, std::string_view offImage, std::string_view offText, std::string_view onImage,
                         std::string_view onText, std::string_view toggleBg);
    void UpdateSoundMuteState();
    void UpdateMusicMuteState();
    void UpdateNotificationState();
    void UpdateVibrationState();
    void RefreshSoundAndMusicValue();
    void SetPlayerPortrait();
    void Notification(std::shared_ptr<const platform::render::Texture2D> portrait);
    // "SDK_Login_Fail" with the text; the account conflict. Static: the flows call them after the panel went.
    static void PromptLoginFail(ui::UIManager* manager, const std::string& text);
    static void PromptConflict(ui::UIManager* manager);

    platform::ui::Color m_OnColor{};
    platform::ui::Color m_OffColor{};
    double _lastTime = 0.0;
    bool m_IsInit = false;
    bool m_Reported = false;
    // Flows started from this panel; each keeps running after the panel goes.
    std::vector<platform::Task<void>> m_flows;
    std::string m_PortraitKey;
    uint64_t m_PortraitSubscription = 0;
};

} // namespace orvel::profile::settings
