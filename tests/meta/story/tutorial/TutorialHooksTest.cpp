// The tutorial hooks of the scene over the story's tutorial controller and a loaded player: triggers that
// start keyed tutorials when their object appears and after a finished task, tutorial buttons tapped
// through the UI, and drag bubbles confirmed by their bubble.

#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "meta/story/tutorial/TutorialTrigger.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "meta/story/tutorial/UITutorialDragBubble.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerFixture.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::meta::story::tutorial::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using Finish = cfg::PBTutorialFinish;
using Ui = cfg::PBTutorialUI;
using platform::GameObject;

// Fills both the number and the text, whichever of the two the kind uses; the other is left as 0
// or empty.
cfg::PBTutorialCondition Condition(cfg::ETutorialCondition kind, int32_t value, std::string text = {}) {
    cfg::PBTutorialCondition condition;
    condition.set_condition(kind);
    condition.set_int_(value);
    condition.set_str(std::move(text));
    return condition;
}

// One key for the highlighted target and for the finish rule, so the object that is pointed at is
// also the one that has to be used.
cfg::PBTutorial::Step TargetStep(Ui::EType type, Finish::EType finish, const std::string& key) {
    cfg::PBTutorial::Step step;
    step.set_type(cfg::PBTutorial::EStepType_UI);
    step.mutable_ui()->set_ui_type(type);
    step.mutable_ui()->set_button_key(key);
    step.mutable_finish()->set_finish_type(finish);
    step.mutable_finish()->set_button_key(key);
    return step;
}

// A tutorial started by the key `key` once task `task` is the last one finished.
cfg::PBTutorial Keyed(int32_t id, const std::string& key, int32_t task) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(id);
    *tutorial.add_conditions() = Condition(cfg::ETutorialCondition_MapKey, 0, key);
    *tutorial.add_conditions() = Condition(cfg::ETutorialCondition_FinishTask, task);
    *tutorial.add_steps() = TargetStep(Ui::EType_Button, Finish::EType_ClickButton, key + "_button");
    // For the key "a" the step waits for a button "a_button". The trigger tests create no such
    // button, so a tutorial that has started stays on its first step and can still be seen running
    // when they check.
    return tutorial;
}

// Stands in for a bubble that can be confirmed. It sits on the same object as the drag bubble
// component, and a test raises `confirm` itself instead of performing a drag.
class FakeBubble : public platform::Component, public ITutorialConfirmSource {
public:
    platform::ui::UIEvent<int32_t>& OnConfirmEvent() override { return confirm; }
    platform::ui::UIEvent<int32_t> confirm;
};

// The controller pointer and the trigger list are static and outlive a test, so the fixture sets
// both up at the start and resets them at the end. Without that a test would see triggers, or a
// controller, left by the one before.
class TutorialHooksTest : public orvel::test::UITest {
protected:
    TutorialHooksTest() : player(players.MakeLoaded()) {
        RegisterTutorialTypes();
        TutorialTargets::SetController(&tutorials);
        TutorialTrigger::TutorialTriggers().clear();
        // One task short of the 11101 that the tutorials wait for. They survive loading because
        // the task is still ahead, and a test moves the number on when it wants the condition met.
        player.Data()->set_last_task_id(11100);
        m_canvas = MakeCanvas();
    }
    ~TutorialHooksTest() override {
        // The scene goes first, while the controller is still set and alive, so that components
        // which unregister as they are destroyed still have one to talk to. The pointer is cleared
        // last, before the controller member itself is destroyed.
        Scene().Clear();
        TutorialTrigger::TutorialTriggers().clear();
        TutorialTargets::SetController(nullptr);
    }
    // Call this before the last task is moved to 11101: loading drops keyed tutorials whose task
    // is already done.
    void UseTutorials(std::vector<cfg::PBTutorial> list) {
        cfg::PBTutorialList tutorialList;
        for (auto& tutorial : list) {
            *tutorialList.add_tutorials() = std::move(tutorial);
        }
        tutorials.InitTutorials(tutorialList);
    }
    // A trigger for `key` on an object that is created inactive and then shown (its start runs a frame on).
    TutorialTrigger* Trigger(const std::string& key) {
        GameObject* object = MakeRect(m_canvas, "Trigger_" + key, {50, 50});
        // Kept inactive until the key is set. On an active object the component would come to life
        // inside `AddComponent`, with an empty key.
        object->SetActive(false);
        auto* trigger = object->AddComponent<TutorialTrigger>();
        trigger->key = key;
        object->SetActive(true);
        m_engine.RunFrames(1);
        return trigger;
    }
    // A button with a tutorial key, tappable at `position`.
    UITutorialButton* Button(const std::string& key, platform::ui::Vector2 position = {}) {
        GameObject* object = MakeRect(m_canvas, "Button_" + key, {100, 60}, position);
        // Inactive for the same reason as in `Trigger`, and also so that the image and the button
        // it works with are in place before the tutorial component wakes up.
        object->SetActive(false);
        object->AddComponent<platform::ui::Image>();
        object->AddComponent<platform::ui::Button>();
        auto* button = object->AddComponent<UITutorialButton>();
        button->m_Key = key;
        object->SetActive(true);
        return button;
    }
    void Tap(const platform::Component& component) {
        // An assertion in a helper ends the helper, not the test, so after a failed tap the test
        // goes on and its later checks fail as well.
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*component.GetGameObject()));
        // Frames for the interface to deliver the press and release as a click before the caller
        // looks at the step.
        m_engine.RunFrames(2);
    }
    player::test::PlayerFixture players;
    player::PlayerData& player;
    tasks::UITutorialController tutorials{{.player = &player}};
    GameObject* m_canvas = nullptr;
};

