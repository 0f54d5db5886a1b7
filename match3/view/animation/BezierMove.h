#pragma once
// Curved flights of a view: a quadratic Bezier through one control point, or a cubic one through two
// control points given as offsets (Ctrl from the start, Ctrl2 from the end). The depth is PositionZ for the
// whole flight.
//
//   BezierMove fly(from, target, 0.8f);      // no control points: the quadratic form, its point automatic
//   fly.Ctrl = c1;                           // with Ctrl2 set too, the cubic form
//   fly.Ctrl2 = c2;
//   fly.Curve = &config.CollectCurve;
//   fly.CompleteRecycleView = true;
//   controller.PlayAnimation(view, fly);

#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"

namespace orvel::match3::view {

struct BezierMove {
    float2 From;
    float2 To;
    float2 Ctrl{kUnset, kUnset};
    float2 Ctrl2{kUnset, kUnset};
    float Duration = 0.0f;
    const AnimationCurve* Curve = nullptr;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
    bool CompleteRecycleView = false;
    bool HighSortingOrder = false;
    float PositionZ = 0.0f;

    BezierMove() = default;
    BezierMove(float2 from, float2 to, float duration) : From(from), To(to), Duration(duration) {}
    bool IsVaild() const { return Duration > 0.0f; }
};

class ViewAnimationBezierMoveState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const BezierMove& move);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Position; }
    void OnRecycle() override;
    float2 Control() const { return m_Ctrl; }

protected:
    void Apply(float progress) override;

private:
    float2 m_From;
    float2 m_To;
    float m_PositionZ = 0.0f;
    float2 m_Ctrl;
    const AnimationCurve* m_Curve = nullptr;
    bool m_CompleteRecycleView = false;
};

class ViewAnimationBezier2MoveState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const BezierMove& move);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Position; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    float2 m_From;
    float2 m_To;
    float m_PositionZ = 0.0f;
    float2 m_Ctrl1;
    float2 m_Ctrl2;
    const AnimationCurve* m_Curve = nullptr;
    bool m_CompleteRecycleView = false;
};

template <> struct ViewAnimationFor<BezierMove> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const BezierMove& move) {
        if (!IsUnset(move.Ctrl2)) {
            return StartState<ViewAnimationBezier2MoveState>(controller, view, move);
        }
        return StartState<ViewAnimationBezierMoveState>(controller, view, move);
    }
};

} // namespace orvel::match3::view
