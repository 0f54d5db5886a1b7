#pragma once
// A tween set up in a prefab: what to animate on its object, to which value, how long and how, played
// automatically when it starts or on demand.
//
//   { "type": "TweenAnimation", "animationType": "Scale", "endValueV3": [1.2, 1.2, 1], "duration": 0.3,
//     "ease": "OutBack", "loops": -1, "loopType": "Yoyo", "autoPlay": true }
//
// The tween is made when the component starts (CreateTween), targets its object's transform, image, text
// or canvas group as the type needs, and is killed with the component. With autoKill off it survives its
// end, so that it can be played backwards, rewound and restarted.

#include "platform/core/Component.h"
#include "platform/ui/animation/Tween.h"

#include <string>

namespace orvel::platform::ui {

class TweenAnimation : public Component {
public:
    enum class AnimationType : uint8_t {
        None = 0,
        Move = 1,
        LocalMove = 2,
        LocalRotate = 4,
        Scale = 5,
        Color = 6,
        Fade = 7,
        PunchPosition = 9,
        PunchScale = 11,
        ShakePosition = 12,
        ShakeScale = 14,
        UIWidthHeight = 21,
        FillAmount = 22,
        AnchorPos = 30,
    };

    // --- settings ---
    AnimationType animationType = AnimationType::None;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;
    bool autoPlay = true;
    bool autoKill = true;
    bool isActive = true;
    bool ignoreTimeScale = false;
    float endValueFloat = 0.0f;
    Vector3 endValueV3;
    ui::Color endValueColor = ui::Color::White();
    // Vibrato of punches and shakes; elasticity of punches.
    int optionalInt = 10;
    float optionalFloat = 1.0f;
    std::string id;

    // --- control ---
    // Makes the tween (paused unless autoPlay); replaces a previous one.
    void CreateTween();
    const Tween& GetTween() const { return m_tween; }
    void DOPlay();
    void DOPlayForward();
    void DOPlayBackwards();
    void DORestart();
    void DORewind();
    void DOComplete();
    void DOKill();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween m_tween;
};

} // namespace orvel::platform::ui
