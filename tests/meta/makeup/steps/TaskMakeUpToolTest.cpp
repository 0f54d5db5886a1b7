/*
 * Drives the face rig that maps story events to make-up steps. The tests place steps under a face
 * object, add the rig, fill the event and task tables that the fixture's services read, and then
 * initialise or play by event. They cover the look restored from a task chain, the choice of steps
 * by joined key, the one-by-one order of steps that share a key, and cancelling.
 */
#include "StepsTestSupport.h"

#include "meta/makeup/steps/TaskMakeUpTool.h"

namespace orvel::test {
namespace {

using platform::GameObject;

class TaskMakeUpToolTest : public StepsTest {
protected:
    // A step together with the object its make-up reveals; the tests judge the step by whether
    // newLook is active.
    struct Plain {
        steps::MakeUpBase* step;
        GameObject* newLook;
    };

    // A plain step under the rig's face.
    Plain AddPlain(const std::string& key, const std::string& subKey, GameObject* parent) {
        GameObject* object = MakeRect(parent, key + subKey, {10, 10});
        GameObject* newLook = MakeRect(object, "New", {10, 10});
        auto* step = object->AddComponent<steps::MakeUpBase>();
        step->key = key;
        step->subKey = subKey;
        step->newMakeUp = {platform::ObjectRef<platform::Object>(newLook)};
        // Without an effect delay a plain step finishes within a few frames, which the two-frame
        // play below relies on.
        step->delayFx = 0;
        return {step, newLook};
    }

    // The id is written both as the table key and inside the event, so the entry agrees with
    // itself however it is looked up.
    void AddEvent(int32_t id, const std::string& key, const std::string& subKey) {
        auto* entry = m_events.add_makeupevents();
        entry->set_key(id);
        entry->mutable_value()->set_id(id);
        entry->mutable_value()->set_eventkey(key);
        entry->mutable_value()->set_eventsubkey(subKey);
    }
    // Fills both the task table and the done table. An id that was not added here has no task at
    // all, and the fixture's service returns null for it.
    void AddTask(int32_t id, int32_t eventId, bool done) {
        cfg::PBKxTask task = Task(id, 0);
        task.set_makeupeventid(eventId);
        m_tasks[id] = task;
        m_done[id] = done;
    }
    const cfg::PBKxMakeUpEvent* Event(int32_t id) const { return steps::StepsServices::Event(id); }

    GameObject* MakeFace() { return MakeRect(m_canvas, "Face", {400, 400}); }
};

TEST_F(TaskMakeUpToolTest, AChainShowsDoneTasksMadeUpAndOpenOrRunningTasksBare) {
    GameObject* face = MakeFace();
    Plain lips = AddPlain("lips", "", face);
    Plain eyesLeft = AddPlain("eyes", "left", face);
    Plain eyes = AddPlain("eyes", "", face);
    GameObject* hidden = MakeRect(face, "Hidden", {10, 10});
    Plain blush = AddPlain("blush", "", hidden);
    hidden->SetActive(false);
    // The rig is added after its steps, so they are already below it whenever it collects them.
    auto* rig = face->AddComponent<steps::TaskMakeUpTool>();

    AddEvent(10, "lips", "");
    AddEvent(11, "eyes", "left");
    AddEvent(12, "blush", "");
    AddTask(1, 10, true);
    AddTask(2, 11, false); // running: counted as not done
    AddTask(4, 99, true);  // its event is missing
    AddTask(5, 12, true);  // a step under a hidden object still belongs to the rig
    cfg::PBKxTasksChain chain;
    // Task 3 was not added and task 4 points to event 99, which has no entry. Neither may stop the
    // walk: task 5 comes after them and its blush must still show.
    for (int32_t id : {1, 2, 3, 4, 5}) {
        chain.add_taskid(id);
    }
    // Switched on by hand as a probe. Event 11 belongs to "eyes" with "left" and its task is not
    // done, so a rig that matched on the key alone would hide this look too.
    eyes.newLook->SetActive(true);
    rig->InitTasksMakeUpStatus(chain, 0);

    EXPECT_TRUE(lips.newLook->IsActiveSelf());
    EXPECT_FALSE(eyesLeft.newLook->IsActiveSelf());
    EXPECT_TRUE(eyes.newLook->IsActiveSelf()) << "the plain key is not the joined one";
    EXPECT_TRUE(blush.newLook->IsActiveSelf());
    EXPECT_EQ(lips.step->task.has_value(), false) << "a plain step keeps no task";
}

TEST_F(TaskMakeUpToolTest, AnEventPlaysOnlyTheStepsUnderItsJoinedKey) {
    GameObject* face = MakeFace();
    Plain eyesLeft = AddPlain("eyes", "left", face);
    Plain eyes = AddPlain("eyes", "", face);
    auto* rig = face->AddComponent<steps::TaskMakeUpTool>();
    AddEvent(11, "eyes", "left");
    AddEvent(13, "nose", "");
    rig->InitMakeUp(Event(11), false, nullptr, 0);
    // Hidden after the initialisation, so if it is active later, the play must have shown it.
    eyes.newLook->SetActive(false);

    platform::Task<void> play = rig->MakeUp(Event(11), &m_owner);
    Frames(2);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.IsFaulted());
    EXPECT_TRUE(eyesLeft.newLook->IsActiveSelf());
    EXPECT_FALSE(eyes.newLook->IsActiveSelf());

