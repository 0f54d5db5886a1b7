#pragma once
// Animation clips: curves over time that write component properties of an object and its children, plus
// events at given times.
//
// JSON form (content/Animations/<Name>.json, or inline in a controller or prefab):
//   {
//     "name": "UI_PanelOpen",
//     "length": 0.5,                      // seconds; default: the last key's time
//     "loop": false,                      // or "wrapMode": "Once" | "Loop" | "PingPong" | "ClampForever"
//     "curves": [
//       { "path": "Root",                 // child path from the animated object ("" or absent: the object)
//         "component": "CanvasGroup",     // registered component type, or "GameObject" for "active"
//         "property": "alpha",            // a registered property; "localScale.x" for one channel
//         "interpolation": "linear",      // "linear" (default), "constant" or "smooth"
//         "keys": [[0, 0], [0.5, 1]] },   // [time, value] or {"time", "value", "in", "out"} (tangents)
//       { "path": "Root", "component": "GameObject", "property": "active", "keys": [[0, 1]] }
//     ],
//     "events": [ { "time": 0.5, "function": "OnOpenEnd", "string": "", "float": 0, "int": 0 } ]
//   }
// A key list of one key holds that value for the whole clip; bool and GameObject.active curves step.

#include "platform/ui/prefab/ComponentRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform::ui {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    enum class Interpolation : uint8_t { Linear = 0, Constant = 1, Smooth = 2 };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation);

    // Clamped to the first and last key outside their range; 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    Interpolation GetInterpolation() const { return m_interpolation; }
    float Duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

private:
    std::vector<Keyframe> m_keys;
    Interpolation m_interpolation = Interpolation::Linear;
};

struct CurveBinding {
    std::string path;
    std::string component; // "GameObject" for the active flag
    std::string property;  // without the channel
    int channel = -1;      // -1: the whole value
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter{};
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// Components on an animated object receive the events of its clips (all of them; the receiver picks by
// function name).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Components whose properties an animation step wrote hear about it right after the step.
class IAnimatedPropertiesReceiver {
public:
    virtual ~IAnimatedPropertiesReceiver() = default;
    virtual void OnDidApplyAnimationProperties() = 0;
};

class AnimationClip {
public:
    enum class WrapMode : uint8_t { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;

    bool IsLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // The time inside the clip at which to sample for a playing time (wrapped for looping clips).
    float SampleTime(float time) const;

    // Null with `error` for a bad document.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string& error);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Writes a clip's values at `time` onto `root` (the animated object) and its children. With `weight` below
// 1 each value moves that part of the way from the property's current value (a cross-fade). Calls the
// after-apply hook on the components written. Bindings that do not resolve are logged once per clip and
// skipped. `time` is already the sample time (AnimationClip::SampleTime).
void SampleClip(const AnimationClip& clip, GameObject& root, float time, float weight = 1.0f);
// Sends the clip's events with from < time <= to (from == to == 0 sends those at 0) to the receivers on
// `root`.
void FireClipEvents(const AnimationClip& clip, GameObject& root, float from, float to);

} // namespace orvel::platform::ui
