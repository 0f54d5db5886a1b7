/*
 * Sets up and tears down the services that the face steps call, backed by the fixture's own maps
 * and logs, so tests steer the steps by filling those members and read back what the steps did. It
 * also makes task messages and brings a brush step to the point where it can be painted.
 */
#include "StepsTestSupport.h"

namespace orvel::test {

StepsTest::StepsTest() : UITest(kScreen) {
    m_canvas = MakeCanvas();
    // The callbacks capture this and read the members at call time, so a test may fill the maps
    // after construction. The contains checks keep a lookup from inserting an entry: an unknown
    // task id gives null, an unknown item a count of 0.
    steps::StepsServices::Install({
        .held = [this](int32_t item) { return m_held.contains(item) ? m_held[item] : 0; },
        .showLackOfStar = [this](int32_t, auto, int32_t cost) { m_lackHints.push_back(cost); },
        .postSound = [this](std::string_view name) { m_sounds.emplace_back(name); },
        .haptic = [this](std::string_view name) { m_haptics.emplace_back(name); },
        .task = [this](int32_t id) { return m_tasks.contains(id) ? &m_tasks[id] : nullptr; },
        .taskDone = [this](int32_t id) { return m_done.contains(id) && m_done[id]; },
        .events = [this] { return &m_events; },
    });
}

StepsTest::~StepsTest() {
    // The installed callbacks point into this fixture, so they are replaced with empty ones before
    // it is gone.
    steps::StepsServices::Install({});
}

cfg::PBKxTask StepsTest::Task(int32_t id, int32_t cost, int32_t percent) {
    cfg::PBKxTask task;
    task.set_id(id);
    task.set_cost(cost);
    task.set_makeuppercent(percent);
    return task;
}

platform::Task<void> StepsTest::Open(BrushRig& rig, const cfg::PBKxTask* task, bool status) {
    rig.step->InitMakeUp(status, task, 0);
    platform::Task<void> play = rig.step->MakeUp(&m_owner);
    Wait(1.0);
    // A step that had nothing left to paint may already be complete after the wait, so either
    // state counts as opened.
    EXPECT_TRUE(rig.step->beginMakeUp || rig.step->IsComplete());
    return play;
}

} // namespace orvel::test
