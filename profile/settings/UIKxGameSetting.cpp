/*
 * Reads the settings from the preferences, the local save and the player data, shows them, and
 * writes changes back through the controls' handlers. OnOpen wires the controls once and then
 * pulls the current values. A switch handler stores the new state first and then calls its Update
 * method, which reads that state back to draw it, so the widgets are not the source of truth.
 * Update renews the server time about once a second. The account flows are coroutines kept in
 * m_flows that can resume after the panel is gone, so after a wait they reach it only through an
 * ObjectRef.
 */
#include "profile/settings/UIKxGameSetting.h"

#include "analytics/records/OnboardingEvents.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Clipboard.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/settings/SettingsServices.h"
#include "profile/settings/UIAccount.h"
#include "profile/settings/UILocalizationSettingPanel.h"
#include "profile/widgets/CardServices.h"
#include "profile/widgets/PlayerNameRule.h"
#include "sdk/core/SDK.h"
#include "shell/config/GameUtility.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"

#include <cmath>
#include <exception>

namespace orvel::profile::settings {

namespace {

namespace log = platform::log;
using shell::SoundSystem;
using ui::Match3Text;
using ui::Match3TextOf;

// Removes "QT" wherever it is found in one pass from left to right, not just at the start:
// "QT12QT3" becomes "123". The search goes on from the cut, and an id without "QT" comes back
// unchanged.
std::string WithoutPrefix(std::string id) {
    for (size_t at = id.find("QT"); at != std::string::npos; at = id.find("QT", at)) {
        id.erase(at, 2);
    }
    return id;
}

// Without preferences the result is the same default, 60, as for a key that was never stored.
int StoredVolume(std::string_view key) {
    const platform::prefs::Preferences* prefs = SettingsServices::Prefs();
    return prefs != nullptr ? prefs->GetInt(key, UIKxGameSetting::defaultMusicValue)
                            : UIKxGameSetting::defaultMusicValue;
}

// With flush false the value waits for a later Save; the two mute buttons use that because a
// flushing write follows at once. Without preferences nothing is stored.
void StoreVolume(std::string_view key, int percent, bool flush) {
    if (platform::prefs::Preferences* prefs = SettingsServices::Prefs()) {
        prefs->SetInt(key, percent);
        if (flush) {
            prefs->Save();
        }
    }
}

// The engine gets the value as it is, while the preferences get whole percent cut off, not
// rounded: 0.456 is stored as 45.
void ChangeVolume(std::string_view parameter, std::string_view key, float value) {
    SoundSystem::SetVolume(parameter, value);
    StoreVolume(key, static_cast<int>(std::trunc(value * 100.0f)), true);
}

// A kind counts as bound as soon as the local save has an entry for it; without a local save
// nothing is bound.
bool IsBound(net::EAccount type) {
    const shell::LocalData* local = SettingsServices::LocalData();
    return local != nullptr && local->GetAccountData(static_cast<int32_t>(type)) != nullptr;
}

std::string BoundAccount(net::EAccount type) {
    const shell::LocalData* local = SettingsServices::LocalData();
    const ::Orvel::PBAccount* account = local != nullptr ? local->GetAccountData(static_cast<int32_t>(type)) : nullptr;
    return account != nullptr ? account->account() : std::string();
}

} // namespace

void UIKxGameSetting::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGameSetting>(std::string(kClassName), "UIBase");
}

// ---- statics ----

bool UIKxGameSetting::NotificationSettingMute() {
    const platform::prefs::Preferences* prefs = SettingsServices::Prefs();
    return prefs != nullptr && prefs->GetInt(kNotificationMuteKey, 0) == 1;
}

bool UIKxGameSetting::VibrationSettingMute() {
    return !shell::HapticManager::Instance().Enable();
}

void UIKxGameSetting::OnOpenNotifaction() {
    if (const auto& setup = SettingsServices::Current().notifications.setup) {
        setup();
    } else {
        static bool logged = false;
        // The static flag outlives the panel, so the line is logged once per run of the program,
        // however often the panel opens or the switch is turned.
        if (!std::exchange(logged, true)) {
            log::Info("[Setting] no local notifications: the switch only keeps its choice");
        }
    }
}

