#pragma once
// Scale animations of a view: a linear blend between two scales, or a curve giving the x and y scale
// (z stays 1) over the flight of a collected piece or a kite.
//
//   controller.PlayAnimation(view, ViewScale{.From = {1, 1, 1}, .To = {1.3f, 1.3f, 1}, .Duration = 0.2f});
//   controller.PlayAnimation(view, ViewScaleClip{.Duration = t, .Curve = &config.BonusKiteScaleCurve});

#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"

namespace orvel::match3::view {

struct ViewScale {
    platform::ui::Vector3 From{1, 1, 1};
    platform::ui::Vector3 To{1, 1, 1};
    float Duration = 0.0f;
    bool HighSortingOrder = false;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
    bool CompleteRecycleView = false;
};

struct ViewScaleClip {
    float Duration = 0.0f;
    // Required: the tuning's curve.
    const AnimationCurve* Curve = nullptr;
    bool HighSortingOrder = false;
    IRecycleTick* Callback = nullptr;
    bool CompleteRecycleView = false;
};

class ViewAnimationScaleState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewScale& scale);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Scale; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    platform::ui::Vector3 m_From;
    platform::ui::Vector3 m_To;
    bool m_CompleteRecycleView = false;
};

class ViewAnimationScaleClipState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewScaleClip& scale);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Scale; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    const AnimationCurve* m_Curve = nullptr;
    bool m_CompleteRecycleView = false;
};

template <> struct ViewAnimationFor<ViewScale> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewScale& scale) {
        return StartState<ViewAnimationScaleState>(controller, view, scale);
    }
};

template <> struct ViewAnimationFor<ViewScaleClip> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewScaleClip& scale) {
        return StartState<ViewAnimationScaleClipState>(controller, view, scale);
    }
};

} // namespace orvel::match3::view
