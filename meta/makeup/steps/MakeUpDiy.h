#pragma once
// A brush step: the player drags the brush icon over the target area and the new look fades in by the
// authored curve ("_dis_int" of the step's own image, 1 - that on `cancleImg`). Each drag event inside the
// area adds 0.005 of brush time; the step completes once the reveal passes `makeupValue` (0.9, or the
// task's `makeupPercent` / 100 clamped to [0, 0.95]).
//
//   step->InitMakeUp(false, &task, token);   // bare, threshold and lean pivot from the task
//   co_await step->MakeUp(owner);            // opens painting 1 s after the call, ends when complete
//
// Painting needs the task's cost held in `token` (0: stars); without it drag start shows the lack-of-star
// hint and nothing advances (nothing is paid here). After five idle seconds the hint effect shows. The
// brush time and the completion are never reset: a step plays once per scene. The completion wait is a
// completion source set on the main thread; Cancel (the panel closes) ends it as canceled. Main thread
// only. The brush icon never takes pointer hits (it sits under the finger). Registered in prefabs as
// "MakeUpDiy"; its reveal curve is authored as linear keys, "curve": [[0, 0], [0.5, 0.8], [1, 1]] (a straight
// line from 0 to 1 over [0, 1] when not given).

#include "meta/makeup/steps/MakeUpBase.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/layout/UIMath.h"

#include <memory>
#include <string>

namespace orvel::platform::ui {
class Animation;
class Camera;
class Graphic;
class Image;
struct Sprite;
} // namespace orvel::platform::ui

namespace orvel::ui {
class UIHoverCheckTool;
}

namespace orvel::meta::makeup::steps {

class MakeUpTouchBoard;

class MakeUpDiy : public MakeUpBase {
public:
    static constexpr float kReferenceWidth = 2532.0f;
    static constexpr float kReferenceHeight = 1170.0f;
    static constexpr float kBrushStep = 0.005f;
    static constexpr double kIdleHintSeconds = 5.0;
    static constexpr int kOpenDelayMs = 1000;
    static constexpr const char* kRevealProperty = "_dis_int";

    static void RegisterType();

    void InitMakeUp(bool status, const cfg::PBKxTask* task, int32_t token) override;
    platform::Task<void> MakeUp(IMakeUpStepOwner* owner) override;
    void Cancel() override;

    virtual void Init();
    virtual void OnClickUp();
    virtual void OnClickDown();
    virtual void BeginMakeUp(IMakeUpStepOwner* owner) {}
    virtual void OnBeginDrag();
    virtual void OnBeginDragAction() {}
    virtual void OnDrag();
    virtual void OnEndDragction() {}
    virtual void OnEndDrag();

    // The held amount of `token` covers the task's cost (no task: yes).
    bool costEnough() const;
    // The brush icon's lean in degrees: toward `pivotPos` from `finger`, 30 without a pivot.
    float LeanAngle(platform::ui::Vector2 finger) const;
    // A task position on the 2532 x 1170 reference screen, in this screen's pixels.
    static platform::ui::Vector2 FromReference(float x, float y);

    // The pointer the next handler reads (set by the input surfaces; tests may set it).
    platform::ui::Vector2 pointer;

    // --- authored ---
    platform::ObjectRef<platform::GameObject> areaIcon;
    platform::ObjectRef<platform::GameObject> touchNode;
    platform::ObjectRef<MakeUpTouchBoard> touchBoard;
    platform::ObjectRef<platform::GameObject> tipIcon; // its Image: released look; first child's Image: pressed
    platform::ObjectRef<platform::GameObject> bubble;
    platform::ObjectRef<platform::GameObject> handlePoint;
    platform::ObjectRef<platform::ui::Animation> anim;
    platform::ui::ObjectRefList finishFxs;
    platform::ObjectRef<platform::GameObject> Process;
    std::string fxAniName;
    platform::ObjectRef<platform::ui::Graphic> cancleImg;
    std::shared_ptr<const platform::ui::Sprite> tokenImg;
    platform::ui::AnimationCurve curve = platform::ui::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool notMakeSelf = false;

    // --- state ---
    float diyValue = 0.5f;
    float makeupValue = 0.9f;
    float t = 0.0f;
    float timer = 0.0f;
    int32_t token = 0;
    platform::ui::Vector3 pivotPos{};
    bool beginMakeUp = false;
    bool _isComplete = false;
    bool enterArea = false;
    bool draging = false;
    bool isInit = false;

    bool IsComplete() const { return _isComplete; }
    bool IsDragging() const { return draging; }

protected:
    void Update() override;
    void OnDestroy() override;

    // Idle hint; true while painting could go on (painting open, not complete, not dragging, affordable).
    void IdleHint(float deltaSeconds);
    // Keeps the brush icon on screen (`keepOnScreen`) and places it at the finger with the lean.
    void PlaceBrush(platform::ui::Vector2 finger, bool keepOnScreen);
    void SyncMakeUpItem() { PlaceBrush(pointer, true); }
    void SetReveal(float value);
    void ShowHintFx(bool shown);
    void SetPressed(bool pressed);
    // Marks the step complete and wakes the play.
    void Complete();
    // What every painting event does first: progress shown, hint hidden, dragging marked, idle timer reset,
    // the brush at the finger. Whether a drag was running before.
    bool PaintEvent(bool keepOnScreen);
    // The end of painting: step objects hidden, finish effects shown, the completion sounds, complete.
    void FinishStep();
    void ShowStepObjects(bool shown);
    void SetOwnRaycast(bool on);
    // Run as a play starts, after set-up.
    virtual void OnPlayStart() {}

    platform::ObjectRef<platform::ui::Graphic> graphic;

private:
    static platform::Task<void> PlayBrush(platform::ObjectRef<MakeUpDiy> step, IMakeUpStepOwner* owner);
    platform::ui::Camera* UiCamera() const;

    platform::ObjectRef<platform::ui::Image> m_released;
    platform::ObjectRef<platform::ui::Image> m_pressed;
    platform::ObjectRef<ui::UIHoverCheckTool> hoverTool;
    std::unique_ptr<platform::TaskCompletionSource<void>> m_completion;
};

} // namespace orvel::meta::makeup::steps
