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

// What both Bezier flights share: end points, depth, curve and the release at the end.
class BezierMoveStateBase : public ViewAnimationStateBase {
public:
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Position; }
    void OnRecycle() override;

protected:
    void InitMove(ViewController& controller, IView& view, const BezierMove& move);
    // Places the view on the curve point at eased progress p (Point) and releases it after the last frame.
    void Apply(float progress) override;
    virtual float2 Point(float p) const = 0;

    float2 m_From;
    float2 m_To;
    float m_PositionZ = 0.0f;
    const AnimationCurve* m_Curve = nullptr;
    bool m_CompleteRecycleView = false;
};

class ViewAnimationBezierMoveState final : public BezierMoveStateBase {
public:
    void Init(ViewController& controller, IView& view, const BezierMove& move);
    float2 Control() const { return m_Ctrl; }

protected:
    float2 Point(float p) const override;

private:
    float2 m_Ctrl;
};

class ViewAnimationBezier2MoveState final : public BezierMoveStateBase {
public:
    void Init(ViewController& controller, IView& view, const BezierMove& move);

protected:
    float2 Point(float p) const override;

private:
    float2 m_Ctrl1;
    float2 m_Ctrl2;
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
