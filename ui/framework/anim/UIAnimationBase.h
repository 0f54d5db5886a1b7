#pragma once
// A timed animation run by the frame loop: progress 0 .. 1 over GetLength() seconds, then a callback.
// The component sits disabled until played and disables itself again when done.
//
//   class Pulse : public UIAnimationBase {
//       void OnUpdate(bool completed, float percent) override { ... }
//   };
//   pulse->Play([] { ... });   // again while running: restarts from 0, the old callback is dropped
//   pulse->Complete();         // jumps to the end now (OnUpdate(true, 1), then the callback)
//
// A length of 0 completes in the first frame with percent 1. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/counters/EUIMainIcon.h"

#include <functional>

namespace orvel::ui {

class UIAnimationBase : public platform::Component {
public:
    float m_Duration = 0.0f;

    void Play(std::function<void()> callback = {});
    void Complete();
    bool IsRunning() const { return m_Running; }

    // |1 - percent| within the engine's float tolerance.
    static bool Approximately(float a, float b);

protected:
    void Awake() override;
    void Update() override;

    virtual void OnCompleted();
    virtual float GetLength() const { return m_Duration; }
    virtual void OnUpdate(bool isCompleted, float percent) {}

    float m_Time = 0.0f;
    bool m_Running = false;
    std::function<void()> m_Callback;

private:
    void Step(float deltaTime);
};

// Counts a text from one number to another (rounded up on the way).
class UITextNumberAnimation : public UIAnimationBase {
public:
    int m_FromNumber = 0;
    int m_ToNumber = 0;

    void Play(int from, int to, std::function<void()> callback = {});

protected:
    void Awake() override;
    void OnUpdate(bool isCompleted, float percent) override;

private:
    platform::ObjectRef<platform::Component> m_Text; // the Text of the object
};

// Runs a top-bar counter's pending offset (Diamond, Star or MakeUpMoney) from its value down to 0; other
// types write nothing.
class UIDirtyNumberAnimation : public UIAnimationBase {
public:
    EUIMainIcon m_DirtyType = EUIMainIcon::None;
    int m_FromValue = 0;

    void Play(std::function<void()> callback = {});

protected:
    void OnUpdate(bool isCompleted, float percent) override;
};

} // namespace orvel::ui
