/*
 * Places, animates and moves the reward bubble. Play puts it on a random spawn point and starts
 * two independent routines: PlayAnimations steps through the skeleton's animations, while Float
 * starts one Drift after another and, when its time is up, the leaving movement. Drifts and the
 * leaving movement both go through MoveTo, which shifts the bubble a little each frame. The
 * routines share the flag `_floatCoroutine`, set while a drift or its pause is running, and look
 * the bubble up again after waits because it may be gone by then.
 */
#include "ui/level/bubble/RewardBubble.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvel::ui::level {

using platform::ui::Vector3;

namespace {

// A missing object or transform reads as the origin, so callers need no null check of their own.
Vector3 LocalPosition(const platform::GameObject* object) {
    const auto* transform = object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition() : Vector3{};
}

void SetLocalPosition(platform::GameObject* object, Vector3 position) {
    if (auto* transform = object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr) {
        transform->SetLocalPosition(position);
    }
}

} // namespace

void RewardBubble::OnPointerClick(platform::ui::PointerEventData& data) {
    if (OnClick) {
        OnClick();
    }
}

void RewardBubbleSystem::RegisterType() {
    platform::ui::ComponentRegistry::Register<RewardBubble>("RewardBubble");
    platform::ui::ComponentRegistry::Register<RewardBubbleSystem>("RewardBubbleSystem")
        .Field("skeletonAnimation", &RewardBubbleSystem::skeletonAnimation)
        .Field("spawnRoot", &RewardBubbleSystem::spawnRoot)
        .Field("destRoot", &RewardBubbleSystem::destRoot)
        .Field("disappearRoot", &RewardBubbleSystem::disappearRoot)
        .Field("velocity", &RewardBubbleSystem::velocity);
}

std::string_view RewardBubbleSystem::SkinOf(int32_t id) {
    switch (id) {
    case 1:
        return "rewardA";
    case 2:
        return "rewardB";
    case 3:
        return "rewardC";
    case 4:
        return "rewardD";
    default:
        return "default";
    }
}

// The bubble is the object that carries the skeleton, which need not be the system's own object.
platform::GameObject* RewardBubbleSystem::Bubble() const {
    platform::ui::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    return skeleton != nullptr ? skeleton->GetGameObject() : nullptr;
}

// The callback is kept by the RewardBubble on the animated object; without that component it is
// dropped. A later call replaces the earlier callback.
void RewardBubbleSystem::SetClick(std::function<void()> onClick) {
    platform::GameObject* bubble = Bubble();
    RewardBubble* target = bubble != nullptr ? bubble->GetComponent<RewardBubble>() : nullptr;
    if (target != nullptr) {
        target->OnClick = std::move(onClick);
    }
}

platform::GameObject* RewardBubbleSystem::ChoosePoint(platform::GameObject* root) {
    if (root == nullptr || root->GetChildCount() == 0) {
        return nullptr;
    }
    // With 5 children the pick is 0 to 3; with one, max(0, -1) gives 0 and that child is taken.
    // The count is cast before the subtraction because an unsigned 1 - 2 would wrap to a huge
    // number.
    const int last = std::max(0, static_cast<int>(root->GetChildCount()) - 2);
    std::uniform_int_distribution<int> pick(0, last);
    return root->GetChild(static_cast<size_t>(pick(m_Random)));
}

// Draws points in the cube around the sphere until one falls inside, which keeps them evenly
// spread. The sphere fills about 52% of the cube, so two draws are enough on average.
Vector3 RewardBubbleSystem::InsideUnitSphere() {
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    for (;;) {
        const Vector3 point{axis(m_Random), axis(m_Random), axis(m_Random)};
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) {
            return point;
        }
    }
}

void RewardBubbleSystem::Play(int32_t id, float duration) {
    platform::GameObject* bubble = Bubble();
    if (bubble == nullptr) {
        return;
    }
    // Placed before the routines start, because a drift begins wherever the bubble is. Without
    // spawn points it stays where it was.
    if (platform::GameObject* spawn = ChoosePoint(spawnRoot.Get())) {
        SetLocalPosition(bubble, LocalPosition(spawn));
    }
    StartRoutine(PlayAnimations(id));
    StartRoutine(Float(duration));
}

