#pragma once
// Plays a fixed list of a UI skeleton's animations one after the other, once, as soon as it is created:
// the skeleton stays hidden until the sequence starts, each entry restarts the skeleton with that
// animation (looping or not) and lasts the animation's own length, and the last one keeps playing.
//
//   { "type": "SkeletonGraphic", "skeletonDataAsset": "Spine/role_girl" },
//   { "type": "SequenceAnimation",
//     "SequenceAnimationDatas": [ { "animation": "appear", "loop": false }, { "animation": "idle", "loop": true } ] }
//
// An entry naming an animation the skeleton does not have ends the sequence there (one error line); the
// entry's `duration` is not consulted. The sequence runs on this component and stops with its object.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {
class SkeletonGraphic;
}

namespace orvel::ui {

struct SequenceAnimationData {
    std::string animation;
    bool loop = false;
    float duration = 0.0f;
};

class SequenceAnimation : public platform::Component {
public:
    std::vector<SequenceAnimationData> SequenceAnimationDatas;

    // The sequence routine (started by the component when it is created).
    platform::Routine Play();

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::SkeletonGraphic> _skeletonGraphic;
};

} // namespace orvel::ui
