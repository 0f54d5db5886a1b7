// The two timed passes of the controller (animations every frame, delayed calls in started, unpaused
// frames), the board alpha under covers and the fade-in that starts play.

#include "ViewFixture.h"

#include "match3/view/animation/ViewAlpha.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::match3::view::test {
namespace {

// Records its name in a shared log when it runs.
struct NamedTick final : ITick<std::vector<std::string>*, const char*> {
    void OnTick(std::vector<std::string>* log, const char* name) override { log->push_back(name); }
};
NamedTick g_NamedTick;

// Registers a further delayed call from inside its own run.
struct ChainTick final : ITick<ViewController*, std::vector<std::string>*> {
    void OnTick(ViewController* controller, std::vector<std::string>* log) override {
        log->push_back("outer");
        controller->RegisterDelayTick(0.001f, controller->GetPool().GetTick(g_NamedTick, log, "inner"));
    }
};
ChainTick g_ChainTick;

// A view that records the alpha it is given.
class AlphaView final : public IView {
public:
    explicit AlphaView(platform::GameObject* object) : m_Object(object) {}
    platform::ui::Transform* GetTransform() const override { return platform::ui::Transform::Of(m_Object); }
    platform::GameObject* GetGameObject() const override { return m_Object; }
    int32_t Version() const override { return m_Version; }
    void RemoveReference() override {}
    void SetSortingOrder(int order) override { Orders.push_back(order); }
    void SetAlpha(float alpha) override { Alphas.push_back(alpha); }
    void SetVisible(bool) override {}

    std::vector<float> Alphas;
    std::vector<int> Orders;
    int32_t m_Version = 1;

private:
    platform::GameObject* m_Object;
};

class AnimationPassTest : public ViewFixture {
protected:
    AnimationPassTest() : m_Object(m_Engine.GetScene().CreateObject("Animated")), m_View(m_Object) {
        m_Object->AddComponent<platform::ui::Transform>();
    }

    IRecycleTick* Tick(const char* name) { return m_Controller->GetPool().GetTick(g_NamedTick, &m_Log, name); }
    // One started, unpaused frame: the delay pass, then the animation pass.
    void Frame() {
        m_Controller->OnUpdate(false);
        m_Controller->OnAnimationStateUpdate();
    }

    platform::GameObject* m_Object;
    AlphaView m_View;
    std::vector<std::string> m_Log;
};

TEST_F(AnimationPassTest, DelayedCallsOrder) {
    // Not above 0: at once, before the start and while paused too.
    m_Controller->RegisterDelayTick(0.0f, Tick("now"));
    m_Controller->RegisterDelayTick(-1.0f, Tick("negative"));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"now", "negative"}));
    m_Log.clear();

    // 1/60 s per pass; both due in the same pass run latest first.
    m_Controller->RegisterDelayTick(0.01f, Tick("first"));
    m_Controller->RegisterDelayTick(0.01f, Tick("second"));
    m_Controller->OnUpdate(false); // registered since the last pass: not visited yet
    EXPECT_TRUE(m_Log.empty());
    m_Controller->OnUpdate(true); // paused: no countdown
    EXPECT_TRUE(m_Log.empty());
    m_Controller->OnUpdate(false);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"second", "first"}));
    m_Log.clear();

    // A call registered by another's run waits for the following pass.
    m_Controller->RegisterDelayTick(0.001f, m_Controller->GetPool().GetTick(g_ChainTick, m_Controller.get(), &m_Log));
    m_Controller->OnUpdate(false);
    m_Controller->OnUpdate(false);
    EXPECT_EQ(m_Log, std::vector<std::string>{"outer"});
    m_Controller->OnUpdate(false);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(m_Controller->DelayTickCount(), 0u);
}

TEST_F(AnimationPassTest, HalfASecondCountsDownFromTheSecondPass) {
    m_Controller->RegisterDelayTick(0.5f, Tick("half"));
    int passes = 0;
    while (m_Log.empty() && passes < 100) {
        m_Controller->OnUpdate(false);
        ++passes;
    }
    // The first pass only takes it in; 30 passes of 1/60 s count 0.5 s down.
    EXPECT_EQ(passes, 31);
}

TEST_F(AnimationPassTest, AnimationsShowProgressFromTheNextPassAndEndWithTheirCallback) {
    m_Controller->PlayAnimation(
        &m_View, ViewAlpha{.FromAlpha = 0.0f, .ToAlpha = 1.0f, .Duration = 2.0f / 60.0f, .Callback = Tick("faded")});
    EXPECT_TRUE(m_View.Alphas.empty());
    m_Controller->OnAnimationStateUpdate(); // appended since the last pass: not advanced
    EXPECT_TRUE(m_View.Alphas.empty());
    m_Controller->OnAnimationStateUpdate();
    m_Controller->OnAnimationStateUpdate();
    ASSERT_EQ(m_View.Alphas.size(), 2u);
    EXPECT_NEAR(m_View.Alphas[0], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(m_View.Alphas[1], 1.0f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"faded"});
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(AnimationPassTest, AStateOnTheSameChannelCompletesTheRunningOneAndAnEmptyStateIsNeverCompleted) {
    m_Controller->PlayEmptyAnimation(&m_View, 10.0f, Tick("empty"));
    m_Controller->PlayAnimation(&m_View,
                                ViewAlpha{.FromAlpha = 0, .ToAlpha = 1, .Duration = 10, .Callback = Tick("a")});
    m_Controller->OnAnimationStateUpdate();
    m_Controller->PlayAnimation(&m_View,
                                ViewAlpha{.FromAlpha = 1, .ToAlpha = 0, .Duration = 10, .Callback = Tick("b")});
    // The first fade jumped to its end and ran its callback; the empty state goes on.
    EXPECT_EQ(m_Log, std::vector<std::string>{"a"});
    EXPECT_FLOAT_EQ(m_View.Alphas.back(), 1.0f);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 2u);
    m_Controller->CompleteAnimations(m_View, EViewAnimationMode::Alpha | EViewAnimationMode::Position);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_Controller->AnimationStateCount(), 1u);
}

