/*
 * InitData sorts the skeleton's animations into sets of an intro and a loop, and PlayAnimation
 * runs a routine that picks a set and plays its intro followed by its loop. The sets are a
 * snapshot, so InitData has to run before the first play and again when the skeleton's data
 * changes.
 */
#include "ui/framework/skeleton/SpineSmartAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Skeleton.h"

namespace orvel::ui {

namespace {
constexpr std::string_view kIntro = "_in";
constexpr std::string_view kLoop = "_loop";

std::string_view SetNameOf(std::string_view animation) {
    // "idle_in" gives "idle" and "cat_walk_loop" gives "cat". Without an underscore find returns
    // npos and the whole name is kept.
    return animation.substr(0, animation.find('_'));
}
} // namespace

void SpineSmartAnimation::InitData() {
    _skeletonGraphic = GetComponent<platform::ui::SkeletonGraphic>();
    // Cleared before the check, so after a failed InitData every FindSet returns null.
    _animationSets.clear();
    const platform::ui::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    if (skeleton == nullptr || !skeleton->GetSkeletonData()) {
        platform::log::Error("[SpineSmartAnimation] {} has no skeleton with data", GetGameObject()->GetPath());
        return;
    }
    for (const platform::ui::SkeletonAnimationInfo& animation : skeleton->GetSkeletonData()->animations) {
        const std::string_view name = animation.name;
        if (name.find('_') == std::string_view::npos) {
            continue;
        }
        // Creates the set even when the name is neither intro nor loop: "idle_blink" alone leaves
        // an "idle" set with both parts empty.
        AnimationSet& set = _animationSets[std::string(SetNameOf(name))];
        // Matches anywhere in the name, so "walk_inner" counts as an intro too. The two tests are
        // independent, and one name holding both marks fills both parts.
        if (name.find(kIntro) != std::string_view::npos) {
            set.startAnimation = SequenceAnimationData{animation.name, false, animation.duration};
        }
        if (name.find(kLoop) != std::string_view::npos) {
            set.loopAnimation = SequenceAnimationData{animation.name, true, animation.duration};
        }
    }
}

const SpineSmartAnimation::AnimationSet* SpineSmartAnimation::FindSet(std::string_view setName) const {
    const auto it = _animationSets.find(setName);
    return it == _animationSets.end() ? nullptr : &it->second;
}

void SpineSmartAnimation::PlayAnimation(std::string_view name) {
    // Otherwise the old routine would wake after its intro and put its loop over the new
    // animation.
    if (m_sequence.IsRunning()) {
        StopRoutine(m_sequence);
    }
    // The routine gets its own string, since the caller's text may be gone while it is suspended.
    m_sequence = StartRoutine(PlaySequence(std::string(name)));
}

void SpineSmartAnimation::SetLooping(const std::string& animation) {
    if (platform::ui::SkeletonGraphic* skeleton = _skeletonGraphic.Get()) {
        skeleton->GetAnimationState().SetAnimation(0, animation, true);
    } else {
        platform::log::Error("[SpineSmartAnimation] {}: no skeleton (InitData first)", GetGameObject()->GetPath());
    }
}

platform::Routine SpineSmartAnimation::PlaySequence(std::string name) {
    // An intro name without a set is treated like a plain name and looped as it stands.
    const AnimationSet* set = name.find(kIntro) != std::string::npos ? FindSet(SetNameOf(name)) : nullptr;
    if (set == nullptr) {
        SetLooping(name);
        co_return;
    }
    if (!set->startAnimation) {
        co_return;
    }
    // Copies: InitData may rebuild the sets while this waits.
    const SequenceAnimationData start = *set->startAnimation;
    const std::optional<SequenceAnimationData> loop = set->loopAnimation;
    platform::ui::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    if (skeleton == nullptr) {
        co_return;
    }
    // The intro loops only when no loop follows. With a 0.8 s intro and a loop, it plays once and
    // SetLooping takes over after 0.8 s; with no loop, it repeats and the routine just ends after
    // the wait.
    skeleton->GetAnimationState().SetAnimation(0, start.animation, !loop.has_value());
    co_await platform::Seconds{start.duration};
    if (loop) {
        SetLooping(loop->animation);
    }
}

} // namespace orvel::ui
