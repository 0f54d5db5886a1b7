#pragma once
// A data-driven state machine of animation clips, with parameters, transitions, state behaviours and layers.
//
// Controller JSON (content/Animations/<Name>.json, or inline in a prefab's Animator):
//   {
//     "name": "UIPanel",
//     "parameters": [ {"name": "open", "type": "trigger"}, {"name": "count", "type": "int", "default": 0},
//                     {"name": "visible", "type": "bool"}, {"name": "speed", "type": "float"} ],
//     "defaultState": "Idle",                        // default: the first state
//     "states": [
//       { "name": "Idle" },
//       { "name": "Open", "clip": "UI_PanelOpen", "speed": 1, "tag": "",
//         "behaviours": [ { "type": "UIStateMachineBehaviour", "m_State": 0 } ] }
//     ],
//     "transitions": [
//       { "from": "Any", "to": "Open", "conditions": [ {"parameter": "open", "mode": "If"} ], "duration": 0,
//         "canTransitionToSelf": true },
//       { "from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1.0 }
//     ],
//     "clips": [ { ...clip JSON, see AnimationClip.h... } ],
//     "layers": [ { "index": 1, "name": "Face", "weight": 1, "defaultState": "Blink" } ]   // optional
//   }
// A state's "clip" names a clip of "clips", or else a clip asset address resolved by the loader (prefabs
// load it through the asset catalog). Condition modes: If, IfNot (bools and triggers), Greater, Less,
// Equals, NotEqual (numbers, with "threshold"). Durations are seconds of cross-fade.
//
// Stepping (Update(dt), which the UI system calls each frame with the frame's time while the animator is
// enabled): the state entered last gets OnStateEnter in the step that enters it and OnStateUpdate from the
// next step on, with normalised time = time in state / clip length (an empty state counts as 1 s long); a
// transition is taken when its conditions hold (a trigger is consumed by the transition that uses it) and,
// with exit time, once the normalised time has reached it; Any-state transitions are tried first. The
// state left gets OnStateExit when the transition into the next one completes. Clips are sampled after the
// step (and their events sent), then the after-apply hook runs on the components they wrote. Update(0)
// takes a freshly set trigger at once.
//
// Layers: layer 0 is the machine above. Any other layer index (the game uses 1, 5 and 16) plays a state of
// its own, from its "defaultState" or from Play(state, layer), follows that state's own transitions (not the
// Any-state ones; a layer's transitions switch at once) and is sampled after the layers below it with its
// weight (0..1): its clips move what they animate that share of the way from the value below to their own.
// A layer not listed in "layers" has weight 1 once played.
//
// Disabling keeps nothing: when enabled again the animator starts over from the default state (unless
// SetKeepStateOnDisable(true)); the values its clips wrote stay where they are.

#include "platform/core/Component.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/animation/FrameAnimated.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

class Animator;

struct AnimatorStateInfo {
    int nameHash = 0;
    int tagHash = 0;
    std::string_view name;
    float normalizedTime = 0.0f; // grows past 1 for clips that are done (and counts loops)
    float length = 0.0f;         // seconds
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const;
    bool IsTag(std::string_view tag) const;
};

// A script attached to one state of a controller; every Animator gets its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

// Behaviour types by name, for controllers that name them. The factory reads the behaviour's JSON object
// (its own fields, e.g. "m_State") and returns null with `error` set for bad values.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const Json& properties, std::string& error)>;
    static void Register(std::string name, Factory factory);
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name, const Json& properties,
                                                         std::string& error);
    static bool Exists(std::string_view name);
};

