#pragma once
// Keeps a console label readable in its rectangle: on one line, its font shrunk until the text fits the
// rectangle's width; when even the smallest size does not fit, wrapped onto as many lines as the rectangle
// holds. Never above the size it was given, never below kMinPixels on the screen (a label given less is
// raised to that). Checked before each frame's layout while the label's canvases are on.
//
//   label->GetGameObject()->AddComponent<UICheatTextFit>();   // after the label's own font size is set

#include "platform/core/Component.h"

namespace orvel::debug {

class UICheatTextFit : public platform::Component {
public:
    // The smallest label height on the screen, in pixels.
    static constexpr float kMinPixels = 12.0f;

    void Awake() override;
    void LateUpdate() override;
    // Fits now (tests and the first draw).
    void Fit();
    // The smallest font size, in canvas units, that draws kMinPixels high on the label's canvas now.
    int MinFontSize() const;

private:
    int m_MaxFontSize = 0;
    int m_LastFitSize = 0; // the size the last fit left
};

} // namespace orvel::debug
