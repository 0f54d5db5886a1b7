#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/BoneFollowerGraphic.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "platform/ui/scene/CanvasGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A component with an animated field and the after-apply hook.
class Gauge : public platform::Component, public IAnimatedPropertiesReceiver, public IAnimationEventReceiver {
public:
    float m_Percent = 0.0f;
    std::vector<float> applied; // m_Percent as seen by each hook call
    std::vector<std::string> events;
    void OnDidApplyAnimationProperties() override { applied.push_back(m_Percent); }
    void OnAnimationEvent(const AnimationEvent& e) override {
        events.push_back(e.functionName + ":" + e.stringParameter);
    }
};

// Logs every callback with the frame and normalised time, and reports the end of its state the way panels
// need it: on the second update at or past the clip's end, or when the state is left, once.
class Journal;
class Reporter : public StateMachineBehaviour {
public:
    Reporter(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override;
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override;
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override;

private:
    void Report(const char* how);
    Journal& m_journal;
    std::string m_tag;
    bool m_raised = false;
    bool m_nextFrame = false;
};

class Journal {
public:
    std::vector<std::string> lines;
    std::vector<int64_t> endFrames;
    int64_t frame = 0;
};

void Reporter::OnStateEnter(Animator&, const AnimatorStateInfo& s, int) {
    m_raised = m_nextFrame = false;
    m_journal.lines.push_back(m_tag + " enter " + std::string(s.name));
}
void Reporter::OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) {
    if (s.normalizedTime >= 1.0f) {
        if (m_nextFrame) {
            Report("end");
        } else {
            m_nextFrame = true;
        }
    }
}
void Reporter::OnStateExit(Animator&, const AnimatorStateInfo& s, int) {
    m_journal.lines.push_back(m_tag + " exit " + std::string(s.name));
    Report("left");
}
void Reporter::Report(const char* how) {
    if (m_raised) {
        return;
    }
    m_raised = true;
    m_journal.lines.push_back(m_tag + " " + how);
    m_journal.endFrames.push_back(m_journal.frame);
}

Journal* g_journal = nullptr;

const char* kController = R"({
  "name": "Panel",
  "parameters": [ {"name": "open", "type": "trigger"}, {"name": "close", "type": "trigger"},
                  {"name": "visible", "type": "bool"}, {"name": "level", "type": "int", "default": 1} ],
  "defaultState": "Idle",
  "states": [
    { "name": "Idle" },
    { "name": "Open", "clip": "UI_Open", "behaviours": [ {"type": "TestReporter", "tag": "O"} ] },
    { "name": "Close", "clip": "UI_Close", "behaviours": [ {"type": "TestReporter", "tag": "C"} ] },
    { "name": "Shown", "behaviours": [ {"type": "TestReporter", "tag": "S"} ] },
    { "name": "Big" }
  ],
  "transitions": [
    { "from": "Any", "to": "Open", "conditions": [ {"parameter": "open", "mode": "If"} ] },
    { "from": "Any", "to": "Close", "conditions": [ {"parameter": "close", "mode": "If"} ], "canTransitionToSelf": false },
    { "from": "Close", "to": "Shown", "hasExitTime": true, "exitTime": 1.0,
      "conditions": [ {"parameter": "visible", "mode": "If"} ] },
    { "from": "Idle", "to": "Big", "conditions": [ {"parameter": "level", "mode": "Greater", "threshold": 5} ] }
  ],
  "clips": [
    { "name": "UI_Open", "length": 0.5,
      "curves": [ { "path": "Content", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1]] },
                  { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 0], [0.5, 100]] },
                  { "path": "Content/Badge", "component": "GameObject", "property": "active", "keys": [[0, 0], [0.25, 1]] } ],
      "events": [ { "time": 0.25, "function": "Half", "string": "open" } ] },
    { "name": "UI_Close", "length": 0.25,
      "curves": [ { "path": "Content", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [0.25, 0]] } ] }
  ]
})";