TEST_F(AnimationPassTest, AStateOfARecycledViewEndsSilently) {
    m_Controller->PlayAnimation(&m_View,
                                ViewAlpha{.FromAlpha = 0, .ToAlpha = 1, .Duration = 1, .Callback = Tick("no")});
    m_Controller->OnAnimationStateUpdate();
    m_View.m_Version = 2;
    m_Controller->OnAnimationStateUpdate();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_View.Alphas.empty());
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(AnimationPassTest, AStateWhoseObjectWasDestroyedEndsWithoutTouchingIt) {
    // A board effect's object torn down by the scene while its view lives on and still animates.
    platform::GameObject* effect = m_Engine.GetScene().CreateObject("Effect");
    effect->AddComponent<platform::ui::Transform>();
    AlphaView view(effect);
    m_Controller->PlayAnimation(&view, ViewAlpha{.FromAlpha = 0, .ToAlpha = 1, .Duration = 1, .Callback = Tick("no")});
    m_Controller->OnAnimationStateUpdate();
    platform::Destroy(effect);
    m_Engine.RunFrame(); // the scene destroys it at the frame's end
    m_Controller->OnAnimationStateUpdate();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(view.Alphas.empty());
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(AnimationPassTest, PassesAllocateNothingOnceWarm) {
    for (int round = 0; round < 3; ++round) {
        m_Controller->RegisterDelayTick(0.01f, Tick("warm"));
        m_Controller->PlayAnimation(&m_View, ViewAlpha{.FromAlpha = 0, .ToAlpha = 1, .Duration = 0.01f});
        Frame();
        Frame();
    }
    m_View.Alphas.reserve(64);
    m_Log.reserve(64);
    match3::test::AllocationCounter counter;
    for (int round = 0; round < 5; ++round) {
        m_Controller->RegisterDelayTick(0.01f, Tick("warm"));
        m_Controller->PlayAnimation(&m_View, ViewAlpha{.FromAlpha = 0, .ToAlpha = 1, .Duration = 0.01f});
        Frame();
        Frame();
    }
    EXPECT_EQ(counter.Count(), 0u);
}

// --- the board alpha and the fades ---

float AlphaOf(const ViewChipHandle& chip) {
    const auto* renderer = chip.ViewChip()->GetGameObject()->GetComponentInChildren<platform::ui::SpriteRenderer>(true);
    return renderer->GetColor().a;
}

TEST_F(AnimationPassTest, BoardAlphaHidesTheChipsUnderCoversBelowNineTenths) {
    InitBoard(6, 6);
    // A 2 x 3 curtain pattern at (1, 1).
    auto* group = m_Level.add_pattern_group();
    group->set_pattern_type(config::EChipType_Curtain);
    auto* pattern = group->add_patterns();
    pattern->set_pattern_id(4);
    pattern->set_width(2);
    pattern->set_height(3);
    CompletePreload(m_Level);
    ViewChipHandle curtain = AddChip(160, {1, 1}, 1, 4);
    ViewChipHandle covered = AddChip(1, {2, 3}, 2);
    ViewChipHandle beside = AddChip(2, {3, 3}, 3);
    ViewChipHandle ice = AddChip(31, {2, 2}, 4);
    m_Controller->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(curtain), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(covered), 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf(beside), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(ice), 0.5f) << "ground ice is a cover kind: it takes the board alpha";
    m_Controller->SetAlpha(0.95f);
    for (const ViewChipHandle* chip : {&curtain, &covered, &beside, &ice}) {
        EXPECT_FLOAT_EQ(AlphaOf(*chip), 0.95f);
    }
}

TEST_F(AnimationPassTest, WithoutATutorialPlayStartsRightAfterTheFadeIn) {
    InitBoard(3, 3);
    m_Controller->FadeIn(2.0f / 60.0f);
    EXPECT_TRUE(m_Controller->UpdateInput);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(m_Controller->IsStart());
        m_Controller->OnAnimationStateUpdate();
    }
    m_Controller->OnAnimationStateUpdate();
    EXPECT_TRUE(m_Controller->IsStart());
}

TEST_F(AnimationPassTest, AFadeOutDuringTheFadeInCompletesItFirst) {
    InitBoard(3, 3);
    m_Controller->FadeIn(1.0f);
    m_Controller->OnAnimationStateUpdate();
    m_Controller->FadeOut(1.0f);
    // The fade-in's callback ran: play has started.
    EXPECT_TRUE(m_Controller->IsStart());
    EXPECT_EQ(m_Controller->AnimationStateCount(), 1u);
}

} // namespace
} // namespace orvel::match3::view::test