void UIKxGameSetting::OnOpenNotifactionSetting() {
    if (platform::prefs::Preferences* prefs = SettingsServices::Prefs()) {
        prefs->SetInt(kNotificationMuteKey, 0);
    }
}

void UIKxGameSetting::OnSoundValueChanged(float value) {
    ChangeVolume(SoundSystem::kVolumeSEParameter, SoundSystem::kVolumeSESettingKey, value);
}

void UIKxGameSetting::OnMusicValueChanged(float value) {
    ChangeVolume(SoundSystem::kVolumeBGMParameter, SoundSystem::kVolumeBGMSettingKey, value);
}

std::string UIKxGameSetting::ServerTimeText(int64_t loginTime, int64_t serverNowSeconds) {
    // UpdateServerTime also passes 0 when there is no player, so that case reads as "unable to
    // connect" too.
    if (loginTime == 0) {
        return Match3Text("UI_UnableToConnect");
    }
    const std::string time = shell::GameUtility::GetDateTimeString(platform::DateTime::FromUnixSeconds(serverNowSeconds));
    return Match3TextOf("UI_Setting_ServerTime", time);
}

std::string_view UIKxGameSetting::SigninKey(net::EAccount type, bool bound) {
    switch (type) {
    case net::EAccount::Google:
        return bound ? "ui_signout_google" : "ui_signin_google";
    case net::EAccount::Facebook:
        return bound ? "ui_signout_facebook" : "ui_signin_facebook";
    case net::EAccount::Apple:
        return bound ? "ui_signout_apple" : "ui_signin_apple";
    }
    // Reached only by a value outside the three cases; UpdateSigninText leaves the label alone
    // when the key is empty.
    return {};
}

// ---- binding ----

void UIKxGameSetting::Show(std::string_view name, bool shown) {
    // The name may belong to a game object or to a component; for a component its whole game
    // object is switched. An unknown name does nothing.
    if (auto* object = GetUIRef<platform::GameObject>(name)) {
        ui::SetActive(object, shown);
    } else if (auto* part = GetUIRef<platform::Component>(name)) {
        ui::SetActive(part->GetGameObject(), shown);
    }
}

void UIKxGameSetting::SetLabel(std::string_view name, const std::string& text) {
    if (auto* label = GetUIRef<platform::ui::Text>(name)) {
        label->SetText(text);
    }
}

void UIKxGameSetting::InitUIRefs() {
    // OnOpen calls this at every opening. Without the guard each opening would add another
    // listener, and one press on a switch would then toggle it twice and end where it began.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // A missing element is skipped.
    const auto bind = [this](std::string_view name, std::function<void()> press) {
        if (auto* button = GetUIRef<platform::ui::Button>(name)) {
            button->OnClick().AddListener(std::move(press));
        }
    };
    bind("CloseButton", [this] { Close(); });
    bind("GoogleButton", [this] { OnGoogleButtonClick(); });
    bind("FacebookButton", [this] { OnFacebookButtonClick(); });
    bind("SoundButton", [this] { OnSoundButtonClick(); });
    bind("MusicButton", [this] { OnMusicButtonClick(); });
    bind("NoticeButton", [this] { OnNoticeButtonClick(); });
    bind("vibrationBtn", [this] { OnVibrationButtonClick(); });
    // Copied into both link handlers, so they keep the address read at the first opening. The
    // store button below instead looks up its function when pressed.
    const std::string site = SettingsServices::Current().webSite;
    bind("teamsView", [site] { SettingsServices::OpenUrl(site + std::string(kTermsPath)); });
    bind("policyView", [site] { SettingsServices::OpenUrl(site + std::string(kPrivacyPath)); });
    bind("copyBtn", [this] { OnCopyButtonClick(); });
    bind("deleteAccountBtn", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Open(UIAccount::kUIName);
        }
    });
    bind("swicthLanguage", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Push(UILocalizationSettingPanel::kUIName);
        }
    });
    bind("PortraitIcon", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Push<meta::rooms::glam::UIGlamRoom>(meta::rooms::glam::UIGlamRoom::OpenParam{
                .SourceType = meta::rooms::glam::UIGlamRoom::SourceType::Glamroom});
        }
    });
    bind("ContactButton", [] { sdk::SDK::ShowAIHelp(); });
    bind("upateButton", [] {
        if (const auto& open = SettingsServices::Current().openAppInStore) {
            open();
        }
    });
    if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
        input->OnEndEdit().AddListener([this](const std::string& text) { OnEditEnd(text); });
    }
    const auto slide = [this](std::string_view name, void (*changed)(float)) {
        if (auto* slider = GetUIRef<platform::ui::Slider>(name)) {
            slider->OnValueChanged().AddListener([changed](float value) { changed(value); });
        }
    };
    slide("soundSlider", &UIKxGameSetting::OnSoundValueChanged);
    slide("musicSlider", &UIKxGameSetting::OnMusicValueChanged);
}

