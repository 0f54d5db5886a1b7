// The effect spawner over the sample effect prefabs: loading, timed and untimed spawns, parking and
// reuse, delayed spawns, tinting and turning, and tear-down.

#include "ViewFixture.h"

#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/effects/FxSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

using platform::ui::ParticleSystem;
using platform::ui::Transform;
using platform::ui::Vector3;

// Loads the whole sample effect folder once per test and drives the spawner directly or through
// Frame. Nothing is spawned or parked when a test begins, so the expected counts can be exact.
class EffectSpawnerTest : public ViewFixture {
protected:
    EffectSpawnerTest() {
        AddContentFolder(*m_Assets, "Match3Effects");
        m_Effects = m_Controller->EffectSpawner();
        // No instances built ahead: the counts below are the test's own spawns.
        m_Config->PoolSizes.clear();
        // Has to follow the clearing of PoolSizes, or instances built ahead would show up in the
        // parked counts.
        m_Controller->PreloadEffects();
        while (!m_Controller->IsEffectPreloadCompleted()) {
        }
    }
    // One frame of the controller, paused or not; the effect timing runs in both.
    void Frame(bool paused = false) {
        // Only this call is told about the pause; the one after it runs the same either way.
        m_Controller->OnUpdate(paused);
        m_Controller->OnAnimationStateUpdate();
    }

    EffectSpawner* m_Effects = nullptr;
};

TEST_F(EffectSpawnerTest, TimedEffectsEndAfterTheirDurationAlsoWhilePaused) {
    const std::string& bomb = m_Config->SpecialBombFireEffect; // 0.8 s
    m_Effects->Spawn(bomb, {1, 2, 0}, config::EColor_None, -1);
    ASSERT_EQ(m_Effects->TimedCount(), 1u);
    EXPECT_EQ(m_Effects->LiveCount(), 1u);
    // At 60 frames a second 0.8 s is 48 frames, so the effect must live after 47 and be gone after
    // 49, with a frame to spare for rounding. Of these 47 frames 24 are paused; if pausing stopped
    // the clock, the effect would outlast the test's last frame.
    for (int i = 0; i < 47; ++i) {
        Frame(i % 2 == 0);
    }
    EXPECT_EQ(m_Effects->TimedCount(), 1u);
    Frame(true);
    Frame(true);
    EXPECT_EQ(m_Effects->TimedCount(), 0u);
    // An effect that has run out is parked for reuse, not destroyed, so it moves from the live
    // count to the parked one.
    EXPECT_EQ(m_Effects->ParkedCount(bomb), 1u);
    EXPECT_EQ(m_Effects->LiveCount(), 0u);

    // An effect without a duration is the caller's to end.
    m_Effects->Spawn(m_Config->ChipTargetEffect, {}, config::EColor_None, -1);
    EXPECT_EQ(m_Effects->TimedCount(), 0u);
    EXPECT_EQ(m_Effects->LiveCount(), 1u);
}