// A trigger checks for completion before it registers, and once registered it starts its tutorial
// when the conditions are met.
TEST_F(TutorialHooksTest, ATriggerRegistersAndStartsOnlyATutorialThatIsNotCompleted) {
    UseTutorials({Keyed(1, "ready", 11101), Keyed(2, "done", 11101)});
    // Recorded after the list was loaded, so "done" is still in the controller's list and it is
    // the record, checked when the trigger appears, that keeps it out. The task number is also
    // moved after loading, or both tutorials would have been dropped.
    player.Data()->add_tutorial_completed("done");
    player.Data()->set_last_task_id(11101);

    Trigger("done");
    EXPECT_TRUE(TutorialTrigger::TutorialTriggers().empty()) << "a completed tutorial registers nothing";
    EXPECT_FALSE(tutorials.IsRunning());

    TutorialTrigger* trigger = Trigger("ready");
    ASSERT_EQ(TutorialTrigger::TutorialTriggers().size(), 1u);
    EXPECT_EQ(TutorialTrigger::TutorialTriggers()[0].second.Get(), trigger);
    ASSERT_TRUE(tutorials.IsRunning());
    EXPECT_EQ(tutorials.Running()->id(), 1);
}

TEST_F(TutorialHooksTest, AfterATaskTheWalkDropsOneDestroyedTriggerAndAsksOnlyTheLiveOnesBeforeIt) {
    // Each tutorial waits for task 11101: registered at start, started only by the walk after that task.
    UseTutorials({Keyed(1, "a", 11101), Keyed(2, "b", 11101), Keyed(3, "c", 11101), Keyed(4, "d", 11101)});
    TutorialTrigger* a = Trigger("a");
    TutorialTrigger* b = Trigger("b");
    TutorialTrigger* c = Trigger("c");
    Trigger("d");
    ASSERT_EQ(TutorialTrigger::TutorialTriggers().size(), 4u);
    // The four triggers have already tried at their own start and failed on the task, so whatever
    // runs later was started by the walk.
    ASSERT_FALSE(tutorials.IsRunning());
    platform::Destroy(a->GetGameObject());
    platform::Destroy(c->GetGameObject());
    m_engine.RunFrames(1);
    // Set after the triggers started and by hand, which starts nothing in itself; the walk has to
    // be called.
    player.Data()->set_last_task_id(11101);

    // The walk stops at the first dead entry it removes. From a, b, c, d with a and c destroyed,
    // this call leaves b, c, d and asks none of them.
    TutorialTrigger::UpdateTrigger(); // "a" is gone: dropped, nothing before it to ask
    EXPECT_EQ(TutorialTrigger::TutorialTriggers().size(), 3u);
    EXPECT_FALSE(tutorials.IsRunning());

    // From b, c, d it asks b, which starts tutorial 2, then removes c and stops, leaving b and d.
    TutorialTrigger::UpdateTrigger(); // "b" asked, then "c" dropped; "d" not reached
    EXPECT_EQ(TutorialTrigger::TutorialTriggers().size(), 2u);
    ASSERT_TRUE(tutorials.IsRunning());
    EXPECT_EQ(tutorials.Running()->id(), 2);
    // Starting its tutorial does not take a trigger off the list; b is still the first entry.
    EXPECT_EQ(TutorialTrigger::TutorialTriggers()[0].second.Get(), b);
}

TEST_F(TutorialHooksTest, ATriggerShownAgainIsRegisteredAgain) {
    UseTutorials({Keyed(1, "again", 11101)});
    TutorialTrigger* trigger = Trigger("again");
    // Emptied by hand, so the entry counted below can only come from the new activation and not
    // from the first start.
    TutorialTrigger::TutorialTriggers().clear();
    trigger->GetGameObject()->SetActive(false);
    trigger->GetGameObject()->SetActive(true);
    ASSERT_EQ(TutorialTrigger::TutorialTriggers().size(), 1u);
    player.Data()->set_last_task_id(11101);
    // A second round of hiding and showing, now with the task done. The round before registered
    // the trigger but could not start the tutorial.
    trigger->GetGameObject()->SetActive(false);
    trigger->GetGameObject()->SetActive(true);
    EXPECT_TRUE(tutorials.IsRunning()) << "the tutorial's task is done now: the new activation starts it";
}