// ---- opening and the frame ----

void UIKxGameSetting::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The colours must be read before the first UpdateMuteState, which writes them to the labels;
    // read later on the first opening, they would only give back the members' initial values. The
    // sound pair's colours serve the other switches too.
    if (const auto* on = GetUIRef<platform::ui::Text>("SoundOnText")) {
        m_OnColor = on->GetColor();
    }
    if (const auto* off = GetUIRef<platform::ui::Text>("SoundOffText")) {
        m_OffColor = off->GetColor();
    }
    // These calls do more than draw: the two volume ones send the level to the engine and save it
    // again, and the notification one cancels or sets up the notifications at each opening.
    UpdateMusicMuteState();
    UpdateSoundMuteState();
    UpdateNotificationState();
    UpdateVibrationState();
    UpdateSigninText(net::EAccount::Facebook);
    Show("apple_logo", false);
    Show("google_logo", true);
    UpdateSigninText(net::EAccount::Google);
    if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
        const player::PlayerData* player = ui::UIServices::Player();
        input->SetTextWithoutNotify(widgets::CardServices::Filter(player != nullptr ? player->UserName() : "Player"));
    }
    RefreshSoundAndMusicValue();
    SetPlayerPortrait();
    const auto& newer = SettingsServices::Current().newVersionAvailable;
    Show("upateButton", newer && newer());
    // Zero is the mark that makes the next Update refresh the server time at once.
    _lastTime = 0.0;
    m_Reported = false;
}

void UIKxGameSetting::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    log::Info("[UI] settings panel shown: close {}, google {}, language {}, delete {}", RefPosition("CloseButton"),
              RefPosition("GoogleButton"), RefPosition("swicthLanguage"), RefPosition("deleteAccountBtn"));
}

void UIKxGameSetting::Update() {
    const double now = GetTime().RealtimeSinceStartup();
    // With _lastTime at 10.0, a frame at 10.9 is skipped and one at 11.1 refreshes. The next
    // interval counts from 11.1, so the steps are slightly longer than a second.
    if (now - _lastTime > 1.0 || _lastTime == 0.0) {
        UpdateServerTime();
        _lastTime = now;
    }
}

void UIKxGameSetting::OnDestroy() {
    // A key that is not empty means a subscription is held. It is ended with the same key and id
    // it was made with, before the base class is destroyed.
    if (!m_PortraitKey.empty()) {
        ui::UIServices::AvatarCache().Unsubscribe(m_PortraitKey, true, m_PortraitSubscription);
        m_PortraitKey.clear();
    }
    UIBase::OnDestroy();
}

void UIKxGameSetting::UpdateServerTime() {
    const player::PlayerData* player = ui::UIServices::Player();
    const int64_t login = player != nullptr ? player->ServerLoginTime() : 0;
    SetLabel("ServerTime", ServerTimeText(login, player != nullptr ? player->SeverTimeNow() : 0));
}

