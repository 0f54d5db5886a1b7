/*
 * Runs a state machine over animation clips. `AnimatorController::FromJson` turns a JSON document
 * into states, parameters, layers and transitions that refer to each other by index, and each
 * `Animator` keeps its own play position, parameter values and behaviour objects beside that
 * controller. A step enters the pending state, looks for a transition, advances time, samples
 * clips onto the object, sends clip events, calls behaviours and then runs the extra layers. Most
 * changes of setup only raise `m_needsReset`; the next step, or the next call that writes state,
 * performs the reset first so that its own write is not lost.
 */
#include "platform/ui/animation/Animator.h"

#include "platform/core/Fnv1a.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/UISystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace orvel::platform::ui {

// --- state info ---

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // Only hashes are compared, so the argument must be the bare state name exactly as the
    // controller spells it.
    return Animator::StringToHash(stateName) == nameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

// --- behaviour registry ---

namespace {
std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>& Behaviours() {
    // A function-local static is built on first use, so registrations made during static
    // initialisation work in any order. `std::less<>` lets the map be searched with a
    // `string_view` without building a string.
    static std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}
} // namespace

void StateMachineBehaviourRegistry::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory; behaviours already created are not
    // touched.
    Behaviours()[std::move(name)] = std::move(factory);
}

bool StateMachineBehaviourRegistry::Exists(std::string_view name) {
    return Behaviours().find(name) != Behaviours().end();
}

// Sets `error` itself only for an unknown name. For a known one the factory reports its own
// failure, and a null result counts as failure in `Animator::Instantiate`.
std::unique_ptr<StateMachineBehaviour>
StateMachineBehaviourRegistry::Create(std::string_view name, const Json& properties, std::string& error) {
    const auto it = Behaviours().find(name);
    if (it == Behaviours().end()) {
        error = fmt::format("unknown state behaviour type '{}'", name);
        return nullptr;
    }
    return it->second(properties, error);
}

// --- controller ---

