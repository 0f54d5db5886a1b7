/*
 * Turns an effect prefab's JSON into a component that can be tinted, turned, restarted and handed
 * back for reuse. RegisterTypes binds the JSON fields to readers that store child paths, and Awake
 * resolves those paths to the pointers that OnInit and SetColor work through. OnInit ties the
 * instance to a spawner and a key; RemoveReference sends it back there, and OnRecycle cuts the tie
 * and raises the version. EffectHandle::Get compares that version with its own, so a handle from
 * an earlier use yields no effect.
 */
#include "match3/view/effects/Effect.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/HostRandom.h"
#include "match3/view/effects/ClearTrail.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/effects/FxSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {
namespace {

using platform::ui::Color;
using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::PropertyInfo;
using platform::ui::PropertyKind;
using platform::ui::PropertyValue;

// Parses json as the given kind and stores it only when the parsed variant holds a V, so kind and
// V must belong together; a mismatch returns false with no error line. When the parse fails, the
// message goes to ctx and out keeps its value, which serves the callers as the default.
template <class V>
bool ReadValue(PropertyKind kind, const Json& json, V& out, PropertyContext& ctx, std::string_view field) {
    PropertyInfo info;
    info.kind = kind;
    PropertyValue value;
    std::string error;
    if (!platform::ui::PropertyValueFromJson(info, json, value, error)) {
        ctx.Error(std::string(field) + ": " + error);
        return false;
    }
    if (const V* v = std::get_if<V>(&value)) {
        out = *v;
        return true;
    }
    return false;
}

// Entries that are not strings are skipped without an error, and the prefab's order is kept: ["A",
// 5, "B"] gives A and B.
bool ReadPaths(const Json& json, std::vector<std::string>& out, PropertyContext& ctx, std::string_view field) {
    if (!json.is_array()) {
        ctx.Error(std::string(field) + ": expected an array of paths");
        return false;
    }
    for (const Json& path : json) {
        if (path.is_string()) {
            out.push_back(path.get<std::string>());
        }
    }
    return true;
}

// Reads the list form shared by the colour, material and sprite configurations.
template <class Config, class Fill>
bool ReadList(const Json& json, std::vector<Config>& out, PropertyContext& ctx, std::string_view field, Fill fill) {
    if (!json.is_array()) {
        ctx.Error(std::string(field) + ": expected an array");
        return false;
    }
    // Cleared only after the array test, so a field of the wrong type leaves the former list in
    // place.
    out.clear();
    for (const Json& entry : json) {
        if (!entry.is_object()) {
            continue;
        }
        // The entry is filled in place inside out. fill must not add to out, since growth could
        // move the element this reference names.
        Config& config = out.emplace_back();
        // The reader's result is ignored: a malformed path list is reported, and the entry stays
        // with its values but no systems to apply them to.
        if (auto it = entry.find("m_ParticleSystems"); it != entry.end()) {
            ReadPaths(*it, config.m_ParticleSystemPaths, ctx, "m_ParticleSystems");
        }
        fill(config, entry);
    }
    return true;
}

// Index i names m_Color(i + 1), the same offset SetColor uses when it takes 1 from the colour
// value. The sprite reader uses the first five only, to match its array of five.
const char* kColorNames[6] = {"m_Color1", "m_Color2", "m_Color3", "m_Color4", "m_Color5", "m_Color6"};

// Slots and names run in step, so both arrays must keep the same order. A direction that is absent
// or fails to parse keeps the value r came in with, and the call still returns true; only a value
// that is not an object makes it fail.
bool ReadRotation(const Json& j, Effect::RotationConfig& r, PropertyContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("m_RotationConfig: expected an object");
        return false;
    }
    platform::ui::Vector3* slots[4] = {&r.m_Up, &r.m_Right, &r.m_Down, &r.m_Left};
    const char* names[4] = {"m_Up", "m_Right", "m_Down", "m_Left"};
    for (int i = 0; i < 4; ++i) {
        if (auto it = j.find(names[i]); it != j.end()) {
            ReadValue(PropertyKind::Vector3, *it, *slots[i], ctx, names[i]);
        }
    }
    return true;
}

} // namespace

