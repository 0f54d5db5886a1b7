#pragma once
// Sets a root canvas's scale factor from the screen, so that layouts written for a reference resolution
// fit any screen. The game is authored portrait at 1080 x 1920.
//
// ScaleWithScreenSize with MatchWidthOrHeight: the factor is 2^lerp(log2(w / refW), log2(h / refH), match),
// so match 0 keeps the width fitting, 1 the height, and values between blend the two logarithmically.

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::platform::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    Vector2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    float GetMatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = match; }
    // Factor of ConstantPixelSize.
    float GetConstantScaleFactor() const { return m_constantFactor; }
    void SetConstantScaleFactor(float factor) { m_constantFactor = factor; }

    // The factor for a screen (or camera pixel rectangle) of this size.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_constantFactor = 1.0f;
};

} // namespace orvel::platform::ui