class AnimatorTest : public UITest {
protected:
    AnimatorTest() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            ComponentRegistry::Register<Gauge>("TestGauge").Field("m_Percent", &Gauge::m_Percent);
            StateMachineBehaviourRegistry::Register("TestReporter", [](const Json& j, std::string&) {
                return std::make_unique<Reporter>(*g_journal, j.value("tag", std::string("?")));
            });
        }
        g_journal = &m_journal;
        m_engine.AddFrameHook(platform::FramePhase::BeforeInput,
                              [this] { m_journal.frame = m_engine.GetTime().FrameCount(); });
        m_object = Scene().CreateObject("Panel");
        m_gauge = m_object->AddComponent<Gauge>();
        GameObject* content = m_object->CreateChild("Content");
        m_group = content->AddComponent<CanvasGroup>();
        m_badge = content->CreateChild("Badge");
        std::string error;
        m_controller = AnimatorController::FromJson(Json::parse(kController), {}, error);
        EXPECT_TRUE(m_controller) << error;
        m_animator = m_object->AddComponent<Animator>();
        m_animator->SetController(m_controller);
    }
    ~AnimatorTest() override { g_journal = nullptr; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_engine.RunFrame();
        }
    }

    Journal m_journal;
    GameObject* m_object = nullptr;
    Gauge* m_gauge = nullptr;
    CanvasGroup* m_group = nullptr;
    GameObject* m_badge = nullptr;
    std::shared_ptr<AnimatorController> m_controller;
    Animator* m_animator = nullptr;
};

TEST_F(AnimatorTest, BehavioursExistAsSoonAsTheControllerIsSet) {
    // A panel's creation hook scans them before any step.
    EXPECT_EQ(m_animator->GetBehaviours<Reporter>().size(), 3u);
    EXPECT_TRUE(m_journal.lines.empty());
}