void UIKxGameSetting::UpdateUserID() {
    const shell::LocalData* local = SettingsServices::LocalData();
    // The local save's record wins, even when its id is empty; the player data is asked only when
    // there is no record. The const_cast is there because local points to const.
    const auto* record = local != nullptr ? const_cast<shell::LocalData*>(local)->GetPlayerData() : nullptr;
    std::string id = record != nullptr ? record->user_id() : std::string();
    if (record == nullptr) {
        if (const player::PlayerData* player = ui::UIServices::Player()) {
            id = player->UserId();
        }
    }
    SetLabel("UserAccount", Match3TextOf("UI_UID", WithoutPrefix(std::move(id))));
    std::string version;
    if (const auto& appVersion = SettingsServices::Current().appVersion) {
        version = appVersion();
    }
    SetLabel("verText", Match3TextOf("UI_Setting_Version", version));
}

void UIKxGameSetting::UpdateSigninText(net::EAccount type) {
    const std::string_view key = SigninKey(type, IsBound(type));
    // Every kind other than Facebook writes to the Google label.
    const std::string_view label = type == net::EAccount::Facebook ? "FacebookText" : "GoogleText";
    if (!key.empty()) {
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>(label)), key);
    }
    // The id and version labels are refreshed along with each sign-in text, so OnOpen needs no
    // call of its own and a finished bind or unbind renews them as well.
    UpdateUserID();
}

// ---- switches ----

void UIKxGameSetting::UpdateMuteState(bool isMute, std::string_view offImage, std::string_view offText,
                                      std::string_view onImage, std::string_view onText, std::string_view toggleBg) {
    // The off and on parts are exact opposites: with isMute true the off image and text show and
    // the on pair hides. The toggle background is hidden in both states.
    Show(offImage, isMute);
    Show(onImage, !isMute);
    if (auto* on = GetUIRef<platform::ui::Text>(onText)) {
        on->SetColor(m_OnColor);
    }
    if (auto* off = GetUIRef<platform::ui::Text>(offText)) {
        off->SetColor(m_OffColor);
    }
    Show(offText, isMute);
    Show(onText, !isMute);
    Show(toggleBg, false);
}

void UIKxGameSetting::UpdateSoundMuteState() {
    const bool isMute = SoundSystem::IsSoundMute();
    if (auto* slider = GetUIRef<platform::ui::Slider>("soundSlider")) {
        slider->SetInteractable(!isMute);
    }
    // While muted, this stores 0 as the level as well as sending it to the engine. Unmuted, a
    // stored 60 goes out as 0.6. Music works the same way below.
    OnSoundValueChanged(isMute ? 0.0f : static_cast<float>(StoredVolume(SoundSystem::kVolumeSESettingKey)) / 100.0f);
    // Has to follow the store: the slider takes its position from the preferences and would
    // otherwise show the level from before.
    RefreshSoundAndMusicValue();
    UpdateMuteState(isMute, "SoundOffImage", "SoundOffText", "SoundOnImage", "SoundOnText", "soundBg");
}

void UIKxGameSetting::UpdateMusicMuteState() {
    const bool isMute = SoundSystem::IsMusicMute();
    if (auto* slider = GetUIRef<platform::ui::Slider>("musicSlider")) {
        slider->SetInteractable(!isMute);
    }
    OnMusicValueChanged(isMute ? 0.0f : static_cast<float>(StoredVolume(SoundSystem::kVolumeBGMSettingKey)) / 100.0f);
    RefreshSoundAndMusicValue();
    UpdateMuteState(isMute, "MusicOffImage", "MusicOffText", "MusicOnImage", "MusicOnText", "musicBg");
}

void UIKxGameSetting::RefreshSoundAndMusicValue() {
    if (auto* sound = GetUIRef<platform::ui::Slider>("soundSlider")) {
        // Set without notifying, since the value handler would store and flush the level once
        // more.
        sound->SetValueWithoutNotify(static_cast<float>(StoredVolume(SoundSystem::kVolumeSESettingKey)) / 100.0f);
    }
    if (auto* music = GetUIRef<platform::ui::Slider>("musicSlider")) {
        music->SetValueWithoutNotify(static_cast<float>(StoredVolume(SoundSystem::kVolumeBGMSettingKey)) / 100.0f);
    }
}

