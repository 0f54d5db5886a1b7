/*
 * Loads animation clips from JSON, evaluates their curves and applies the results to an object
 * tree. FromJson yields either a complete clip or null with an error text. A player folds its
 * running time with SampleTime, then hands the result to SampleClip, which resolves each curve's
 * binding afresh by name, and to FireClipEvents for the events passed since the last step.
 * Bindings that cannot be resolved are skipped with one warning, so the other curves still apply.
 */
#include "platform/ui/animation/AnimationClip.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace orvel::platform::ui {
namespace {

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

// Keeps a broken curve from logging on each sampled frame. The key leaves out the channel and the
// reason, so curves for several channels of one property share a single warning, and a second kind
// of failure on the same binding stays silent.
void ReportOnce(const AnimationClip& clip, const CurveBinding& binding, std::string_view what) {
    std::string key = fmt::format("{}|{}|{}|{}", clip.name, binding.path, binding.component, binding.property);
    if (Reported().insert(key).second) {
        log::Warning("[UI] clip '{}': curve {}:{}.{} {}", clip.name, binding.path.empty() ? "." : binding.path,
                     binding.component, binding.property, what);
    }
}

// Reads the value a blend starts from, in the float form that curves use: true is 1, false is 0.
// Numbers and booleans ignore the channel; for a vector or color, a channel outside its components
// returns false and leaves out untouched.
bool ReadChannel(const Component& component, const PropertyInfo& property, int channel, float& out) {
    if (!property.get) {
        return false;
    }
    const PropertyValue v = property.get(component);
    if (const double* d = std::get_if<double>(&v)) {
        out = static_cast<float>(*d);
    } else if (const int64_t* i = std::get_if<int64_t>(&v)) {
        out = static_cast<float>(*i);
    } else if (const bool* b = std::get_if<bool>(&v)) {
        out = *b ? 1.0f : 0.0f;
    } else if (const Vector2* v2 = std::get_if<Vector2>(&v); v2 && channel >= 0 && channel < 2) {
        out = (*v2)[channel];
    } else if (const Vector3* v3 = std::get_if<Vector3>(&v); v3 && channel >= 0 && channel < 3) {
        out = (*v3)[channel];
    } else if (const Color* c = std::get_if<Color>(&v); c && channel >= 0 && channel < 4) {
        const float channels[4] = {c->r, c->g, c->b, c->a};
        out = channels[channel];
    } else {
        return false;
    }
    return true;
}

AnimationCurve::Interpolation ParseInterpolation(std::string_view name, bool& ok) {
    ok = true;
    if (name.empty() || name == "linear") {
        return AnimationCurve::Interpolation::Linear;
    }
    if (name == "constant" || name == "step") {
        return AnimationCurve::Interpolation::Constant;
    }
    if (name == "smooth") {
        return AnimationCurve::Interpolation::Smooth;
    }
    ok = false;
    return AnimationCurve::Interpolation::Linear;
}

} // namespace

// --- curve ---

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : m_keys(std::move(keys)), m_interpolation(interpolation) {
    // Evaluate relies on ascending times. The sort is stable so that keys sharing a time keep
    // their given order, which makes a jump: linear keys (0, 0), (1, 5), (1, 9), (2, 9) give 5 at
    // time 1 and 9 just after it.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value}}, Interpolation::Constant);
}

// The curve is flat outside its keys, so the search runs only for a time strictly between the
// first and last key and finds a key on both sides.
float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    size_t i = 1;
    while (i < m_keys.size() && m_keys[i].time < time) {
        ++i;
    }
    const Keyframe& k0 = m_keys[i - 1];
    const Keyframe& k1 = m_keys[i];
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) {
        return k1.value;
    }
    const float s = (time - k0.time) / dt;
    switch (m_interpolation) {
    case Interpolation::Constant:
        return k0.value;
    case Interpolation::Linear:
        return k0.value + (k1.value - k0.value) * s;
    case Interpolation::Smooth: {
        // Cubic Hermite blend. Tangents are slopes in value per second, hence the factor dt. With
        // zero tangents and keys (0, 0) and (2, 10), time 0.5 gives s = 0.25 and 10 * 0.15625 =
        // 1.5625, where a linear curve gives 2.5.
        const float s2 = s * s;
        const float s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * k0.outTangent +
               (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * dt * k1.inTangent;
    }
    }
    return k0.value;
}

// --- clip ---