TEST_F(AnimatorTest, TriggerPlaysItsStateAndTheEndIsReportedOnTheSecondUpdatePastTheClip) {
    // What a panel does when it opens: trigger, then a zero-time step so the trigger is taken at once.
    m_animator->SetTrigger("open");
    m_animator->Update(0.0f);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_FALSE(m_animator->IsTriggerSet("open")) << "the transition consumed the trigger";
    EXPECT_THAT(m_journal.lines, ElementsAre("O enter Open"));
    EXPECT_FLOAT_EQ(m_group->GetAlpha(), 0.0f);
    EXPECT_FALSE(m_badge->IsActiveSelf());

    Frames(15); // 0.25 s
    EXPECT_NEAR(m_group->GetAlpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(m_gauge->m_Percent, 50.0f, 0.1f);
    ASSERT_FALSE(m_gauge->applied.empty());
    EXPECT_FLOAT_EQ(m_gauge->applied.back(), m_gauge->m_Percent) << "the hook runs after the values are written";
    Frames(1);
    EXPECT_TRUE(m_badge->IsActiveSelf());
    EXPECT_THAT(m_gauge->events, ElementsAre("Half:open"));

    // The clip is 0.5 s: its end is reached in frame 30 and reported in frame 31.
    Frames(14);
    EXPECT_FLOAT_EQ(m_group->GetAlpha(), 1.0f);
    EXPECT_TRUE(m_journal.endFrames.empty());
    Frames(1);
    ASSERT_EQ(m_journal.endFrames.size(), 1u);
    EXPECT_EQ(m_journal.endFrames[0], 31);
    Frames(10);
    EXPECT_EQ(m_journal.endFrames.size(), 1u) << "reported once";
    EXPECT_NEAR(m_animator->GetCurrentAnimatorStateInfo().normalizedTime, 41.0f / 30.0f, 1e-4f)
        << "a finished clip's time keeps counting";
}

TEST_F(AnimatorTest, LeavingAStateEarlyReportsItsEndAndExitTimesChainStates) {
    m_animator->SetTrigger("open");
    m_animator->Update(0.0f);
    Frames(6);
    // Closing while the open clip still plays: the open state is left (its end reported by the exit).
    m_animator->SetTrigger("close");
    m_animator->SetBool("visible", true);
    Frames(1);
    EXPECT_THAT(m_journal.lines, ElementsAre("O enter Open", "O exit Open", "O left", "C enter Close"));
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Close"));

    // A trigger whose transition cannot go to its own state stays set and does nothing.
    m_animator->SetTrigger("close");
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    m_animator->ResetTrigger("close");

    // Close (0.25 s) leaves for Shown through its exit time once the clip has played.
    Frames(13);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_FLOAT_EQ(m_group->GetAlpha(), 0.0f);
    EXPECT_EQ(m_journal.lines.back(), "S enter Shown");
}

TEST_F(AnimatorTest, ParametersConditionsAndRestartOnEnable) {
    EXPECT_EQ(m_animator->GetInteger("level"), 1) << "defaults apply before the first step";
    m_animator->SetInteger("level", 5);
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "5 is not greater than 5";
    m_animator->SetInteger("level", 6);
    Frames(1);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Big"));

    platform::log::Capture capture;
    m_animator->SetTrigger("no-such-trigger");
    m_animator->SetTrigger("no-such-trigger");
    EXPECT_EQ(capture.Count("no parameter with hash"), 1u);

    // Switched off and on, it starts over from the default state with default values.
    m_animator->SetEnabled(false);
    Frames(1);
    m_animator->SetEnabled(true);
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(m_animator->GetInteger("level"), 1);
    EXPECT_EQ(Animator::StringToHash("open"), Animator::StringToHash(std::string("op") + "en"));
}

TEST_F(AnimatorTest, CrossFadeRunsBothStatesUntilItEnds) {
    const char* json = R"({
      "parameters": [ {"name": "go", "type": "trigger"} ],
      "states": [ { "name": "A", "clip": "a", "behaviours": [ {"type": "TestReporter", "tag": "A"} ] },
                  { "name": "B", "clip": "b", "behaviours": [ {"type": "TestReporter", "tag": "B"} ] } ],
      "transitions": [ { "from": "A", "to": "B", "duration": 0.1, "conditions": [ {"parameter": "go"} ] } ],
      "clips": [ { "name": "a", "length": 1, "loop": true, "curves": [ { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 10], [1, 10]] } ] },
                 { "name": "b", "length": 1, "curves": [ { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 20], [1, 20]] } ] } ]
    })";
    std::string error;
    m_animator->SetController(AnimatorController::FromJson(Json::parse(json), {}, error));
    ASSERT_TRUE(error.empty()) << error;
    Frames(2);
    m_animator->SetTrigger("go");
    Frames(3); // 3 of the 6 frames of the fade
    EXPECT_TRUE(m_animator->IsInTransition());
    EXPECT_TRUE(m_animator->GetNextAnimatorStateInfo().IsName("B"));
    EXPECT_GT(m_gauge->m_Percent, 10.0f);
    EXPECT_LT(m_gauge->m_Percent, 20.0f);
    Frames(4);
    EXPECT_FALSE(m_animator->IsInTransition());
    EXPECT_FLOAT_EQ(m_gauge->m_Percent, 20.0f);
    EXPECT_THAT(m_journal.lines, ElementsAre("A enter A", "B enter B", "A exit A", "A left"));
}

TEST_F(AnimatorTest, BadControllersAndClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"states": []})", "needs at least one state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "hasExitTime": true}]})",
         "unknown state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
         "unknown parameter 'x'"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})", "unknown state behaviour type 'Nope'"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "no clip named 'missing'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "neither conditions nor an exit time"},
        {R"({"states": [{"name": "A", "clip": {"name": "c", "curves": [{"component": "Image", "property": "color.a", "keys": []}]}}]})",
         "has no keys"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(Json::parse(c.json), {}, error), nullptr) << c.json;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.json;
    }
}

