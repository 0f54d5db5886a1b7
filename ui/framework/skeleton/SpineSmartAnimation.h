#pragma once
// Plays a UI skeleton's animations by set: animations are grouped by the part of their name before the
// first "_"; a name containing "_in" is its set's intro, one containing "_loop" its loop. Asking for an
// intro plays the set's intro once and then its loop, looping; asking for any other name plays that name,
// looping.
//
//   smart->InitData();                    // once, after the skeleton has its data
//   smart->PlayAnimation("idle_in");      // idle_in, then idle_loop
//   smart->PlayAnimation("walk");         // walk, looping
//
// A new PlayAnimation cancels the running one. A set with only an intro plays it looping; asking for the
// intro of a set that has only a loop changes nothing. The requested name only picks the set: the intro
// played is the set's. The sequence runs on this component and stops with its object.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/NameMap.h"
#include "ui/framework/skeleton/SequenceAnimation.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class SkeletonGraphic;
}

namespace orvel::ui {

class SpineSmartAnimation : public platform::Component {
public:
    struct AnimationSet {
        std::optional<SequenceAnimationData> startAnimation;
        std::optional<SequenceAnimationData> loopAnimation;
    };

    // Groups the skeleton's animations into sets (a later animation of the same set and kind wins).
    void InitData();
    void PlayAnimation(std::string_view name);

    // The set of that name; null when there is none.
    const AnimationSet* FindSet(std::string_view setName) const;

private:
    platform::Routine PlaySequence(std::string name);
    void SetLooping(const std::string& animation);

    platform::ObjectRef<platform::ui::SkeletonGraphic> _skeletonGraphic;
    platform::RoutineHandle m_sequence;
    NameMap<AnimationSet> _animationSets;
};

} // namespace orvel::ui