float AnimationClip::SampleTime(float time) const {
    // Also keeps the fmod calls below from a zero divisor, which would give NaN.
    if (length <= 0.0f) {
        return 0.0f;
    }
    switch (wrapMode) {
    case WrapMode::Loop:
        // The end itself wraps: with length 2, time 2 gives 0 and time 5 gives 1, so a Loop clip
        // never samples its exact end.
        return time >= length ? std::fmod(time, length) : std::max(0.0f, time);
    case WrapMode::PingPong: {
        // One cycle is there and back: with length 2, time 3 is 3 into a cycle of 4 and mirrors to
        // 1.
        const float cycle = std::fmod(std::max(0.0f, time), 2.0f * length);
        return cycle <= length ? cycle : 2.0f * length - cycle;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
    default:
        return std::clamp(time, 0.0f, length);
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a clip must be a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = json.value("name", std::string());
    // A wrapMode takes precedence; the loop flag is looked at only when it is absent.
    if (json.contains("wrapMode")) {
        const std::string mode = json.value("wrapMode", std::string());
        if (mode == "Once" || mode == "Default") {
            clip->wrapMode = WrapMode::Once;
        } else if (mode == "Loop") {
            clip->wrapMode = WrapMode::Loop;
        } else if (mode == "PingPong") {
            clip->wrapMode = WrapMode::PingPong;
        } else if (mode == "ClampForever") {
            clip->wrapMode = WrapMode::ClampForever;
        } else {
            error = fmt::format("clip '{}': unknown wrapMode '{}'", clip->name, mode);
            return nullptr;
        }
    } else if (json.value("loop", false)) {
        clip->wrapMode = WrapMode::Loop;
    }
    // Latest key or event time, used as the length when the document gives none: a last key at 1.5
    // and an event at 2 make a clip of 2 seconds.
    float lastKey = 0.0f;
    if (json.contains("curves")) {
        if (!json["curves"].is_array()) {
            error = fmt::format("clip '{}': \"curves\" must be an array", clip->name);
            return nullptr;
        }
        for (const Json& c : json["curves"]) {
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("component") ||
                !c["component"].is_string()) {
                error = fmt::format("clip '{}': a curve needs \"component\" and \"property\"", clip->name);
                return nullptr;
            }
            CurveBinding binding;
            binding.path = c.value("path", std::string());
            // Both an empty path and "." mean the root object; SampleClip tests only for the empty
            // form.
            if (binding.path == ".") {
                binding.path.clear();
            }
            binding.component = c["component"].get<std::string>();
            std::string property = c["property"].get<std::string>();
            // Only the last dotted part is tried as a channel. If ChannelIndex does not know it,
            // the dot stays part of the property name.
            if (const size_t dot = property.rfind('.'); dot != std::string::npos) {
                const int channel = ChannelIndex(std::string_view(property).substr(dot + 1));
                if (channel >= 0) {
                    binding.channel = channel;
                    property.resize(dot);
                }
            }
            binding.property = property;
            bool ok = true;
            auto interpolation = ParseInterpolation(c.value("interpolation", std::string()), ok);
            if (!ok) {
                error = fmt::format("clip '{}': unknown interpolation '{}'", clip->name, c.value("interpolation", ""));
                return nullptr;
            }
            // The active flag is on or off. Interpolating from 0 at time 0 to 1 at time 1 would
            // cross SampleClip's 0.5 threshold midway between the keys, so the requested
            // interpolation is overridden.
            if (binding.component == "GameObject") {
                interpolation = AnimationCurve::Interpolation::Constant;
            }
            std::vector<Keyframe> keys;
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                error = fmt::format("clip '{}': curve {}.{} has no keys", clip->name, binding.component, property);
                return nullptr;
            }
            for (const Json& k : c["keys"]) {
                Keyframe key;
                if (k.is_array() && k.size() >= 2 && k[0].is_number() && (k[1].is_number() || k[1].is_boolean())) {
                    key.time = k[0].get<float>();
                    key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
                } else if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number()) {
                    key.time = k["time"].get<float>();
                    key.value =
                        k["value"].is_boolean() ? (k["value"].get<bool>() ? 1.0f : 0.0f) : k["value"].get<float>();
                    key.inTangent = k.value("in", 0.0f);
                    key.outTangent = k.value("out", 0.0f);
                } else {
                    error = fmt::format("clip '{}': bad key in curve {}.{}", clip->name, binding.component, property);
                    return nullptr;
                }
                lastKey = std::max(lastKey, key.time);
                keys.push_back(key);
            }
            binding.curve = AnimationCurve(std::move(keys), interpolation);
            clip->curves.push_back(std::move(binding));
        }
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) {
            error = fmt::format("clip '{}': \"events\" must be an array", clip->name);
            return nullptr;
        }
        for (const Json& e : json["events"]) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
                error = fmt::format("clip '{}': an event needs \"function\"", clip->name);
                return nullptr;
            }
            AnimationEvent event;
            event.time = e.value("time", 0.0f);
            event.functionName = e["function"].get<std::string>();
            event.stringParameter = e.value("string", std::string());
            event.floatParameter = e.value("float", 0.0f);
            event.intParameter = e.value("int", 0);
            lastKey = std::max(lastKey, event.time);
            clip->events.push_back(std::move(event));
        }
    }
    clip->length = json.contains("length") && json["length"].is_number() ? json["length"].get<float>() : lastKey;
    if (clip->length < 0) {
        error = fmt::format("clip '{}': negative length", clip->name);
        return nullptr;
    }
    return clip;
}

