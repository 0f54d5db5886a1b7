#pragma once
// A background picture that covers its canvas: when it starts (Scaler), a picture wider than the canvas's
// shape fills the canvas's height and overflows on the sides (lined up by its right edge, its left edge or
// its centre), a narrower one fills the width and overflows at the top and bottom (centred as placed).
//
//   {"type": "BackgroundAdaptiveComponent", "textureOriginSize": [2048, 1024], "adaptiveType": "Right"}
//
// A 2048 x 1024 picture on a 1080 x 1920 canvas becomes 3840 x 1920; lined up on the right it moves 1380
// to the left.

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::ui {

class BackgroundAdaptiveComponent : public platform::Component {
public:
    enum class AdaptiveType : int { None = 0, Right = 1, Left = 2 };
    static void RegisterType();

    platform::ui::Vector2 textureOriginSize{2048, 1024};
    AdaptiveType adaptiveType = AdaptiveType::None;

    void Scaler();

protected:
    void Start() override { Scaler(); }
};

} // namespace orvel::ui
