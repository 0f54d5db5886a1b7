/*
 * Checks how panels move through their open and close states, how the end of an animation is
 * reported, and how a widget finds its references. The panel tests build a prefab under the
 * canvas, call Init, then drive OnOpen, OnReopen and OnClose by hand, comparing the state,
 * completion counts and posted sounds. The animation end test feeds a behaviour made-up times and
 * reads the reports from an owner on the same object. The last two tests cover creating that
 * behaviour from JSON and looking up widget references by name and type.
 */
#include "PanelTestSupport.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/IUIStateMachineOwenr.h"
#include "ui/framework/UIStateMachineBehaviour.h"
#include "ui/framework/UIWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using ui::UIBase;
using ui::UIStateMachineBehaviour;
using EUIState = UIBase::EUIState;
using ::testing::ElementsAreArray;

class UIBaseTest : public PanelTest {
protected:
    // Instantiates the prefab "UI/" + name and runs one frame, by which time the load is expected
    // to have succeeded. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value. The result can therefore be null, and callers must test it before use.
    TestPanel* Build(const std::string& name) {
        platform::assets::InstantiateHandle handle = m_catalog->InstantiateAsync("UI/" + name, m_canvas);
        m_engine.RunFrame();
        EXPECT_EQ(handle.Status(), platform::assets::AsyncStatus::Succeeded) << handle.Error();
        platform::GameObject* object = handle.Result().Get();
        return object ? object->GetComponent<TestPanel>() : nullptr;
    }
};