void UIKxGameSetting::UpdateNotificationState() {
    const bool isMute = NotificationSettingMute();
    UpdateMuteState(isMute, "NoticeOff", "NoticeOffText", "NoticeOn", "NoticeOnText", "noticebg");
    // The effect is applied here rather than in the click handler, so a press and an opening take
    // the same path. A missing cancelAll function is skipped.
    if (isMute) {
        if (const auto& cancel = SettingsServices::Current().notifications.cancelAll) {
            cancel();
        }
    } else {
        OnOpenNotifaction();
    }
}

void UIKxGameSetting::UpdateVibrationState() {
    UpdateMuteState(VibrationSettingMute(), "vibrationOffImage", "vibrationOffText", "vibrationOnImage",
                    "vibrationOnText", "vibrationBg");
}

void UIKxGameSetting::OnSoundButtonClick() {
    const bool mute = !SoundSystem::IsSoundMute();
    // The flag and the 100 must both be set before UpdateSoundMuteState, which reads them. Turning
    // mute off applies the 100 as 1.0, so sound comes back at full level wherever the slider
    // stood; turning it on replaces the 100 with 0.
    SoundSystem::SetSoundMute(mute);
    StoreVolume(SoundSystem::kVolumeSESettingKey, 100, false);
    UpdateSoundMuteState();
    analytics::OnboardingEvents::SendSet(mute ? "scene_sound_off" : "scene_sound_on");
}

void UIKxGameSetting::OnMusicButtonClick() {
    const bool mute = !SoundSystem::IsMusicMute();
    SoundSystem::SetMusicMute(mute);
    StoreVolume(SoundSystem::kVolumeBGMSettingKey, 100, false);
    UpdateMusicMuteState();
    analytics::OnboardingEvents::SendSet(mute ? "scene_music_off" : "scene_music_on");
}

void UIKxGameSetting::OnNoticeButtonClick() {
    if (platform::prefs::Preferences* prefs = SettingsServices::Prefs()) {
        // The new value is not flushed here. Without preferences nothing is stored, and the switch
        // keeps showing "on" because the state is read back below.
        prefs->SetInt(kNotificationMuteKey, NotificationSettingMute() ? 0 : 1);
    }
    UpdateNotificationState();
}

void UIKxGameSetting::OnVibrationButtonClick() {
    shell::HapticManager& haptics = shell::HapticManager::Instance();
    // HapticManager alone holds this state; the redraw reads it back through VibrationSettingMute.
    haptics.SetEnable(!haptics.Enable());
    UpdateVibrationState();
}

// ---- name, id and portrait ----

void UIKxGameSetting::OnEditEnd(const std::string& inputName) {
    player::PlayerData* player = ui::UIServices::Player();
    const std::optional<std::string> name = widgets::NormalizePlayerName(inputName);
    if (player == nullptr) {
        return;
    }
    if (!name) {
        // The rule refuses an empty name: the field shows the stored one again.
        if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
            input->SetTextWithoutNotify(player->UserName());
        }
        if (ui::UIManager* manager = Manager()) {
            manager->ShowTip(Match3Text("Name_Is_Null"));
        }
        return;
    }
    widgets::SetPlayerName(*player, *name);
    // The field is rewritten only when the rule changed the text, so that it shows the name handed
    // to SetPlayerName.
    if (*name != inputName) {
        if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
            input->SetTextWithoutNotify(*name);
        }
    }
}

void UIKxGameSetting::OnCopyButtonClick() {
    const player::PlayerData* player = ui::UIServices::Player();
    // This is the same trimmed id that UIAccount::ValidateAccount compares with, so the copied
    // text can be pasted there. Without a player the clipboard gets an empty text and the tip
    // still shows.
    platform::device::Clipboard::SetText(player != nullptr ? player->GetTrimmedUid() : std::string());
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(Match3Text("confirm_token_info_success"));
    }
}

