/*
 * Rolls a ball along a path and hands the owner view's reference back when the path is done. Play
 * fixes the path and starts the clock m_Time; Update feeds the frame time to Step, which moves the
 * ball and ends the run. A negative m_Time is the idle state that Awake, Recycle and the end of a
 * run set, and on it both Update and Step return early.
 */
#include "match3/view/props/ViewPropBowlingConfig.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/props/PropSkeleton.h"
#include "match3/view/views/View.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ViewPropBowlingConfig::RegisterType() {
    using C = ViewPropBowlingConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewPropBowlingConfig", "ViewConfig")
        .Field("m_Bowling", &C::m_BowlingPath)
        .Field("m_Ball", &C::m_BallPath)
        .Field("m_BowlingAnimation", &C::m_BowlingAnimation);
}

void ViewPropBowlingConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Bowling = ResolvePropSkeleton(*this, m_BowlingPath, "m_Bowling");
    m_Ball = ResolvePropSkeleton(*this, m_BallPath, "m_Ball");
}

void ViewPropBowlingConfig::Awake() {
    ViewConfig::Awake();
    m_Time = -1.0f;
}

void ViewPropBowlingConfig::Play(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame) {
    m_Path = BowlingPath::For(pos1, pos2, delayFrame, intervalFrame);
    PlaceAt(m_Ball, m_Path.From);
    // Zero already counts as rolling, so the next Step starts to advance the clock. A second Play
    // during a roll starts over from here on the new path.
    m_Time = 0.0f;
    PlayOnce(m_Bowling, m_BowlingAnimation);
}

void ViewPropBowlingConfig::Step(float deltaTime) {
    if (m_Time < 0.0f) {
        return;
    }
    m_Time += deltaTime;
    // The clock includes the delay, so the ball rests at From, where Play put it, until m_Time
    // reaches Delay.
    if (m_Time < m_Path.Delay) {
        return;
    }
    PlaceAt(m_Ball, m_Path.PositionAt(m_Time));
    if (m_Path.ProgressAt(m_Time) >= BowlingPath::kEndProgress) {
        // Once: the released view is parked and steps no more.
        m_Time = -1.0f;
        if (ViewOwner != nullptr) {
            ViewOwner->RemoveReference();
        }
    }
}

void ViewPropBowlingConfig::Update() {
    if (m_Time < 0.0f) {
        return;
    }
    if (ViewController* controller = GetViewController()) {
        Step(controller->DeltaTime());
    }
}

void ViewPropBowlingConfig::Recycle() {
    m_Time = -1.0f;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
