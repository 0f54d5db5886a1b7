/*
 * Simulates and draws simple quad particles from a fixed-size pool. The live ones fill the first
 * m_count slots of m_particles, and every loop relies on that. Restart seeds the generator and
 * emits the first burst, Advance ages, moves and emits, and Draw derives fade and size from each
 * particle's age. Update feeds Advance the frame time, while Simulate feeds it short slices.
 */
#include "platform/ui/effects/ParticleSystem.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/scene/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {
namespace {

// Holds the seed source set by SetSeedSource; while it is empty, NextAutoSeed uses the fixed
// sequence.
struct ParticleSeedSeam {
    std::function<uint32_t()> source;
};
std::function<uint32_t()>& SeedSource() {
    return ContextSlot<ParticleSeedSeam>().source;
}

// The default automatic seeds: a fixed sequence, so headless runs repeat.
uint32_t g_defaultSeed = 0x2545F491u;

// Longest slice Simulate passes to Advance; Update passes the frame's time whole.
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr float kTwoPi = 6.2831853f;

// Visits parents before children and goes on below objects that have no system themselves.
void VisitSystems(GameObject& object, bool withChildren, const std::function<void(ParticleSystem&)>& f) {
    if (auto* system = object.GetComponent<ParticleSystem>()) {
        f(*system);
    }
    if (!withChildren) {
        return;
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        VisitSystems(*object.GetChild(i), true, f);
    }
}

} // namespace

void ParticleSystem::SetSeedSource(std::function<uint32_t()> source) {
    SeedSource() = std::move(source);
}

uint32_t ParticleSystem::NextAutoSeed() {
    if (SeedSource()) {
        return SeedSource()();
    }
    // Unsigned wrap-around is intended. The state is shared by all systems, so the seed a system
    // gets depends on the order in which they restart.
    g_defaultSeed = g_defaultSeed * 1664525u + 1013904223u;
    return g_defaultSeed;
}

void ParticleSystem::SetMaxParticles(int count) {
    m_maxParticles = std::max(0, count);
    m_particles.resize(static_cast<size_t>(m_maxParticles));
    // m_count must not exceed the pool size; shrinking drops the particles in the slots cut off.
    m_count = std::min(m_count, m_maxParticles);
}

SpritePtr ParticleSystem::GetSheetSprite(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_sheetSprites.size()) {
        return nullptr;
    }
    return m_sheetSprites[static_cast<size_t>(index)];
}

void ParticleSystem::SetSheetSprite(int index, SpritePtr sprite) {
    if (index < 0) {
        return;
    }
    if (static_cast<size_t>(index) >= m_sheetSprites.size()) {
        // Gaps are filled with empty entries: setting index 3 in an empty list leaves 0 to 2
        // empty, and Draw looks only at 0.
        m_sheetSprites.resize(static_cast<size_t>(index) + 1);
    }
    m_sheetSprites[static_cast<size_t>(index)] = std::move(sprite);
}

template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (GetGameObject() == nullptr || !withChildren) {
        f(*this);
        return;
    }
    VisitSystems(*GetGameObject(), true, std::forward<F>(f));
}

void ParticleSystem::Awake() {
    m_particles.resize(static_cast<size_t>(m_maxParticles));
    if (m_playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    // Also runs after Stop or the end of a one-shot system, until the last live particle has died.
    if (m_playing || m_count > 0) {
        Advance(static_cast<float>(GetTime().DeltaTime()));
    }
}

void ParticleSystem::Restart() {
    // Play or Simulate may come before Awake, so the pool is sized here too; Emit adds nothing to
    // an empty one.
    m_particles.resize(static_cast<size_t>(m_maxParticles));
    m_count = 0;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    m_state = m_useAutoRandomSeed ? NextAutoSeed() : m_randomSeed;
    // Xorshift never leaves zero: every NextFloat would return 0.
    if (m_state == 0) {
        m_state = 1;
    }
    m_playing = true;
    m_emitting = true;
    Emit(m_burstCount);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A running system is left alone. A stopped one restarts at once and loses the particles
        // it still had.
        if (!s.m_playing) {
            s.Restart();
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& s) {
        s.m_playing = false;
        s.m_emitting = false;
        if (clear) {
            s.m_count = 0;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.m_count = 0; });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.m_playing = false;
            s.Restart();
        }
        float left = std::max(0.0f, seconds);
        while (left > 0.0f) {
            // Slicing spreads emission over time, since all particles emitted in one step start at
            // age 0. 0.05 s runs as about 0.033 and 0.017.
            const float step = std::min(left, kMaxStep);
            s.Advance(step);
            left -= step;
        }
    });
}

