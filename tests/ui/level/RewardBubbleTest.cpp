// The reward bubble's placement, drift and leave timing and skins, and the collect tips' choice of which
// collect messages show a tip, on small hand-made objects.

#include "ui/level/bubble/RewardBubble.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/level/bubble/CollectTips.h"
#include "ui/level/seams/LevelServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace orvel::ui::level::test {
namespace {

using platform::ui::Vector3;

// Hands back the object's transform and attaches one if it has none, so callers may use freshly
// created objects. Where the result is ignored, as for the root in MakeBubble, the call is there
// just to attach the transform.
platform::ui::Transform* TransformOf(platform::GameObject* object) {
    auto* transform = object->GetComponent<platform::ui::Transform>();
    return transform != nullptr ? transform : object->AddComponent<platform::ui::Transform>();
}

Vector3 PositionOf(platform::GameObject* object) {
    return TransformOf(object)->GetLocalPosition();
}

// Straight-line length between two points; the drift test compares it with 1 to tell whether the
// bubble has reached the exit.
float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class RewardBubbleTest : public ::testing::Test {
protected:
    // A bubble whose spawn points are at x = 10, 20, ... (one per count), drift points near the middle and
    // the exit far away.
    RewardBubbleSystem& MakeBubble(int spawnPoints) {
        platform::GameObject* root = m_engine.GetScene().CreateObject("ADRewardBubble");
        TransformOf(root);
        // The component is added before the objects it refers to exist. No frame runs inside this
        // function, so the references set further down are in place before the first frame or
        // Play.
        auto* system = root->AddComponent<RewardBubbleSystem>();
        platform::GameObject* spawn = root->CreateChild("SpawnRoot");
        for (int i = 0; i < spawnPoints; ++i) {
            // Positions follow from the index: three points lie at x = 10, 20 and 30, so a start
            // can be recognised by its x alone.
            TransformOf(spawn->CreateChild("Spawn"))->SetLocalPosition({10.0f * (i + 1), 0.0f, 0.0f});
        }
        platform::GameObject* dest = root->CreateChild("DestRoot");
        TransformOf(dest->CreateChild("Dest1"))->SetLocalPosition({0.0f, 0.0f, 0.0f});
        TransformOf(dest->CreateChild("Dest2"))->SetLocalPosition({2.0f, 0.0f, 0.0f});
        platform::GameObject* exit = root->CreateChild("DisappearRoot");
        TransformOf(exit)->SetLocalPosition({100.0f, 100.0f, 0.0f});
        m_bubble = root->CreateChild("Bubble");
        TransformOf(m_bubble);
        auto* skeleton = m_bubble->AddComponent<platform::ui::SkeletonAnimation>();
        auto data = std::make_shared<platform::ui::SkeletonData>();
        data->name = "ADRewardBubble";
        // The lengths matter to the skin test: after 0.5 s the 0.4 s "appear" is over and "float"
        // must be running.
        data->animations = {{"appear", 0.4f}, {"float", 1.6f}};
        data->skins = {{"rewardA", ""}, {"rewardB", ""}, {"rewardC", ""}, {"rewardD", ""}};
        skeleton->SetSkeletonData(data);
        m_bubble->AddComponent<RewardBubble>();
        system->skeletonAnimation = platform::ObjectRef<platform::ui::SkeletonAnimation>(skeleton);
        system->spawnRoot = platform::ObjectRef<platform::GameObject>(spawn);
        system->destRoot = platform::ObjectRef<platform::GameObject>(dest);
        system->disappearRoot = platform::ObjectRef<platform::GameObject>(exit);
        system->velocity = {4.0f, 0.0f};
        return *system;
    }
    // Turns seconds into frames at 60 a second: 4.1 s is 246 frames. The product is rounded, not
    // cut off, so one that falls just below a whole number loses no frame.
    void RunSeconds(double seconds) { m_engine.RunFrames(static_cast<int64_t>(std::lround(seconds * 60))); }

    platform::Engine m_engine;
    // Set by each MakeBubble call to the newest bubble. It isn't reset when a test destroys the
    // root, so it may be read only between MakeBubble and that destroy.
    platform::GameObject* m_bubble = nullptr;
};

// Collects the start x over many seeds and compares whole sets. That proves two things at once:
// the last point is not picked when there are others, and every other point can be. With three
// points x = 30 must stay out; a single point has to be used although it is also the last.
TEST_F(RewardBubbleTest, ItShowsUpAtASpawnPointOtherThanTheLast) {
    struct Case {
        int points;
        std::set<float> starts;
    };
    const Case cases[] = {{3, {10.0f, 20.0f}}, {1, {10.0f}}};
    for (const Case& c : cases) {
        std::set<float> seen;
        for (uint32_t seed = 0; seed < 30; ++seed) {
            RewardBubbleSystem& bubble = MakeBubble(c.points);
            // The seed goes in before Play because Play itself picks the start: the position is
            // read right after it, with no frame between.
            bubble.SeedRandom(seed);
            bubble.Play(0, 10.0f);
            seen.insert(PositionOf(m_bubble).x);
            platform::Destroy(bubble.GetGameObject());
            // One frame passes after the destroy before the next bubble is built under the same
            // name.
            m_engine.RunFrame();
        }
        EXPECT_EQ(seen, c.starts) << c.points << " spawn points";
    }
}

// A 10 s bubble has 4.5 s left at 5.5 s and must still be drifting; at 10.1 s it must be at the
// exit. Bubbles of 4 s and 3 s have no drift time, and both are expected at the exit by 4.1 s.
TEST_F(RewardBubbleTest, ItDriftsUntilFourSecondsAreLeftThenLeaves) {
    struct Case {
        float duration;
        double at;
        bool gone; // within the unit sphere around the exit
    };
    const Case cases[] = {{10.0f, 5.5, false}, {10.0f, 10.1, true}, {4.0f, 4.1, true}, {3.0f, 4.1, true}};
    for (const Case& c : cases) {
        RewardBubbleSystem& bubble = MakeBubble(2);
        bubble.SeedRandom(7);
        bubble.Play(0, c.duration);
        RunSeconds(c.at);
        // The exit is about 141 units from the origin, and the spawn and drift points lie more
        // than 120 units from it, so a distance of 1 or less can't come from drifting.
        const float left = Distance(PositionOf(m_bubble), {100.0f, 100.0f, 0.0f});
        EXPECT_EQ(left <= 1.0f, c.gone) << c.duration << " s bubble at " << c.at << " s: " << left << " from the exit";
        platform::Destroy(bubble.GetGameObject());
        m_engine.RunFrame();
    }
}

// Checks the mapping first as a plain function, with two ids that have no skin of their own and
// fall to "default", and then through Play, which has to put the same skin on the skeleton.
TEST_F(RewardBubbleTest, TheSkinShowsTheBooster) {
    const std::pair<int32_t, std::string_view> cases[] = {{1, "rewardA"}, {2, "rewardB"},  {3, "rewardC"},
                                                          {4, "rewardD"}, {15, "default"}, {11, "default"}};
    for (const auto& [id, skin] : cases) {
        EXPECT_EQ(RewardBubbleSystem::SkinOf(id), skin) << id;
    }
    RewardBubbleSystem& bubble = MakeBubble(1);
    bubble.Play(3, 10.0f);
    auto* skeleton = m_bubble->GetComponent<platform::ui::SkeletonAnimation>();
    EXPECT_EQ(skeleton->GetSkinName(), "rewardC");
    // Read before any frame has run: Play starts "appear" itself instead of leaving it to the next
    // update.
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "appear");
    RunSeconds(0.5);
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "float");
    EXPECT_TRUE(skeleton->GetAnimationState().GetCurrent(0)->GetLoop()) << "later animations loop";
}