void Effect::RegisterTypes() {
    // Each EffectSpawner constructor calls RegisterTypes, so the flag keeps a second spawner from
    // registering the same names again.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    using R = platform::ui::ComponentRegistry;
    // Plain numbers go through Field. The nested forms need a Custom reader, each followed by a
    // Copy that carries the parsed member from one Effect to another; a reader added without its
    // Copy leaves its member out of that transfer.
    R::Register<Effect>("Effect")
        .Field("InitSize", &Effect::InitSize)
        .Field("MaxSize", &Effect::MaxSize)
        .Field("m_Duration", &Effect::m_Duration)
        .Field("m_TrailRemoveDelayDuration", &Effect::m_TrailRemoveDelayDuration)
        .Custom("m_RotationConfig",
                [](Effect& e, const Json& j, PropertyContext& ctx) {
                    // Read into a local first, so a value of the wrong type leaves
                    // m_RotationConfig as it was. While that optional is empty, SetRotation does
                    // nothing.
                    RotationConfig r;
                    if (!ReadRotation(j, r, ctx)) {
                        return false;
                    }
                    e.m_RotationConfig = r;
                    return true;
                })
        .Copy([](const Effect& from, Effect& to) { to.m_RotationConfig = from.m_RotationConfig; })
        .Custom("m_ColorConfigs",
                [](Effect& e, const Json& j, PropertyContext& ctx) {
                    return ReadList(j, e.m_ColorConfigs, ctx, "m_ColorConfigs", [&](ColorConfig& c, const Json& entry) {
                        for (int i = 0; i < 6; ++i) {
                            // White goes in first because a missing or unreadable colour leaves
                            // the slot alone. With only m_Color3 given, slot 2 has that colour and
                            // the other five are white.
                            c.m_Colors[static_cast<size_t>(i)] = Color::White();
                            if (auto it = entry.find(kColorNames[i]); it != entry.end()) {
                                ReadValue(PropertyKind::Color, *it, c.m_Colors[static_cast<size_t>(i)], ctx,
                                          kColorNames[i]);
                            }
                        }
                    });
                })
        .Copy([](const Effect& from, Effect& to) { to.m_ColorConfigs = from.m_ColorConfigs; })
        .Custom("m_ColorMaterialConfigs",
                [](Effect& e, const Json& j, PropertyContext& ctx) {
                    return ReadList(j, e.m_ColorMaterialConfigs, ctx, "m_ColorMaterialConfigs",
                                    [&](ColorMaterialConfig& c, const Json& entry) {
                                        for (int i = 0; i < 6; ++i) {
                                            // A slot without a string keeps its empty name, and
                                            // SetColor passes that on to SetMaterial.
                                            if (auto it = entry.find(kColorNames[i]);
                                                it != entry.end() && it->is_string()) {
                                                c.m_Materials[static_cast<size_t>(i)] = it->get<std::string>();
                                            }
                                        }
                                    });
                })
        .Copy([](const Effect& from, Effect& to) { to.m_ColorMaterialConfigs = from.m_ColorMaterialConfigs; })
        .Custom("m_SpriteConfigs",
                [](Effect& e, const Json& j, PropertyContext& ctx) {
                    return ReadList(j, e.m_SpriteConfigs, ctx, "m_SpriteConfigs",
                                    [&](SpriteConfig& c, const Json& entry) {
                                        for (int i = 0; i < 5; ++i) {
                                            if (auto it = entry.find(kColorNames[i]); it != entry.end()) {
                                                ReadValue(PropertyKind::Sprite, *it,
                                                          c.m_Sprites[static_cast<size_t>(i)], ctx, kColorNames[i]);
                                            }
                                        }
                                        // The index SetColor hands to SetSheetSprite with the
                                        // chosen sprite; 0 when it is not authored.
                                        c.m_Index = entry.value("m_Index", 0);
                                    });
                })
        .Copy([](const Effect& from, Effect& to) { to.m_SpriteConfigs = from.m_SpriteConfigs; })
        .Custom("m_ShadowConfigs",
                [](Effect& e, const Json& j, PropertyContext& ctx) {
                    if (!j.is_array()) {
                        ctx.Error("m_ShadowConfigs: expected an array");
                        return false;
                    }
                    e.m_ShadowConfigs.clear();
                    for (const Json& entry : j) {
                        if (entry.is_object()) {
                            ShadowConfig& s = e.m_ShadowConfigs.emplace_back();
                            // Either path may be left out: Awake then keeps that pointer null
                            // without an error, and ReseedShadows skips the pair.
                            s.m_ParticleSystemPath = entry.value("m_ParticleSystem", "");
                            s.m_ShadowParticleSystemPath = entry.value("m_ShadowParticleSystem", "");
                        }
                    }
                    return true;
                })
        .Copy([](const Effect& from, Effect& to) { to.m_ShadowConfigs = from.m_ShadowConfigs; })
        .Custom("m_Parts", [](Effect& e, const Json& j,
                              PropertyContext& ctx) { return ReadPaths(j, e.m_PartPaths, ctx, "m_Parts"); })
        .Copy([](const Effect& from, Effect& to) { to.m_PartPaths = from.m_PartPaths; })
        .Custom("m_Spines", [](Effect& e, const Json& j,
                               PropertyContext& ctx) { return ReadPaths(j, e.m_SpinePaths, ctx, "m_Spines"); })
        .Copy([](const Effect& from, Effect& to) { to.m_SpinePaths = from.m_SpinePaths; });
    FxSetting::RegisterType();
    ClearTrail::RegisterType();
}

