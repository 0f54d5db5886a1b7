/*
 * Keeps the vibration switch in step between memory, the preferences and the installed
 * implementation.
 */
#include "shell/sound/HapticManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace orvel::shell {

HapticManager::HapticManager() = default;
HapticManager::~HapticManager() = default;

void HapticManager::Init(platform::prefs::Preferences& prefs, std::unique_ptr<IHaptic> haptic) {
    // Kept for later SetEnable calls, so the preferences must outlive them.
    m_prefs = &prefs;
    _haptic = haptic ? std::move(haptic) : std::make_unique<DummyHaptic>();
    _haptic->Init();
    // A stored value other than 1 reads as off.
    _enable = !prefs.HasKey(SAVE_KEY) || prefs.GetInt(SAVE_KEY, 1) == 1;
    _haptic->SetEnable(_enable);
}

// Before Init a change lives in memory only, and Init then replaces it with the stored switch.
void HapticManager::SetEnable(bool enable) {
    if (enable == _enable) {
        return;
    }
    _enable = enable;
    if (m_prefs != nullptr) {
        m_prefs->SetInt(SAVE_KEY, enable ? 1 : 0);
        m_prefs->Save();
    } else {
        platform::log::Warning("HapticManager: the vibration switch changed before Init and is not stored");
    }
    if (_haptic) {
        _haptic->SetEnable(enable);
    }
}

void HapticManager::Play(std::string_view pattern) {
    if (_haptic) {
        _haptic->Play(pattern);
    }
}

} // namespace orvel::shell
