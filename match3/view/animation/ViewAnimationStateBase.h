#pragma once
// A running view animation: a pooled, reference-counted state that the controller advances once per frame
// (ViewController::OnAnimationStateUpdate). Each kind of description (ViewAlpha, ViewMove, ...) has a state
// kind that animates its channels; ViewAnimationFor<Description> says which, and the controller's
// PlayAnimation (ViewController.h) starts it.
//
// Adding a kind (one header per state kind, beside its description):
//   struct ViewScale { float From = 1, To = 1; float Duration = 0; IRecycleTick* Callback = nullptr; ... };
//   class ViewAnimationScaleState final : public ViewAnimationStateBase {
//   public:
//       void Init(ViewController& c, IView& v, const ViewScale& d) { OnInit(c, v, d.Duration, d.HighSortingOrder,
//                                                                              d.Callback); m_Desc = d; }
//       EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Scale; }
//   protected:
//       void Apply(float progress) override { ... GetTransform()->SetLocalScale(...) ... }
//       void OnRecycle() override { m_Desc = {}; ViewAnimationStateBase::OnRecycle(); }
//   };
//   template <> struct ViewAnimationFor<ViewScale> {
//       static Handle<ViewAnimationStateBase> Start(ViewController& c, IView& v, const ViewScale& d) {
//           return StartState<ViewAnimationScaleState>(c, v, d);
//       }
//   };
//
// Rules a state keeps: OnUpdate finishes at once, without its callback, when the view is gone, its Version
// changed since the start or its transform is gone; otherwise it applies min(time / duration, 1) and at the
// end restores sorting order 0 if it raised the view to 10001, then runs its callback. The callback is a
// pooled delayed call (RecycleTick.h); the state owns its reference and releases it when recycled, run or
// not.

#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/scene/Transform.h"

#include <cstdint>

namespace orvel::platform::ui {
class Transform;
}

namespace orvel::match3::view {

class IView;
class ViewController;

// Channels a state animates; a new state completes the running states of its view that share a bit.
enum class EViewAnimationMode : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Order = 4,
    Alpha = 8,
    Rotation = 16,
    All = 31,
};

constexpr EViewAnimationMode operator|(EViewAnimationMode a, EViewAnimationMode b) {
    return static_cast<EViewAnimationMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool Overlaps(EViewAnimationMode a, EViewAnimationMode b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

class ViewAnimationStateBase : public RecycleItem {
public:
    // The sorting order of views raised over the board while they animate.
    static constexpr int RaisedSortingOrder = 10001;

    void OnInit(ViewController& controller, IView& view, float duration, bool raiseSorting, IRecycleTick* callback);
    virtual EViewAnimationMode AnimationMode() const { return EViewAnimationMode::None; }
    // Advances by `elapsed` seconds; true when the state is finished.
    bool OnUpdate(float elapsed);
    // Jumps to the end: applies the last frame and runs the callback (kinds may end differently).
    virtual void Complete();
    void OnRecycle() override;

    IView* GetView() const { return m_View; }
    bool IsOn(const IView& view) const { return m_View == &view; }
    float Duration() const { return m_Duration; }
    float Time() const { return m_Time; }

protected:
    // Progress 0..1 of the state's own channels.
    virtual void Apply(float) {}
    platform::ui::Transform* GetTransform() const { return m_Transform; }
    ViewController* GetViewController() const { return m_ViewController; }

private:
    bool IsViewGone() const;
    void Finish();

    IView* m_View = nullptr;
    platform::ui::Transform* m_Transform = nullptr;
    // The transform can be destroyed with its object while the view lives on (a board effect torn down at
    // the level's end): the state then ends instead of touching it.
    platform::ObjectRef<platform::ui::Transform> m_TransformRef;
    int32_t m_Version = 0;
    float m_Duration = 0.0f;
    float m_Time = 0.0f;
    IRecycleTick* m_Callback = nullptr;
    ViewController* m_ViewController = nullptr;
    bool m_RaisedSorting = false;
    bool m_Finished = false;
};

// Which state kind plays a description; specialised beside each state kind (see above).
template <class Description> struct ViewAnimationFor;

// Takes a State from the controller's pool and initialises it with the description.
template <class State, class Description>
Handle<ViewAnimationStateBase> StartState(ViewController& controller, IView& view, const Description& description);

} // namespace orvel::match3::view