platform::Routine RewardBubbleSystem::PlayAnimations(int32_t id) {
    platform::ui::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr || skeleton->GetSkeletonData() == nullptr) {
        co_return;
    }
    skeleton->SetSkin(SkinOf(id));
    // A copy: the data may be replaced while the routine waits.
    const std::vector<platform::ui::SkeletonAnimationInfo> animations = skeleton->GetSkeletonData()->animations;
    for (size_t i = 0; i < animations.size(); ++i) {
        skeleton = skeletonAnimation.Get();
        if (skeleton == nullptr) {
            co_return;
        }
        // The first animation plays once and each later one loops until the next replaces it. With
        // durations of 1 s, 2 s and 3 s, the second starts after 1 s and the third after 3 s; the
        // third then keeps looping, as no wait follows it.
        skeleton->GetAnimationState().SetAnimation(0, animations[i].name, i > 0);
        if (i + 1 < animations.size()) {
            co_await platform::Seconds{animations[i].duration};
        }
    }
}

platform::Routine RewardBubbleSystem::Float(float duration) {
    // A duration of 4 s or less leaves nothing to float: the loop is skipped and the bubble leaves
    // at once, still over the full leave time.
    const float floatTime = FloatSeconds(duration);
    float passed = 0.0f;
    while (passed < floatTime) {
        // Checked each frame, so a new drift starts only once the previous one has moved, paused
        // and cleared the flag.
        if (!_floatCoroutine) {
            _floatCoroutine = true;
            std::uniform_int_distribution<int> pause(1, 2);
            StartRoutine(Drift(static_cast<float>(pause(m_Random))));
        }
        co_await platform::NextFrame{};
        passed += static_cast<float>(GetTime().DeltaTime());
    }
    platform::GameObject* root = disappearRoot.Get();
    // The target is the root's own local position, not that of a child, shifted at random by up to
    // one unit. Without a root the bubble leaves towards the origin.
    const Vector3 target = LocalPosition(root) + InsideUnitSphere();
    co_await MoveTo(target, kLeaveSeconds);
}

platform::Routine RewardBubbleSystem::Drift(float pause) {
    platform::GameObject* bubble = Bubble();
    platform::GameObject* point = ChoosePoint(destRoot.Get());
    if (bubble != nullptr && point != nullptr) {
        const Vector3 start = LocalPosition(bubble);
        const Vector3 target = LocalPosition(point) + InsideUnitSphere();
        // Only the x distance sets the time: from x 0 to 3.5 at velocity 1 takes 3.5 s, however
        // far y moves. An equal x or a velocity that is not positive gives 0 s, and MoveTo then
        // jumps to the target.
        const float seconds = velocity.x > 0.0f ? std::abs(target.x - start.x) / velocity.x : 0.0f;
        co_await MoveTo(target, seconds);
    }
    co_await platform::Seconds{pause};
    // Cleared even when the bubble or the point was missing; otherwise Float could never start
    // another drift.
    _floatCoroutine = false;
}

// Moves in a straight line from where the bubble is now. With `seconds` 0 or less the loop, and so
// the division, is skipped and only the final placement runs; that placement also lands the bubble
// exactly on the target when the last frame oversteps the time.
platform::Routine RewardBubbleSystem::MoveTo(Vector3 target, float seconds) {
    platform::GameObject* bubble = Bubble();
    if (bubble == nullptr) {
        co_return;
    }
    const Vector3 start = LocalPosition(bubble);
    float passed = 0.0f;
    while (passed < seconds) {
        const float t = std::clamp(passed / seconds, 0.0f, 1.0f);
        if ((bubble = Bubble()) == nullptr) {
            co_return;
        }
        SetLocalPosition(bubble, start + (target - start) * t);
        co_await platform::NextFrame{};
        passed += static_cast<float>(GetTime().DeltaTime());
    }
    if ((bubble = Bubble()) != nullptr) {
        SetLocalPosition(bubble, target);
    }
}

} // namespace orvel::ui::level