// Registering again must replace the click handler, not add one. Three equal steps make a double
// handler visible: with two handlers the first tap would move the index to 2 instead of 1.
TEST_F(TutorialHooksTest, OneTapOfAButtonFinishesOneStepHoweverOftenItWasRegistered) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(7);
    *tutorial.add_steps() = TargetStep(Ui::EType_Button, Finish::EType_ClickButton, "btn_task");
    *tutorial.add_steps() = TargetStep(Ui::EType_Button, Finish::EType_ClickButton, "btn_task");
    *tutorial.add_steps() = TargetStep(Ui::EType_Button, Finish::EType_ClickButton, "btn_task");
    UITutorialButton* button = Button("btn_task");
    // A trigger on the same object registers the button again at each of its activations.
    button->Register();
    button->Register();
    EXPECT_EQ(button->ClickHandlers(), 1);
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    ASSERT_TRUE(tutorials.GetUITutorialTransform().has_value());
    EXPECT_EQ(tutorials.GetUITutorialTransform()->owner.Get(), button);

    Tap(*button);
    EXPECT_EQ(tutorials.CurrentStepIndex(), 1);
    Tap(*button);
    // The third step is still open, so the tutorial is running and its index can be read after the
    // second tap.
    EXPECT_EQ(tutorials.CurrentStepIndex(), 2);
}

// The running step waits for "card_2", so the target appears just when some button's key has
// become exactly that text.
TEST_F(TutorialHooksTest, ButtonKeysWithAPlaceholderAnEmptyKeyAndADestroyedButton) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(8);
    *tutorial.add_steps() = TargetStep(Ui::EType_Button, Finish::EType_ClickButton, "card_2");
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));

    // Placed away from the card, which sits at the default position, so a tap on one cannot land
    // on the other.
    UITutorialButton* empty = Button("", {200, 200});
    empty->SetParam("{index}", "2");
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value()) << "an empty key registers nothing";
    Tap(*empty);
    EXPECT_EQ(tutorials.CurrentStepIndex(), 0);

    UITutorialButton* card = Button("card_{index}");
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value());
    // Filling the placeholder turns "card_{index}" into "card_2" and registers the button under
    // the new key; the step that is already running finds it without a restart.
    card->SetParam("{index}", "2");
    EXPECT_EQ(card->m_Key, "card_2");
    ASSERT_TRUE(tutorials.GetUITutorialTransform().has_value());
    EXPECT_EQ(tutorials.GetUITutorialTransform()->owner.Get(), card);
    // The placeholder is used up by the first call, because the result is written back to `m_Key`.
    // A button that is reused for another index needs its pattern set again first.
    card->SetParam("{index}", "3"); // no placeholder left: the same key again
    EXPECT_EQ(card->m_Key, "card_2");
    EXPECT_TRUE(tutorials.GetUITutorialTransform().has_value());

    platform::Destroy(card->GetGameObject());
    m_engine.RunFrames(1);
    // Destroying the button takes its target away, while the tutorial itself stays on its step.
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value());
}

// The drag bubble reports the confirm event of the source beside it as a finished drag under its
// own key. Two equal steps are used so the tutorial is still running when the bubble is destroyed.
TEST_F(TutorialHooksTest, AConfirmedDragBubbleFinishesItsStepAndItsAreaIsTheHighlight) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(9);
    *tutorial.add_steps() = TargetStep(Ui::EType_Drag, Finish::EType_Drag, "bubble_0");
    *tutorial.add_steps() = TargetStep(Ui::EType_Drag, Finish::EType_Drag, "bubble_0");
    GameObject* object = MakeRect(m_canvas, "Bubble", {200, 200}, {0, 0});
    // A child smaller than the bubble, 40 by 40 against 200 by 200, so the size of the highlight
    // tells which of the two rectangles was used.
    GameObject* handle = MakeRect(object, "Handle", {40, 40}, {50, 0});
    // The key, the handle and the confirm source all have to be in place when the object becomes
    // active, because that is when the bubble registers its target.
    object->SetActive(false);
    auto* bubble = object->AddComponent<FakeBubble>();
    auto* drag = object->AddComponent<UITutorialDragBubble>();
    drag->m_Key = "bubble_0";
    drag->interactRect = handle->GetComponent<platform::ui::RectTransform>();
    object->SetActive(true);
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    auto target = tutorials.GetUITutorialTransform();
    ASSERT_TRUE(target.has_value());
    const platform::ui::Rect area = target->screenRect();
    EXPECT_FLOAT_EQ(area.width, 40.0f) << "the handle, not the whole bubble";
    EXPECT_FLOAT_EQ(area.height, 40.0f);

    // Raises the event directly. Step 0 is matched by the kind and the key "bubble_0"; the number
    // 3 passed along does not appear in the step.
    bubble->confirm.Invoke(3);
    EXPECT_EQ(tutorials.CurrentStepIndex(), 1);
    platform::Destroy(object);
    m_engine.RunFrames(1);
    // Step 1 asks for the same key, so the missing target comes from the destroyed bubble and not
    // from the tutorial having ended.
    EXPECT_FALSE(tutorials.GetUITutorialTransform().has_value());
}

} // namespace
} // namespace orvel::meta::story::tutorial::test
