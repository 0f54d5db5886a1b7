/*
 * Builds small scenes and checks what particle systems, trails, sorting groups and world text do
 * with them, either by reading component state or by rendering into a draw list and reading its
 * commands back. The fixture supplies the camera through which world units become pixels. Time
 * moves only as far as a test steps it through Simulate or Advance, so ages and positions can be
 * worked out by hand. Seed source and sorting layers are static state shared between tests, so a
 * test that changes them puts them back before it ends.
 */
#include "UITestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/SortingGroup.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::render::DrawCommandType;
using platform::render::DrawList;
using namespace platform::ui;
using ::testing::ElementsAre;

// An orthographic size of 4 is half the view's height, so 8 units fill the 800 pixel screen: 100
// pixels per unit, which the expected pixel values rely on.
class PlatformEffectsTest : public UITest {
protected:
    PlatformEffectsTest() : UITest(Vector2{400, 800}) {
        GameObject* cameraObject = Scene().CreateObject("Camera");
        cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(4);
        // Several tests expect an empty list or exactly one command, so the camera must not
        // contribute a clear of its own.
        camera->SetClearFlags(Camera::ClearFlags::Nothing);
    }

    // The position is local, so it is relative to the parent when one is given; without a parent
    // the object goes to the scene's root.
    GameObject* World(const std::string& name, Vector3 at = {}, GameObject* parent = nullptr) {
        GameObject* object = parent != nullptr ? parent->CreateChild(name) : Scene().CreateObject(name);
        object->AddComponent<Transform>()->SetLocalPosition(at);
        return object;
    }

    GameObject* Chip(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject* object = World(name, {}, parent);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // The sprite is copied before it is renamed, so the one that Create returned keeps its
        // name. The expected lists hold the bare name, such as "mid".
        auto s = std::make_shared<Sprite>(*Sprite::Create("Chips/" + name));
        s->name = name;
        renderer->SetSprite(s);
        renderer->SetSortingOrder(order);
        return object;
    }

    // Returns the names in draw order, the first being drawn undermost. Meshes and other command
    // types are skipped. The shared list is rebuilt, so references to earlier commands must not be
    // used after this call.
    std::vector<std::string> Labels() {
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        std::vector<std::string> out;
        for (const auto& c : m_list.Commands()) {
            if (c.type == DrawCommandType::Sprite) {
                out.push_back(std::string(m_list.Chars(c.label)));
            } else if (c.type == DrawCommandType::Text) {
                out.push_back("text:" + std::string(m_list.Chars(c.name)));
            }
        }
        return out;
    }

    // Commands refer to characters and vertices stored in this list, so they can be read only
    // through it and only until the next Clear.
    DrawList m_list;
};

// Flattens the particles into five floats each, in index order, so that two states can be compared
// exactly with one vector comparison.
std::vector<float> Snapshot(const ParticleSystem& p) {
    std::vector<float> out;
    for (int i = 0; i < p.GetParticleCount(); ++i) {
        const auto& q = p.GetParticle(i);
        out.insert(out.end(), {q.position.x, q.position.y, q.size, q.color.r, q.lifetime});
    }
    return out;
}