class AnimatorController {
public:
    enum class ParameterType : uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
    enum class ConditionMode : uint8_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;
    };
    struct Condition {
        int parameter = -1; // index into parameters
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct BehaviourSpec {
        std::string type;
        // The behaviour's JSON object as text, read when an animator creates its behaviours (a held document
        // would allocate when it is destroyed with its animator).
        std::string properties;
    };
    struct State {
        std::string name;
        int hash = 0;
        std::string tag;
        AnimationClipPtr clip;
        float speed = 1.0f;
        std::vector<BehaviourSpec> behaviours;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    struct Layer {
        int index = 0;
        std::string name;
        float weight = 1.0f;
        int defaultState = -1; // none: the layer plays nothing until Play
    };
    std::vector<Layer> layers; // above layer 0

    int FindState(std::string_view stateName) const;
    int FindStateByHash(int hash) const;
    int FindParameter(int hash) const;

    // Resolves clips that the document does not hold inline (by address); may be empty.
    using ClipLoader = std::function<AnimationClipPtr(std::string_view address, std::string& error)>;
    // Null with `error` for a bad document (unknown states, parameters, behaviour types, clips).
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const ClipLoader& loadClip,
                                                        std::string& error);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class Animator : public Component, public IFrameAnimated {
public:
    enum class UpdateMode : uint8_t { Normal = 0, UnscaledTime = 2 };

    // The name hash used for states, triggers and parameters (the same value for the same name, in every
    // run): 32-bit FNV-1a.
    static int StringToHash(std::string_view name);

    // --- controller ---
    const AnimatorControllerPtr& GetController() const { return m_controller; }
    // Starts over at the controller's default state (entered at the next step).
    void SetController(AnimatorControllerPtr controller);
    // Restarts from the default state and drops cached bindings.
    void Rebind();
    bool GetKeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // --- parameters (unknown names are ignored, logged once) ---
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    // True when a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    // --- playing ---
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    UpdateMode GetUpdateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    // Jumps to a state (no transition) on a layer, at a normalised time.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // 0..1; layer 0 always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Advances by `deltaTime` seconds (scaled by the speed) and applies the clips.
    void Update(float deltaTime);
    void AdvanceFrame(double scaledDelta, double unscaledDelta) override;

    // --- queries ---
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state being faded to during a transition (empty info otherwise).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Behaviour instances of this animator of type T (all states).
    template <class T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& list : m_behaviours) {
            for (const auto& b : list) {
                if (auto* typed = dynamic_cast<T*>(b.get())) {
                    out.push_back(typed);
                }
            }
        }
        return out;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float value = 0.0f;
        bool triggered = false;
    };
    // Times are doubles: frame steps of 1/60 s summed in float fall short of whole seconds.
    struct Playing {
        int state = -1;
        double time = 0.0;
        bool entered = false; // OnStateEnter delivered
    };

    struct LayerPlaying {
        int layer = 0;
        float weight = 1.0f;
        Playing playing;
    };

    void Reset();
    void Instantiate();
    LayerPlaying& LayerOf(int layer);
    void StepLayers(double deltaTime);
    ParameterValue* Parameter(int hash, AnimatorController::ParameterType expected);
    const ParameterValue* Parameter(int hash) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    const AnimatorController::Transition* FindTransition() const;
    void StartTransition(const AnimatorController::Transition& t);
    void EnterState(int state, double time);
    void Step(double deltaTime);
    AnimatorStateInfo Info(const Playing& playing) const;
    float StateLength(int state) const;
    void CallBehaviours(int state, int which, const AnimatorStateInfo& info, int layer = 0);
    void ReportUnknown(int hash) const;

    AnimatorControllerPtr m_controller;
    std::vector<ParameterValue> m_values;
    mutable ParameterValue m_defaultValue;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> m_behaviours;
    Playing m_current;
    Playing m_previous;                 // the state being faded from
    std::vector<LayerPlaying> m_layers; // above layer 0, by index
    double m_transitionTime = 0.0;
    double m_transitionDuration = 0.0;
    bool m_inTransition = false;
    bool m_needsReset = true;
    bool m_inUpdate = false;
    bool m_disabledInUpdate = false;
    bool m_keepStateOnDisable = false;
    float m_speed = 1.0f;
    UpdateMode m_updateMode = UpdateMode::Normal;
};

} // namespace orvel::platform::ui