int AnimatorController::FindState(std::string_view stateName) const {
    // The position in `states` is the state's identity: transitions, layers and playing positions
    // store it. Reordering or removing states after loading would make those indices point
    // elsewhere.
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the first parameter with this hash, or -1. Conditions keep the index found here, and
// `Animator::m_values` uses the same indices.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Reads a controller document into `controller` step by step; a step is false, with the error set, at the
// first bad part.
class ControllerReader {
public:
    // `m_who` is formatted here, so the controller's name must be set before the reader is built.
    // The loader and the error string are held by reference and must outlive the reader.
    ControllerReader(AnimatorController& controller, const AnimatorController::ClipLoader& loadClip, std::string& error)
        : m_controller(controller), m_loadClip(loadClip), m_error(error),
          m_who(fmt::format("controller '{}'", controller.name)) {}

    bool ReadClips(const Json& json) {
        if (!json.contains("clips")) {
            return true;
        }
        if (!json["clips"].is_array()) {
            return Fail(m_who + ": \"clips\" must be an array");
        }
        for (const Json& c : json["clips"]) {
            std::string clipError;
            auto clip = AnimationClip::FromJson(c, clipError);
            if (!clip) {
                return Fail(m_who + ": " + clipError);
            }
            // Keyed by the clip's own name; a later clip with the same name replaces the earlier
            // one. The map dies with the reader, so afterwards a clip lives on only through the
            // states that refer to it.
            m_inlineClips[clip->name] = std::move(clip);
        }
        return true;
    }

    bool ReadParameters(const Json& json) {
        if (json.contains("parameters")) {
            for (const Json& p : json["parameters"]) {
                if (!ReadParameter(p)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The states and the default state among them.
    bool ReadStates(const Json& json) {
        if (!json.contains("states") || !json["states"].is_array() || json["states"].empty()) {
            return Fail(m_who + ": needs at least one state");
        }
        for (const Json& s : json["states"]) {
            if (!ReadState(s)) {
                return false;
            }
        }
        // Resolved after the loop because the default may be any state of the list, and
        // `FindState` sees only those already added. Without the key the controller keeps its
        // initial default.
        if (json.contains("defaultState")) {
            const std::string name = json.value("defaultState", std::string());
            m_controller.defaultState = m_controller.FindState(name);
            if (m_controller.defaultState < 0) {
                return Fail(fmt::format("{}: default state '{}' does not exist", m_who, name));
            }
        }
        return true;
    }

    bool ReadLayers(const Json& json) {
        if (json.contains("layers")) {
            for (const Json& l : json["layers"]) {
                if (!ReadLayer(l)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool ReadTransitions(const Json& json) {
        if (json.contains("transitions")) {
            for (const Json& t : json["transitions"]) {
                if (!ReadTransition(t)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    bool Fail(std::string error) {
        m_error = std::move(error);
        return false;
    }

    bool ReadParameter(const Json& p) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            return Fail(m_who + ": a parameter needs a \"name\"");
        }
        AnimatorController::Parameter parameter;
        parameter.name = p["name"].get<std::string>();
        parameter.hash = Animator::StringToHash(parameter.name);
        // A parameter without a type is a float.
        const std::string type = p.value("type", std::string("float"));
        if (type == "float") {
            parameter.type = AnimatorController::ParameterType::Float;
        } else if (type == "int") {
            parameter.type = AnimatorController::ParameterType::Int;
        } else if (type == "bool") {
            parameter.type = AnimatorController::ParameterType::Bool;
        } else if (type == "trigger") {
            parameter.type = AnimatorController::ParameterType::Trigger;
        } else {
            return Fail(fmt::format("{}: parameter '{}' has unknown type '{}'", m_who, parameter.name, type));
        }
        if (p.contains("default")) {
            const Json& d = p["default"];
            // Every kind of parameter is stored as a float: true becomes 1, false 0, and a default
            // that is neither boolean nor number becomes 0.
            parameter.defaultValue = d.is_boolean()  ? (d.get<bool>() ? 1.0f : 0.0f)
                                     : d.is_number() ? d.get<float>()
                                                     : 0.0f;
        }
        m_controller.parameters.push_back(std::move(parameter));
        return true;
    }

    bool ReadState(const Json& s) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            return Fail(m_who + ": a state needs a \"name\"");
        }
        AnimatorController::State state;
        state.name = s["name"].get<std::string>();
        state.hash = Animator::StringToHash(state.name);
        state.tag = s.value("tag", std::string());
        state.speed = s.value("speed", 1.0f);
        if (s.contains("clip") && !ReadStateClip(s["clip"], state)) {
            return false;
        }
        if (s.contains("behaviours") && !ReadBehaviours(s["behaviours"], state)) {
            return false;
        }
        // Names must be unique since transitions, layers and `Play` find states by name, and a
        // second one could never be reached that way.
        if (m_controller.FindState(state.name) >= 0) {
            return Fail(fmt::format("{}: state '{}' is declared twice", m_who, state.name));
        }
        m_controller.states.push_back(std::move(state));
        return true;
    }

    // An inline clip, or a name: one of the document's clips, else one the loader finds.
    bool ReadStateClip(const Json& clip, AnimatorController::State& state) {
        // A clip written directly into a state belongs to that state only; it is not added to
        // `m_inlineClips`, so other states cannot name it. A value that is neither object nor
        // string leaves the state without a clip.
        if (clip.is_object()) {
            std::string clipError;
            state.clip = AnimationClip::FromJson(clip, clipError);
            if (!state.clip) {
                return Fail(m_who + ": " + clipError);
            }
        } else if (clip.is_string()) {
            const std::string clipName = clip.get<std::string>();
            // The document's own clips win over the loader, so a controller can carry its own
            // version of a shared clip name. The loader may be an empty function, and then an
            // unknown name is an error.
            if (const auto it = m_inlineClips.find(clipName); it != m_inlineClips.end()) {
                state.clip = it->second;
            } else if (m_loadClip) {
                std::string clipError;
                state.clip = m_loadClip(clipName, clipError);
                if (!state.clip) {
                    return Fail(fmt::format("{}: state '{}': clip '{}': {}", m_who, state.name, clipName, clipError));
                }
            } else {
                return Fail(fmt::format("{}: state '{}': no clip named '{}'", m_who, state.name, clipName));
            }
        }
        return true;
    }

    bool ReadBehaviours(const Json& behaviours, AnimatorController::State& state) {
        for (const Json& b : behaviours) {
            if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
                return Fail(fmt::format("{}: state '{}': a behaviour needs a \"type\"", m_who, state.name));
            }
            const std::string type = b["type"].get<std::string>();
            // Types must be registered before the controller is loaded. Only the type is checked
            // here; properties that the factory rejects come to light later, in
            // `Animator::Instantiate`.
            if (!StateMachineBehaviourRegistry::Exists(type)) {
                return Fail(fmt::format("{}: state '{}': unknown state behaviour type '{}'", m_who, state.name, type));
            }
            // The whole object is kept as text, not as a built behaviour, because one controller
            // can serve several animators and each of them creates its own instances from it.
            state.behaviours.push_back({type, b.dump()});
        }
        return true;
    }

    bool ReadLayer(const Json& l) {
        // Index 0 is refused because the base layer is not in this list: it plays through
        // `m_current` and always has full weight.
        if (!l.is_object() || !l.contains("index") || !l["index"].is_number_integer() || l["index"].get<int>() < 1) {
            return Fail(m_who + ": a layer needs an \"index\" of 1 or more");
        }
        AnimatorController::Layer layer;
        layer.index = l["index"].get<int>();
        layer.name = l.value("name", std::string());
        // Kept within 0 to 1, so 1.7 is stored as 1.
        layer.weight = std::clamp(l.value("weight", 1.0f), 0.0f, 1.0f);
        if (l.contains("defaultState")) {
            const std::string name = l.value("defaultState", std::string());
            layer.defaultState = m_controller.FindState(name);
            if (layer.defaultState < 0) {
                return Fail(fmt::format("{}: layer {}: default state '{}' does not exist", m_who, layer.index, name));
            }
        }
        m_controller.layers.push_back(std::move(layer));
        return true;
    }

    bool ReadTransition(const Json& t) {
        if (!t.is_object()) {
            return Fail(m_who + ": a transition must be an object");
        }
        AnimatorController::Transition transition;
        const std::string from = t.value("from", std::string("Any"));
        const std::string to = t.value("to", std::string());
        // -1 stands for "from any state". `FindState` also returns -1 for a missing name, which is
        // why the check below looks at the text again to tell the two apart. A missing "from"
        // means any state; a missing "to" looks up an empty name.
        transition.from = from == "Any" || from == "AnyState" ? -1 : m_controller.FindState(from);
        transition.to = m_controller.FindState(to);
        if ((transition.from < 0 && from != "Any" && from != "AnyState") || transition.to < 0) {
            return Fail(fmt::format("{}: transition {} -> {} names an unknown state", m_who, from, to));
        }
        transition.hasExitTime = t.value("hasExitTime", false);
        transition.exitTime = t.value("exitTime", 1.0f);
        // The duration is in seconds of the animator's own time, and a negative one becomes 0, an
        // immediate switch. The offset, in contrast, is a fraction of the target state's length.
        transition.duration = std::max(0.0f, t.value("duration", 0.0f));
        transition.offset = t.value("offset", 0.0f);
        transition.canTransitionToSelf = t.value("canTransitionToSelf", true);
        if (t.contains("conditions")) {
            for (const Json& c : t["conditions"]) {
                if (!ReadCondition(c, from, to, transition)) {
                    return false;
                }
            }
        }
        // `ConditionsHold` is true for an empty list, so such a transition would fire on every
        // step in which it is looked at.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            return Fail(
                fmt::format("{}: transition {} -> {} has neither conditions nor an exit time", m_who, from, to));
        }
        // The order in the document is the priority: the searches take the first transition that
        // is ready.
        m_controller.transitions.push_back(std::move(transition));
        return true;
    }

    bool ReadCondition(const Json& c, const std::string& from, const std::string& to,
                       AnimatorController::Transition& transition) {
        using Mode = AnimatorController::ConditionMode;
        const std::string parameter = c.value("parameter", std::string());
        AnimatorController::Condition condition;
        // Parameters are matched by hash and stored as an index, so they must have been read
        // before the transitions.
        condition.parameter = m_controller.FindParameter(Animator::StringToHash(parameter));
        if (condition.parameter < 0) {
            return Fail(fmt::format("{}: transition {} -> {}: unknown parameter '{}'", m_who, from, to, parameter));
        }
        static const std::map<std::string, Mode, std::less<>> kModes = {
            {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
            {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
        const std::string mode = c.value("mode", std::string("If"));
        const auto it = kModes.find(mode);
        if (it == kModes.end()) {
            return Fail(fmt::format("{}: transition {} -> {}: unknown condition mode '{}'", m_who, from, to, mode));
        }
        condition.mode = it->second;
        // The threshold matters only to the four comparing modes; `If` and `IfNot` ignore it.
        condition.threshold = c.value("threshold", 0.0f);
        transition.conditions.push_back(condition);
        return true;
    }

    AnimatorController& m_controller;
    const AnimatorController::ClipLoader& m_loadClip;
    std::string& m_error;
    const std::string m_who;
    std::map<std::string, AnimationClipPtr, std::less<>> m_inlineClips;
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const ClipLoader& loadClip,
                                                                 std::string& error) {
    if (!json.is_object()) {
        error = "an animator controller must be a JSON object";
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name = json.value("name", std::string());
    // The name is set before this line because the reader puts it into every error message.
    ControllerReader reader(*controller, loadClip, error);
    // The order is needed: states look up inline clips, layers and transitions look up states, and
    // conditions look up parameters. `||` stops at the first failing step, which keeps its error,
    // and the half-filled controller is dropped on return.
    if (!reader.ReadClips(json) || !reader.ReadParameters(json) || !reader.ReadStates(json) ||
        !reader.ReadLayers(json) || !reader.ReadTransitions(json)) {
        return nullptr;
    }
    return controller;
}

// --- animator ---

int Animator::StringToHash(std::string_view name) {
    // A 32-bit hash cast to int, so negative results are normal and must not be read as "not
    // found". It depends on the name alone, so callers may compute it once and keep it.
    return static_cast<int>(Fnv1a32(name));
}

// Behaviours are created at once, but parameters and play position wait for the reset at the next
// step or write. A null controller is allowed: steps, setters and `Play` then do nothing. Failed
// behaviours are logged with the object's path, so the animator must already sit on an object.
void Animator::SetController(AnimatorControllerPtr controller) {
    m_controller = std::move(controller);
    m_behaviours.clear();
    // The behaviours exist from here on, so that an owner's creation hook can scan them.
    if (m_controller) {
        Instantiate();
    }
    m_needsReset = true;
}

void Animator::Rebind() {
    m_needsReset = true;
}

void Animator::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterAnimated(this);
    }
    // `OnDisable` left the reset decision to the end of the running step. Clearing the flag here
    // cancels it, so the animator goes on from where it was.
    if (m_disabledInUpdate) {
        // Switched off and on again by a callback of the current step: nothing starts over.
        m_disabledInUpdate = false;
    }
}

void Animator::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterAnimated(this);
    }
    // With this flag set the animator stops being registered, but later resumes with its state,
    // time and parameters as they were.
    if (m_keepStateOnDisable) {
        return;
    }
    // Raising `m_needsReset` in the middle of a step would let a setter or `Play` called from a
    // later callback reset the position that `Step` is still working on. The end of `Step` makes
    // the decision instead.
    if (m_inUpdate) {
        m_disabledInUpdate = true;
    } else {
        m_needsReset = true;
    }
}

// Builds one list of behaviours per state, in the same order as the states, so `CallBehaviours`
// can index it by state. A behaviour that cannot be created is logged and left out; the others
// still run.
void Animator::Instantiate() {
    m_behaviours.clear();
    m_behaviours.resize(m_controller->states.size());
    for (size_t i = 0; i < m_controller->states.size(); ++i) {
        for (const auto& spec : m_controller->states[i].behaviours) {
            std::string error;
            // Parsing with exceptions turned off gives a discarded value for bad text, which then
            // goes to the factory.
            auto behaviour =
                StateMachineBehaviourRegistry::Create(spec.type, Json::parse(spec.properties, nullptr, false), error);
            if (!behaviour) {
                log::Error("[UI] animator on '{}': state '{}': {}", GetGameObject()->GetPath(),
                           m_controller->states[i].name, error);
                continue;
            }
            m_behaviours[i].push_back(std::move(behaviour));
        }
    }
}

// Puts parameters, triggers, the base state and all layers back to the controller's defaults. No
// exit callbacks are called for what was playing, and the default states are marked as not
// entered, so their enter callbacks come with the next step. Existing behaviour objects are kept
// as long as their count fits the controller.
void Animator::Reset() {
    m_needsReset = false;
    if (!m_controller) {
        return;
    }
    if (m_behaviours.size() != m_controller->states.size()) {
        Instantiate();
    }
    m_values.assign(m_controller->parameters.size(), {});
    for (size_t i = 0; i < m_values.size(); ++i) {
        m_values[i].value = m_controller->parameters[i].defaultValue;
    }
    m_current = {m_controller->defaultState, 0.0, false};
    m_previous = {};
    m_inTransition = false;
    m_transitionTime = 0.0;
    m_layers.clear();
    for (const AnimatorController::Layer& layer : m_controller->layers) {
        LayerOf(layer.index).playing = {layer.defaultState, 0.0, false};
    }
}

// Finds the entry of a layer or adds one, so playing on a layer the controller does not declare
// also works. A new entry takes the declared weight if there is one. The list stays sorted by
// index, which the binary search needs and which makes higher layers write after lower ones.
Animator::LayerPlaying& Animator::LayerOf(int layer) {
    auto it = std::lower_bound(m_layers.begin(), m_layers.end(), layer,
                               [](const LayerPlaying& l, int index) { return l.layer < index; });
    if (it == m_layers.end() || it->layer != layer) {
        LayerPlaying added;
        added.layer = layer;
        if (m_controller) {
            for (const AnimatorController::Layer& l : m_controller->layers) {
                if (l.index == layer) {
                    added.weight = l.weight;
                }
            }
        }
        it = m_layers.insert(it, added);
    }
    return *it;
}

// A layer in the list answers with its live weight, one that is only declared with its declared
// weight, and an unknown one with 1.
float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) {
        return 1.0f;
    }
    for (const LayerPlaying& l : m_layers) {
        if (l.layer == layer) {
            return l.weight;
        }
    }
    if (m_controller) {
        for (const AnimatorController::Layer& l : m_controller->layers) {
            if (l.index == layer) {
                return l.weight;
            }
        }
    }
    return 1.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0) {
        return;
    }
    // Reset first: a pending reset clears the layer list and would throw the new weight away at
    // the next step.
    if (m_needsReset) {
        Reset();
    }
    LayerOf(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}

// Runs the layers above the base one with simpler rules: a transition switches at once whatever
// its duration, transitions from any state do not apply, and clip events are not sent. It takes
// the unscaled step because it applies `m_speed` itself.
void Animator::StepLayers(double deltaTime) {
    GameObject& root = *GetGameObject();
    // Indices, not references: a behaviour may play another layer and add to the list.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        Playing& playing = m_layers[i].playing;
        const int layer = m_layers[i].layer;
        if (playing.state < 0 || static_cast<size_t>(playing.state) >= m_controller->states.size()) {
            continue;
        }
        bool entered = false;
        // The step that enters a state does not advance it, so its first sample is at its start
        // time.
        if (!playing.entered) {
            playing.entered = entered = true;
            CallBehaviours(playing.state, 0, Info(playing), layer);
        } else {
            playing.time += deltaTime * m_speed * m_controller->states[static_cast<size_t>(playing.state)].speed;
        }
        const double normalized = playing.time / StateLength(playing.state);
        for (const auto& t : m_controller->transitions) {
            // The first ready transition wins and the search ends, so a layer changes state at
            // most once per step. Layers share the parameters with the base layer, which runs
            // earlier: a trigger it has consumed is already gone here.
            if (t.from == playing.state && (!t.hasExitTime || normalized >= t.exitTime - 1e-6f) && ConditionsHold(t)) {
                ConsumeTriggers(t);
                CallBehaviours(playing.state, 2, Info(playing), layer);
                playing = {t.to, static_cast<double>(t.offset) * StateLength(t.to), true};
                CallBehaviours(playing.state, 0, Info(playing), layer);
                entered = true;
                break;
            }
        }
        const auto& state = m_controller->states[static_cast<size_t>(playing.state)];
        const float weight = m_layers[i].weight;
        // Weight 0 skips only the writing; time, transitions and callbacks go on. Below 1 the clip
        // moves each property from its current value, which includes what the base state and lower
        // layers wrote in this step: from 10 towards 20 at 0.25 gives 12.5.
        if (state.clip && weight > 0.0f) {
            SampleClip(*state.clip, root, state.clip->SampleTime(static_cast<float>(playing.time)), weight);
        }
        if (!entered) {
            CallBehaviours(playing.state, 1, Info(m_layers[i].playing), layer);
        }
    }
}

void Animator::ReportUnknown(int hash) const {
    // Shared by all animators: each pair of controller and hash is reported once, so a setter
    // called every frame does not flood the log.
    static std::set<std::pair<const void*, int>> reported;
    if (reported.insert({m_controller.get(), hash}).second) {
        log::Warning("[UI] animator on '{}': no parameter with hash {} in controller '{}'", GetGameObject()->GetPath(),
                     hash, m_controller ? m_controller->name : std::string());
    }
}

// Lookup for the setters. It performs a pending reset first, since that would overwrite the value
// with its default. The parameter's type is not compared with the setter, so `SetBool` on a float
// parameter stores 1 or 0.
Animator::ParameterValue* Animator::Parameter(int hash, AnimatorController::ParameterType expected) {
    if (!m_controller) {
        return nullptr;
    }
    if (m_needsReset) {
        Reset();
    }
    const int index = m_controller->FindParameter(hash);
    if (index < 0 || static_cast<size_t>(index) >= m_values.size()) {
        ReportUnknown(hash);
        return nullptr;
    }
    (void)expected;
    return &m_values[static_cast<size_t>(index)];
}

// Lookup for the getters. Being const it cannot reset, so while a reset is pending it answers with
// the default that the reset will bring. An unknown hash gives null without a log entry, and the
// getters turn that into 0 or false.
const Animator::ParameterValue* Animator::Parameter(int hash) const {
    if (!m_controller) {
        return nullptr;
    }
    const int index = m_controller->FindParameter(hash);
    if (m_needsReset) {
        // Not started (or starting over): the values are the defaults.
        if (index < 0) {
            return nullptr;
        }
        // One slot serves all such reads, so the returned pointer is good only until the next
        // read; the getters copy the value at once.
        m_defaultValue = {m_controller->parameters[static_cast<size_t>(index)].defaultValue, false};
        return &m_defaultValue;
    }
    return index >= 0 && static_cast<size_t>(index) < m_values.size() ? &m_values[static_cast<size_t>(index)] : nullptr;
}

void Animator::SetTrigger(int hash) {
    if (ParameterValue* p = Parameter(hash, AnimatorController::ParameterType::Trigger)) {
        // Stays set until a transition with a condition on it is taken, `ResetTrigger` is called
        // or the animator resets; it does not expire at the end of a step.
        p->triggered = true;
    }
}

void Animator::ResetTrigger(int hash) {
    if (!m_controller || m_controller->FindParameter(hash) < 0) {
        return; // resetting an unknown trigger is harmless and common (Selectable resets all of its names)
    }
    if (ParameterValue* p = Parameter(hash, AnimatorController::ParameterType::Trigger)) {
        p->triggered = false;
    }
}

void Animator::SetBool(int hash, bool value) {
    if (ParameterValue* p = Parameter(hash, AnimatorController::ParameterType::Bool)) {
        p->value = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(int hash) const {
    const ParameterValue* p = Parameter(hash);
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetInteger(int hash, int value) {
    if (ParameterValue* p = Parameter(hash, AnimatorController::ParameterType::Int)) {
        // Stored as a float, which holds whole numbers exactly up to 16777216 in size.
        p->value = static_cast<float>(value);
    }
}

int Animator::GetInteger(int hash) const {
    const ParameterValue* p = Parameter(hash);
    // Rounds to the nearest whole number, halves away from zero: a float parameter at 2.6 reads as
    // 3, one at -2.5 as -3.
    return p != nullptr ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::SetFloat(int hash, float value) {
    if (ParameterValue* p = Parameter(hash, AnimatorController::ParameterType::Float)) {
        p->value = value;
    }
}

float Animator::GetFloat(int hash) const {
    const ParameterValue* p = Parameter(hash);
    return p != nullptr ? p->value : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const ParameterValue* p = Parameter(StringToHash(name));
    return p != nullptr && p->triggered;
}

// Never returns 0, because callers divide by it. A state without a clip, or with a clip of no
// length, counts as 1 second long, so an exit time of 0.5 leaves it after half a second at speed
// 1.
float Animator::StateLength(int state) const {
    if (!m_controller || state < 0 || static_cast<size_t>(state) >= m_controller->states.size()) {
        return 1.0f;
    }
    const auto& clip = m_controller->states[static_cast<size_t>(state)].clip;
    return clip && clip->length > 0 ? clip->length : 1.0f;
}

// Describes a playing position; one without a valid state gives a default info.
AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!m_controller || playing.state < 0 || static_cast<size_t>(playing.state) >= m_controller->states.size()) {
        return info;
    }
    const auto& state = m_controller->states[static_cast<size_t>(playing.state)];
    info.nameHash = state.hash;
    info.tagHash = StringToHash(state.tag);
    info.name = state.name;
    info.length = StateLength(playing.state);
    // Not wrapped: 3 seconds into a looping clip of 2 seconds gives 1.5, one full run and a half.
    info.normalizedTime = static_cast<float>(playing.time / info.length);
    info.speed = state.speed * m_speed;
    info.loop = state.clip && state.clip->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) {
        for (const LayerPlaying& l : m_layers) {
            if (l.layer == layer) {
                return Info(l.playing);
            }
        }
        return {};
    }
    // Before the first step, or with a reset pending, this already reports the default state at
    // time 0 instead of an outdated position.
    if (m_needsReset && m_controller) {
        return Info({m_controller->defaultState, 0.0, false});
    }
    return Info(m_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    // From the moment a transition starts, `m_current` is its target and `m_previous` the state
    // being left, so the next state is found in `m_current`.
    return m_inTransition ? Info(m_current) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int) const {
    return m_inTransition;
}

// `which` picks the callback: 0 for enter, 1 for update, 2 for exit. Out-of-range states are
// ignored, which covers layers that play nothing.
void Animator::CallBehaviours(int state, int which, const AnimatorStateInfo& info, int layer) {
    if (state < 0 || static_cast<size_t>(state) >= m_behaviours.size()) {
        return;
    }
    // The list belongs to this animator; callbacks may not change the controller, but may do anything else.
    auto& list = m_behaviours[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        if (which == 0) {
            b->OnStateEnter(*this, info, layer);
        } else if (which == 1) {
            b->OnStateUpdate(*this, info, layer);
        } else {
            b->OnStateExit(*this, info, layer);
        }
    }
}

// All conditions must hold, and an empty list holds, which is how a transition with only an exit
// time passes. The stored indices are used unchecked, so `m_values` must match the controller: a
// reset has to come before this call.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const ParameterValue& v = m_values[static_cast<size_t>(c.parameter)];
        const auto type = m_controller->parameters[static_cast<size_t>(c.parameter)].type;
        // A trigger is judged by its flag, any other parameter by its value being non-zero.
        const bool on = type == AnimatorController::ParameterType::Trigger ? v.triggered : v.value != 0.0f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorController::ConditionMode::If:
            holds = on;
            break;
        case AnimatorController::ConditionMode::IfNot:
            holds = !on;
            break;
        case AnimatorController::ConditionMode::Greater:
            holds = v.value > c.threshold;
            break;
        case AnimatorController::ConditionMode::Less:
            holds = v.value < c.threshold;
            break;
        case AnimatorController::ConditionMode::Equals:
            holds = v.value == c.threshold;
            break;
        case AnimatorController::ConditionMode::NotEqual:
            holds = v.value != c.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Called only for the transition that is taken, so a trigger tested by a transition that did not
// fire stays set for later steps.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (m_controller->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorController::ParameterType::Trigger) {
            m_values[static_cast<size_t>(c.parameter)].triggered = false;
        }
    }
}

// Transitions from any state are tried first and may interrupt a running fade; those of the
// current state wait until the fade is over. The pointer refers into the controller's list.
const AnimatorController::Transition* Animator::FindTransition() const {
    const double normalized = m_current.time / StateLength(m_current.state);
    const auto ready = [&](const AnimatorController::Transition& t) {
        // Normalized time keeps growing in loops, so an exit time of 2 means after two runs, and
        // once passed it stays passed. The small tolerance accepts a time that rounding left just
        // short, such as 0.9999999 for an exit time of 1; without it the exit would come a step
        // late.
        if (t.hasExitTime && normalized < t.exitTime - 1e-6f) {
            return false;
        }
        return ConditionsHold(t);
    };
    for (const auto& t : m_controller->transitions) {
        if (t.from == -1 && (t.canTransitionToSelf || t.to != m_current.state) && ready(t)) {
            return &t;
        }
    }
    if (m_inTransition) {
        return nullptr;
    }
    for (const auto& t : m_controller->transitions) {
        if (t.from == m_current.state && ready(t)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::EnterState(int state, double time) {
    // Set before the callback, so that an enter callback sees the new state, and a `Play` it makes
    // is kept instead of being overwritten.
    m_current = {state, time, true};
    CallBehaviours(state, 0, Info(m_current));
}

// Without a duration the old state exits before the new one enters. With one, the new state enters
// now and the old one exits when the fade ends, so both are active in between.
void Animator::StartTransition(const AnimatorController::Transition& t) {
    ConsumeTriggers(t);
    const double offset = static_cast<double>(t.offset) * StateLength(t.to);
    if (m_inTransition) {
        // Interrupted: the state faded from is left at once.
        m_inTransition = false;
        CallBehaviours(m_previous.state, 2, Info(m_previous));
    }
    if (t.duration <= 0.0f) {
        const Playing left = m_current;
        CallBehaviours(left.state, 2, Info(left));
        EnterState(t.to, offset);
        return;
    }
    // The state left keeps its time and goes on playing underneath while the new one fades in.
    m_previous = m_current;
    m_inTransition = true;
    m_transitionTime = 0.0;
    m_transitionDuration = t.duration;
    EnterState(t.to, offset);
}

// Takes effect in two parts: the old state's exit callbacks run here, the new state's enter
// callbacks run in the next step. `normalizedTime` is a fraction of the state's length, so 0.5 in
// a 2 second clip starts at 1 second.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!m_controller) {
        return;
    }
    const int state = m_controller->FindState(stateName);
    if (state < 0) {
        log::Warning("[UI] animator on '{}': no state '{}' to play", GetGameObject()->GetPath(), stateName);
        return;
    }
    if (layer != 0) {
        if (m_needsReset) {
            Reset();
        }
        Playing& playing = LayerOf(layer).playing;
        // A state that was played but never stepped has had no enter callback, so it gets no exit
        // either.
        if (playing.entered) {
            CallBehaviours(playing.state, 2, Info(playing), layer);
        }
        playing = {state, static_cast<double>(normalizedTime) * StateLength(state), false};
        return;
    }
    // A reset left pending would replace the state chosen here with the default one at the next
    // step. After the reset nothing has been entered, so there is nothing to exit.
    if (m_needsReset) {
        Reset();
    } else if (m_current.entered) {
        CallBehaviours(m_current.state, 2, Info(m_current));
    }
    if (m_inTransition) {
        m_inTransition = false;
        CallBehaviours(m_previous.state, 2, Info(m_previous));
    }
    m_current = {state, static_cast<double>(normalizedTime) * StateLength(state), false};
}

void Animator::AdvanceFrame(double scaledDelta, double unscaledDelta) {
    // The frame driver passes both deltas and the update mode picks one; `Update` instead steps by
    // exactly the time its caller gives.
    Step(m_updateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

// The order matters: callbacks and transitions settle which state is current before anything is
// sampled, and the layers come last so that they write over the base pose.
void Animator::Step(double deltaTime) {
    if (!m_controller || m_controller->states.empty()) {
        return;
    }
    if (m_needsReset) {
        Reset();
    }
    m_inUpdate = true;
    bool entered = false;
    if (!m_current.entered) {
        EnterState(m_current.state, m_current.time);
        entered = true;
    }
    // Looked for before time moves, so a trigger set since the last step acts now, even on a state
    // entered just above. The second search below runs only if nothing was entered, so at most one
    // base transition is taken per step.
    if (const auto* t = FindTransition()) {
        StartTransition(*t);
        entered = true;
    }
    const double step = deltaTime * m_speed;
    const double before = m_current.time;
    if (!entered) {
        m_current.time += step * m_controller->states[static_cast<size_t>(m_current.state)].speed;
        // Searched again because the time just added may have reached an exit time.
        if (const auto* t = FindTransition()) {
            // The state left at its exit time shows its final pose first (a fade ends at 0, not a frame short).
            const auto& leaving = m_controller->states[static_cast<size_t>(m_current.state)];
            // Only an immediate switch needs this; during a fade the old state is sampled further
            // down anyway.
            if (t->duration <= 0.0f && leaving.clip) {
                SampleClip(*leaving.clip, *GetGameObject(),
                           leaving.clip->SampleTime(static_cast<float>(m_current.time)));
            }
            StartTransition(*t);
            entered = true;
        }
    }
    // Both states of a fade move on, each at its own speed, while the fade itself runs at the
    // animator's speed only.
    if (m_inTransition) {
        m_previous.time += step * m_controller->states[static_cast<size_t>(m_previous.state)].speed;
        m_transitionTime += step;
    }

    GameObject& root = *GetGameObject();
    const auto& state = m_controller->states[static_cast<size_t>(m_current.state)];
    // Checked before sampling, so the step that completes the fade writes the new state alone at
    // full weight. The flag is cleared first, so the exit callback already sees the transition as
    // finished.
    if (m_inTransition && m_transitionTime >= m_transitionDuration) {
        m_inTransition = false;
        CallBehaviours(m_previous.state, 2, Info(m_previous));
    }
    if (m_inTransition) {
        const auto& from = m_controller->states[static_cast<size_t>(m_previous.state)];
        if (from.clip) {
            // The old state is written at full weight first and the new one blended over it, so
            // the order must stay. At 0.05 seconds into a fade of 0.2 the weight is 0.25: an alpha
            // of 0 in the old clip and 1 in the new one gives 0.25.
            SampleClip(*from.clip, root, from.clip->SampleTime(static_cast<float>(m_previous.time)));
        }
        if (state.clip) {
            SampleClip(*state.clip, root, state.clip->SampleTime(static_cast<float>(m_current.time)),
                       m_transitionDuration > 0 ? static_cast<float>(m_transitionTime / m_transitionDuration) : 1.0f);
        }
    } else if (state.clip) {
        SampleClip(*state.clip, root, state.clip->SampleTime(static_cast<float>(m_current.time)));
    }
    if (state.clip && !state.clip->events.empty()) {
        // A state entered in this step has not moved yet, so its range begins at 0. Entered
        // without an offset, the range is 0 to 0, the one case in which `FireClipEvents` sends the
        // events at time 0.
        const float from = entered ? 0.0f : state.clip->SampleTime(static_cast<float>(before));
        const float to = state.clip->SampleTime(static_cast<float>(m_current.time));
        if (to >= from) {
            FireClipEvents(*state.clip, root, entered ? 0.0f : from, to);
        } else {
            // Wrapped around the end of a loop.
            FireClipEvents(*state.clip, root, from, state.clip->length);
            FireClipEvents(*state.clip, root, 0.0f, to);
        }
    }

    if (m_inTransition) {
        CallBehaviours(m_previous.state, 1, Info(m_previous));
    }
    // A state gets either enter or update in a step, not both; the state fading out still gets its
    // updates.
    if (!entered) {
        CallBehaviours(m_current.state, 1, Info(m_current));
    }
    StepLayers(deltaTime);
    m_inUpdate = false;
    // A callback switched the animator off during this step. If it is still off, it starts over
    // when next used; if `OnEnable` ran in the meantime, the flag is already cleared.
    if (m_disabledInUpdate) {
        m_disabledInUpdate = false;
        if (!IsEnabled()) {
            m_needsReset = true;
        }
    }
}

} // namespace orvel::platform::ui
