#pragma once
// Plays a ViewAnimationClip on a view: its position curves (turned to the played direction), scale, sorting
// order and alpha curves, stretched over the description's duration. The channels are those the clip has
// curves for; a clip without curves is a plain timer.
//
//   // A swap clip authored for Right, played from the first cell towards the second:
//   controller.PlayAnimation(view, ViewClip(config.SwapSuccess1Clip, cellPos, EDirection::Up, frames / 60.0f));
//   // The landing bounce, in the clip's own direction and length:
//   controller.PlayAnimation(view, ViewClip(config.FallStableClip, chipPos));
//
// Position: origin + curve(t) x side, where origin = FromPos - authored origin x side; a curve passing
// through the authored origin puts the view on FromPos. The depth is fixed when the clip starts: the view's
// depth then, shifted by FromPos.z - OriginPosition.z.

#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"
#include "match3/view/config/ViewAnimationClip.h"

namespace orvel::match3::view {

struct ViewClip {
    const ViewAnimationClip* Clip = nullptr;
    EDirection Direction = EDirection::Right;
    float Duration = 0.0f;
    platform::ui::Vector3 FromPos;
    bool CompleteRecycleView = false;

    ViewClip() = default;
    // The clip's own direction and length.
    ViewClip(const ViewAnimationClip& clip, platform::ui::Vector3 fromPos)
        : Clip(&clip), Direction(clip.Direction), Duration(clip.Length), FromPos(fromPos) {}
    ViewClip(const ViewAnimationClip& clip, platform::ui::Vector3 fromPos, EDirection direction, float duration)
        : Clip(&clip), Direction(direction), Duration(duration), FromPos(fromPos) {}
    bool IsVaild() const { return Clip != nullptr; }
};

class ViewAnimationClipState final : public ViewAnimationStateBase {
public:
    void Init(ViewController& controller, IView& view, const ViewClip& clip);
    EViewAnimationMode AnimationMode() const override { return m_Mode; }
    void OnRecycle() override;

    EXYMode PositionMode() const { return m_PositionMode; }
    EXYMode ScaleMode() const { return m_ScaleMode; }
    platform::ui::Vector3 OriginPosition() const { return m_OriginPosition; }

protected:
    void Apply(float progress) override;

private:
    const AnimationCurve* m_PositionXCurve = nullptr;
    const AnimationCurve* m_PositionYCurve = nullptr;
    float2 m_PositionSide{1, 1};
    const AnimationCurve* m_ScaleXCurve = nullptr;
    const AnimationCurve* m_ScaleYCurve = nullptr;
    const AnimationCurve* m_OrderCurve = nullptr;
    const AnimationCurve* m_AlphaCurve = nullptr;
    EXYMode m_PositionMode = EXYMode::None;
    EXYMode m_ScaleMode = EXYMode::None;
    platform::ui::Vector3 m_OriginPosition;
    float m_Depth = 0.0f;
    float m_Length = 0.0f;
    bool m_CompleteRecycleView = false;
    EViewAnimationMode m_Mode = EViewAnimationMode::None;
};

template <> struct ViewAnimationFor<ViewClip> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewClip& clip) {
        return StartState<ViewAnimationClipState>(controller, view, clip);
    }
};

} // namespace orvel::match3::view
