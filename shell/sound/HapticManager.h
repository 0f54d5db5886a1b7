#pragma once
// Named vibration patterns and the player's vibration switch, over an IHaptic implementation.
//
//   HapticManager::Instance().Init(prefs);            // once, by the registry's start-up
//   HapticManager::Instance().Play("Match_Normal");   // the implementation decides whether it vibrates
//   HapticManager::Instance().SetEnable(false);       // the settings screens
//
// The switch is stored under "VibrationSettingMute" in the preferences: 1 for on, 0 for off, and a missing
// key reads as on (the key's name notwithstanding). A change is written and the store saved at once.
// Main thread only.

#include "shell/common/Singleton.h"
#include "shell/sound/IHaptic.h"

#include <memory>
#include <string_view>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::shell {

class HapticManager : public Singleton<HapticManager> {
public:
    static constexpr std::string_view SAVE_KEY = "VibrationSettingMute";

    HapticManager();
    virtual ~HapticManager();

    // Installs the implementation (a DummyHaptic unless one is given), calls its Init, reads the switch and
    // hands it to the implementation.
    void Init(platform::prefs::Preferences& prefs, std::unique_ptr<IHaptic> haptic = nullptr);

    virtual bool Enable() const { return _enable; }
    // A different value is stored (1 or 0 under SAVE_KEY, the store saved at once) and passed to the
    // implementation; the value it already has changes nothing.
    virtual void SetEnable(bool enable);

    // Passed to the implementation as it is, switch or not.
    void Play(std::string_view pattern);

    IHaptic* Haptic() const { return _haptic.get(); }

private:
    bool _enable = true;
    std::unique_ptr<IHaptic> _haptic;
    platform::prefs::Preferences* m_prefs = nullptr;
};

} // namespace orvel::shell