TEST_F(AnimatorTest, ClipPlayerPlaysByNameAndStopsOnceClipsAtTheirEnd) {
    std::string error;
    auto fade = AnimationClip::FromJson(Json::parse(R"({"name": "Fade", "length": 0.1,
        "curves": [{"path": "Content", "component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [0.1, 0]]}]})"),
                                        error);
    auto pulse = AnimationClip::FromJson(Json::parse(R"({"name": "Pulse", "length": 0.1, "wrapMode": "Loop",
        "curves": [{"component": "TestGauge", "property": "m_Percent", "keys": [[0, 0], [0.1, 10]]}]})"),
                                         error);
    ASSERT_TRUE(fade && pulse) << error;
    m_animator->SetEnabled(false);
    auto* animation = m_object->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(fade);
    animation->AddClip(pulse);
    std::vector<std::string> finished;
    animation->OnFinished().AddListener([&](const std::string& name) { finished.push_back(name); });

    EXPECT_FALSE(animation->Play("Missing"));
    ASSERT_TRUE(animation->Play("Fade"));
    EXPECT_FLOAT_EQ(m_group->GetAlpha(), 1.0f) << "applied at once";
    Frames(3);
    EXPECT_NEAR(m_group->GetAlpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying("Fade"));
    Frames(3);
    EXPECT_FLOAT_EQ(m_group->GetAlpha(), 0.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_THAT(finished, ElementsAre("Fade"));

    animation->Play("Pulse");
    Frames(9); // 1.5 loops
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    EXPECT_NEAR(m_gauge->m_Percent, 5.0f, 0.01f);
}

TEST_F(AnimatorTest, ATimelinePlaysItsDurationThenHoldsRewindsOrLoops) {
    std::string error;
    auto timeline = AnimationClip::FromJson(Json::parse(R"({"name": "Review", "length": 0.1,
        "curves": [{"component": "TestGauge", "property": "m_Percent", "keys": [[0, 0], [0.1, 10]]}],
        "events": [{"time": 0.05, "function": "Mid"}]})"),
                                            error);
    ASSERT_TRUE(timeline) << error;
    m_animator->SetEnabled(false);
    struct Case {
        const char* name;
        TimelinePlayer::WrapMode wrap;
        double duration; // < 0: the clip's length
        int frames;
        bool playing;
        float percent;
        size_t events;
        int stopped;
    };
    const Case cases[] = {
        {"hold keeps the last frame", TimelinePlayer::WrapMode::Hold, -1, 7, false, 10.0f, 1, 1},
        {"none goes back to the start", TimelinePlayer::WrapMode::None, -1, 7, false, 0.0f, 1, 1},
        {"loop starts over", TimelinePlayer::WrapMode::Loop, -1, 10, true, 6.667f, 2, 0},
        {"a longer authored duration holds the clip's end", TimelinePlayer::WrapMode::Hold, 0.2, 9, true, 10.0f, 1, 0},
        {"and stops at its own end", TimelinePlayer::WrapMode::Hold, 0.2, 13, false, 10.0f, 1, 1},
    };
    for (const Case& c : cases) {
        GameObject* object = Scene().CreateObject(c.name);
        auto* gauge = object->AddComponent<Gauge>();
        auto* player = object->AddComponent<TimelinePlayer>();
        player->SetTimeline(timeline);
        player->SetWrapMode(c.wrap);
        player->SetDuration(c.duration);
        int stopped = 0;
        player->OnStopped().AddListener([&] { ++stopped; });
        EXPECT_DOUBLE_EQ(player->GetDuration(), c.duration < 0 ? 0.1f : c.duration) << c.name;
        ASSERT_TRUE(player->Play());
        Frames(c.frames);
        EXPECT_EQ(player->IsPlaying(), c.playing) << c.name;
        EXPECT_NEAR(gauge->m_Percent, c.percent, 0.01f) << c.name;
        EXPECT_EQ(gauge->events.size(), c.events) << c.name;
        EXPECT_EQ(stopped, c.stopped) << c.name;
        platform::Destroy(object);
        Frames(1);
    }
}

TEST_F(AnimatorTest, ATimelineOnAHiddenObjectWaitsAndOneWithoutASequenceRefuses) {
    std::string error;
    auto timeline = AnimationClip::FromJson(Json::parse(R"({"name": "Review", "length": 0.1,
        "curves": [{"component": "TestGauge", "property": "m_Percent", "keys": [[0, 0], [0.1, 10]]}]})"),
                                            error);
    ASSERT_TRUE(timeline) << error;
    m_animator->SetEnabled(false);
    auto* player = m_object->AddComponent<TimelinePlayer>();
    EXPECT_FALSE(player->Play());
    EXPECT_DOUBLE_EQ(player->GetDuration(), 0.0);

    player->SetTimeline(timeline);
    m_object->SetActive(false);
    ASSERT_TRUE(player->Play());
    Frames(10);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->GetTime(), 0.0);
    m_object->SetActive(true);
    Frames(3);
    EXPECT_NEAR(m_gauge->m_Percent, 5.0f, 0.01f);
    player->SetTime(1.0); // clamped to the duration
    EXPECT_DOUBLE_EQ(player->GetTime(), 0.1f);
    EXPECT_NEAR(m_gauge->m_Percent, 10.0f, 0.01f);
}

