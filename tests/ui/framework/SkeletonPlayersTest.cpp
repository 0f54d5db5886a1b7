// The skeleton players: intro-then-loop sets, a fixed sequence set up in a prefab, and the throttled
// manual updater with its frame-rate adaptation.

#include "platform/core/Log.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/Prefab.h"
#include "shell/time/FPSManager.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/skeleton/ManualUpdateSkeletonAnimation.h"
#include "ui/framework/skeleton/SequenceAnimation.h"
#include "ui/framework/skeleton/SpineSmartAnimation.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Json;
using platform::ui::SkeletonAnimation;
using platform::ui::SkeletonData;
using platform::ui::SkeletonGraphic;
using platform::ui::SkeletonPlayer;

// "idle" has an intro and a loop, "jump" only an intro, "wave" only a loop; "walk" is no set.
constexpr const char* kGirl = R"({ "name": "girl", "size": [200, 300], "animations": [
    { "name": "idle_in", "duration": 0.8 }, { "name": "idle_loop", "duration": 2.0 },
    { "name": "jump_in", "duration": 0.5 }, { "name": "wave_loop", "duration": 1.5 },
    { "name": "walk", "duration": 1.0 } ] })";

platform::ui::SkeletonDataPtr GirlData() {
    std::string error;
    return SkeletonData::FromJson(Json::parse(kGirl), error);
}

class SkeletonPlayersTest : public UITest {
protected:
    SkeletonPlayersTest() {
        ui::RegisterFrameworkTypes();
        m_canvas = MakeCanvas();
    }

    // The track 0 animation and its loop flag, as "idle_in/once" or "walk/loop"; "-" for none.
    static std::string Playing(const SkeletonPlayer& skeleton) {
        const platform::ui::TrackEntryPtr entry = skeleton.GetAnimationState().GetCurrent(0);
        return entry ? entry->GetAnimationName() + (entry->GetLoop() ? "/loop" : "/once") : "-";
    }

    // A UI skeleton of the girl, initialised, with its sets read.
    ui::SpineSmartAnimation* MakeSmartGirl() {
        GameObject* object = MakeRect(m_canvas, "Girl", {200, 300});
        auto* skeleton = object->AddComponent<SkeletonGraphic>();
        skeleton->SetSkeletonData(GirlData());
        skeleton->Initialize(true);
        auto* smart = object->AddComponent<ui::SpineSmartAnimation>();
        smart->InitData();
        return smart;
    }

    GameObject* m_canvas = nullptr;
};

TEST_F(SkeletonPlayersTest, ASetPlaysItsIntroOnceThenItsLoop) {
    struct Case {
        const char* request;
        const char* first;
        const char* afterOneSecond;
    };
    const Case cases[] = {
        {"idle_in", "idle_in/once", "idle_loop/loop"},
        {"idle_intro", "idle_in/once", "idle_loop/loop"}, // the request only picks the set
        {"walk", "walk/loop", "walk/loop"},
        {"idle_loop", "idle_loop/loop", "idle_loop/loop"},
        {"jump_in", "jump_in/loop", "jump_in/loop"}, // an intro without a loop keeps playing
        {"wave_in", "walk/loop", "walk/loop"},       // a set without an intro changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ui::SpineSmartAnimation* smart = MakeSmartGirl();
        auto* skeleton = smart->GetComponent<SkeletonGraphic>();
        smart->PlayAnimation("walk");
        smart->PlayAnimation(c.request);
        EXPECT_EQ(Playing(*skeleton), c.first);
        m_engine.RunFrames(60);
        EXPECT_EQ(Playing(*skeleton), c.afterOneSecond);
        platform::Destroy(smart->GetGameObject());
        m_engine.RunFrame();
    }
}

TEST_F(SkeletonPlayersTest, ANewRequestCancelsTheRunningIntro) {
    ui::SpineSmartAnimation* smart = MakeSmartGirl();
    auto* skeleton = smart->GetComponent<SkeletonGraphic>();
    smart->PlayAnimation("idle_in");
    m_engine.RunFrames(24); // 0.4 s of the intro's 0.8
    smart->PlayAnimation("walk");
    m_engine.RunFrames(120);
    EXPECT_EQ(Playing(*skeleton), "walk/loop") << "the cancelled intro never hands over to its loop";
}

// A sequence from a prefab: `entries` is the JSON list of SequenceAnimationDatas.
GameObject* BuildSequence(GameObject* parent, const std::string& entries) {
    const std::string prefab = R"({ "name": "Seq", "rect": { "sizeDelta": [200, 300] }, "components": [
        { "type": "SkeletonGraphic", "skeletonDataAsset": )" +
                               std::string(kGirl) + R"( },
        { "type": "SequenceAnimation", "SequenceAnimationDatas": )" +
                               entries + " } ] }";
    const platform::ui::PrefabResult result = platform::ui::PrefabBuilder::Instantiate("UI/Seq", prefab, parent);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
    return result.root;
}

TEST_F(SkeletonPlayersTest, ASequencePlaysEachEntryForItsAnimationsOwnLength) {
    GameObject* object = BuildSequence(
        m_canvas,
        R"([ { "animation": "idle_in", "loop": false, "duration": 5 }, { "animation": "walk", "loop": true } ])");
    ASSERT_NE(object, nullptr);
    auto* skeleton = object->GetComponent<SkeletonGraphic>();
    EXPECT_TRUE(skeleton->IsEnabled()) << "shown once the sequence starts";
    EXPECT_EQ(Playing(*skeleton), "idle_in/once");
    m_engine.RunFrames(45); // 0.75 s
    EXPECT_EQ(Playing(*skeleton), "idle_in/once");
    m_engine.RunFrames(9); // 0.9 s: the entry's duration of 5 s is not what counts
    EXPECT_EQ(Playing(*skeleton), "walk/loop");
    m_engine.RunFrames(360);
    EXPECT_EQ(Playing(*skeleton), "walk/loop") << "the last entry keeps playing";
}

