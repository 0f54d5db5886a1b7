#pragma once
// The level screen's settings menu (each picture list is an object whose child i is picture i): music, sound effects,
// vibration, and the way out of the level (the quit panel, or the confirm prompt in a battle level).
//
//   setting->SetIsOn(false);            // the booster bar closes the menu when a booster is selected
//   setting->OnEnableBackGameBtn(false);
//
// The menu is closed whenever the widget is enabled; its canvas group takes touches only while it is open.
// Music or sound switched back on also sets full volume and stores 100 under "Volume_BGMSettingValue" or
// "Volume_SESettingValue". Main thread only.

#include "ui/framework/UIWidget.h"

namespace orvel::platform::ui {
class Animator;
class CanvasGroup;
} // namespace orvel::platform::ui
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::ui::level {

class UISettingWidget : public UIWidget {
public:
    // The preferences the volume keys are stored in; null: not stored.
    static void SetPreferences(platform::prefs::Preferences* prefs);

    void SetIsOn(bool isOn);
    bool IsOn() const { return m_IsOn; }
    void OnEnableBackGameBtn(bool show);
    void OnMusicButton();
    void OnSoundButton();
    void OnVibrationButton();
    void OnBackButtonClick();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void InitUIRefs() override;

private:
    void RefreshPictures();

    bool m_IsInit = false;
    bool m_IsOn = false;
    platform::ObjectRef<platform::ui::Animator> m_SettingAnimator;
    platform::ObjectRef<platform::GameObject> m_MusicSpriteList;
    platform::ObjectRef<platform::GameObject> m_SoundSpriteList;
    platform::ObjectRef<platform::GameObject> m_VibrationSpriteList;
    platform::ObjectRef<platform::GameObject> m_BackButton;
    platform::ObjectRef<platform::ui::CanvasGroup> m_MenuCanvasGroup;
};

} // namespace orvel::ui::level