TEST_F(AnimatorTest, ABoneFollowerKeepsItsObjectOnTheBoneOfAUISkeleton) {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(R"json({"name": "girl", "size": [100, 200],
        "animations": [{"name": "talk", "duration": 1}], "bones": [{"name": "head", "position": [10, 80]}]})json"),
                                       error);
    ASSERT_TRUE(data) << error;
    GameObject* canvas = MakeCanvas();
    GameObject* girl = MakeRect(canvas, "Girl", {200, 400}, {100, 50});
    auto* skeleton = girl->AddComponent<SkeletonGraphic>();
    skeleton->SetSkeletonData(data);
    GameObject* bubble = MakeRect(canvas, "Bubble", {10, 10}, {-300, -300});
    auto* follower = bubble->AddComponent<BoneFollowerGraphic>();
    const auto position = [&] { return bubble->GetComponent<Transform>()->GetPosition(); };
    const Vector3 start = position();

    follower->SetBone(skeleton, "head");
    // The bone at twice its pixels: the skeleton's 100 x 200 is stretched over 200 x 400.
    const Vector3 head = girl->GetComponent<Transform>()->TransformPoint({20, 160, 0});
    EXPECT_NEAR(position().x, head.x, 0.01f);
    EXPECT_NEAR(position().y, head.y, 0.01f);

    girl->GetComponent<RectTransform>()->SetAnchoredPosition({-100, 0});
    m_engine.RunFrames(1);
    const Vector3 moved = girl->GetComponent<Transform>()->TransformPoint({20, 160, 0});
    EXPECT_NEAR(position().x, moved.x, 0.01f) << "followed after the frame's updates";

    follower->Detach();
    girl->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
    m_engine.RunFrames(1);
    EXPECT_NEAR(position().x, moved.x, 0.01f) << "detached: stays";

    follower->SetBone(skeleton, "tail"); // no such bone: stays
    EXPECT_NEAR(position().x, moved.x, 0.01f);
    EXPECT_NE(start.x, moved.x);

    for (const char* bad : {R"json({"name": "x", "animations": [], "bones": {}})json",
                            R"json({"name": "x", "animations": [], "bones": [{"name": "head"}]})json"}) {
        EXPECT_FALSE(SkeletonData::FromJson(Json::parse(bad), error)) << bad;
        EXPECT_THAT(error, HasSubstr("bone"));
    }
}