TEST_F(SkeletonPlayersTest, ASequenceStopsAtAnAnimationTheSkeletonLacks) {
    platform::log::Capture capture;
    GameObject* object = BuildSequence(m_canvas, R"([ { "animation": "idle_in" }, { "animation": "dance" },
                                                     { "animation": "walk", "loop": true } ])");
    ASSERT_NE(object, nullptr);
    m_engine.RunFrames(180);
    EXPECT_EQ(Playing(*object->GetComponent<SkeletonGraphic>()), "idle_in/once");
    EXPECT_EQ(capture.Count("no animation 'dance'"), 1u);
}

class ManualUpdateTest : public SkeletonPlayersTest {
protected:
    // A world skeleton walking, with the manual updater (and, before it, an FPSManager when asked).
    ui::ManualUpdateSkeletonAnimation* Make(bool withFps) {
        if (withFps) {
            m_fps = Scene().CreateObject("FPS")->AddComponent<shell::FPSManager>();
        }
        GameObject* object = Scene().CreateObject("Pet");
        object->SetActive(false);
        m_skeleton = object->AddComponent<SkeletonAnimation>();
        m_skeleton->SetSkeletonData(GirlData());
        m_skeleton->SetStartingAnimation("walk");
        m_skeleton->SetStartingLoop(true);
        auto* updater = object->AddComponent<ui::ManualUpdateSkeletonAnimation>();
        object->SetActive(true);
        return updater;
    }
    float TrackTime() const { return m_skeleton->GetAnimationState().GetCurrent(0)->GetTrackTime(); }

    SkeletonAnimation* m_skeleton = nullptr;
    shell::FPSManager* m_fps = nullptr;
};

TEST_F(ManualUpdateTest, TheSkeletonIsPosedAtTheIntervalWithTheTimeGatheredMeanwhile) {
    ui::ManualUpdateSkeletonAnimation* updater = Make(false);
    m_engine.RunFrame();
    EXPECT_EQ(m_skeleton->GetUpdateMode(), SkeletonPlayer::UpdateMode::Manual);
    EXPECT_FALSE(m_skeleton->GetClearStateOnDisable());
    const int poses = m_skeleton->GetPoseCount();
    // What the skeleton was advanced by, plus what the updater has gathered since.
    const float time = TrackTime() + updater->deltaTime;
    m_engine.RunFrames(60);
    // At 60 frames a second an interval of 1/24 s is reached every third frame.
    EXPECT_EQ(m_skeleton->GetPoseCount() - poses, 20);
    EXPECT_NEAR(TrackTime() + updater->deltaTime - time, 1.0f, 1e-4) << "no frame time is lost";
    EXPECT_FLOAT_EQ(m_skeleton->GetPoseTime(), m_skeleton->GetAnimationState().GetCurrent(0)->GetAnimationTime());

    // Disabled and enabled again, it carries on where it was.
    m_skeleton->GetGameObject()->SetActive(false);
    m_skeleton->GetGameObject()->SetActive(true);
    EXPECT_EQ(Playing(*m_skeleton), "walk/loop");
    EXPECT_NEAR(TrackTime() + updater->deltaTime - time, 1.0f, 1e-4);
}

TEST_F(ManualUpdateTest, SlowFramesLengthenTheIntervalAndFastOnesShortenIt) {
    struct Case {
        float interval;
        float fps;
        float expected;
    };
    const Case cases[] = {
        {1.0f / 24, 20, 1.0f / 12}, {1.0f / 24, 60, 1.0f / 48}, {1.0f / 24, 30, 1.0f / 48}, {1.0f / 48, 60, 1.0f / 60},
        {1.0f / 60, 60, 1.0f / 60}, {0.1f, 29, 0.125f},         {0.125f, 10, 0.125f},
    };
    ui::ManualUpdateSkeletonAnimation* updater = Make(false);
    for (const Case& c : cases) {
        updater->timeInterval = c.interval;
        updater->AdpatePerformace(c.fps);
        EXPECT_NEAR(updater->timeInterval, c.expected, 1e-7) << c.interval << " s at " << c.fps << " fps";
    }
}

TEST_F(ManualUpdateTest, ItFollowsTheFrameRateTicksOnlyWhileEnabled) {
    ui::ManualUpdateSkeletonAnimation* updater = Make(true);
    m_fps->OnFPSTick.Invoke(20.0f);
    EXPECT_NEAR(updater->timeInterval, 1.0f / 12, 1e-7);
    updater->SetEnabled(false);
    m_fps->OnFPSTick.Invoke(20.0f);
    EXPECT_NEAR(updater->timeInterval, 1.0f / 12, 1e-7) << "not while disabled";
    updater->SetEnabled(true);
    m_fps->OnFPSTick.Invoke(60.0f);
    EXPECT_NEAR(updater->timeInterval, 1.0f / 24, 1e-7);
    // The manager going first leaves nothing to unsubscribe from.
    platform::Destroy(m_fps->GetGameObject());
    m_engine.RunFrame();
    updater->SetEnabled(false);
    updater->SetEnabled(true);
    EXPECT_NEAR(updater->timeInterval, 1.0f / 24, 1e-7);
}

} // namespace
} // namespace orvel::test
