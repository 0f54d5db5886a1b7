// Reward flyers: when a flyer finds its target (one lookup per frame, at most six), how long it waits and
// flies, what the landing does, targets replaced, disabled and destroyed on the way, and the life flight.

#include "ui/framework/fly/FlyEffects.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/scene/Camera.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/fly/FlyBehaviour.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ObjectRef;
using ui::EUIMainIcon;
using ui::FlyManager;
using ui::FlyTarget;

// Reports itself as present and keeps the icons it is asked to animate in call order, so a test
// can check both how often and for what it was called.
class RecordingMainScreen : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    void PlayAnimateText(EUIMainIcon icons) override { played.push_back(icons); }
    std::vector<EUIMainIcon> played;
};

class FlyEffectsTest : public UITest {
protected:
    // The hit effect and the icon are templates: they stay inactive themselves, and the manager
    // shows copies of them. Source and button lie far apart, so a flyer has a real distance to
    // cover.
    FlyEffectsTest() {
        m_canvas = MakeCanvas();
        GameObject* layer = MakeRect(m_canvas, "FlyManager", {1080, 1920});
        m_flies = layer->AddComponent<FlyManager>();
        m_hit = MakeRect(m_canvas, "Hit", {80, 80});
        m_hit->SetActive(false);
        m_flies->hitEffect = m_hit;
        m_icon = MakeRect(m_canvas, "Icon", {60, 60});
        m_icon->SetActive(false);
        m_source = MakeRect(m_canvas, "Source", {100, 100}, {-300, -600});
        m_button = MakeRect(m_canvas, "Booster", {120, 120}, {300, 700});
    }

    // The callback is set after the target is registered, which is early enough because a landing
    // comes many frames later. It records the id that landed.
    FlyTarget* AddTarget(GameObject* object, int id) {
        FlyTarget* target = FlyTarget::AddFlyTarget(*object, id, nullptr);
        target->onFlyComplete = [this](int landed) { m_landed.push_back(landed); };
        return target;
    }

    // Position and target id are set before StartFly, which begins the pause and the lookups. The
    // result is an ObjectRef because the flyer destroys itself: the reference then reads null,
    // where a raw pointer would dangle.
    ObjectRef<GameObject> Launch(int id) {
        ui::FlyBehaviour* flyer = m_flies->SpawnFlyer(*m_icon);
        m_flies->SetPosition(*flyer->GetGameObject(), *m_source, nullptr);
        flyer->tagetMountID = id;
        flyer->StartFly();
        return flyer->GetGameObject();
    }

    // Copies of the hit effect shown on an object.
    static int HitsOn(const GameObject& object) {
        // Copies keep the template's name, so they are found by it among the direct children.
        // Hidden copies are not counted.
        int hits = 0;
        for (size_t i = 0; i < object.GetChildCount(); ++i) {
            hits += object.GetChild(i)->GetName() == "Hit" && object.GetChild(i)->IsActiveSelf() ? 1 : 0;
        }
        return hits;
    }

    GameObject* m_canvas = nullptr;
    FlyManager* m_flies = nullptr;
    GameObject* m_hit = nullptr;
    GameObject* m_icon = nullptr;
    GameObject* m_source = nullptr;
    GameObject* m_button = nullptr;
    std::vector<int> m_landed;
};

TEST_F(FlyEffectsTest, AFlyerWaitsFliesAndLandsOnItsTarget) {
    AddTarget(m_button, 8);
    ObjectRef<GameObject> flyer = Launch(8);
    // 0.4 s pause, one frame for the lookup, then 0.8 s of flight: 1.2 s in all.
    m_engine.RunFrames(70);
    // The landing is due at frame 24 + 1 + 48 = 73, so nothing has landed at 70 and the target is
    // reached by 74.
    EXPECT_TRUE(m_landed.empty()) << "still on its way";
    ASSERT_NE(flyer.Get(), nullptr);
    EXPECT_TRUE(flyer->IsActiveSelf());
    m_engine.RunFrames(4);
    EXPECT_EQ(m_landed, std::vector<int>{8});
    EXPECT_FALSE(flyer->IsActiveSelf()) << "hidden when it lands";
    EXPECT_EQ(HitsOn(*m_button), 1);
    const auto* end = platform::ui::Transform::Of(m_button);
    // The flyer is hidden but exists for another 0.2 s, so its final position can still be read.
    EXPECT_NEAR(platform::ui::Transform::Of(flyer.Get())->GetPosition().x, end->GetPosition().x, 0.01f);
    m_engine.RunFrames(13); // 0.2 s
    EXPECT_EQ(flyer.Get(), nullptr) << "destroyed 0.2 s after landing";
    EXPECT_EQ(HitsOn(*m_button), 1);
    // 99 frames since the launch: landing at 73 plus 24 frames for the hit effect makes 97.
    m_engine.RunFrames(12); // 0.4 s after landing
    EXPECT_EQ(HitsOn(*m_button), 0);
}

