/*
 * Computes a canvas scale factor from the screen size and the chosen mode, changing no state.
 */
#include "platform/ui/layout/CanvasScaler.h"

#include <cmath>

namespace orvel::platform::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) {
        return m_constantFactor > 0 ? m_constantFactor : 1.0f;
    }
    // A zero size would divide by zero or feed log2 a zero.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1.0f;
    }
    const float wRatio = screenSize.x / m_referenceResolution.x;
    const float hRatio = screenSize.y / m_referenceResolution.y;
    switch (m_matchMode) {
    case ScreenMatchMode::Expand:
        // The smaller ratio lets the whole reference area fit; Shrink's larger one fills the
        // screen.
        return std::min(wRatio, hRatio);
    case ScreenMatchMode::Shrink:
        return std::max(wRatio, hRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        const float match = std::clamp(m_match, 0.0f, 1.0f);
        const float logW = std::log2(wRatio);
        const float logH = std::log2(hRatio);
        // Ratios 2 and 1 with match 0.5 give 2^0.5, about 1.41.
        return std::exp2(logW + (logH - logW) * match);
    }
    }
}

} // namespace orvel::platform::ui
