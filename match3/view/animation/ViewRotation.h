#pragma once
// Turns a view from one rotation to another (a normalised linear blend, the short way round).
//
//   controller.PlayAnimation(view, ViewRotation{.From = Quaternion::FromEulerZ(0),
//                                               .To = Quaternion::FromEulerZ(90), .Duration = 0.3f});

#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"

namespace orvel::match3::view {

struct ViewRotation {
    Quaternion From;
    Quaternion To;
    float Duration = 0.0f;
    bool HighSortingOrder = false;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
    bool CompleteRecycleView = false;
};

class ViewAnimationRotationState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewRotation& rotation);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Rotation; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    Quaternion m_From;
    Quaternion m_To;
    bool m_CompleteRecycleView = false;
};

template <> struct ViewAnimationFor<ViewRotation> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewRotation& rotation) {
        return StartState<ViewAnimationRotationState>(controller, view, rotation);
    }
};

} // namespace orvel::match3::view
