#pragma once
// Keeps a console label on one line and shrinks its font until the text fits its rectangle's width (never below
// kMinFontSize, never above the size it was given), checked before each frame's layout.
//
//   label->GetGameObject()->AddComponent<UICheatTextFit>();   // after the label's own font size is set

#include "platform/core/Component.h"

namespace orvel::debug {

class UICheatTextFit : public platform::Component {
public:
    static constexpr int kMinFontSize = 8;

    void Awake() override;
    void LateUpdate() override;
    // Fits now (tests and the first draw).
    void Fit();

private:
    int m_MaxFontSize = 0;
};

} // namespace orvel::debug
