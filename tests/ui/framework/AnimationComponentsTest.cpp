// The UI animation components: the timed animation base and its number kinds, the fly curve, the skeletal
// scrub and the countdown text.

#include "SharedWidgetTest.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/anim/UIAnimationBase.h"
#include "ui/framework/anim/UICountDownWidget.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/anim/UIFlySpineAnimation.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Text;
using platform::ui::Vector2;

// Records what the base hands to its kinds.
class ProbeAnimation : public ui::UIAnimationBase {
public:
    struct Step {
        bool completed;
        float percent;
    };
    std::vector<Step> steps;

protected:
    void OnUpdate(bool completed, float percent) override { steps.push_back({completed, percent}); }
};

class FlyingIcons : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    void AddFlyIcon(platform::Component* flyer) override {
        if (std::find(flying.begin(), flying.end(), flyer) == flying.end()) {
            flying.push_back(flyer);
        }
    }
    void RemoveFlyIcon(platform::Component* flyer) override { std::erase(flying, flyer); }
    std::vector<platform::Component*> flying;
};

class Countdown : public ui::ICountDownTimer {
public:
    platform::TimeSpan GetLeftTime() override { return left; }
    void OnCompleted() override { ++completed; }
    platform::TimeSpan left;
    int completed = 0;
};

class AnimationComponentsTest : public SharedWidgetTest {
protected:
    template <class T> T* Make(const char* name) {
        GameObject* object = MakeRect(m_canvas, name, {100, 100});
        return object->AddComponent<T>();
    }
};

TEST_F(AnimationComponentsTest, ATimedAnimationRunsItsLengthThenCallsBackOnce) {
    auto* probe = Make<ProbeAnimation>("Probe");
    EXPECT_FALSE(probe->IsEnabled()) << "idle until played";
    probe->m_Duration = 0.5f;
    int callbacks = 0;
    probe->Play([&] { ++callbacks; });
    m_engine.RunFrames(29);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(probe->steps.back().completed);
    m_engine.RunFrame();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(probe->steps.back().completed);
    EXPECT_FLOAT_EQ(probe->steps.back().percent, 1.0f);
    EXPECT_FALSE(probe->IsEnabled());
    m_engine.RunFrames(10);
    EXPECT_EQ(probe->steps.size(), 30u) << "no steps once done";

    // A length of 0 completes at the first frame.
    probe->steps.clear();
    probe->m_Duration = 0.0f;
    probe->Play([&] { ++callbacks; });
    m_engine.RunFrame();
    ASSERT_EQ(probe->steps.size(), 1u);
    EXPECT_TRUE(probe->steps[0].completed);
    EXPECT_EQ(callbacks, 2);

    // Complete() jumps to the end in the call; on a stopped animation it does nothing.
    probe->steps.clear();
    probe->m_Duration = 2.0f;
    probe->Play([&] { ++callbacks; });
    m_engine.RunFrames(3);
    probe->Complete();
    EXPECT_TRUE(probe->steps.back().completed);
    EXPECT_EQ(callbacks, 3);
    probe->Complete();
    EXPECT_EQ(callbacks, 3);

    // Playing again restarts from 0 and drops the old callback.
    int replaced = 0;
    probe->Play([&] { ++replaced; });
    m_engine.RunFrames(10);
    probe->Play([&] { ++callbacks; });
    m_engine.RunFrames(120);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(callbacks, 4);
}

TEST_F(AnimationComponentsTest, NumberAnimationsRoundUpAndRunOffsetsDownToZero) {
    GameObject* object = MakeRect(m_canvas, "Count", {100, 100});
    auto* text = object->AddComponent<Text>();
    auto* count = object->AddComponent<ui::UITextNumberAnimation>();
    count->m_Duration = 1.0f;
    count->Play(0, 10);
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "1") << "any time passed rounds up to 1";
    m_engine.RunFrames(59);
    EXPECT_EQ(text->GetText(), "10");

    m_player->SetDirtyDiamondValue(120);
    auto* dirty = Make<ui::UIDirtyNumberAnimation>("Dirty");
    dirty->m_DirtyType = ui::EUIMainIcon::Diamond;
    dirty->m_Duration = 1.0f;
    dirty->Play();
    EXPECT_EQ(dirty->m_FromValue, 120);
    int last = 120;
    for (int frame = 0; frame < 59; ++frame) {
        m_engine.RunFrame();
        EXPECT_LE(m_player->DirtyDiamond(), last);
        last = m_player->DirtyDiamond();
    }
    EXPECT_GT(last, 0);
    m_engine.RunFrame();
    EXPECT_EQ(m_player->DirtyDiamond(), 0);
}

