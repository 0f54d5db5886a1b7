#include "shell/display/DynamicResolutionManager.h"

#include "platform/core/Log.h"

#include <cmath>

namespace orvel::shell {

int DynamicResolutionManager::Scaled(float size, float scale) {
    const float product = size * scale;               // single precision, as the screen takes it
    return static_cast<int>(std::nearbyint(product)); // the default rounding: halves to even
}

void DynamicResolutionManager::Init() {
    if (m_screen == nullptr) {
        platform::log::Warning("[DynamicResolutionManager] no screen: the recorded size is 0 x 0");
        m_resolution = {};
        return;
    }
    m_resolution = {static_cast<float>(m_screen->Width()), static_cast<float>(m_screen->Height())};
}

void DynamicResolutionManager::SetResolution() {
    const int width = Scaled(m_resolution.width, m_scale);
    const int height = Scaled(m_resolution.height, m_scale);
    if (m_screen == nullptr) {
        platform::log::Info("current resolution: {} x {} (no screen)", width, height);
        return;
    }
    m_screen->SetResolution(width, height, true);
    m_screen->SetOrientation(IScreen::Orientation::LandscapeLeft);
    m_screen->SetFullScreenMode(IScreen::FullScreenMode::FullScreenWindow);
    // Applied every frame while an ad plays: only a change is worth a line.
    std::string current = m_screen->CurrentResolution();
    if (current != m_loggedResolution) {
        platform::log::Info("current resolution: {}", current);
        m_loggedResolution = std::move(current);
    }
}

} // namespace orvel::shell