// An empty path or "." means the effect's own object. A missing object and a missing component end
// in the same error line and a null result, so callers test what they get; field only goes into
// the message.
template <class T> T* Effect::Find(const std::string& path, const char* field) {
    platform::GameObject* self = platform::Component::GetGameObject();
    platform::GameObject* object = path.empty() || path == "." ? self : self->Find(path);
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (found == nullptr) {
        platform::log::Error("[Match3View] effect {}: {} \"{}\" names no such part", self->GetName(), field, path);
    }
    return found;
}

// The pointers found here are raw and are not looked up again on later spawns, so the named
// children must live as long as the instance. OnInit and SetColor use the lists without testing
// for null, which is why only parts that were found are pushed.
void Effect::Awake() {
    m_Transform = platform::ui::Transform::Of(platform::Component::GetGameObject());
    for (auto& c : m_ColorConfigs) {
        // The Copy steps assign whole configs, pointers included, so each list is emptied before
        // it is filled from this object's own children.
        c.m_ParticleSystems.clear();
        for (const auto& path : c.m_ParticleSystemPaths) {
            if (auto* p = Find<platform::ui::ParticleSystem>(path, "m_ColorConfigs")) {
                c.m_ParticleSystems.push_back(p);
            }
        }
    }
    for (auto& c : m_ColorMaterialConfigs) {
        c.m_ParticleSystems.clear();
        for (const auto& path : c.m_ParticleSystemPaths) {
            if (auto* p = Find<platform::ui::ParticleSystem>(path, "m_ColorMaterialConfigs")) {
                c.m_ParticleSystems.push_back(p);
            }
        }
    }
    for (auto& c : m_SpriteConfigs) {
        c.m_ParticleSystems.clear();
        for (const auto& path : c.m_ParticleSystemPaths) {
            if (auto* p = Find<platform::ui::ParticleSystem>(path, "m_SpriteConfigs")) {
                c.m_ParticleSystems.push_back(p);
            }
        }
    }
    for (auto& s : m_ShadowConfigs) {
        // The empty path is tested here because Find would take it for the effect's own object.
        s.m_ParticleSystem = s.m_ParticleSystemPath.empty()
                                 ? nullptr
                                 : Find<platform::ui::ParticleSystem>(s.m_ParticleSystemPath, "m_ShadowConfigs");
        s.m_ShadowParticleSystem =
            s.m_ShadowParticleSystemPath.empty()
                ? nullptr
                : Find<platform::ui::ParticleSystem>(s.m_ShadowParticleSystemPath, "m_ShadowConfigs");
    }
    m_Parts.clear();
    for (const auto& path : m_PartPaths) {
        platform::GameObject* self = platform::Component::GetGameObject();
        // Parts are plain objects, so they are looked up directly; the member Find returns a
        // component.
        if (platform::GameObject* part = self->Find(path)) {
            m_Parts.push_back(part);
        } else {
            platform::log::Error("[Match3View] effect {}: m_Parts \"{}\" names no such part", self->GetName(), path);
        }
    }
    m_Spines.clear();
    for (const auto& path : m_SpinePaths) {
        if (auto* s = Find<platform::ui::SkeletonAnimation>(path, "m_Spines")) {
            m_Spines.push_back(s);
        }
    }
    // Comes last, as it needs the shadow pointers resolved above.
    ReseedShadows();
}

void Effect::ReseedShadows() {
    for (const ShadowConfig& s : m_ShadowConfigs) {
        // An incomplete pair is left as it is and draws no random number.
        if (s.m_ParticleSystem == nullptr || s.m_ShadowParticleSystem == nullptr) {
            continue;
        }
        // Both systems are stopped before the seed is set and played after it, so that they start
        // together from the same seed. Each pair draws its own.
        s.m_ParticleSystem->Stop(false, true);
        s.m_ShadowParticleSystem->Stop(false, true);
        // One seed for both: the shadow replays the main system's particles.
        const auto seed = static_cast<uint32_t>(DefaultHostRandom::Current().Range(0, 10000));
        for (platform::ui::ParticleSystem* p : {s.m_ParticleSystem, s.m_ShadowParticleSystem}) {
            p->SetUseAutoRandomSeed(false);
            p->SetRandomSeed(seed);
            p->Play(false);
        }
    }
}