TEST_F(PlatformEffectsTest, ParticlesBurstMoveFadeAndEndAndRepeatFromTheSameSeed) {
    GameObject* object = World("Burst");
    auto* fx = object->AddComponent<ParticleSystem>(); // plays on awake
    // The first argument leaves children out and the second removes live particles, so nothing
    // from the automatic start survives into the seeded run.
    fx->Stop(false, true);
    fx->SetUseAutoRandomSeed(false);
    fx->SetRandomSeed(77);
    fx->SetBurstCount(8);
    fx->SetStartLifetime(0.5f);
    fx->SetStartColor({1, 0, 0, 1});
    fx->SetStartColor2({0, 0, 1, 1});
    EXPECT_FALSE(fx->IsAlive());

    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->GetParticleCount(), 8);
    // The last argument continues from the current state. With its default, as in the call further
    // down, Simulate restarts from time zero first.
    fx->Simulate(0.1f, true, false);
    const std::vector<float> first = Snapshot(*fx);
    // Each particle's colour lies between the two start colours; they fly outward.
    for (int i = 0; i < fx->GetParticleCount(); ++i) {
        const auto& q = fx->GetParticle(i);
        // Blending red into blue by t gives red 1 - t and blue t, so the sum stays 1 whatever t
        // was drawn.
        EXPECT_NEAR(q.color.r + q.color.b, 1.0f, 1e-5f);
        EXPECT_GT(q.position.x * q.position.x + q.position.y * q.position.y, 0.0f);
    }
    // A restart with the fixed seed draws the same particles.
    fx->Simulate(0.1f);
    EXPECT_EQ(Snapshot(*fx), first);

    // The duration ends emission; live particles finish, then the system is dead.
    fx->Simulate(1.2f, true, false);
    // The restarted run stands at 0.1 + 1.2 = 1.3 s, so particles with a 0.5 s lifetime are gone
    // as well.
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(PlatformEffectsTest, AutomaticSeedsComeFromTheSeedSourceSoRunsRepeat) {
    uint32_t next = 1000;
    // The source is static and serves every system. It captures the local counter by reference, so
    // it must be removed before this test returns.
    ParticleSystem::SetSeedSource([&] { return next++; });
    GameObject* a = World("A");
    GameObject* b = World("B");
    auto* fa = a->AddComponent<ParticleSystem>();
    auto* fb = b->AddComponent<ParticleSystem>();
    fa->Stop(false, true);
    fb->Stop(false, true);
    // Rewinding the counter before each restart hands both systems seed 5, whatever was drawn when
    // they were added.
    next = 5;
    fa->Simulate(0.2f);
    next = 5;
    fb->Simulate(0.2f);
    EXPECT_EQ(Snapshot(*fa), Snapshot(*fb));
    // The counter is not rewound here, so this restart draws a later seed than 5.
    fb->Simulate(0.2f); // the next seed: other particles
    EXPECT_NE(Snapshot(*fa), Snapshot(*fb));
    ParticleSystem::SetSeedSource(nullptr);
}

// Play, Stop and Clear include child systems by default; passing false as the first argument
// limits them to the system itself.
TEST_F(PlatformEffectsTest, PlayStopAndClearReachChildSystemsOnlyWhenAsked) {
    GameObject* root = World("Root");
    GameObject* child = World("Child", {}, root);
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* inner = child->AddComponent<ParticleSystem>();
    for (auto* p : {parent, inner}) {
        p->Stop(false, true);
        p->SetLoop(true);
    }
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(inner->IsPlaying());
    parent->Play();
    EXPECT_TRUE(inner->IsPlaying());

    parent->Stop(); // stops emitting; particles live on
    EXPECT_FALSE(inner->IsEmitting());
    EXPECT_GT(inner->GetParticleCount(), 0);
    parent->Clear(false);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    EXPECT_GT(inner->GetParticleCount(), 0);
    parent->Stop(true, true);
    EXPECT_EQ(inner->GetParticleCount(), 0);

    // A looping system bursts again every cycle.
    inner->SetRateOverTime(0);
    inner->SetStartLifetime(5);
    inner->SetDuration(0.5f);
    // Cycles begin at 0 and 0.5 s, so 0.6 s covers two bursts. The 5 s lifetime keeps the first
    // burst alive to be counted with the second.
    inner->Simulate(0.6f, false);
    EXPECT_EQ(inner->GetParticleCount(), 2 * inner->GetBurstCount());
}

