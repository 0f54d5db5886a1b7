#pragma once
// A small particle system: coloured quads (or sprites) that a world camera draws, emitted in a burst when
// it plays and then at a steady rate, moving in the system's own space and fading out over their life.
//
//   auto* fx = object->AddComponent<ParticleSystem>();   // the object needs a Transform
//   fx->SetBurstCount(12);
//   fx->SetStartColor({1, 0.8f, 0.2f, 1});
//   fx->SetSortingLayerName("Effect");
//   fx->Play();                                          // also every ParticleSystem below the object
//   fx->Simulate(0.25f);                                 // jump ahead (screenshots, tests)
//
// Randomness is a private generator per system. With `useAutoRandomSeed` each Play draws a new seed from the
// run's seed source (SetSeedSource, kept in the current platform::Context; by default a fixed sequence), so a headless
// run draws the same particles every time; with it off, `randomSeed` is used on every restart. The particle store is
// sized once to `maxParticles`; running allocates nothing.

#include "platform/ui/scene/WorldRenderer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel::platform::ui {

class ParticleSystem : public WorldRenderer {
public:
    struct Particle {
        Vector2 position; // the system's own space
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };

    // --- the run's seed source of automatic seeds (a slot of the current platform::Context) ---
    static void SetSeedSource(std::function<uint32_t()> source);
    static uint32_t NextAutoSeed();

    // --- main module ---
    float GetDuration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float GetStartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
    float GetStartSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float unitsPerSecond) { m_startSpeed = unitsPerSecond; }
    float GetStartSize() const { return m_startSize; }
    void SetStartSize(float units) { m_startSize = units; }
    // Each particle takes a colour between the start colour and the second start colour (the same colour
    // twice: one colour).
    Color GetStartColor() const { return m_startColor; }
    void SetStartColor(Color color) {
        m_startColor = color;
        m_startColor2 = color;
    }
    Color GetStartColor2() const { return m_startColor2; }
    void SetStartColor2(Color color) { m_startColor2 = color; }
    // The size a particle reaches at the end of its life, as a multiple of its start size (1: constant).
    float GetSizeOverLifetime() const { return m_sizeOverLifetime; }
    void SetSizeOverLifetime(float endScale) { m_sizeOverLifetime = endScale; }
    float GetGravity() const { return m_gravity; }
    void SetGravity(float unitsPerSecondSquared) { m_gravity = unitsPerSecondSquared; }
    int GetMaxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count);
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }

    // --- emission and shape ---
    int GetBurstCount() const { return m_burstCount; }
    void SetBurstCount(int count) { m_burstCount = count; }
    float GetRateOverTime() const { return m_rateOverTime; }
    void SetRateOverTime(float perSecond) { m_rateOverTime = perSecond; }
    // Particles start within this radius of the centre and fly outward.
    float GetShapeRadius() const { return m_shapeRadius; }
    void SetShapeRadius(float radius) { m_shapeRadius = radius; }
    // A sprite shape: particles start anywhere on the sprite's rectangle as a sprite renderer at the
    // system's origin would draw it (its pixel size over its pixels per unit, placed by its pivot), so an
    // effect takes the outline of the picture it plays over. Null (the default), or a sprite of unknown
    // size, goes back to the radius.
    const SpritePtr& GetShapeSprite() const { return m_shapeSprite; }
    void SetShapeSprite(SpritePtr sprite) { m_shapeSprite = std::move(sprite); }

    // --- seeds ---
    bool GetUseAutoRandomSeed() const { return m_useAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool value) { m_useAutoRandomSeed = value; }
    uint32_t GetRandomSeed() const { return m_randomSeed; }
    void SetRandomSeed(uint32_t seed) { m_randomSeed = seed; }

    // --- renderer ---
    // A material names an image drawn for each particle (empty: a plain quad).
    const std::string& GetMaterial() const { return m_material; }
    void SetMaterial(std::string image) { m_material = std::move(image); }
    // Texture-sheet slots; slot 0, when set, is drawn instead of the material.
    SpritePtr GetSheetSprite(int index) const;
    void SetSheetSprite(int index, SpritePtr sprite);

    // --- playback (each also applies to the systems below the object when `withChildren`) ---
    void Play(bool withChildren = true);
    // Stops emitting; the live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Advances by `seconds` at once (in steps of at most 1/30 s); `restart` first resets and plays.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_emitting || m_count > 0; }
    int GetParticleCount() const { return m_count; }
    const Particle& GetParticle(int index) const { return m_particles[static_cast<size_t>(index)]; }
    float GetTimeInCycle() const { return m_time; }

    // One step of the simulation.
    void Advance(float seconds);

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F> void ForEachSystem(bool withChildren, F&& f);
    void Restart();
    void Emit(int count);
    float NextFloat();

    float m_duration = 1.0f;
    bool m_loop = false;
    float m_startLifetime = 0.6f;
    float m_startSpeed = 1.5f;
    float m_startSize = 0.12f;
    Color m_startColor = Color::White();
    Color m_startColor2 = Color::White();
    float m_gravity = 0.0f;
    float m_sizeOverLifetime = 1.0f;
    int m_maxParticles = 64;
    bool m_playOnAwake = true;
    int m_burstCount = 10;
    float m_rateOverTime = 0.0f;
    float m_shapeRadius = 0.05f;
    SpritePtr m_shapeSprite;
    bool m_useAutoRandomSeed = true;
    uint32_t m_randomSeed = 1;
    std::string m_material;
    std::vector<SpritePtr> m_sheetSprites;

    std::vector<Particle> m_particles;
    int m_count = 0;
    uint32_t m_state = 1;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
};

} // namespace orvel::platform::ui
