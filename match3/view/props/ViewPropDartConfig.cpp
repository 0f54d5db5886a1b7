/*
 * Flies a dart along a path while a board plays its own animation, and lets the two end
 * independently. Play starts both. Step moves the dart until it is past the end of the path, which
 * stops the motion but leaves the view alive; the board's completion, arriving in OnComplete, is
 * what gives the owner's reference back. A negative m_RunTime means that no flight is under way.
 */
#include "match3/view/props/ViewPropDartConfig.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/props/PropSkeleton.h"
#include "match3/view/views/View.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ViewPropDartConfig::RegisterType() {
    using C = ViewPropDartConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewPropDartConfig", "ViewConfig")
        .Field("m_Board", &C::m_BoardPath)
        .Field("m_Dart", &C::m_DartPath)
        .Field("m_BoardAppearAnimation", &C::m_BoardAppearAnimation)
        .Field("m_DartBeginAnimation", &C::m_DartBeginAnimation);
}

void ViewPropDartConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Board = ResolvePropSkeleton(*this, m_BoardPath, "m_Board");
    m_Dart = ResolvePropSkeleton(*this, m_DartPath, "m_Dart");
}

void ViewPropDartConfig::Awake() {
    ViewConfig::Awake();
    m_RunTime = -1.0f;
    if (m_Board != nullptr) {
        m_CompleteListener = m_Board->GetAnimationState().OnComplete().AddListener(
            [this](platform::ui::TrackEntry& entry) { OnComplete(entry); });
    }
}

void ViewPropDartConfig::OnDestroy() {
    if (m_Board != nullptr) {
        m_Board->GetAnimationState().OnComplete().RemoveListener(m_CompleteListener);
    }
}

void ViewPropDartConfig::Play(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame) {
    m_Path = DartPath::For(pos1, pos2, delayFrame, intervalFrame);
    if (m_Dart != nullptr) {
        // Switched on here, so the dart may be inactive up to this point.
        m_Dart->GetGameObject()->SetActive(true);
    }
    PlaceAt(m_Dart, m_Path.From);
    PlayOnce(m_Dart, m_DartBeginAnimation);
    PlayOnce(m_Board, m_BoardAppearAnimation);
    m_RunTime = 0.0f;
}

void ViewPropDartConfig::Step(float deltaTime) {
    if (m_RunTime < 0.0f) {
        return;
    }
    m_RunTime += deltaTime;
    if (m_RunTime <= m_Path.Delay) {
        return;
    }
    PlaceAt(m_Dart, m_Path.PositionAt(m_RunTime));
    // Strictly greater: at a progress of exactly 1 the flight goes on for one more step. The dart
    // is placed before this test, so its last placement uses the time past the end.
    if (m_Path.ProgressAt(m_RunTime) > 1.0f) {
        m_RunTime = -1.0f;
    }
}

void ViewPropDartConfig::Update() {
    if (m_RunTime < 0.0f) {
        return;
    }
    if (ViewController* controller = GetViewController()) {
        Step(controller->DeltaTime());
    }
}

void ViewPropDartConfig::OnComplete(platform::ui::TrackEntry& entry) {
    if (ViewOwner != nullptr && entry.GetAnimationName() == m_BoardAppearAnimation) {
        // The board can finish before the dart arrives, so the flight is cut off here and a
        // released view does not go on moving its dart.
        m_RunTime = -1.0f;
        ViewOwner->RemoveReference();
    }
}

void ViewPropDartConfig::Recycle() {
    m_RunTime = -1.0f;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
