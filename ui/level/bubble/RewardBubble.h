#pragma once
// The in-level reward bubble: `RewardBubble` sits on the bubble's animated object and runs its click on a
// tap; `RewardBubbleSystem` places the bubble, plays its animations with the skin of the reward, lets it
// drift between its destination points and finally leave.
//
//   auto* bubble = instance->GetComponent<RewardBubbleSystem>();
//   bubble->SetClick([] { /* offer the video */ });
//   bubble->Play(/*itemId=*/3, /*duration=*/12.0f);   // drifts for 8 s, leaves over 4 s
//
// Points are the children of `spawnRoot`, `destRoot` and `disappearRoot` (their local positions, in the
// bubble's parent's space); a spawn or drift point is chosen among all children but the last. Drifts move
// at `velocity.x` units per second along x (the same time for y). The routines live on the system's object;
// the level screen destroys the bubble when its time is over. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string_view>

namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::ui::level {

class RewardBubble : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    std::function<void()> OnClick;
    void OnPointerClick(platform::ui::PointerEventData& data) override;
};

class RewardBubbleSystem : public platform::Component {
public:
    // Seconds of the final leave movement.
    static constexpr float kLeaveSeconds = 4.0f;

    platform::ObjectRef<platform::ui::SkeletonAnimation> skeletonAnimation;
    platform::ObjectRef<platform::GameObject> spawnRoot;
    platform::ObjectRef<platform::GameObject> destRoot;
    platform::ObjectRef<platform::GameObject> disappearRoot;
    platform::ui::Vector2 velocity{1.0f, 0.0f};

    void Play(int32_t id, float duration);
    void SetClick(std::function<void()> onClick);

    // The skin of a reward id: 1 "rewardA" ... 4 "rewardD", any other "default".
    static std::string_view SkinOf(int32_t id);
    // Seconds the bubble drifts before it leaves.
    static float FloatSeconds(float duration) { return duration - kLeaveSeconds; }
    // Tests: fixed choices.
    void SeedRandom(uint32_t seed) { m_Random.seed(seed); }
    bool IsDrifting() const { return _floatCoroutine; }

    static void RegisterType();

private:
    platform::GameObject* Bubble() const;
    // A child of `root` other than its last (the first when it has one child); null without children.
    platform::GameObject* ChoosePoint(platform::GameObject* root);
    platform::ui::Vector3 InsideUnitSphere();
    platform::Routine PlayAnimations(int32_t id);
    platform::Routine Float(float duration);
    platform::Routine Drift(float pause);
    platform::Routine MoveTo(platform::ui::Vector3 target, float seconds);

    bool _floatCoroutine = false;
    std::mt19937 m_Random{std::random_device{}()};
};

} // namespace orvel::ui::level