// --- sampling ---

void SampleClip(const AnimationClip& clip, GameObject& root, float time, float weight) {
    // Components written in this step, for the after-apply hook (reused between calls).
    static thread_local std::vector<ObjectRef<Component>> written;
    // SetActive below can enable an Animation that samples its own clip, which enters this
    // function again on the same list. Each call therefore works only on entries from mark onward
    // and cuts the list back at the end, leaving the outer call's entries intact.
    const size_t mark = written.size();
    for (const CurveBinding& binding : clip.curves) {
        GameObject* target = binding.path.empty() ? &root : root.Find(binding.path);
        if (target == nullptr) {
            ReportOnce(clip, binding, "has no object at its path");
            continue;
        }
        const float value = binding.curve.Evaluate(time);
        if (binding.component == "GameObject") {
            if (binding.property == "active" || binding.property == "m_IsActive") {
                const bool active = value > 0.5f;
                // Called only on a change; weight plays no part here.
                if (target->IsActiveSelf() != active) {
                    target->SetActive(active);
                }
            } else {
                ReportOnce(clip, binding, "is not an animatable GameObject property");
            }
            continue;
        }
        const ComponentTypeInfo* type = ComponentRegistry::Find(binding.component);
        const PropertyInfo* property = type != nullptr ? type->FindProperty(binding.property) : nullptr;
        if (property == nullptr) {
            ReportOnce(clip, binding, "names no registered component property");
            continue;
        }
        Component* component = nullptr;
        for (size_t i = 0; i < target->GetComponentCount(); ++i) {
            if (type->isInstance(*target->GetComponentAt(i))) {
                component = target->GetComponentAt(i);
                break;
            }
        }
        if (component == nullptr) {
            ReportOnce(clip, binding, "finds no such component on its object");
            continue;
        }
        float v = value;
        // Blends from the component's present value: current 10, curve 20 and weight 0.25 give
        // 12.5. A negative weight counts as 0. If the value cannot be read, the curve's value is
        // applied in full.
        if (weight < 1.0f) {
            float current = 0.0f;
            if (ReadChannel(*component, *property, binding.channel, current)) {
                v = current + (value - current) * std::max(0.0f, weight);
            }
        }
        if (!ApplyAnimatedValue(*component, *property, binding.channel, v)) {
            ReportOnce(clip, binding, "cannot be animated");
            continue;
        }
        const ObjectRef<Component> ref(component);
        // One entry per component, so a receiver driven by several curves is told once, after all
        // values are written.
        if (std::find(written.begin() + static_cast<std::ptrdiff_t>(mark), written.end(), ref) == written.end()) {
            written.push_back(ref);
        }
    }
    // Goes by index because a receiver may sample another clip and make the list grow, which would
    // invalidate iterators.
    for (size_t i = mark; i < written.size(); ++i) {
        if (auto* receiver = dynamic_cast<IAnimatedPropertiesReceiver*>(written[i].Get())) {
            receiver->OnDidApplyAnimationProperties();
        }
    }
    written.resize(mark);
}

void FireClipEvents(const AnimationClip& clip, GameObject& root, float from, float to) {
    for (const AnimationEvent& event : clip.events) {
        // The range leaves out from and includes to, so an event at 0.5 fires in the step from 0.4
        // to 0.5 and not again in the step from 0.5 to 0.6.
        const bool crossed =
            (event.time > from && event.time <= to) || (from == 0.0f && to >= 0.0f && event.time == 0.0f);
        if (!crossed) {
            continue;
        }
        // Receivers are gathered from the root object alone, before any is called, because a
        // callback may add or remove components. Each is checked again just before its call, so
        // one destroyed or disabled by an earlier receiver is skipped.
        std::vector<ObjectRef<Component>> receivers;
        for (size_t i = 0; i < root.GetComponentCount(); ++i) {
            if (dynamic_cast<IAnimationEventReceiver*>(root.GetComponentAt(i)) != nullptr) {
                receivers.emplace_back(root.GetComponentAt(i));
            }
        }
        for (const auto& ref : receivers) {
            Component* c = ref.Get();
            if (c != nullptr && c->IsActiveAndEnabled()) {
                dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(event);
            }
        }
    }
}

} // namespace orvel::platform::ui