void UIKxGameSetting::SetPlayerPortrait() {
    // Both icons start hidden. The default one returns at once when there is no player or no head
    // url; otherwise neither is shown here, and Notification reveals the custom one when a picture
    // comes.
    Show("DefaultIcon", false);
    Show("CustomIcon", false);
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->UserDB().base().headurl().empty()) {
        Show("DefaultIcon", true);
        return;
    }
    ui::IAvatarCache& avatars = ui::UIServices::AvatarCache();
    // Opening again for the same user keeps the subscription. Another user id drops the old one
    // first, so the panel holds one at a time.
    if (m_PortraitKey != player->UserId()) {
        if (!m_PortraitKey.empty()) {
            avatars.Unsubscribe(m_PortraitKey, true, m_PortraitSubscription);
        }
        m_PortraitKey = player->UserId();
        // The cache may call back after the panel was destroyed; the reference then gives null and
        // the picture is ignored.
        const platform::ObjectRef<UIKxGameSetting> self(this);
        m_PortraitSubscription = avatars.Subscribe(m_PortraitKey, true, [self](auto picture) {
            if (UIKxGameSetting* panel = self.Get()) {
                panel->Notification(std::move(picture));
            }
        });
    }
    const std::string& look = player->UserDB().base().avatar();
    // An empty avatar falls back to the player data's avatar_data if that data exists; otherwise
    // it is passed on even when empty. The request comes after subscribing, so an answer given
    // during the call is not missed.
    avatars.RequestAvatar(m_PortraitKey, look.empty() && player->Data() != nullptr ? player->Data()->avatar_data() : look,
                          true);
}

void UIKxGameSetting::Notification(std::shared_ptr<const platform::render::Texture2D> portrait) {
    if (auto* icon = GetUIRef<platform::ui::RawImage>("CustomIcon")) {
        icon->SetTexture(std::move(portrait));
        ui::SetActive(icon->GetGameObject(), true);
    }
}

// ---- accounts ----

