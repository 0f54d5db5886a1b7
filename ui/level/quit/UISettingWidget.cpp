/*
 * Each toggle flips a mute or enable state held by the sound system or the haptic manager, then
 * redraws the pictures from that state, so the widget keeps no copy of it. Its own state is
 * whether the menu is open, which SetIsOn applies to the animator and the canvas group together.
 * The back button reads the level screen at the moment of the press and opens one of two prompts.
 * The preferences pointer is shared through a context slot, not held by the widget.
 */
#include "ui/level/quit/UISettingWidget.h"

#include "analytics/records/OnboardingEvents.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"

namespace orvel::ui::level {

namespace {

struct UISettingWidgetSeam {
    platform::prefs::Preferences* prefs = nullptr;
};
// The setter and the volume code both reach the pointer through this slot. It is a plain pointer
// that is not deleted here, so its owner must keep the object alive or set null first.
UISettingWidgetSeam& UISettingWidgetState() {
    return platform::ContextSlot<UISettingWidgetSeam>();
}

// Back on: full volume, and 100 stored as the setting.
void RestoreFullVolume(std::string_view parameter, std::string_view key) {
    // The volume changes even when no preferences are set; then just the storing is skipped. The
    // sound system takes 1.0 for full where the stored setting uses 100.
    shell::SoundSystem::SetVolume(parameter, 1.0f);
    if (platform::prefs::Preferences* prefs = UISettingWidgetState().prefs) {
        prefs->SetInt(key, 100);
        prefs->Save();
    }
}

} // namespace

void UISettingWidget::SetPreferences(platform::prefs::Preferences* prefs) {
    UISettingWidgetState().prefs = prefs;
}

void UISettingWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISettingWidget>("UISettingWidget", "UIWidget");
}

void UISettingWidget::InitUIRefs() {
    // The guard limits the lookups and button bindings to one pass, however often this is called.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_SettingAnimator = GetUIRef<platform::ui::Animator>("SettingAnimator");
    m_MusicSpriteList = GetUIRef<platform::GameObject>("MusicSpriteList");
    m_SoundSpriteList = GetUIRef<platform::GameObject>("SoundSpriteList");
    m_VibrationSpriteList = GetUIRef<platform::GameObject>("VibrationSpriteList");
    if (auto* back = GetUIRef<platform::ui::Button>("BackButton")) {
        m_BackButton = platform::ObjectRef<platform::GameObject>(back->GetGameObject());
    }
    m_MenuCanvasGroup = GetUIRef<platform::ui::CanvasGroup>("MenuCanvasGroup");
    BindButton("SettingButton", [this] { SetIsOn(!m_IsOn); });
    BindButton("MusicButton", [this] { OnMusicButton(); });
    BindButton("SoundButton", [this] { OnSoundButton(); });
    BindButton("VibrationButton", [this] { OnVibrationButton(); });
    BindButton("BackButton", [this] { OnBackButtonClick(); });
}

void UISettingWidget::Awake() {
    UIWidget::Awake();
    if (platform::ui::CanvasGroup* group = m_MenuCanvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

// Has the same effect as SetIsOn(false), so a menu left open when the widget was disabled comes
// back closed.
void UISettingWidget::OnEnable() {
    m_IsOn = false;
    if (platform::ui::CanvasGroup* group = m_MenuCanvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (platform::ui::Animator* animator = m_SettingAnimator.Get()) {
        animator->SetBool("on", false);
    }
}

void UISettingWidget::Start() {
    RefreshPictures();
}

// Picture 0 means on and picture 1 means off. The vibration test is the other way round because
// Enable() reports on, while the two mute calls report off.
void UISettingWidget::RefreshPictures() {
    ShowPicture(m_MusicSpriteList.Get(), shell::SoundSystem::IsMusicMute() ? 1 : 0);
    ShowPicture(m_SoundSpriteList.Get(), shell::SoundSystem::IsSoundMute() ? 1 : 0);
    ShowPicture(m_VibrationSpriteList.Get(), shell::HapticManager::Instance().Enable() ? 0 : 1);
}

// The flag, the animation and the touch handling must change together; a canvas group left
// blocking raycasts would keep catching touches with the menu closed.
void UISettingWidget::SetIsOn(bool isOn) {
    m_IsOn = isOn;
    if (platform::ui::Animator* animator = m_SettingAnimator.Get()) {
        animator->SetBool("on", isOn);
    }
    if (platform::ui::CanvasGroup* group = m_MenuCanvasGroup.Get()) {
        group->SetInteractable(isOn);
        group->SetBlocksRaycasts(isOn);
    }
}

void UISettingWidget::OnEnableBackGameBtn(bool show) {
    SetActive(m_BackButton, show);
}

void UISettingWidget::OnMusicButton() {
    shell::SoundSystem::SetMusicMute(!shell::SoundSystem::IsMusicMute());
    // Read back after the flip, so the volume, the picture and the event follow the state the
    // sound system really has. Switching off leaves the volume and the stored setting alone.
    const bool on = !shell::SoundSystem::IsMusicMute();
    if (on) {
        RestoreFullVolume("Volume_BGM", "Volume_BGMSettingValue");
    }
    RefreshPictures();
    analytics::OnboardingEvents::SendSet(on ? "level_music_on" : "level_music_off");
}

void UISettingWidget::OnSoundButton() {
    shell::SoundSystem::SetSoundMute(!shell::SoundSystem::IsSoundMute());
    const bool on = !shell::SoundSystem::IsSoundMute();
    if (on) {
        RestoreFullVolume("Volume_SE", "Volume_SESettingValue");
    }
    RefreshPictures();
    analytics::OnboardingEvents::SendSet(on ? "level_sound_on" : "level_sound_off");
}

void UISettingWidget::OnVibrationButton() {
    shell::HapticManager& haptics = shell::HapticManager::Instance();
    haptics.SetEnable(!haptics.Enable());
    // Must follow SetEnable, since the picture is chosen from the manager's current state.
    RefreshPictures();
}

void UISettingWidget::OnBackButtonClick() {
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    UIManager* manager = LevelPanelServices::Manager();
    // Returning here leaves the menu as it was, because it is closed at the end of the method.
    if (!screen.IsLoaded() || manager == nullptr) {
        return;
    }
    if (screen.IsPVPBattle()) {
        manager->Open<UIKxMakeSurePanel>(UIKxMakeSurePanel::OpenParam{
            .title = Match3Text("UI_PVPExit_Title"), .content = Match3Text("UI_PVPExit_Desc"), .sureAction = [] {
                // The action captures nothing and looks the screen up again when it runs, so it
                // doesn't depend on this widget still existing.
                LevelPanelServices::LevelScreen().ExitFromPVP(true);
            }});
    } else {
        player::PlayerData* player = UIServices::Player();
        // A null player gives false, and then the quit is not counted as a failure whatever the
        // moves and goals are.
        const bool main = player != nullptr && player->GetLevelType() == match3::ELevelType::Main;
        manager->Open<UIMatch3QuitPanel>(UIMatch3QuitPanel::OpenParams{
            .QuitAddFailTimes = UIMatch3QuitPanel::QuitCountsAsFailure(
                main, screen.StepsPercent(), screen.TotalGoalNumbers(), screen.GoalNumbersPercent())});
    }
    SetIsOn(false);
}

} // namespace orvel::ui::level