float ParticleSystem::NextFloat() {
    // xorshift32: small, fast and the same on every platform.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(m_state >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    // The sprite shape's rectangle in the system's space (size 0: the radius).
    Vector2 spriteSize;
    Vector2 spriteOrigin;
    if (m_shapeSprite != nullptr && m_shapeSprite->pixelsPerUnit > 0.0f) {
        spriteSize = m_shapeSprite->GetPixelSize() / m_shapeSprite->pixelsPerUnit;
        // Places the pivot at the origin: 100 x 50 pixels at 100 per unit with a centred pivot
        // gives a 1 x 0.5 rectangle from (-0.5, -0.25).
        spriteOrigin = {-spriteSize.x * m_shapeSprite->pivot.x, -spriteSize.y * m_shapeSprite->pivot.y};
    }
    const bool onSprite = spriteSize.x > 0.0f && spriteSize.y > 0.0f;
    // Once the pool is full, the rest of the request is dropped. The order of the NextFloat calls
    // below decides what a given seed looks like, so reordering them changes every seeded effect.
    for (int i = 0; i < count && m_count < static_cast<int>(m_particles.size()); ++i) {
        Particle& p = m_particles[static_cast<size_t>(m_count++)];
        const float angle = NextFloat() * kTwoPi;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        if (onSprite) {
            const float u = NextFloat();
            p.position = {spriteOrigin.x + spriteSize.x * u, spriteOrigin.y + spriteSize.y * NextFloat()};
        } else {
            // The distance is uniform along the radius, so particles crowd the centre: about half
            // land in the inner half, a quarter of the area.
            p.position = dir * (m_shapeRadius * NextFloat());
        }
        p.velocity = dir * (m_startSpeed * (0.5f + 0.5f * NextFloat()));
        p.age = 0.0f;
        // Varies from 75 to 125 percent, so 2 s becomes 1.5 to 2.5 s. The minimum keeps Draw's
        // division by lifetime valid.
        p.lifetime = std::max(0.01f, m_startLifetime * (0.75f + 0.5f * NextFloat()));
        p.size = m_startSize * (0.6f + 0.8f * NextFloat());
        p.color = Color::Lerp(m_startColor, m_startColor2, NextFloat());
    }
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // Age and move; dead particles are replaced by the last live one (order does not matter for quads).
    for (int i = 0; i < m_count;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The particle moved into slot i has not been aged in this step, so i stays put and
            // the loop handles it next.
            p = m_particles[static_cast<size_t>(--m_count)];
            continue;
        }
        p.velocity.y -= m_gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!m_emitting) {
        return;
    }
    m_time += seconds;
    if (m_rateOverTime > 0.0f) {
        // The fraction carries over, so low rates still emit: 48 per second in steps of 0.03125 s
        // adds 1.5, giving 1 particle, then 2.
        m_emitDebt += m_rateOverTime * seconds;
        const int whole = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (m_time >= m_duration) {
        if (m_loop) {
            // Keeps the overshoot so loops do not drift: 1.02 s of a 1 s loop continues at 0.02.
            // The lower bound avoids fmod by zero, which gives NaN.
            m_time = std::fmod(m_time, std::max(m_duration, 1e-3f));
            Emit(m_burstCount);
        } else {
            m_emitting = false;
            m_playing = false;
        }
    }
}

void ParticleSystem::Draw(DrawContext& context) const {
    const SpritePtr sheet = GetSheetSprite(0);
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        const float life = p.age / p.lifetime;
        Color color = p.color;
        color.a *= 1.0f - life; // fades out over its life
        // m_sizeOverLifetime is the scale at the end of life: with 0.5, a particle of size 2 is
        // drawn at 1.5 halfway through.
        const float size = p.size * (1.0f + (m_sizeOverLifetime - 1.0f) * life);
        const float half = size * 0.5f;
        const Rect rect{p.position.x - half, p.position.y - half, size, size};
        if (sheet != nullptr) {
            context.Sprite(rect, sheet->texture, sheet->rect, color, sheet->name);
        } else if (!m_material.empty()) {
            context.Sprite(rect, m_material, {}, color, m_material);
        } else {
            context.FillRect(rect, color);
        }
    }
}

Rect ParticleSystem::GetLocalBounds() const {
    // Without live particles the bounds are the emission area, using the same pivot placement as
    // Emit.
    if (m_count == 0 && m_shapeSprite != nullptr && m_shapeSprite->pixelsPerUnit > 0.0f) {
        const Vector2 size = m_shapeSprite->GetPixelSize() / m_shapeSprite->pixelsPerUnit;
        if (size.x > 0.0f && size.y > 0.0f) {
            return {-size.x * m_shapeSprite->pivot.x, -size.y * m_shapeSprite->pivot.y, size.x, size.y};
        }
    }
    if (m_count == 0) {
        return {-m_shapeRadius, -m_shapeRadius, 2 * m_shapeRadius, 2 * m_shapeRadius};
    }
    // Inverted limits let the first particle set all four edges; at least one exists here.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        // Uses the larger of the start and end sizes, and the full edge rather than half, which
        // leaves a margin around the drawn quads.
        const float reach = p.size * std::max(1.0f, m_sizeOverLifetime);
        x0 = std::min(x0, p.position.x - reach);
        y0 = std::min(y0, p.position.y - reach);
        x1 = std::max(x1, p.position.x + reach);
        y1 = std::max(y1, p.position.y + reach);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace orvel::platform::ui
