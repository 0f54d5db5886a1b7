#pragma once
// The component on the root of every effect asset: how the asset tints, turns and restarts itself, and how
// long a timed spawn lives. Instances are handed out by the EffectSpawner and parked there per asset key;
// EffectHandle is the versioned handle callers keep.
//
// Prefab form (paths are child paths from the effect's root, "." for the root itself):
//   { "type": "Effect", "m_Duration": 0.8, "m_TrailRemoveDelayDuration": 0,
//     "m_RotationConfig": { "m_Up": [0, 0, 90], "m_Right": [0, 0, 0], "m_Down": [0, 0, -90], "m_Left": [0, 0, 180] },
//     "m_ColorConfigs": [ { "m_Color1": "#EF4A5F", ..., "m_Color6": "#FF8A3D", "m_ParticleSystems": ["Sparks"] } ],
//     "m_ColorMaterialConfigs": [ { "m_Color1": "Match3Effects/FxStar", ..., "m_ParticleSystems": ["Stars"] } ],
//     "m_SpriteConfigs": [ { "m_Color1": "Match3Chips/Color1", ..., "m_Index": 0, "m_ParticleSystems": ["Bits"] } ],
//     "m_ShadowConfigs": [ { "m_ParticleSystem": "Sparks", "m_ShadowParticleSystem": "Shadow" } ],
//     "m_Parts": ["PartA", "PartB"], "m_Spines": ["Hand"] }
// A path that names no object, or one without the expected component, is one error line when the instance is
// created and is left out.
//
//   Effect* fx = spawner.Spawn(asset);        // or the timed and handle forms of EffectSpawner
//   fx->SetColor(config::EColor_Color3);      // particles take the colour's start colour
//   fx->SetRotation(EDirection::Up);          // the configured angles of that direction
//   EffectHandle handle(fx);  ...  handle.Recycle();
//
// Version: raised each time the instance is parked, -1 once its object is destroyed; a handle is valid while
// the effect lives and its version is the one the handle saw.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/view/views/IView.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class ParticleSystem;
class SkeletonAnimation;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class EffectSpawner;

class Effect : public platform::Component, public IView {
public:
    struct RotationConfig {
        platform::ui::Vector3 m_Up, m_Right, m_Down, m_Left;
    };
    struct ColorConfig {
        std::array<platform::ui::Color, 6> m_Colors{}; // m_Color1 .. m_Color6
        std::vector<std::string> m_ParticleSystemPaths;
        std::vector<platform::ui::ParticleSystem*> m_ParticleSystems;
    };
    struct ColorMaterialConfig {
        std::array<std::string, 6> m_Materials; // m_Color1 .. m_Color6
        std::vector<std::string> m_ParticleSystemPaths;
        std::vector<platform::ui::ParticleSystem*> m_ParticleSystems;
    };
    struct SpriteConfig {
        std::array<platform::ui::SpritePtr, 5> m_Sprites; // m_Color1 .. m_Color5
        int m_Index = 0;
        std::vector<std::string> m_ParticleSystemPaths;
        std::vector<platform::ui::ParticleSystem*> m_ParticleSystems;
    };
    struct ShadowConfig {
        std::string m_ParticleSystemPath, m_ShadowParticleSystemPath;
        platform::ui::ParticleSystem* m_ParticleSystem = nullptr;
        platform::ui::ParticleSystem* m_ShadowParticleSystem = nullptr;
    };

    // Registers Effect, FxSetting and ClearTrail with the prefab registry (idempotent).
    static void RegisterTypes();

    // --- IView ---
    platform::ui::Transform* GetTransform() const override { return m_Transform; }
    platform::GameObject* GetGameObject() const override { return platform::Component::GetGameObject(); }
    int32_t Version() const override { return m_Version; }
    // Back to the spawner that handed it out (parked or destroyed there).
    void RemoveReference() override;
    // An effect keeps the sorting and look of its asset.
    void SetSortingOrder(int) override {}
    void SetAlpha(float) override {}
    void SetVisible(bool) override {}

    // --- life (the spawner's calls) ---
    void OnInit(std::string_view key, EffectSpawner* spawner);
    void OnRecycle();

    // --- look ---
    void SetColor(EColor color);
    // Nothing without a rotation config; a value outside Up..Left gives (0, 0, 0).
    void SetRotation(int direction);
    void SetRotation(EDirection direction) { SetRotation(static_cast<int>(direction)); }

    float Duration() const { return m_Duration; }
    const std::string& Key() const { return m_Key; }
    EffectSpawner* Spawner() const { return m_EffectSpawner; }
    // The parts some callers switch on and off one by one.
    const std::vector<platform::GameObject*>& Parts() const { return m_Parts; }

    // --- authored ---
    int InitSize = 1, MaxSize = 3; // pool settings carried by the asset; not read
    float m_Duration = 1.0f;
    float m_TrailRemoveDelayDuration = 0.0f;
    std::optional<RotationConfig> m_RotationConfig;
    std::vector<ColorConfig> m_ColorConfigs;
    std::vector<ColorMaterialConfig> m_ColorMaterialConfigs;
    std::vector<SpriteConfig> m_SpriteConfigs;
    std::vector<ShadowConfig> m_ShadowConfigs;
    std::vector<std::string> m_PartPaths;
    std::vector<std::string> m_SpinePaths;

    // --- run time ---
    // Seconds left while the spawner times the effect.
    float RunTime = 0.0f;

protected:
    // Creation-time set-up: resolves the authored paths and reseeds the shadow pairs.
    void Awake() override;
    void OnDestroy() override { m_Version = -1; }

private:
    template <class T> T* Find(const std::string& path, const char* field);
    void ReseedShadows();

    platform::ui::Transform* m_Transform = nullptr;
    int32_t m_Version = 0;
    std::string m_Key;
    EffectSpawner* m_EffectSpawner = nullptr;
    std::vector<platform::GameObject*> m_Parts;
    std::vector<platform::ui::SkeletonAnimation*> m_Spines;
};

// An effect with the version it had when the handle was made.
class EffectHandle {
public:
    EffectHandle() = default;
    explicit EffectHandle(Effect* effect) : m_Effect(effect), m_Version(effect != nullptr ? effect->Version() : 0) {}

    bool IsVaild() const {
        Effect* effect = m_Effect.Get();
        return effect != nullptr && effect->Version() == m_Version;
    }
    Effect* Get() const { return IsVaild() ? m_Effect.Get() : nullptr; }
    // When valid, the effect goes back to its spawner.
    void Recycle() const;
    // RunTime -= time; true once it is used up.
    bool Check(float time) const;
    void SetPositionAndRotation(platform::ui::Vector3 position, float rotationDegrees) const;
    void SetRotation(EDirection direction) const;
    friend bool operator==(const EffectHandle&, const EffectHandle&) = default;

private:
    platform::ObjectRef<Effect> m_Effect;
    int32_t m_Version = 0;
};

} // namespace orvel::match3::view
