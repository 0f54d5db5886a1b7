#pragma once
// The settings panels from the game's built content over a fresh save, with the sound system on a recording
// audio back end, the haptics service over the test's preferences, and a scripted account channel and
// notification switch that keep what they were asked, in order.

#include "ui/level/LevelPanelContentTest.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "profile/card/CardComposition.h"
#include "profile/settings/SettingsComposition.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::test {

class SettingsScreen : public LevelPanelContentTest {
protected:
    SettingsScreen();
    ~SettingsScreen() override;

    // What the scripted channel does.
    struct Script {
        std::string userId = "QT1001";
        std::optional<std::string> uploadFails{};
        // An account of this kind appears during the upload (the server's list).
        int32_t boundDuringUpload = 0;
        sdk::LoginResult login{.UserId = "platform-7"};
        int32_t bindCode = 0;
        std::optional<std::string> unbindFails{};
        bool reachable = true;
    };

    void Bind(int32_t type, std::string account);
    bool IsBound(int32_t type);
    void ClearAccounts();
    // The content of the prompt on top, or "(none)".
    std::string PromptText();

    Script script;
    std::vector<std::string> calls;
    std::unique_ptr<platform::audio::AudioEngine> m_audio;
    platform::audio::NullAudioBackend* m_backend = nullptr;
    std::optional<profile::card::CardComposition> m_cards;
    std::optional<profile::settings::SettingsComposition> m_settings;
};

} // namespace orvel::test