    EXPECT_TRUE(rig->MakeUp(Event(13), &m_owner).IsCompleted()) << "a key without steps ends at once";
    EXPECT_TRUE(rig->MakeUp(nullptr, &m_owner).IsCompleted()) << "a task without an event ends at once";
}

// Both steps have the key "lips" and no subKey, so one event selects both, and the play must
// finish painting the first before it opens the second.
TEST_F(TaskMakeUpToolTest, TwoBrushStepsUnderOneKeyPlayOneAfterTheOther) {
    GameObject* face = MakeFace();
    BrushRig first = Brush("lips", face);
    BrushRig second = Brush("lips", face);
    auto* rig = face->AddComponent<steps::TaskMakeUpTool>();
    rig->SetSfx("a", "b", "c", "confirm");
    EXPECT_EQ(second.step->OnCompleteSfx, "confirm") << "the confirm sound becomes the completion sound";
    AddEvent(10, "lips", "");
    const cfg::PBKxTask task = Task(1, 0);
    rig->InitMakeUp(Event(10), false, &task, 0);

    platform::Task<void> play = rig->MakeUp(Event(10), &m_owner);
    Wait(1.0);
    EXPECT_TRUE(first.step->beginMakeUp);
    EXPECT_FALSE(second.area->IsActiveSelf()) << "the second waits for the first's painting";
    // DragAt calls the step's drag handler directly and no frames run in between, so completion
    // has to come from the drags themselves. The loop has no other exit: a step that stops gaining
    // progress would hang the test.
    while (!first.step->IsComplete()) {
        DragAt(*first.step, kInside, true);
    }
    // These 14 frames let the play notice that the first step is complete and open the second. The
    // full second after them covers the second step's own opening wait.
    Wait(0.2);
    EXPECT_TRUE(second.area->IsActiveSelf());
    Wait(1.0);
    while (!second.step->IsComplete()) {
        DragAt(*second.step, kInside, true);
    }
    Frames(3);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.IsFaulted());
}

TEST_F(TaskMakeUpToolTest, ACancelEndsThePlayAndNoLaterStepStarts) {
    GameObject* face = MakeFace();
    BrushRig first = Brush("lips", face);
    BrushRig second = Brush("lips", face);
    auto* rig = face->AddComponent<steps::TaskMakeUpTool>();
    AddEvent(10, "lips", "");
    rig->InitMakeUp(Event(10), false, nullptr, 0);
    platform::Task<void> play = rig->MakeUp(Event(10), &m_owner);
    // 74 frames put the first step past its one second wait, so the cancel lands while it is open
    // for painting.
    Wait(1.2);
    rig->Cancel();
    Frames(3);
    ASSERT_TRUE(play.IsCompleted());
    // A cancelled play counts as completed, and the cancellation surfaces as an exception when its
    // result is read.
    EXPECT_THROW(play.Result(), platform::TaskCanceled);
    EXPECT_FALSE(second.area->IsActiveSelf());
    EXPECT_FALSE(first.step->beginMakeUp);
}

} // namespace
} // namespace orvel::test