TEST_F(AnimatorTest, SkeletonTracksReportCompletionsAndQueueAnimations) {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(R"({"name": "girl", "animations": [
        {"name": "idle_in", "duration": 0.5}, {"name": "idle_loop", "duration": 0.25}, {"name": "walk", "duration": 1}]})"),
                                       error);
    ASSERT_TRUE(data) << error;
    GameObject* object = Scene().CreateObject("Girl");
    object->AddComponent<Transform>();
    auto* skeleton = object->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    skeleton->SetStartingAnimation("walk");
    skeleton->SetStartingLoop(true);
    skeleton->Initialize(true);
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "walk");
    EXPECT_EQ(skeleton->Label(), "girl:walk");

    std::vector<std::string> events;
    SkeletonAnimationState& state = skeleton->GetAnimationState();
    state.OnComplete().AddListener([&](TrackEntry& e) { events.push_back("complete " + e.GetAnimationName()); });
    state.OnStart().AddListener([&](TrackEntry& e) { events.push_back("start " + e.GetAnimationName()); });
    state.OnEnd().AddListener([&](TrackEntry& e) { events.push_back("end " + e.GetAnimationName()); });

    // Intro once, then the loop queued to follow it.
    auto intro = state.SetAnimation(0, "idle_in", false);
    auto loop = state.AddAnimation(0, "idle_loop", true, 0);
    ASSERT_TRUE(intro && loop);
    Frames(29);
    EXPECT_FALSE(intro->IsComplete());
    Frames(1); // 0.5 s
    EXPECT_TRUE(intro->IsComplete());
    EXPECT_EQ(state.GetCurrent(0), loop);
    Frames(30); // two loops of 0.25 s
    EXPECT_THAT(events, ElementsAre("end walk", "start idle_in", "complete idle_in", "end idle_in", "start idle_loop",
                                    "complete idle_loop", "complete idle_loop"));

    // Manual mode: frames leave it alone; only explicit updates move it.
    skeleton->SetUpdateMode(SkeletonPlayer::UpdateMode::Manual);
    const float before = loop->GetTrackTime();
    Frames(10);
    EXPECT_FLOAT_EQ(loop->GetTrackTime(), before);
    skeleton->Update(0.25f);
    EXPECT_NEAR(loop->GetTrackTime(), before + 0.25f, 1e-5f);

    platform::log::Capture capture;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(capture.Contains("no animation 'fly'"));
    EXPECT_EQ(state.GetCurrent(0), loop) << "an unknown name changes nothing";
    // The listeners capture this test's locals; the skeleton ends its tracks when the scene goes.
    state.OnStart().RemoveAllListeners();
    state.OnComplete().RemoveAllListeners();
    state.OnEnd().RemoveAllListeners();
}