TEST_F(PlatformEffectsTest, ASpriteShapeStartsParticlesOnThePicturesRectangle) {
    struct Case {
        const char* name;
        Rect rect; // sprite pixels
        Vector2 pivot;
        // Sprite pixels become units at 100 to one, shifted by the pivot: 200 x 100 with a centred
        // pivot spans -1 to 1 across and -0.5 to 0.5 up.
        Rect expected; // where particles start, in the system's space
    };
    const Case cases[] = {
        {"centred pivot", {0, 0, 200, 100}, {0.5f, 0.5f}, {-1.0f, -0.5f, 2.0f, 1.0f}},
        {"bottom-left pivot", {0, 0, 300, 50}, {0.0f, 0.0f}, {0.0f, 0.0f, 3.0f, 0.5f}},
        {"unknown size falls back to the radius", {}, {0.5f, 0.5f}, {-0.05f, -0.05f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        GameObject* object = World(c.name);
        auto* fx = object->AddComponent<ParticleSystem>();
        fx->Stop(false, true);
        fx->SetUseAutoRandomSeed(false);
        fx->SetBurstCount(60);
        // Without speed the particles stay where they were born, so their positions show the shape
        // alone.
        fx->SetStartSpeed(0.0f);
        fx->SetShapeSprite(Sprite::Create("Room/NoSuchPicture", c.rect, c.pivot));
        fx->Play();
        ASSERT_EQ(fx->GetParticleCount(), 60) << c.name;
        // The bounds start inverted and far outside the expected values, so the first particle
        // sets both.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int i = 0; i < fx->GetParticleCount(); ++i) {
            const Vector2 p = fx->GetParticle(i).position;
            EXPECT_GE(p.x, c.expected.x - 1e-4f) << c.name;
            EXPECT_LE(p.x, c.expected.x + c.expected.width + 1e-4f) << c.name;
            EXPECT_GE(p.y, c.expected.y - 1e-4f) << c.name;
            EXPECT_LE(p.y, c.expected.y + c.expected.height + 1e-4f) << c.name;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Spread over the rectangle, not bunched at its centre.
        EXPECT_GT(hi.x - lo.x, c.expected.width * 0.6f) << c.name;
        EXPECT_GT(hi.y - lo.y, c.expected.height * 0.6f) << c.name;
    }
}

TEST_F(PlatformEffectsTest, ParticlesDrawAsQuadsInTheirRendererSortingAndFadeOut) {
    // Later layers draw over earlier ones, so "Effect" lies above "Default" whatever the orders
    // within them.
    SortingLayers::Define({"Default", "Effect"});
    Chip("chip", 5);
    GameObject* object = World("Sparks");
    auto* fx = object->AddComponent<ParticleSystem>();
    fx->Stop(false, true);
    fx->SetUseAutoRandomSeed(false);
    fx->SetBurstCount(3);
    fx->SetMaterial("Effects/Spark");
    fx->SetSortingLayerName("Effect");
    fx->Simulate(0.05f);
    EXPECT_THAT(Labels(), ElementsAre("chip", "Effects/Spark", "Effects/Spark", "Effects/Spark"));
    fx->SetSortingLayerName("Default");
    fx->SetSortingOrder(0);
    // In the same layer the order decides: the sparks at 0 come before the chip at 5.
    EXPECT_THAT(Labels(), ElementsAre("Effects/Spark", "Effects/Spark", "Effects/Spark", "chip"));

    // Alpha falls with age.
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    // The alpha is copied out because the next Clear and rebuild replace the commands.
    const uint8_t early = m_list.Commands()[0].color.a;
    // Continues from 0.05 to 0.35 s without a restart, so the same particles are compared at a
    // greater age.
    fx->Simulate(0.3f, true, false);
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    ASSERT_FALSE(m_list.Commands().empty());
    EXPECT_LT(m_list.Commands()[0].color.a, early);
    SortingLayers::Define({});
}

TEST_F(PlatformEffectsTest, ParticlesGrowOverTheirLifeWhenAsked) {
    GameObject* object = World("Ring");
    auto* ring = object->AddComponent<ParticleSystem>();
    ring->Stop(false, true);
    ring->SetUseAutoRandomSeed(false);
    ring->SetBurstCount(1);
    ring->SetStartSpeed(0);
    ring->SetStartLifetime(1.0f);
    ring->SetSizeOverLifetime(3.0f);
    // A step of zero still emits the burst, which gives the particle's width at age zero.
    ring->Simulate(0.0f);
    // Measures the first command in a fresh list; the burst of one makes that the ring. An empty
    // list gives 0.
    const auto width = [&] {
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        return m_list.Commands().empty() ? 0.0f : m_list.Commands()[0].rect.w;
    };
    const float start = width();
    // At half its life the factor is 1 + (3 - 1) * 0.5 = 2.
    ring->Advance(ring->GetParticle(0).lifetime * 0.5f);
    EXPECT_NEAR(width(), start * 2.0f, 0.5f); // half way from 1x to 3x
}

TEST_F(PlatformEffectsTest, TrailRecordsMovesFadesAndClears) {
    GameObject* object = World("Rocket");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    auto* t = Transform::Of(object);
    // Each step of 0.2 exceeds the minimum distance of 0.1, so every pass records a point, 0.1 s
    // apart, at x = 0, 0.2, 0.4, 0.6 and 0.8.
    for (int i = 0; i < 5; ++i) {
        t->SetPosition({0.2f * static_cast<float>(i), 0, 0});
        trail->Advance(0.1f);
    }
    EXPECT_EQ(trail->GetPositionCount(), 5);
    // A move shorter than the minimum distance adds no point.
    t->SetPosition({0.85f, 0, 0});
    trail->Advance(0.1f);
    EXPECT_EQ(trail->GetPositionCount(), 5);
    // Points older than the trail's time drop off the tail.
    t->SetPosition({2, 0, 0});
    trail->Advance(0.25f);
    // Since the point at 0.6 was recorded 0.1 + 0.1 + 0.25 = 0.45 s have passed, within the 0.5 s
    // limit; the one at 0.4 is 0.55 s old. That leaves 0.6, 0.8 and the new point at 2.
    EXPECT_EQ(trail->GetPositionCount(), 3);
    EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 0.6f);

    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    ASSERT_EQ(m_list.Commands().size(), 1u);
    const auto& mesh = m_list.Commands()[0];
    EXPECT_EQ(mesh.type, DrawCommandType::Mesh);
    // Head opaque, tail faded.
    const auto vertices = m_list.Vertices(mesh.vertices);
    // Three points give two vertices each, ordered from the oldest point to the newest, so the
    // front is the tail.
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_LT(vertices.front().color.a, vertices.back().color.a);

    trail->Clear();
    EXPECT_EQ(trail->GetPositionCount(), 0);
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    EXPECT_TRUE(m_list.Commands().empty());
}

// With the group at 0 both parts draw before "mid" at 5, even "in-high" with its own order of 50,
// which counts only inside the group.
TEST_F(PlatformEffectsTest, SortingGroupSortsItsRenderersAsOneUnit) {
    struct Case {
        int groupOrder;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases = {
        // The group's order stands for all its parts; inside, the parts keep their own orders.
        {0, {"in-low", "in-high", "mid"}},
        {10, {"mid", "in-low", "in-high"}},
    };
    GameObject* group = World("Group");
    auto* sorting = group->AddComponent<SortingGroup>();
    Chip("in-high", 50, group);
    Chip("in-low", -3, group);
    Chip("mid", 5);
    for (const Case& c : cases) {
        sorting->SetSortingOrder(c.groupOrder);
        EXPECT_EQ(Labels(), c.drawn) << c.groupOrder;
    }
    // Without the group the parts compete by their own orders, so "mid" at 5 falls between -3 and
    // 50.
    sorting->SetEnabled(false);
    EXPECT_THAT(Labels(), ElementsAre("in-low", "mid", "in-high"));
}

TEST_F(PlatformEffectsTest, WorldTextDrawsThroughTheCameraInWorldUnits) {
    GameObject* object = World("Label", {1, 0, 0});
    auto* text = object->AddComponent<WorldText>();
    text->SetText("+30");
    text->SetFontSize(0.5f);
    text->SetSize({2, 1});
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    ASSERT_EQ(m_list.Commands().size(), 1u);
    const auto& c = m_list.Commands()[0];
    EXPECT_EQ(std::string(m_list.Chars(c.name)), "+30");
    // 100 px per unit: a 0.5 unit font is 50 px, the 2 x 1 box is centred at x = 1 unit right of centre.
    EXPECT_FLOAT_EQ(c.fontSize, 50.0f);
    // The box centre is at 200 + 1 * 100 = 300 px; taking off half the 200 px width gives the left
    // edge at 200.
    EXPECT_FLOAT_EQ(c.rect.x, 200.0f);
    EXPECT_FLOAT_EQ(c.rect.w, 200.0f);
}

} // namespace
} // namespace orvel::test