// The click is set on the system while the tap goes to the component on the child object, so this
// covers the link between the two. Play isn't called first, so the tap has to work without it.
TEST_F(RewardBubbleTest, ATapRunsTheClick) {
    RewardBubbleSystem& bubble = MakeBubble(1);
    int clicks = 0;
    bubble.SetClick([&clicks] { ++clicks; });
    platform::ui::PointerEventData tap;
    m_bubble->GetComponent<RewardBubble>()->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);
}

// --- collect tips ---

class CollectEvent final : public ILevelLiveOps {
public:
    int32_t CollectId() const override { return id; }
    // Changed by MakeTips for each case; the tips read it during their first frame.
    int32_t id = 0;
};

class CollectTipsTest : public ::testing::Test {
protected:
    // LevelServices holds a pointer to m_event, a member of this fixture. The destructor body runs
    // before members are destroyed, so the pointer is dropped while it is still valid.
    ~CollectTipsTest() override { LevelServices::Reset(); }
    // Builds a pool with a one-tip template. The event id, the service, the open flag and the
    // template must all be in place before the frame at the end, so an id changed later would not
    // belong to this setup.
    CollectTips& MakeTips(int32_t collectId, bool open = true) {
        m_event.id = collectId;
        LevelServices::SetLiveOps(&m_event);
        platform::GameObject* pool = m_engine.GetScene().CreateObject("CollectTipsPool");
        TransformOf(pool);
        platform::GameObject* tip = pool->CreateChild("Tip");
        TransformOf(tip);
        TransformOf(tip->CreateChild("Icon"))->GetGameObject()->AddComponent<platform::ui::Image>();
        TransformOf(tip->CreateChild("SpawnIcon"))->GetGameObject()->AddComponent<platform::ui::Image>();
        TransformOf(tip->CreateChild("Count"))->GetGameObject()->AddComponent<platform::ui::Text>();
        tip->SetActive(false);
        auto* tips = pool->AddComponent<CollectTips>();
        tips->open = open;
        tips->tipTemplate = platform::ObjectRef<platform::GameObject>(tip);
        m_engine.RunFrame(); // its first frame reads the collect event
        return *tips;
    }
    // The numbers of the tips shown now.
    static std::vector<std::string> Shown(const CollectTips& tips) {
        std::vector<std::string> shown;
        for (const auto& ref : tips.Pool()) {
            // Hidden tips stay in the pool for reuse, so being in the pool doesn't mean being
            // shown; dead references and inactive tips are skipped.
            if (platform::GameObject* tip = ref.Get(); tip != nullptr && tip->IsActiveSelf()) {
                shown.push_back(tip->GetComponentInChildren<platform::ui::Text>(true)->GetText());
            }
        }
        return shown;
    }

