#pragma once
// Fades a view: on every update its alpha becomes FromAlpha + (ToAlpha - FromAlpha) x progress. The board
// fades are ViewAlphas on the controller itself.
//
//   controller.PlayAnimation(&view, ViewAlpha{.FromAlpha = 1, .ToAlpha = 0, .Duration = 0.3f});

#include "match3/view/animation/ViewAnimationStateBase.h"

namespace orvel::match3::view {

struct ViewAlpha {
    float FromAlpha = 0.0f;
    float ToAlpha = 1.0f;
    float Duration = 0.0f;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
};

class ViewAnimationAlphaState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewAlpha& alpha);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Alpha; }
    void OnRecycle() override;

protected:
    void Apply(float progress) override;

private:
    float m_FromAlpha = 0.0f;
    float m_ToAlpha = 0.0f;
};

template <> struct ViewAnimationFor<ViewAlpha> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewAlpha& alpha) {
        return StartState<ViewAnimationAlphaState>(controller, view, alpha);
    }
};

} // namespace orvel::match3::view