TEST_F(AnimatorTest, SkeletonSkinsSetupPoseAndTheBeforeApplyHook) {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(R"({"name": "hat", "image": "Skeleton/hat",
        "animations": [{"name": "idle", "duration": 1}],
        "skins": [{"name": "gold", "image": "Skeleton/hat_gold"}, {"name": "plain"}]})"),
                                       error);
    ASSERT_TRUE(data) << error;
    GameObject* object = Scene().CreateObject("Hat");
    object->AddComponent<Transform>();
    auto* skeleton = object->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    skeleton->Initialize(true);

    struct Case {
        const char* skin;
        bool accepted;
        const char* worn;  // skin name afterwards
        const char* image; // what it draws
    };
    const Case cases[] = {
        {"gold", true, "gold", "Skeleton/hat_gold"},
        {"plain", true, "plain", "Skeleton/hat"}, // a skin without an image keeps the skeleton's own
        {"velvet", false, "plain", "Skeleton/hat"},
        {"default", true, "", "Skeleton/hat"},
        {"gold", true, "gold", "Skeleton/hat_gold"},
        {"", true, "", "Skeleton/hat"},
    };
    for (const Case& c : cases) {
        platform::log::Capture capture;
        EXPECT_EQ(skeleton->SetSkin(c.skin), c.accepted) << c.skin;
        EXPECT_EQ(skeleton->GetSkinName(), c.worn) << c.skin;
        EXPECT_EQ(skeleton->ImageName(), c.image) << c.skin;
        EXPECT_EQ(capture.Contains("no skin"), !c.accepted) << c.skin;
    }
    EXPECT_EQ(SkeletonData::FromJson(Json::parse(R"({"name": "x", "animations": [], "skins": [{}]})"), error), nullptr);
    EXPECT_NE(error.find("a skin needs a \"name\""), std::string::npos) << error;

    // The hook runs before each pose is taken, the frame's own apply included.
    std::vector<float> seen;
    skeleton->GetAnimationState().SetAnimation(0, "idle", true);
    skeleton->OnBeforeApply().AddListener([&](SkeletonPlayer& player) { seen.push_back(player.GetPoseTime()); });
    Frames(3);
    skeleton->ApplyPose();
    EXPECT_EQ(seen.size(), 4u);
    skeleton->SetToSetupPose();
    EXPECT_EQ(skeleton->GetSetupPoseCount(), 1);
    EXPECT_FLOAT_EQ(skeleton->GetPoseTime(), 0.0f);
    skeleton->OnBeforeApply().RemoveAllListeners();
}

TEST_F(AnimatorTest, LayersMixTheirClipsByWeightOverTheLayersBelow) {
    // Layer 0 holds the gauge at 20; layer 1 pulls it towards 60, layer 5 towards 100 (each clip constant).
    const char* layered = R"({
      "name": "Layered",
      "states": [ { "name": "Low", "clip": "Low" }, { "name": "High", "clip": "High" }, { "name": "Top", "clip": "Top" } ],
      "layers": [ { "index": 1, "weight": 0.5, "defaultState": "High" }, { "index": 5, "weight": 0 } ],
      "clips": [
        { "name": "Low", "length": 1, "loop": true,
          "curves": [ { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 20], [1, 20]] } ] },
        { "name": "High", "length": 1, "loop": true,
          "curves": [ { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 60], [1, 60]] } ] },
        { "name": "Top", "length": 1, "loop": true,
          "curves": [ { "component": "TestGauge", "property": "m_Percent", "keys": [[0, 100], [1, 100]] } ] } ]
    })";
    std::string error;
    auto controller = AnimatorController::FromJson(Json::parse(layered), {}, error);
    ASSERT_TRUE(controller) << error;
    m_animator->SetController(controller);
    struct Case {
        float weight1, weight5;
        bool playTop; // Play("Top", 5) before the step
        float expected;
    };
    const Case cases[] = {
        {0.5f, 0.0f, false, 40.0f}, // half way from 20 to 60
        {0.0f, 0.0f, false, 20.0f}, // layer 1 off: the base clip alone
        {1.0f, 0.0f, false, 60.0f}, // layer 1 replaces it
        {1.0f, 0.5f, true, 80.0f},  // layer 5 above layer 1: half way from 60 to 100
        {0.5f, 1.0f, true, 100.0f}, // the top layer at full weight wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weight1) + " " + std::to_string(c.weight5));
        m_animator->SetLayerWeight(1, c.weight1);
        m_animator->SetLayerWeight(5, c.weight5);
        if (c.playTop) {
            m_animator->Play("Top", 5);
        }
        m_animator->Update(0.1f);
        EXPECT_FLOAT_EQ(m_gauge->m_Percent, c.expected);
        EXPECT_EQ(m_animator->GetLayerWeight(1), c.weight1);
    }
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(1).IsName("High"));
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(5).IsName("Top"));
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Low"));
    EXPECT_EQ(m_animator->GetLayerWeight(0), 1.0f);
}

} // namespace
} // namespace orvel::test