    platform::Engine m_engine;
    CollectEvent m_event;
};

// The same message type can act differently with and without a collect id. Spawn with id 13 shows
// at once and is gone by 2.2 s; DelaySpawn with id 13 shows nothing at 1.5 s and a tip at 2.2 s.
// Rows with both flags false must show nothing at all three checks.
TEST_F(CollectTipsTest, WhichMessagesShowATipAndWhen) {
    using T = match3::GenerateCollectType;
    struct Case {
        int32_t collectId;
        T type;
        bool atOnce;  // shown for the first 2 s
        bool delayed; // shown from 2 s on
    };
    const Case cases[] = {
        {0, T::Remove, false, true},  {13, T::Remove, false, false},    {0, T::Spawn, false, false},
        {13, T::Spawn, true, false},  {0, T::DelaySpawn, false, false}, {13, T::DelaySpawn, false, true},
        {0, T::Default, true, false}, {13, T::Default, false, false},
    };
    for (const Case& c : cases) {
        CollectTips& tips = MakeTips(c.collectId);
        tips.PrepareTips({1.0f, 2.0f, 0.0f}, 3, c.type);
        EXPECT_EQ(!Shown(tips).empty(), c.atOnce) << c.collectId << " type " << static_cast<int>(c.type);
        m_engine.RunFrames(90);
        EXPECT_EQ(!Shown(tips).empty(), c.atOnce) << c.collectId << " type " << static_cast<int>(c.type) << " at 1.5 s";
        // 90 and 40 frames make 130, about 2.2 s, so the second and third checks lie on either
        // side of the 2 s mark.
        m_engine.RunFrames(40);
        EXPECT_EQ(!Shown(tips).empty(), c.delayed)
            << c.collectId << " type " << static_cast<int>(c.type) << " at 2.2 s";
        if (!Shown(tips).empty()) {
            EXPECT_EQ(Shown(tips).front(), "+3");
        }
        platform::Destroy(tips.GetGameObject());
        m_engine.RunFrame();
    }
}

// Combination messages are held back and added up: 1 + 2 + 3 + 4 + 5 gives no tip, and the sixth
// brings the total to 21. Rocket pairs need two messages, so 2 + 3 shows as 5, which also proves
// that nothing of the 21 carries over.
TEST_F(CollectTipsTest, CombinationsAreSummedOverTheirMessages) {
    using T = match3::GenerateCollectType;
    CollectTips& tips = MakeTips(0);
    for (int i = 1; i <= 5; ++i) {
        tips.PrepareTips({}, i, T::BombRocket);
    }
    EXPECT_TRUE(Shown(tips).empty()) << "five bomb-rocket messages show nothing";
    tips.PrepareTips({}, 6, T::BombRocket);
    EXPECT_EQ(Shown(tips), std::vector<std::string>{"+21"}) << "the sixth shows the sum of all six";
    // Lets the "+21" tip run out; otherwise the check for an empty list after the first rocket
    // pair would find it.
    m_engine.RunFrames(130);
    tips.PrepareTips({}, 2, T::RocketRocket);
    EXPECT_TRUE(Shown(tips).empty());
    tips.PrepareTips({}, 3, T::RocketRocket);
    EXPECT_EQ(Shown(tips), std::vector<std::string>{"+5"}) << "rocket pairs show on every second message";
    EXPECT_LE(tips.Pool().size(), 3u) << "hidden tips are reused";
}

TEST_F(CollectTipsTest, NothingForNoPiecesOrAClosedPool) {
    CollectTips& tips = MakeTips(0);
    tips.PrepareTips({}, 0, match3::GenerateCollectType::Default);
    EXPECT_TRUE(Shown(tips).empty()) << "a tip for 0 pieces";
    // A second pool beside the first, with its own tips. The check is stricter here: the pool
    // itself must be empty, not merely without a visible tip.
    CollectTips& closed = MakeTips(0, /*open=*/false);
    closed.PrepareTips({}, 4, match3::GenerateCollectType::Default);
    EXPECT_TRUE(closed.Pool().empty()) << "no tip object is ever made";
}

} // namespace
} // namespace orvel::ui::level::test
