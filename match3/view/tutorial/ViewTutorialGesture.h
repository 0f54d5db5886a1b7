#pragma once
// The hand of a tutorial step: a tap, a swipe or a free gesture, played on track 0 as a loop. It stands in
// for a skeletal animation with the same calls (SetAnimation, ClearTracks, Initialize) and moves its "Hand"
// child: "click" (and any other name) presses the hand down and up, "slide_up", "slide_right", "slide_down"
// and "slide_left" draw it one cell that way.
//
//   { "name": "Click", "components": [ { "type": "ViewTutorialGesture" } ],
//     "children": [ { "name": "Hand", "transform": {}, "components": [ { "type": "SpriteRenderer", ... } ] } ] }

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Transform;
}

namespace orvel::match3::view {

class ViewTutorialGesture : public platform::Component {
public:
    static void RegisterType();

    void SetAnimation(int track, std::string_view animation, bool loop);
    void ClearTracks();
    // Back to the rest pose with no animation (a skeleton's state cleared and set up again).
    void Initialize(bool overwrite);
    const std::string& CurrentAnimation() const { return m_Animation; }
    float Time() const { return m_Time; }
    // Applies the pose of the current animation at its time (Update calls it).
    void Apply();

    // One cell of the board, the length of a swipe.
    float m_SlideDistance = 1.16f;
    float m_Period = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::ui::Transform* m_Hand = nullptr;
    platform::ui::Vector3 m_HandRest;
    std::string m_Animation;
    bool m_Loop = true;
    float m_Time = 0.0f;
};

} // namespace orvel::match3::view