// Starts a new use and notes the way back for RemoveReference. The version is not touched, so a
// handle taken after the spawn stays valid until OnRecycle raises it. RunTime is zeroed here, so a
// timer has to be set after this call.
void Effect::OnInit(std::string_view key, EffectSpawner* spawner) {
    RunTime = 0.0f;
    m_Key = key;
    m_EffectSpawner = spawner;
    // Skeletal parts start from their first frame on every spawn.
    for (platform::ui::SkeletonAnimation* spine : m_Spines) {
        spine->Initialize(true);
    }
}

// Clearing the spawner makes a second RemoveReference do nothing, so one use is not handed back
// twice. Raising the version ends the handles of this use: one made at version 3 now finds 4, and
// its Get returns null. m_Key must stay unchanged, since the spawner's Recycle still reads it
// through a view after this call.
void Effect::OnRecycle() {
    m_EffectSpawner = nullptr;
    ++m_Version;
}

void Effect::RemoveReference() {
    if (m_EffectSpawner != nullptr) {
        m_EffectSpawner->Recycle(m_Key, *this);
    }
}

// Colour value n reads slot n - 1, so 3 reads slot 2, authored as m_Color3. Values outside the
// slots never index the arrays; they give white, an empty material name and an empty sprite. Value
// 6 has a colour and a material slot but no sprite slot.
void Effect::SetColor(EColor color) {
    const int index = static_cast<int>(color) - 1;
    for (const ColorConfig& c : m_ColorConfigs) {
        const Color start = index >= 0 && index < 6 ? c.m_Colors[static_cast<size_t>(index)] : Color::White();
        for (platform::ui::ParticleSystem* p : c.m_ParticleSystems) {
            p->SetStartColor(start);
        }
    }
    for (const ColorMaterialConfig& c : m_ColorMaterialConfigs) {
        const std::string none;
        // Both branches are const strings that already exist, so the reference binds without a
        // copy; none is declared outside the expression to outlive it.
        const std::string& material = index >= 0 && index < 6 ? c.m_Materials[static_cast<size_t>(index)] : none;
        for (platform::ui::ParticleSystem* p : c.m_ParticleSystems) {
            p->SetMaterial(material);
        }
    }
    for (const SpriteConfig& c : m_SpriteConfigs) {
        const platform::ui::SpritePtr sprite =
            index >= 0 && index < 5 ? c.m_Sprites[static_cast<size_t>(index)] : platform::ui::SpritePtr{};
        for (platform::ui::ParticleSystem* p : c.m_ParticleSystems) {
            p->SetSheetSprite(c.m_Index, sprite);
        }
    }
}

// Directions run clockwise from up: 0 up, 1 right, 2 down, 3 left. Any other value still reaches
// the transform and replaces the old angles with the default ones.
void Effect::SetRotation(int direction) {
    if (!m_RotationConfig || m_Transform == nullptr) {
        return;
    }
    platform::ui::Vector3 euler;
    switch (direction) {
    case 0:
        euler = m_RotationConfig->m_Up;
        break;
    case 1:
        euler = m_RotationConfig->m_Right;
        break;
    case 2:
        euler = m_RotationConfig->m_Down;
        break;
    case 3:
        euler = m_RotationConfig->m_Left;
        break;
    default:
        break;
    }
    m_Transform->SetLocalEulerAngles(euler);
}

// Calling this twice hands the effect back once, because the first call raises the version and Get
// is null from then on.
void EffectHandle::Recycle() const {
    if (Effect* effect = Get()) {
        effect->RemoveReference();
    }
}

// An effect that no longer exists counts as used up. Only existence is tested, not the version, so
// the caller checks IsVaild first, as EffectSpawner::OnUpdate does. With RunTime 0.8 and steps of
// 0.5, the first call leaves 0.3 and returns false, the second leaves -0.2 and returns true.
bool EffectHandle::Check(float time) const {
    Effect* effect = m_Effect.Get();
    if (effect == nullptr) {
        return true;
    }
    effect->RunTime -= time;
    return effect->RunTime <= 0.0f;
}

// Goes through Get, so an old handle cannot move an effect that has since been parked or given to
// another spawn.
void EffectHandle::SetPositionAndRotation(platform::ui::Vector3 position, float rotationDegrees) const {
    Effect* effect = Get();
    if (effect == nullptr || effect->GetTransform() == nullptr) {
        return;
    }
    effect->GetTransform()->SetPosition(position);
    effect->GetTransform()->SetRotation(rotationDegrees);
}

void EffectHandle::SetRotation(EDirection direction) const {
    if (Effect* effect = Get()) {
        effect->SetRotation(direction);
    }
}

} // namespace orvel::match3::view