// Lookups happen in frames 24 to 29 (one a frame after the 0.4 s pause); only a target found before the
// sixth lookup is flown to.
TEST_F(FlyEffectsTest, AFlyerLooksItsTargetUpSixTimesAtMost) {
    // registerAfterFrames counts the frames run before the target is registered, so a value of 27
    // makes it available from frame 28.
    struct Case {
        int registerAfterFrames; // -1: never
        bool flies;
    };
    // 27 is the last value that works: frame 28 makes the fifth lookup and finds the target. With
    // 28 the target is there just for the sixth lookup in frame 29, which is too late.
    const Case cases[] = {{0, true}, {26, true}, {27, true}, {28, false}, {-1, false}};
    int id = 20;
    for (const Case& c : cases) {
        // Targets of earlier rounds stay on the canvas, so each round takes a new id and cannot
        // find an old one.
        ++id;
        m_landed.clear();
        GameObject* target = MakeRect(m_canvas, "Target", {50, 50});
        if (c.registerAfterFrames == 0) {
            AddTarget(target, id);
        }
        ObjectRef<GameObject> flyer = Launch(id);
        // 150 frames outlast the slowest case: a lookup in frame 28, 48 frames of flight and 24 of
        // hit effect end at about frame 100.
        for (int frame = 1; frame <= 150; ++frame) {
            // Checked before the frame runs, so the target is in place for that frame's lookup.
            // The cases 0 and -1 never register here.
            if (frame - 1 == c.registerAfterFrames && c.registerAfterFrames > 0) {
                AddTarget(target, id);
            }
            m_engine.RunFrame();
        }
        EXPECT_EQ(m_landed.size(), c.flies ? 1u : 0u) << "registered after " << c.registerAfterFrames;
        EXPECT_EQ(flyer.Get(), nullptr);
        EXPECT_EQ(HitsOn(*target), 0) << "the hit effect is gone either way";
    }
}

TEST_F(FlyEffectsTest, ATargetDestroyedOnTheWayGetsNoLanding) {
    GameObject* target = MakeRect(m_canvas, "Event", {50, 50});
    AddTarget(target, 30);
    ObjectRef<GameObject> flyer = Launch(30);
    // 40 frames are past the lookup and well before the landing at 73, so the target goes while
    // the flyer is in the air.
    m_engine.RunFrames(40);
    platform::Destroy(target);
    m_engine.RunFrames(100);
    EXPECT_TRUE(m_landed.empty());
    EXPECT_EQ(flyer.Get(), nullptr) << "the flyer is destroyed anyway";
    // Destroying the target's object also clears its registration.
    EXPECT_EQ(m_flies->FetchTarget(30), nullptr);
}