TEST_F(AnimationComponentsTest, TheFlyCurveRunsFromTheStartToTheTarget) {
    FlyingIcons main;
    ui::UIServices::SetMainScreen(&main);
    GameObject* target = MakeRect(m_canvas, "Target", {10, 10}, {100, 0});
    auto* fly = Make<ui::UIFlyAnimation>("Icon");
    fly->m_EndTransfrom = target;
    const auto* self = platform::ui::Transform::Of(fly->GetGameObject());
    const Vector2 start = self->GetPosition().XY();
    const Vector2 end = platform::ui::Transform::Of(target)->GetPosition().XY();
    fly->m_Percent = 0.5f;
    fly->OnDidApplyAnimationProperties();
    EXPECT_NEAR(self->GetPosition().x, (start.x + end.x) / 2, 1e-3f);
    EXPECT_NEAR(self->GetPosition().y, start.y, 1e-3f);
    EXPECT_EQ(main.flying.size(), 1u) << "listed while in flight";
    fly->OnDidApplyAnimationProperties();
    EXPECT_EQ(main.flying.size(), 1u) << "once";
    fly->m_Percent = 1.0f;
    fly->OnDidApplyAnimationProperties();
    EXPECT_NEAR(self->GetPosition().x, end.x, 1e-3f);
    EXPECT_TRUE(main.flying.empty());

    // Control offsets bend the path; without a target it flies to the offset (100, 100) from its start.
    struct Case {
        Vector2 c1, c2;
        float p;
        Vector2 at;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0.25f, {15.625f, 15.625f}},
        {{0, 100}, {0, 100}, 0.5f, {50, 125}},
        {{0, 0}, {0, 0}, 1.25f, {78.125f, 78.125f}}, // not clamped
    };
    for (const Case& c : cases) {
        auto* free = Make<ui::UIFlyAnimation>("Free");
        const Vector2 s = platform::ui::Transform::Of(free->GetGameObject())->GetPosition().XY();
        free->m_ControlPoint1 = c.c1;
        free->m_ControlPoint2 = c.c2;
        free->m_Percent = c.p;
        free->OnDidApplyAnimationProperties();
        const Vector2 at = platform::ui::Transform::Of(free->GetGameObject())->GetPosition().XY();
        EXPECT_NEAR(at.x - s.x, c.at.x, 1e-3f) << "p " << c.p;
        EXPECT_NEAR(at.y - s.y, c.at.y, 1e-3f) << "p " << c.p;
    }
}

TEST_F(AnimationComponentsTest, TheSkeletalScrubPicksTheAnimationAndItsPoint) {
    std::string error;
    auto data = platform::ui::SkeletonData::FromJson(nlohmann::json::parse(R"({ "name": "lock", "size": [100, 100],
        "animations": [ { "name": "a", "duration": 1.0 }, { "name": "b", "duration": 2.0 } ] })"),
                                                     error);
    ASSERT_NE(data, nullptr) << error;
    GameObject* object = MakeRect(m_canvas, "Lock", {100, 100});
    auto* skeleton = object->AddComponent<platform::ui::SkeletonGraphic>();
    skeleton->SetSkeletonData(data);
    auto* scrub = object->AddComponent<ui::UIFlySpineAnimation>();
    scrub->m_Animations = {"a", "b"};
    EXPECT_EQ(skeleton->GetUpdateMode(), platform::ui::SkeletonPlayer::UpdateMode::Manual);

    scrub->m_Percent = 1.5f;
    scrub->OnDidApplyAnimationProperties();
    auto track = skeleton->GetAnimationState().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetAnimationName(), "b");
    EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f) << "half of b's 2 s";
    EXPECT_FALSE(track->GetLoop());

    for (float outside : {2.0f, -0.1f}) {
        scrub->m_Percent = outside;
        scrub->OnDidApplyAnimationProperties();
        EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0), track) << outside;
        EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f) << outside;
    }
    scrub->m_Percent = 1.25f; // never backwards
    scrub->OnDidApplyAnimationProperties();
    EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f);
    scrub->m_Percent = 0.5f; // another animation
    scrub->OnDidApplyAnimationProperties();
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "a");
    EXPECT_NEAR(skeleton->GetAnimationState().GetCurrent(0)->GetTrackTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationComponentsTest, TheCountdownShowsTheTimeLeftAndCompletesOnce) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{3725.4, "01:02:05"}, {0.4, "00:00:00"}, {25 * 3600.0, "01:00:00"}, {59.0, "00:00:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::UICountDownWidget::FormatLeft(platform::TimeSpan::FromSeconds(c.seconds)), c.text);
    }

    GameObject* object = MakeRect(m_canvas, "Countdown", {200, 60});
    auto* text = object->AddComponent<Text>();
    auto* widget = object->AddComponent<ui::UICountDownWidget>();
    Countdown timer;
    timer.left = platform::TimeSpan::FromSeconds(2.5);
    widget->CountDownTimer = &timer;
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "00:00:02");
    text->SetText("mark");
    timer.left = platform::TimeSpan::FromSeconds(2.2);
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "mark") << "the same rounded-up second: not rewritten";
    timer.left = platform::TimeSpan::FromSeconds(0.0);
    m_engine.RunFrame();
    EXPECT_EQ(timer.completed, 1);
    for (double past : {-1.0, -2.0, -3.0}) {
        timer.left = platform::TimeSpan::FromSeconds(past);
        m_engine.RunFrame();
    }
    EXPECT_EQ(timer.completed, 1) << "a finished countdown completes once";
    // A new countdown from the same source completes again when it ends.
    timer.left = platform::TimeSpan::FromSeconds(5.0);
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "00:00:05");
    timer.left = platform::TimeSpan::FromSeconds(-0.5);
    m_engine.RunFrame();
    EXPECT_EQ(timer.completed, 2);
}

} // namespace
} // namespace orvel::test
