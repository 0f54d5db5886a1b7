#pragma once
// A straight move of a view in x and y (its depth stays), eased by an optional curve.
//
//   ViewMove move(float2{p.x, p.y}, 0.2f, nullptr, pool.GetTick(Arrived::Instance, controller, key));
//   move.HighSortingOrder = true;           // 10001 while it runs, 0 after a normal end
//   controller.PlayAnimation(view, move);   // completes the view's running position animations first
//
// With From unset (NaN) the move starts where the view stands when it starts.

#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"

namespace orvel::match3::view {

struct ViewMove {
    float2 From{kUnset, kUnset};
    float2 To;
    float Duration = 0.0f;
    const AnimationCurve* Curve = nullptr;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
    bool HighSortingOrder = false;
    // Releases one reference of the view on the last frame.
    bool CompleteRecycleView = false;

    ViewMove() = default;
    ViewMove(float2 to, float duration, const AnimationCurve* curve, IRecycleTick* callback)
        : To(to), Duration(duration), Curve(curve), Callback(callback) {}
    ViewMove(float2 from, float2 to, float duration, const AnimationCurve* curve, IRecycleTick* callback)
        : From(from), To(to), Duration(duration), Curve(curve), Callback(callback) {}
    bool IsVaild() const { return Duration > 0.0f; }
};

class ViewAnimationMoveState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewMove& move);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Position; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    float2 m_From;
    float2 m_To;
    bool m_CompleteRecycleView = false;
    const AnimationCurve* m_Curve = nullptr;
};

template <> struct ViewAnimationFor<ViewMove> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewMove& move) {
        return StartState<ViewAnimationMoveState>(controller, view, move);
    }
};

} // namespace orvel::match3::view