TEST_F(FlyEffectsTest, OneTargetPerIdWhileActive) {
    GameObject* first = MakeRect(m_canvas, "First", {50, 50});
    GameObject* second = MakeRect(m_canvas, "Second", {50, 50});
    FlyTarget* a = AddTarget(first, 5);
    FlyTarget* b = AddTarget(second, 5);
    EXPECT_EQ(m_flies->FetchTarget(5), b) << "the later registration replaces the earlier";
    Launch(5);
    m_engine.RunFrames(120);
    EXPECT_EQ(HitsOn(*second), 0);
    // Both targets would record the same id, so a single 5 means that there was one landing and
    // not two.
    EXPECT_EQ(m_landed, std::vector<int>{5});

    // A target drawn through a camera is aimed at through an anchor; disabling it removes both.
    GameObject* cameraObject = Scene().CreateObject("WorldCamera");
    cameraObject->AddComponent<platform::ui::Transform>();
    // With a camera set, the manager aims at a separate anchor object that carries the target's
    // name.
    b->targetCamera = cameraObject->AddComponent<platform::ui::Camera>();
    ObjectRef<GameObject> anchor = m_flies->GetFlyTargetTransform(*b);
    ASSERT_NE(anchor.Get(), nullptr);
    EXPECT_EQ(anchor->GetName(), "Second");
    second->SetActive(false);
    EXPECT_EQ(m_flies->FetchTarget(5), nullptr);
    // The registration ends at once with the deactivation, but the anchor is destroyed with the
    // frame, hence this extra one.
    m_engine.RunFrame();
    EXPECT_EQ(anchor.Get(), nullptr);
    second->SetActive(true);
    EXPECT_EQ(m_flies->FetchTarget(5), b) << "registered again when active";
    m_flies->UnregisterTarget(*a); // its id is held by another target: that one goes
    EXPECT_EQ(m_flies->FetchTarget(5), nullptr);
    m_flies->UnregisterTarget(*a); // nothing left under the id: nothing happens
}

TEST_F(FlyEffectsTest, ItemsFlyAndJumpToAPointAndAreGoneAfterwards) {
    GameObject* object = MakeRect(m_canvas, "Coin", {40, 40});
    ObjectRef<GameObject> coin = object;
    const auto* t = platform::ui::Transform::Of(object);
    // Read before the flight starts, since t follows the moving object.
    const float startX = t->GetPosition().x; // the screen's centre, 540
    object->AddComponent<ui::FlyItem>()->FlyTo({300, 500, 0}, 0.5f, 0.0f);
    m_engine.RunFrames(15);
    // From 540 to 300 the middle is 420, reached after 15 of the 30 frames that 0.5 s takes.
    EXPECT_NEAR(t->GetPosition().x, (startX + 300.0f) / 2, 1.0f) << "half way at half time (ease in-out)";
    m_engine.RunFrames(16);
    EXPECT_EQ(coin.Get(), nullptr) << "destroyed on arrival";

    // A jumping copy beside the original, gone after the jump; the original stays.
    const size_t children = m_canvas->GetChildCount();
    m_flies->PlayJumpAround(*m_source, {200, 200, 0}, 0.6f, 2, 1.0f);
    // The copy is made within the call, beside the source under the canvas, before any frame runs.
    EXPECT_EQ(m_canvas->GetChildCount(), children + 1);
    m_engine.RunFrames(61);
    EXPECT_EQ(m_canvas->GetChildCount(), children);
    EXPECT_NE(m_source->GetParent(), nullptr);
}

TEST_F(FlyEffectsTest, TheLifeFlightTurnsTheCountersBackOnAfterItsFlight) {
    RecordingMainScreen main;
    ui::UIServices::SetMainScreen(&main);
    GameObject* life = MakeRect(m_canvas, "LifeFly", {60, 60});
    auto* fly = life->AddComponent<ui::UIFlyAnimation>();
    ui::AnimateRewardProcess::SetAutoSync(false);
    m_flies->PlayFly(*fly, nullptr);
    // 1.4 s are 84 frames, so after 83 the switch must still be off and no counter may have been
    // animated.
    m_engine.RunFrames(83);
    EXPECT_FALSE(ui::AnimateRewardProcess::AutoSync());
    EXPECT_TRUE(main.played.empty());
    m_engine.RunFrames(1); // 1.4 s
    EXPECT_TRUE(ui::AnimateRewardProcess::AutoSync());
    EXPECT_EQ(main.played, std::vector<EUIMainIcon>{EUIMainIcon::Life});
    // The copy's destruction takes effect with the frame. The manager had no other children, so
    // zero means that the copy is gone.
    m_engine.RunFrame();
    EXPECT_EQ(m_flies->GetGameObject()->GetChildCount(), 0u) << "the copy is gone with its flight";
    // The recording screen is a local object registered by pointer, so it is taken out before it
    // goes out of scope.
    ui::UIServices::SetMainScreen(nullptr);
}

} // namespace
} // namespace orvel::test