TEST_F(EffectSpawnerTest, ParkedInstancesComeBackLastInFirstOutAndOldHandlesTurnInvalid) {
    const std::string& hit = m_Config->HitBlueEffect;
    EffectHandle a, b;
    ASSERT_TRUE(m_Effects->Spawn(hit, {0, 0, 0}, a));
    ASSERT_TRUE(m_Effects->Spawn(hit, {1, 0, 0}, b));
    Effect* first = a.Get();
    Effect* second = b.Get();
    EXPECT_EQ(Transform::Of(second->GetGameObject())->GetPosition().x, 1.0f);
    // The order matters for the reuse below: b is parked last, so its instance is the next to be
    // handed out.
    a.Recycle();
    b.Recycle();
    EXPECT_FALSE(a.IsVaild());
    EXPECT_FALSE(b.IsVaild());
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    b.Recycle(); // a stale handle does nothing
    // Still two: had the second Recycle of b parked its instance again, two later spawns could
    // share one effect.
    EXPECT_EQ(m_Effects->ParkedCount(hit), 2u);

    EffectHandle again;
    ASSERT_TRUE(m_Effects->Spawn(hit, {3, 0, 0}, again));
    EXPECT_EQ(again.Get(), second);
    EXPECT_TRUE(second->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(m_Effects->ParkedCount(hit), 1u);
    (void)first;

    // Never loaded: nothing.
    EffectHandle none;
    EXPECT_FALSE(m_Effects->Spawn("Match3Effects/NotThere", {}, none));
    EXPECT_FALSE(none.IsVaild());
}

TEST_F(EffectSpawnerTest, AnEffectPrefabWithoutItsComponentIsLoggedAndNotShown) {
    // A prefab that parses but carries no components, so loading completes and the failure shows
    // only at Spawn.
    m_Assets->Texts["Match3Effects/Broken"] = R"({"name": "Broken", "transform": {}})";
    m_Effects->LoadAssetAsync("Match3Effects/Broken");
    while (!m_Effects->IsPreloadCompleted()) {
    }
    // Starts after the load, so the error it finds comes from Spawn.
    platform::log::Capture capture;
    EffectHandle handle;
    EXPECT_FALSE(m_Effects->Spawn("Match3Effects/Broken", {}, handle));
    EXPECT_TRUE(capture.Contains("Match Particle Need Effect Component", platform::log::Level::Error));
    EXPECT_EQ(m_Effects->LiveCount(), 0u);
}

TEST_F(EffectSpawnerTest, EffectsWithTrailsAreParkedWithTheirTrailsEmptied) {
    const std::string& trail = m_Config->SpecialRocketTrailEffect;
    EffectHandle handle;
    ASSERT_TRUE(m_Effects->Spawn(trail, {}, handle));
    Effect* first = handle.Get();
    ASSERT_NE(first, nullptr);
    auto* renderer = first->GetGameObject()->GetComponentInChildren<platform::ui::TrailRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    // Moving between advances gives the trail several points; without them the check for an
    // emptied trail would pass for nothing.
    for (int i = 0; i < 3; ++i) {
        first->GetTransform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        renderer->Advance(0.01f);
    }
    ASSERT_GT(renderer->GetPositionCount(), 1);
    handle.Recycle();
    EXPECT_FALSE(handle.IsVaild());
    EXPECT_EQ(m_Effects->ParkedCount(trail), 1u);
    EXPECT_EQ(renderer->GetPositionCount(), 0); // no stale streak on the next spawn
    RunFrame();
    EffectHandle next;
    ASSERT_TRUE(m_Effects->Spawn(trail, {5.0f, 0.0f, 0.0f}, next));
    EXPECT_TRUE(next.IsVaild());
    // The same instance comes back, so the renderer pointer taken above still belongs to the
    // effect on show.
    EXPECT_EQ(next.Get(), first);
    // A point left from the old path would draw a streak from there to x = 5.
    EXPECT_EQ(renderer->GetPositionCount(), 0);
}

TEST_F(EffectSpawnerTest, DelayedSpawnsWaitForTheDelayPassAndNotBelowZero) {
    const std::string& comp = m_Config->ChipCompEffect;
    // Zero and negative delays spawn within the call: both effects are live before any frame has
    // run.
    m_Effects->DelaySpawn(comp, {}, 0.0f, config::EColor_None, -1);
    m_Effects->DelaySpawn(comp, {}, -1.0f, config::EColor_None, -1);
    EXPECT_EQ(m_Effects->LiveCount(), 2u);
    m_Effects->DelaySpawn(comp, {}, 0.1f, config::EColor_None, -1);
    // Ten frames at 60 a second are about 0.17 s, longer than the delay, so a delay that ran while
    // paused would show here.
    for (int i = 0; i < 10; ++i) {
        Frame(true); // delays do not run while paused
    }
    EXPECT_EQ(m_Effects->LiveCount(), 2u);
    // A delay of 0.1 s is 6 frames at 60 a second: not over after 4 unpaused frames, over after 9.
    // The final count of 3 also needs the first two effects to outlive all 19 frames, as effect
    // durations run on during the pause.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(m_Effects->LiveCount(), 2u);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(m_Effects->LiveCount(), 3u);
}

TEST_F(EffectSpawnerTest, ColoursAndDirectionsFollowTheEffectsConfigurations) {
    EffectHandle handle;
    ASSERT_TRUE(m_Effects->Spawn(m_Config->ChipChangeEffect, {}, handle));
    Effect* effect = handle.Get();
    // The test adds its own colour configuration, so the result does not hang on what the prefab
    // holds. The reference taken next is good only until the vector grows again.
    effect->m_ColorConfigs.push_back({});
    auto& colors = effect->m_ColorConfigs.back();
    // Index 2 is the entry that EColor_Color3 picks; only the particle systems listed in the same
    // configuration are tinted.
    colors.m_Colors[2] = {0.2f, 0.4f, 0.9f, 1.0f};
    auto* particles = effect->GetGameObject()->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    colors.m_ParticleSystems.push_back(particles);
    effect->SetColor(config::EColor_Color3);
    EXPECT_FLOAT_EQ(particles->GetStartColor().b, 0.9f);
    effect->SetColor(config::EColor_None);
    EXPECT_EQ(particles->GetStartColor(), platform::ui::Color::White());

    struct Case {
        int direction;
        float z;
    };
    // Directions 0 to 3 each have their own angle, and 7, outside that range, gives no turn. The
    // angle is expected back signed, as -90 and not 270.
    const Case cases[] = {{0, 90}, {1, 0}, {2, -90}, {3, 180}, {7, 0}};
    for (const Case& c : cases) {
        effect->SetRotation(c.direction);
        EXPECT_FLOAT_EQ(Transform::Of(effect->GetGameObject())->GetLocalEulerAngles().z, c.z) << c.direction;
    }
}

TEST_F(EffectSpawnerTest, UnloadInvalidatesEveryTimedAndParkedEffect) {
    EffectHandle parked, timed;
    ASSERT_TRUE(m_Effects->Spawn(m_Config->HitBlueEffect, {}, parked));
    Effect* parkedEffect = parked.Get();
    parked.Recycle();
    m_Effects->Spawn(m_Config->BombRowFireEffect, {}, config::EColor_None, -1);
    ASSERT_EQ(m_Effects->TimedCount(), 1u);
    // The handle named parked went stale at Recycle and would prove nothing, so a fresh one is
    // taken on the parked instance before Unload.
    const EffectHandle parkedAgain(parkedEffect);
    m_Effects->Unload();
    EXPECT_EQ(m_Effects->TimedCount(), 0u);
    EXPECT_EQ(m_Effects->ParkedCount(m_Config->HitBlueEffect), 0u);
    EXPECT_FALSE(parkedAgain.IsVaild());
    EXPECT_FALSE(m_Effects->Spawn(m_Config->HitBlueEffect, {}, timed)); // loads released
}

TEST_F(EffectSpawnerTest, QualitySwitchesShowPartsByLevelBits) {
    platform::GameObject* root = m_Engine.GetScene().CreateObject("Fx");
    platform::GameObject* glow = root->CreateChild("Glow");
    platform::GameObject* sparks = root->CreateChild("Sparks");
    auto* fx = root->AddComponent<FxSetting>();
    // Bit n of the mask shows the part at level n: 0b110 covers levels 1 and 2, 0b001 only level
    // 0.
    fx->mFxConfList = {{"Glow", glow, 0b110}, {"Sparks", sparks, 0b001}};
    fx->ApplyFxLevel(1);
    EXPECT_TRUE(glow->IsActiveSelf());
    EXPECT_FALSE(sparks->IsActiveSelf());
    fx->ApplyFx2Low(2); // stores the level, changes nothing
    EXPECT_EQ(fx->PlayLevel(), 2);
    EXPECT_FALSE(sparks->IsActiveSelf());
    fx->ApplyFx2Low(0); // shown at 0: kept; not shown at 0: destroyed for good
    EXPECT_TRUE(sparks->IsActiveSelf());
    // Glow lacks bit 0, so it is destroyed. Its list entry stays with an empty reference, and the
    // raw glow pointer must not be used from here on.
    EXPECT_FALSE(fx->mFxConfList[0].gameobject.Get() != nullptr);
}

} // namespace
} // namespace orvel::match3::view::test
