/*
 * Checks how the room manager loads and swaps rooms, sets the state of their furniture, picks
 * scene plots and plays a room's timeline. The fixture owns the config tables, the saved room and
 * the set of done tasks, and hands them to the manager through callbacks. It is also the manager's
 * screens interface, so saves, screen calls and scene plots land in one journal in the order they
 * were made, while sounds are kept apart. Entering the loaded room again does nothing, so tests
 * that need newly loaded pieces go through another room first.
 */
#include "RoomTestSupport.h"

#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomManager.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using meta::rooms::RoomFurniture;
using meta::rooms::RoomManager;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Rooms: 16 the test room (X, Y, Z shown as authored, W hidden, a 2 s timeline), 17 the plain room (a Lamp,
// no timeline), 30 a prefab the catalog does not list, 31 a listed asset that is no prefab, 32 a prefab name
// with "..". 99 has no row.
// Furniture: 1 X, 2 Y, 3 Z, 4 "Nowhere" (no piece of that name), 5 Lamp.
class RoomManagerTest : public RoomTest, public meta::rooms::IRoomScreens {
protected:
    RoomManagerTest() {
        const struct {
            int32_t id;
            const char* prefab;
        } rooms[] = {
            {16, "Room_Test"}, {17, "Room_Plain"}, {30, "Room_Gone"}, {31, "Room_Broken"}, {32, "../Room/Room_Test"}};
        for (const auto& r : rooms) {
            cfg::PBKxRoom& row = (*m_rooms.mutable_rooms())[r.id];
            row.set_id(r.id);
            row.set_prefab(r.prefab);
            row.set_name("Room_Name_" + std::to_string(r.id));
        }
        const struct {
            int32_t id;
            const char* path;
        } pieces[] = {{1, "X"}, {2, "Y"}, {3, "Z"}, {4, "Nowhere"}, {5, "Lamp"}};
        for (const auto& p : pieces) {
            cfg::PBKxFurniture& row = (*m_furnitures.mutable_furnitures())[p.id];
            row.set_id(p.id);
            row.set_path(p.path);
        }
        // Room 16: A adds X; B deletes X and adds Y; C adds Z.
        AddTask(101, 16, {1}, {});
        AddTask(102, 16, {2}, {1});
        AddTask(103, 16, {3}, {});
    }

    // Appends to the end of the task table, so the order of the calls is the table order on which
    // the folding and scene plot tests depend. The returned reference lets a caller set further
    // fields, such as a dialogue id.
    cfg::PBKxTask& AddTask(int32_t id, int32_t room, std::vector<int32_t> furniture, std::vector<int32_t> removed) {
        cfg::PBKxTask* task = m_tasks.add_tasks();
        task->set_id(id);
        task->set_room(room);
        for (int32_t f : furniture) {
            task->add_furniture(f);
        }
        for (int32_t f : removed) {
            // The trailing underscore comes from protobuf, because delete is a C++ keyword.
            task->add_delete_(f);
        }
        return *task;
    }

    void AddPlot(int32_t id, const char* sceneplot) {
        cfg::PBKxPlot* plot = m_plots.add_plots();
        plot->set_id(id);
        plot->set_sceneplot(sceneplot);
    }

    // Builds the manager on the first call. The callbacks read the fixture when they run, not when
    // the manager is built, so a test may still change m_done, m_lastTask or the table rows later,
    // as the one that adds task 205 does.
    RoomManager& Manager() {
        if (!m_manager) {
            m_manager = std::make_unique<RoomManager>(meta::rooms::RoomManagerServices{
                .catalog = m_catalog.get(),
                .rooms = [this] { return &m_rooms; },
                .furnitures = [this] { return &m_furnitures; },
                .tasks = [this] { return &m_tasks; },
                .plots = [this] { return &m_plots; },
                .taskDone = [this](int32_t id) { return m_done.contains(id); },
                .savedRoom = [this] { return m_savedRoom; },
                .saveRoom =
                    [this](int32_t room) {
                        m_savedRoom = room;
                        Note("save " + std::to_string(room));
                    },
                .lastTaskId = [this] { return m_lastTask; },
                .playScenePlot = [this](const cfg::PBKxPlot& plot) { Note("scene plot " + plot.sceneplot()); },
                .postSound = [this](std::string_view event) { m_sounds.emplace_back(event); },
                .screens = this});
        }
        return *m_manager;
    }

    // Runs frames until the task ends; false when it did not within 10 s of frames.
    template <class T> bool Await(const platform::Task<T>& task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        return task.IsCompleted() && !task.IsFaulted();
    }
    // With the defaults a room is entered without transition or title but is saved, so the journal
    // gains a save line that a test has to clear before comparing.
    bool Enter(int32_t room, bool needLoading = false, bool isFirstEnter = false, bool saveRoom = true) {
        return Await(Manager().EnterRoom(room, needLoading, true, isFirstEnter, saveRoom));
    }

    // The shown state of the loaded room's pieces by name (W, hidden in the asset, is not indexed).
    bool Shown(const char* name) {
        // Needs a loaded room, since GetRoom is null otherwise. A name that is not found is
        // recorded as a failure before false is returned, so a misspelled piece cannot pass as a
        // hidden one.
        platform::GameObject* piece = Manager().GetRoom()->GetGameObject()->Find(name);
        EXPECT_NE(piece, nullptr) << name;
        return piece != nullptr && piece->IsActiveSelf();
    }

    // --- the screens ---
    platform::Task<void> OpenTransition() override {
        Note("cover");
        return platform::Task<void>::CompletedTask();
    }
    platform::Task<void> CloseTransition() override {
        Note("uncover");
        return platform::Task<void>::CompletedTask();
    }
    void CloseTaskMap() override { Note("task map closed"); }
    void ShowRoomTitle(const cfg::PBKxRoom& room) override { Note("title " + room.name()); }

    void Note(std::string line) { m_journal.push_back(std::move(line)); }

    cfg::PBKxRooms m_rooms;
    cfg::PBKxFurnitures m_furnitures;
    cfg::PBKxTasks m_tasks;
    cfg::PBKxPlots m_plots;
    std::set<int32_t> m_done;
    int32_t m_savedRoom = 0;
    int32_t m_lastTask = 0;
    std::vector<std::string> m_journal;
    std::vector<std::string> m_sounds;
    // Declared last and so destroyed first, while the tables, journal and sounds that its
    // callbacks use still exist.
    std::unique_ptr<RoomManager> m_manager;
};

TEST_F(RoomManagerTest, EnteringARoomLoadsItOnceAndSavesItWhenAsked) {
    // A new save enters room 16 and keeps it.
    ASSERT_TRUE(Await(Manager().EnterDefaultRoom()));
    EXPECT_EQ(Manager().RoomId(), 16);
    ASSERT_NE(Manager().GetRoom(), nullptr);
    EXPECT_EQ(Manager().GetRoom()->roomId, 16);
    EXPECT_EQ(m_savedRoom, 16);
    EXPECT_THAT(m_journal, ElementsAre("save 16")) << "no transition, no title";

    struct Case {
        const char* name;
        int32_t room;
        bool needLoading, isFirstEnter, saveRoom;
        std::vector<std::string> journal;
        int32_t saved;
    };
    // The rows run in order and build on one another. The first sets all three flags for the room
    // that EnterDefaultRoom loaded and still expects an empty journal, so the loaded id must be
    // noticed before any transition, save or title. The third leaves the saved room at 17 with
    // room 16 loaded: the two ids may differ.
    const Case cases[] = {
        {"the loaded room's id: nothing at all", 16, true, true, true, {}, 16},
        {"another room behind the transition, first entered: saved, titled",
         17,
         true,
         true,
         true,
         {"cover", "task map closed", "save 17", "title Room_Name_17", "uncover"},
         17},
        {"back without the save (the limited room's way)", 16, false, false, false, {}, 17},
    };
    for (const Case& c : cases) {
        m_journal.clear();
        ASSERT_TRUE(Enter(c.room, c.needLoading, c.isFirstEnter, c.saveRoom)) << c.name;
        EXPECT_EQ(Manager().RoomId(), c.room) << c.name;
        EXPECT_EQ(Manager().GetRoom()->roomId, c.room) << c.name;
        EXPECT_THAT(m_journal, ElementsAreArray(c.journal)) << c.name;
        EXPECT_EQ(m_savedRoom, c.saved) << c.name;
    }
    // Destruction may need a frame to take effect; without this one the old Room_Plain could still
    // be found.
    Frames(1);
    // One room object at a time: the swapped-out rooms are gone.
    EXPECT_EQ(Scene().Find("Room_Plain"), nullptr);
    ASSERT_NE(Scene().Find("Room_Test"), nullptr);

    Manager().SetRoomVisible(false);
    EXPECT_FALSE(Manager().GetRoom()->GetGameObject()->IsActiveSelf());
    Manager().SetRoomVisible(true);
    EXPECT_TRUE(Manager().GetRoom()->GetGameObject()->IsActiveSelf());
}

TEST_F(RoomManagerTest, AFailedRoomLeavesNoRoomAndALaterEntryTriesAgain) {
    struct Case {
        const char* name;
        int32_t room;
        const char* log;
    };
    const Case cases[] = {
        {"no row", 99, "Error RoomId: 99"},
        {"an asset the catalog does not list", 30, "room 30 could not be loaded"},
        {"an asset that is no prefab", 31, "room 31 could not be loaded"},
        // The row's prefab is looked up in the catalog, never joined to a path.
        {"a prefab name that leaves its folder", 32, "room 32 could not be loaded"},
    };
    for (const Case& c : cases) {
        // Starts from a loaded room, so that id 0 and the null room show that the failed entry
        // gave up the old one.
        ASSERT_TRUE(Enter(17)) << c.name;
        m_journal.clear();
        platform::log::Capture capture;
        // A failed load does not fault the task; it shows in the log, the id and the null room.
        // The save is made all the same, so entering 99 writes "save 99".
        ASSERT_TRUE(Await(Manager().EnterRoom(c.room, true, true, true, true))) << c.name;
        EXPECT_EQ(Manager().RoomId(), 0) << c.name;
        EXPECT_EQ(Manager().GetRoom(), nullptr) << c.name;
        EXPECT_EQ(capture.Count(c.log), 1u) << c.name;
        // The transition still lifts; no title over an empty room.
        EXPECT_THAT(m_journal, ElementsAre("cover", "task map closed", "save " + std::to_string(c.room), "uncover"))
            << c.name;
        // The failed room must not count as the loaded one, or this entry would do nothing. With
        // the id back at 0 the load runs again and the log count goes from 1 to 2.
        ASSERT_TRUE(Enter(c.room)) << c.name;
        EXPECT_EQ(capture.Count(c.log), 2u) << c.name << ": the second entry tried again";
        Manager().SetRoomVisible(false); // nothing to hide: no fault
    }
    // The furniture of no room is not found, and says so.
    platform::log::Capture capture;
    EXPECT_EQ(Manager().GetFurniture(1), nullptr);
    EXPECT_TRUE(capture.Contains("[Room Furniture can`t be found]: 1"));
}

TEST_F(RoomManagerTest, ALoadedRoomFoldsItsTasksInTableOrder) {
    struct Case {
        const char* name;
        std::set<int32_t> done;
        bool x, y, z;
    };
    // A piece is left as the last done task naming it in table order leaves it. With A and B done,
    // A shows X, then B hides X and shows Y. With A and C done, B is passed over, so X stays shown
    // and Y hidden. X, Y and Z are authored shown, so a hidden one proves that the tasks were
    // applied.
    const Case cases[] = {
        {"nothing done: every listed piece hidden", {}, false, false, false},
        {"A done", {101}, true, false, false},
        {"A and B done: B's removal wins over A's addition", {101, 102}, false, true, false},
        {"B done alone: X removed, Y added", {102}, false, true, false},
        {"all done", {101, 102, 103}, false, true, true},
        // A running task counts as not done: its pieces hidden, its removals not applied.
        {"B running after A", {101, 103}, true, false, true},
    };
    for (const Case& c : cases) {
        m_done = c.done;
        ASSERT_TRUE(Enter(16)) << c.name;
        EXPECT_EQ(Shown("X"), c.x) << c.name;
        EXPECT_EQ(Shown("Y"), c.y) << c.name;
        EXPECT_EQ(Shown("Z"), c.z) << c.name;
        EXPECT_FALSE(Shown("W")) << c.name << ": a piece no task lists keeps its authored state";
        // Leaves room 16 so that the next case loads it anew; otherwise its pieces would keep the
        // state of this case.
        ASSERT_TRUE(Enter(17)) << c.name;
    }
}

TEST_F(RoomManagerTest, TheScenePlotIsTheLatestUpToTheLastTaskInItsRoomElseTheEarliest) {
    // Room 17: T1's plot rows name "", SP_A, SP_A2; T2's SP_B; T3 removes SP_B; T4's plot SP_D.
    AddTask(201, 17, {}, {}).set_dialogue_id(501);
    AddTask(202, 17, {}, {}).set_dialogue_id(502);
    AddTask(203, 17, {}, {}).set_destroyanima("SP_B");
    AddTask(204, 17, {}, {}).set_dialogue_id(504);
    AddPlot(501, "");
    AddPlot(501, "SP_A");
    AddPlot(501, "SP_A2");
    AddPlot(502, "SP_B");
    AddPlot(504, "SP_D");
    struct Case {
        const char* name;
        int32_t lastTask;
        std::vector<std::string> plays;
    };
    // The choice follows the last task id, as m_done stays empty here. For T1 the rows of 501 give
    // an empty name, SP_A and SP_A2, and the last is played. With T3 last, SP_B is the latest plot
    // but has been removed, and SP_A2 does not take its place. Task 101 is in room 16, so room 17
    // falls back to its earliest task, where the empty row is skipped and SP_A plays.
    const Case cases[] = {
        {"a new player: none", 0, {}},
        {"last task T1: its last row with a scene plot", 201, {"scene plot SP_A2"}},
        {"last task T2: the later plot", 202, {"scene plot SP_B"}},
        {"last task T3 removes SP_B: none", 203, {}},
        {"last task T4", 204, {"scene plot SP_D"}},
        {"last task in another room: the earliest task's first row", 101, {"scene plot SP_A"}},
    };
    for (const Case& c : cases) {
        m_lastTask = c.lastTask;
        ASSERT_TRUE(Enter(16)) << c.name;
        m_journal.clear();
        // Entered without a save, so that the journal holds scene plot lines and nothing else.
        ASSERT_TRUE(Enter(17, false, false, false)) << c.name;
        EXPECT_THAT(m_journal, ElementsAreArray(c.plays)) << c.name;
    }
}

TEST_F(RoomManagerTest, BothFurnitureRoadsChangeThePiecesWithTheirSounds) {
    struct Case {
        const char* name;
        std::vector<int32_t> furniture, removed;
        const char* addSound;
        const char* deleteSound;
        std::vector<std::string> inTask, hook;
    };
    // The inTask list belongs to UpdateFurnitureInTask, the hook list to OnFurnitureUpdate. Where
    // both sounds are posted, Delete comes first. In the last row id 4 matches no piece of the
    // room, so neither road posts the add sound although the task has one.
    const Case cases[] = {
        {"an addition: the add sound", {2}, {}, "Add", "", {"Add"}, {"Add"}},
        {"nothing deleted but a delete sound: only the task's own road posts it",
         {2},
         {},
         "Add",
         "Delete",
         {"Delete", "Add"},
         {"Add"}},
        {"a deletion and an addition", {3}, {1}, "Add", "Delete", {"Delete", "Add"}, {"Delete", "Add"}},
        {"no piece of the room named: no add sound", {4}, {}, "Add", "", {}, {}},
    };
    // With task A done, X is shown on loading, which gives the deletion in the third row a piece
    // to hide; Y and Z start hidden, ready to be added.
    m_done = {101};
    for (const Case& c : cases) {
        for (const bool inTask : {true, false}) {
            ASSERT_TRUE(Enter(16)) << c.name;
            cfg::PBKxTask task;
            for (int32_t f : c.furniture) {
                task.add_furniture(f);
            }
            for (int32_t f : c.removed) {
                task.add_delete_(f);
            }
            task.set_add_sound(c.addSound);
            task.set_delete_sound(c.deleteSound);
            m_sounds.clear();
            if (inTask) {
                EXPECT_TRUE(Await(Manager().UpdateFurnitureInTask(task))) << c.name;
            } else {
                // This road is not awaited, so a few frames are run for its changes to come
                // through.
                Manager().OnFurnitureUpdate(task);
                Frames(3);
            }
            EXPECT_THAT(m_sounds, ElementsAreArray(inTask ? c.inTask : c.hook))
                << c.name << (inTask ? " in task" : " hook");
            for (int32_t f : c.furniture) {
                // Shown would record a failure for id 4, which has no piece to look up.
                if (f != 4) {
                    EXPECT_TRUE(Shown(m_furnitures.furnitures().at(f).path().c_str())) << c.name;
                }
            }
            for (int32_t f : c.removed) {
                EXPECT_FALSE(Shown(m_furnitures.furnitures().at(f).path().c_str())) << c.name;
            }
            ASSERT_TRUE(Enter(17)) << c.name;
        }
    }
}

TEST_F(RoomManagerTest, TheReviewShowsTheTaskRoomAsAuthoredAndPlaysItsTimeline) {
    // With A, B and C done, a normal entry into room 16 would hide X. Finding X shown later
    // therefore tells the authored state from the folded one.
    m_done = {101, 102, 103};
    ASSERT_TRUE(Enter(17));
    m_journal.clear();
    platform::Task<float> review = Manager().ReviewRoomState(101, true);
    ASSERT_TRUE(Await(review));
    EXPECT_FLOAT_EQ(review.Result(), 2.0f);
    EXPECT_THAT(m_journal, ElementsAre("cover", "task map closed", "uncover")) << "no save, no title";
    EXPECT_EQ(m_savedRoom, 17);
    EXPECT_EQ(Manager().RoomId(), 16);
    // As authored, though every task is done.
    EXPECT_TRUE(Shown("X"));
    EXPECT_TRUE(Shown("Z"));
    EXPECT_FALSE(Shown("W"));
    EXPECT_TRUE(Scene().Find("Room_Test")->Find("Review")->IsActiveSelf()) << "the timeline's object is shown";

    // The loaded room again: no transition, the timeline plays again.
    m_journal.clear();
    // Task 102 is in room 16 too, so the room is already loaded and the journal stays empty
    // although the second argument is again true.
    review = Manager().ReviewRoomState(102, true);
    ASSERT_TRUE(Await(review));
    EXPECT_FLOAT_EQ(review.Result(), 2.0f);
    EXPECT_THAT(m_journal, IsEmpty());

    // The player's room comes back through EnterRoom.
    ASSERT_TRUE(Enter(17));
    AddTask(205, 17, {5}, {});
    review = Manager().ReviewRoomState(205, true);
    ASSERT_TRUE(Await(review));
    EXPECT_FLOAT_EQ(review.Result(), 0.0f) << "a room without a timeline";

    // In a task: the timeline's duration is waited, 2 s of frames.
    ASSERT_TRUE(Enter(16));
    platform::Task<void> inTask = Manager().ReviewInTask();
    int frames = 0;
    // 2 s are 2 x 60 = 120 frames, with one less and two more allowed. The cap of 600 ends the
    // loop if the task hangs, and the upper bound then fails.
    while (!inTask.IsCompleted() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 122);
    ASSERT_TRUE(Enter(17));
    EXPECT_TRUE(Manager().ReviewInTask().IsCompleted()) << "no timeline: at once";
}

} // namespace
} // namespace orvel::test