void UIKxGameSetting::OnGoogleButtonClick() {
    // Checked before anything opens, so neither the unbind question nor the sign-in starts while
    // offline.
    if (!SettingsServices::IsReachable()) {
        if (ui::UIManager* manager = Manager()) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    OnSignInButtonClick(net::EAccount::Google, sdk::ESDKType::Google);
}

void UIKxGameSetting::OnFacebookButtonClick() {
    if (!SettingsServices::IsReachable()) {
        if (ui::UIManager* manager = Manager()) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    OnSignInButtonClick(net::EAccount::Facebook, sdk::ESDKType::Facebook);
}

void UIKxGameSetting::OnSignInButtonClick(net::EAccount type, sdk::ESDKType sdkType) {
    ui::UIManager* manager = Manager();
    if (IsBound(type)) {
        if (manager == nullptr) {
            return;
        }
        // The question is a panel of its own, and its button may be pressed after this one is
        // gone; then nothing is unbound.
        const platform::ObjectRef<UIKxGameSetting> self(this);
        manager->Open<ui::UIKxMakeSurePanel>(ui::UIKxMakeSurePanel::OpenParam{
            .title = Match3Text("ui_Account_title2"),
            .content = Match3Text("ui_Unbind_desc"),
            .leftButtonText = Match3Text("ui_Account_button3"),
            .rightButtonText = Match3Text("ui_Account_button5"),
            .sureAction = [self, type] {
                if (UIKxGameSetting* panel = self.Get()) {
                    panel->m_flows.push_back(panel->UnbindAccount(type));
                }
            }});
        return;
    }
    // Storing the task lets the handler return while the binding goes on.
    m_flows.push_back(BindAccount(type, sdkType));
}

void UIKxGameSetting::PromptLoginFail(ui::UIManager* manager, const std::string& text) {
    if (manager != nullptr) {
        manager->Push<ui::CommonPromptPanel>(ui::CommonPromptPanel::OpenParam{
            .Title = {}, .Content = Match3TextOf("SDK_Login_Fail", text), .callback = [] {}});
    }
}

void UIKxGameSetting::PromptConflict(ui::UIManager* manager) {
    if (manager != nullptr) {
        manager->Push<ui::CommonPromptPanel>(ui::CommonPromptPanel::OpenParam{
            .Title = Match3Text("UI_network_failed"), .Content = Match3Text("System_ErrorCode_AccountConflict"),
            .callback = [] {}});
    }
}

platform::Task<void> UIKxGameSetting::BindAccount(net::EAccount type, sdk::ESDKType sdkType) {
    // These are taken before the first co_await because the panel may be destroyed during a wait,
    // after which its members must not be touched. The channel is a copy, so its functions stay
    // the same for the whole flow.
    ui::UIManager* manager = Manager();
    const platform::ObjectRef<UIKxGameSetting> self(this);
    const AccountChannel channel = SettingsServices::Current().account;
    std::string failure;
    try {
        if (!channel.uploadPlayerData || !channel.bindAccount) {
            throw std::runtime_error("no account channel");
        }
        const std::string userId = co_await channel.uploadPlayerData();
        // The local save may have gained this account during the upload; the flow then ends before
        // any sign-in is shown.
        if (IsBound(type)) {
            co_return;
        }
        platform::Task<sdk::LoginResult> signingIn =
            channel.signIn ? channel.signIn(sdkType) : sdk::SDK::LoginAsync(sdkType);
        const sdk::LoginResult login = co_await signingIn;
        // A sign-in error comes back as a value, not an exception, so it is prompted here and does
        // not reach the log line below.
        if (!login.Error.empty()) {
            PromptLoginFail(manager, login.Error);
            co_return;
        }
        co_await channel.bindAccount(type, login.UserId, userId,
                                     [self, manager](net::EAccount kind, const std::string& account,
                                                     const ::Orvel::PBResp& response) {
                                         // Without the panel there are no labels to refresh, so
                                         // only a refusal is still told to the player. OnResponse
                                         // takes its arguments by value and so keeps its own
                                         // copies of these references.
                                         if (UIKxGameSetting* panel = self.Get()) {
                                             panel->m_flows.push_back(panel->OnResponse(kind, account, response));
                                         } else if (response.code() != 0) {
                                             PromptConflict(manager);
                                         }
                                     });
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // Here the exception's text goes to the player as well as to the log, unlike in
        // UnbindAccount.
        log::Error("[Setting] binding the account failed: {}", failure);
        PromptLoginFail(manager, failure);
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

platform::Task<void> UIKxGameSetting::OnResponse(net::EAccount type, std::string account, ::Orvel::PBResp response) {
    (void)account;
    // Every refusal reads as a conflict, whatever its code; nothing was stored.
    if (response.code() != 0) {
        PromptConflict(Manager());
    }
    // Refreshed after a refusal too; the text follows the local save, not the response code.
    UpdateSigninText(type);
    co_return;
}

platform::Task<void> UIKxGameSetting::UnbindAccount(net::EAccount type) {
    ui::UIManager* manager = Manager();
    const platform::ObjectRef<UIKxGameSetting> self(this);
    const AccountChannel channel = SettingsServices::Current().account;
    bool failed = false;
    try {
        if (!channel.uploadPlayerData || !channel.unbindAccount) {
            throw std::runtime_error("no account channel");
        }
        // The player data goes up before the binding is removed. If the upload throws, control
        // jumps to the catch and unbindAccount is not called.
        co_await channel.uploadPlayerData();
        if (IsBound(type)) {
            // The account is read only now, after the wait, from the entry that IsBound has just
            // found.
            co_await channel.unbindAccount(type, BoundAccount(type));
            if (UIKxGameSetting* panel = self.Get()) {
                panel->UpdateSigninText(type);
            }
        }
        // Revoked after every unbind that got here, whatever the kind, also when nothing was bound; it sends
        // nothing without its settings.
        if (channel.revokeAppleToken) {
            if (UIKxGameSetting* panel = self.Get()) {
                // The revocation runs as a flow of its own and is not awaited, so the unbind does
                // not depend on its outcome. Its task is kept by the panel, so it starts only
                // while the panel exists.
                panel->m_flows.push_back(channel.revokeAppleToken());
            }
        }
    } catch (const std::exception& error) {
        // The player sees a generic text; what went wrong goes to the log only.
        log::Error("[Setting] unbinding the account failed: {}", error.what());
        failed = true;
    }
    // Uses the manager taken at the start, so the failure is shown even when this panel is gone.
    if (failed && manager != nullptr) {
        manager->Push<ui::CommonPromptPanel>(
            ui::CommonPromptPanel::OpenParam{.Title = {}, .Content = Match3Text("UI_Unbind_Failed"), .callback = [] {}});
    }
}

} // namespace orvel::profile::settings