// Every row drives one panel through a sequence and checks the state, whether it takes touches, and what
// its hooks and sounds did.
TEST_F(UIBaseTest, PanelStateTable) {
    // Close calls OnClose directly, while CloseSelf goes through the panel's own Close(), which
    // has to work although Init was given an empty name. Run calls Settle so that a playing
    // animation can reach its end.
    enum class Do { Open, Reopen, Close, CloseSelf, Run };
    struct Step {
        Do action;
        // The state expected right after the action, before any further frame is run.
        EUIState state;
    };
    struct Case {
        const char* what;
        const char* prefab;
        std::vector<Step> steps;
        // Expected both for the panel's own completion counter and for the calls of its open end
        // event, so the two must agree.
        int openCompleted;
        // Expected both for the callback passed to Init and for the panel's closeCompleted
        // counter.
        int closeEnds;
        std::vector<std::string> sounds;
    };
    const std::string open = "SE_UI_Panel_Open", open2 = "SE_Extra_Open";
    const std::string close = "SE_UI_Panel_Close", close2 = "SE_Extra_Close";
    // Counts depend on whether an animation really finishes. Reopening UI_BothAnim plays the
    // animation twice and gives 2 open completions, but reopening UI_Plain leaves the count at 1.
    // Closing during Opening gives 0 open completions and 1 close end, though the open sounds were
    // already posted.
    const std::vector<Case> cases = {
        {"no animation: open and close at once",
         "UI_Plain",
         {{Do::Open, EUIState::Opened}, {Do::Close, EUIState::Closed}},
         1,
         1,
         {open, open2, close, close2}},
        {"a panel opened by no name closes itself",
         "UI_Plain",
         {{Do::Open, EUIState::Opened}, {Do::CloseSelf, EUIState::Closed}},
         1,
         1,
         {open, open2, close, close2}},
        {"open animation only: opens through Opening, closes straight to Closed",
         "UI_OpenAnim",
         {{Do::Open, EUIState::Opening}, {Do::Run, EUIState::Opened}, {Do::Close, EUIState::Closed}},
         1,
         1,
         {open, open2, close, close2}},
        {"both animations",
         "UI_BothAnim",
         {{Do::Open, EUIState::Opening},
          {Do::Run, EUIState::Opened},
          {Do::Close, EUIState::Closing},
          {Do::Run, EUIState::Closed}},
         1,
         1,
         {open, open2, close, close2}},
        {"close while the open animation plays: the open end is ignored, the close runs to its end",
         "UI_BothAnim",
         {{Do::Open, EUIState::Opening}, {Do::Close, EUIState::Closing}, {Do::Run, EUIState::Closed}},
         0,
         1,
         {open, open2, close, close2}},
        {"reopen of an opened panel plays the open animation again",
         "UI_BothAnim",
         {{Do::Open, EUIState::Opening},
          {Do::Run, EUIState::Opened},
          {Do::Reopen, EUIState::Opening},
          {Do::Run, EUIState::Opened}},
         2,
         0,
         {open, open2, open, open2}},
        {"reopen without open animation only plays the sounds",
         "UI_Plain",
         {{Do::Open, EUIState::Opened}, {Do::Reopen, EUIState::Opened}},
         1,
         0,
         {open, open2, open, open2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded audio calls outlive a row, so they are cleared here to keep earlier sounds
        // out of this row's list.
        m_audioCalls->ClearCalls();
        TestPanel* panel = Build(c.prefab);
        ASSERT_NE(panel, nullptr);
        auto* raycaster = panel->GetComponent<platform::ui::GraphicRaycaster>();
        ASSERT_NE(raycaster, nullptr);
        int closeEnds = 0;
        int openEndEvents = 0;
        panel->OpenEndEvent().AddListener([&] { ++openEndEvents; });
        // The comparison adds 1 only if the callback is handed this very panel, so a call with
        // another panel would leave the count short.
        panel->Init([&](UIBase& closed) { closeEnds += &closed == panel; }, "", {}, {}, {});
        // Init alone must not start opening; the state leaves None with OnOpen.
        EXPECT_EQ(panel->GetUIState(), EUIState::None);
        for (const Step& step : c.steps) {
            switch (step.action) {
            case Do::Open:
                panel->OnOpen();
                break;
            case Do::Reopen:
                panel->OnReopen();
                break;
            case Do::Close:
                panel->OnClose();
                break;
            case Do::CloseSelf:
                panel->Close();
                break;
            case Do::Run:
                Settle();
                break;
            }
            EXPECT_EQ(panel->GetUIState(), step.state);
            // Opening and Closing count as not touchable, so the raycaster must be off during both
            // animations as well as after closing.
            EXPECT_EQ(raycaster->IsEnabled(), step.state == EUIState::Opened) << "touches only while opened";
        }
        EXPECT_EQ(panel->openCompleted, c.openCompleted);
        EXPECT_EQ(openEndEvents, c.openCompleted);
        EXPECT_EQ(closeEnds, c.closeEnds);
        EXPECT_EQ(panel->closeCompleted, c.closeEnds);
        EXPECT_THAT(PostedSounds(), ElementsAreArray(c.sounds));
        // The panel's callbacks hold references to this row's counters, so the panel is destroyed
        // and a frame run while those counters still exist.
        platform::Destroy(panel->GetGameObject());
        m_engine.RunFrame();
    }
}

// The second panel is built later and so starts in front of the first. Reopening the first must
// move it past the second, and with both open sounds empty neither OnOpen nor OnReopen may post
// anything.
TEST_F(UIBaseTest, ReopenBringsThePanelToTheFrontAndEmptySoundsPostNothing) {
    TestPanel* first = Build("UI_Plain");
    TestPanel* second = Build("UI_Plain");
    ASSERT_TRUE(first && second);
    first->m_OpenSound.clear();
    first->m_OpenSound2.clear();
    first->Init({}, "", {}, {}, {});
    first->OnOpen();
    EXPECT_LT(first->GetGameObject()->GetSiblingIndex(), second->GetGameObject()->GetSiblingIndex());
    first->OnReopen();
    EXPECT_GT(first->GetGameObject()->GetSiblingIndex(), second->GetGameObject()->GetSiblingIndex());
    EXPECT_TRUE(PostedSounds().empty());
}

// An owner that records the ends it is told of.
class EndRecorder : public platform::Component, public ui::IUIStateMachineOwenr {
public:
    void OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) override { ends.push_back(stateType); }
    std::vector<UIStateMachineBehaviour::EStateType> ends;
};

TEST_F(UIBaseTest, AnimationEndIsReportedOnceOnTheSecondUpdatePastTheEndOrOnLeaving) {
    enum class Call { Enter, Update, Exit };
    struct Event {
        Call call;
        float normalizedTime;
        // The total number of reports so far, not the number made by this event.
        int reportsAfter;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    // The first update at or past 1.0 only notes the end and the next one reports it: times 0.5,
    // 1.0, 1.0 give totals 0, 0, 1. Leaving early reports at once, while leaving after a report
    // adds nothing. Entering again allows one more report, so the last row ends at 2.
    const std::vector<Case> cases = {
        {"second update at the end",
         {{Call::Enter, 0, 0}, {Call::Update, 0.5f, 0}, {Call::Update, 1.0f, 0}, {Call::Update, 1.0f, 1}}},
        {"past the end at once", {{Call::Enter, 0, 0}, {Call::Update, 1.2f, 0}, {Call::Update, 1.3f, 1}}},
        {"left before the end", {{Call::Enter, 0, 0}, {Call::Update, 0.5f, 0}, {Call::Exit, 0.6f, 1}}},
        {"reported once",
         {{Call::Enter, 0, 0}, {Call::Update, 1, 0}, {Call::Update, 1, 1}, {Call::Update, 1, 1}, {Call::Exit, 1, 1}}},
        {"entering again arms it again",
         {{Call::Enter, 0, 0},
          {Call::Update, 1, 0},
          {Call::Update, 1, 1},
          {Call::Enter, 0, 1},
          {Call::Update, 1, 1},
          {Call::Update, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::GameObject* object = Scene().CreateObject("Animated");
        auto* animator = object->AddComponent<platform::ui::Animator>();
        // The owner is never handed to the behaviour, which receives just the animator; sharing
        // the animator's object is what connects them.
        auto* owner = object->AddComponent<EndRecorder>();
        // Close is used because Open is the type a behaviour gets when its data names none, so a
        // lost type would show up in the check after the events.
        UIStateMachineBehaviour behaviour(UIStateMachineBehaviour::EStateType::Close);
        for (const Event& e : c.events) {
            platform::ui::AnimatorStateInfo info;
            info.normalizedTime = e.normalizedTime;
            // Switched off before every event, so that an enabled animator after OnStateExit can
            // only be the work of that call.
            animator->SetEnabled(false);
            switch (e.call) {
            case Call::Enter:
                behaviour.OnStateEnter(*animator, info, 0);
                break;
            case Call::Update:
                behaviour.OnStateUpdate(*animator, info, 0);
                break;
            case Call::Exit: {
                const size_t before = owner->ends.size();
                behaviour.OnStateExit(*animator, info, 0);
                // Leaving at 0.6 raises the total from 0 to 1, so the animator must be on. Leaving
                // after the end was already reported keeps the total at 1, and the animator must
                // stay off.
                EXPECT_EQ(animator->IsEnabled(), owner->ends.size() > before)
                    << "a report made on leaving enables the animator again";
                break;
            }
            }
            EXPECT_EQ(static_cast<int>(owner->ends.size()), e.reportsAfter);
        }
        for (auto end : owner->ends) {
            EXPECT_EQ(end, UIStateMachineBehaviour::EStateType::Close);
        }
        platform::Destroy(object);
        m_engine.RunFrame();
    }
}

TEST_F(UIBaseTest, BehaviourStateTypeFromControllerData) {
    struct Case {
        const char* json;
        bool created;
        UIStateMachineBehaviour::EStateType type;
    };
    // The state may be given as a number or a name, and a missing one means Open. An unknown
    // number or name creates no behaviour; the type in those rows is a filler that is never
    // compared.
    const Case cases[] = {
        {R"({})", true, UIStateMachineBehaviour::EStateType::Open},
        {R"({"m_State": 0})", true, UIStateMachineBehaviour::EStateType::Open},
        {R"({"m_State": "Close"})", true, UIStateMachineBehaviour::EStateType::Close},
        {R"({"m_State": 1})", true, UIStateMachineBehaviour::EStateType::Close},
        {R"({"m_State": 2})", false, {}},
        {R"({"m_State": "Shut"})", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto behaviour = platform::ui::StateMachineBehaviourRegistry::Create("UIStateMachineBehaviour",
                                                                             platform::ui::Json::parse(c.json), error);
        ASSERT_EQ(behaviour != nullptr, c.created) << error;
        if (behaviour) {
            EXPECT_EQ(static_cast<UIStateMachineBehaviour&>(*behaviour).GetStateType(), c.type);
        } else {
            // A refused value must leave an error that names the offending field.
            EXPECT_THAT(error, ::testing::HasSubstr("m_State"));
        }
    }
}

TEST_F(UIBaseTest, WidgetReferencesResolveByNameAndType) {
    platform::GameObject* object = Scene().CreateObject("Widget");
    platform::GameObject* icon = object->CreateChild("Icon");
    auto* image = icon->AddComponent<platform::ui::Image>();
    auto* widget = object->AddComponent<ui::UIWidget>();
    // The repeated name carries a null object, so a lookup in which the later entry won would
    // return null instead of the image.
    widget->m_UIRefs = {{"icon", image}, {"iconObject", icon}, {"icon", nullptr}};
    // Capturing starts before the first lookup because that is when the list is read and the
    // duplicate reported.
    platform::log::Capture log;
    EXPECT_EQ(widget->GetUIRef<platform::ui::Image>("icon"), image) << "the first of two entries wins";
    EXPECT_TRUE(log.Contains("'icon' is listed twice", platform::log::Level::Error));
    EXPECT_EQ(widget->GetUIRef<platform::ui::Text>("icon"), nullptr) << "another type gives none";
    EXPECT_EQ(widget->GetUIRef<platform::GameObject>("iconObject"), icon);
    EXPECT_EQ(widget->GetUIRef<platform::ui::Image>("missing"), nullptr);
    // Later changes to the list are not seen, so the references must be in place before the first
    // GetUIRef call.
    widget->m_UIRefs.clear();
    EXPECT_EQ(widget->GetUIRef<platform::ui::Image>("icon"), image) << "the map is built once";
}

} // namespace
} // namespace orvel::test
