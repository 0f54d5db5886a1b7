// The story task tab over the story's managers on a real player state: the jump through the sample story
// (emptied list, first task, the walk, the target played), the tasks outside every group, the complete-all
// button, plots, rooms, the frame rate, and the rows with their kept values.

#include "CheatPageRows.h"
#include "meta/story/tasks/StoryFixture.h"
#include "platform/ui/UITestSupport.h"

#include "debug/pages/UICheatKxTaskContent.h"
#include "debug/shell/UICheatUtility.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using meta::story::tasks::test::StoryFixture;
using meta::story::tasks::test::StoryTables;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

namespace {

// The story fixture is declared before the page, so the page and its getters are destroyed first.
// The getters ask the fixture at the moment of the call.
class CheatTaskContentTest : public ::testing::Test {
protected:
    // The player gets exactly 1000 stars before the story starts; the star checks below count from
    // that figure.
    explicit CheatTaskContentTest(StoryTables tables = StoryTables::Content()) : m_story(std::move(tables)) {
        m_story.player->SetStar(1000);
        m_story.Start();
        // The rooms come from the fixture's seams, which record what is asked of them. The panel
        // getter answers null, so the mini-game row has nothing to open with in these tests.
        m_page = std::make_unique<UICheatKxTaskContent>(
            [this] { ++m_closes; }, UICheatKxTaskContent::Sources{.player = [this] { return m_story.player; },
                                                                  .tasks = [this] { return m_story.tasks.get(); },
                                                                  .chapters = [this] { return m_story.chapters.get(); },
                                                                  .plots = [this] { return m_story.plots.get(); },
                                                                  .rooms = [this] { return &m_story.seams; },
                                                                  .panels = [] { return nullptr; }});
    }
    // A test may end with its target still held on the screen. The flow is told to stop and then
    // run to its end while the managers and the page still exist.
    ~CheatTaskContentTest() override {
        m_story.tasks->ForceStop();
        m_story.RunUntil(m_story.tasks->CurrentFlow());
    }

    // A copy in the list's own order, so the checks can compare order as well as content.
    std::vector<int32_t> Completed() const {
        return {m_story.player->Data()->complete_task_ids().begin(), m_story.player->Data()->complete_task_ids().end()};
    }
    // Sets the id straight in the row's view model and calls the button's handler, without the
    // input box or any frame.
    void Jump(int32_t task) {
        m_page->m_TaskViewModel->Id = task;
        m_page->OnExecuteTask();
    }

    StoryFixture m_story;
    std::unique_ptr<UICheatKxTaskContent> m_page;
    int m_closes = 0;
};

// The order of completion is checked, not just the set: on the way to 21102 the walk takes 11104
// before 11103, so the list does not follow the ids. The task named in the jump and the one that
// begins playing are kept apart because a jump to 11100 completes that task itself, and 11101 is
// then the one to begin.
TEST_F(CheatTaskContentTest, TheJumpCompletesTheStoryBeforeTheTargetAndPlaysIt) {
    const struct {
        const char* name;
        std::vector<int32_t> completedBefore; // the save's list before the jump
        int32_t task;
        std::vector<int32_t> completed; // as the jump leaves it, the target playing
        int32_t begins;                 // the task that begins playing
        int32_t chapter;
    } cases[] = {
        // Completed before the walk, the first task's group then plays from its first open task.
        {"the first task itself", {}, 11100, {11100}, 11101, 1},
        {"a later task of the first chain", {}, 11101, {11100}, 11101, 1},
        {"a make-up task one group in", {}, 11102, {11100, 11101}, 11102, 1},
        {"the next chapter", {}, 21102, {11100, 11101, 11102, 11104, 11103, 21101}, 21102, 2},
        // The later tasks are open again; the chapter state only ever moves on (until the next load).
        {"back from the end", {11100, 11101, 11102, 11104, 11103, 21101, 21102}, 11103, {11100, 11101, 11102, 11104}, 11103,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture. The list is replaced and the story started again from it,
        // so what an earlier case completed does not count for the next.
        m_story.player->Data()->clear_complete_task_ids();
        for (const int32_t id : c.completedBefore) {
            m_story.player->Data()->add_complete_task_ids(id);
        }
        m_story.Start();
        m_story.seams.holdPlay = true; // the target waits on its screen
        m_closes = 0;
        // Empties the record, so that the "begin" found below belongs to this jump and not to the
        // start.
        m_story.Take();
        Jump(c.task);
        EXPECT_THAT(Completed(), ElementsAreArray(c.completed));
        // The save keeps the id that was asked for, even where another task begins: 11100 in the
        // first case, while 11101 plays.
        EXPECT_EQ(m_story.player->Data()->last_task_id(), c.task);
        EXPECT_EQ(m_story.chapters->CurrentChapter(), c.chapter);
        EXPECT_EQ(m_closes, 1);
        EXPECT_THAT(m_story.Take(), Contains("begin " + std::to_string(c.begins)));
        // The held target has to be stopped and run out before the next case starts the story
        // again.
        m_story.tasks->ForceStop();
        m_story.RunUntil(m_story.tasks->CurrentFlow());
    }
}

// The sum is 1000 - 5 + 3 = 998. A gift paid twice would give 1001, no gift 995, and a walk that
// charged nothing 1003.
TEST_F(CheatTaskContentTest, TheJumpPaysEachTaskItCompletesAndTheFirstGroupsGiftOnce) {
    Jump(11103);
    // 11101, 11102 and 11104 cost 1, 2 and 2 stars; the first group's gift holds 3.
    EXPECT_EQ(m_story.player->Star(), 1000 - 1 - 2 - 2 + 3);
}

// A jump inside the groups replaces the done list with the walk's tasks. Here the earlier 11100
// stays in front and 71001 is added behind it, with no other task completed on the way.
TEST_F(CheatTaskContentTest, ATaskOutsideEveryGroupIsCompletedAloneAndPlayed) {
    m_story.player->Data()->add_complete_task_ids(11100);
    m_story.seams.holdPlay = true;
    m_story.Take();
    Jump(71001);
    EXPECT_THAT(Completed(), ElementsAreArray({11100, 71001})) << "the list is not emptied";
    EXPECT_EQ(m_closes, 1);
}

// 4040 is neither a task nor a plot of the tables. The 11100 entry is there to be lost: a jump
// that emptied the list before looking up its id would fail here.
TEST_F(CheatTaskContentTest, UnknownIdsDoNothingAndTheConsoleStaysOpen) {
    m_story.player->Data()->add_complete_task_ids(11100);
    const int saves = m_story.players.store.saves;
    Jump(4040);
    m_page->m_PlotViewModel->Id = 4040;
    m_page->OnPlayPlot();
    EXPECT_THAT(Completed(), ElementsAreArray({11100}));
    EXPECT_EQ(m_story.players.store.saves, saves);
    EXPECT_EQ(m_closes, 0);
}

TEST_F(CheatTaskContentTest, CompleteAllMarksEveryReleasedTaskWithoutStarsOrSaving) {
    const int saves = m_story.players.store.saves;
    m_page->OnExecuteAllTask();
    // The expected list is read from the manager, so it follows the tables and their order. That
    // alone would miss an unreleased task let in by the manager itself, which is why 31101 is also
    // checked by its id.
    std::vector<int32_t> released;
    for (const auto* task : m_story.tasks->ValidTasks()) {
        released.push_back(task->id());
    }
    EXPECT_THAT(Completed(), ElementsAreArray(released));
    EXPECT_THAT(Completed(), Not(Contains(31101))) << "not released";
    // Unlike the jump, which pays for the tasks it completes, this button leaves the stars at
    // 1000.
    EXPECT_EQ(m_story.player->Star(), 1000);
    EXPECT_EQ(m_story.players.store.saves, saves);
    EXPECT_EQ(m_closes, 0);
    EXPECT_EQ(m_story.tasks->GetCouldRunTaskData()->size(), 0u) << "the available list is rebuilt";
}

// The close count runs on through the room and the plot, 1 and then 2, so each of the two handlers
// closes the console once.
TEST_F(CheatTaskContentTest, PlotRoomAndFrameRateGoToTheirOwners) {
    m_story.Take();
    m_page->m_RoomViewModel->Id = 17;
    m_page->OnEnterRoom();
    EXPECT_THAT(m_story.Take(), Contains("room 17"));
    EXPECT_EQ(m_closes, 1);

    // The id is taken from the fixture's own tables and checked first, because an unknown plot
    // does nothing and the failure would then look like one of the handler.
    const int32_t plot = m_story.tables.plots.plots(0).id();
    ASSERT_TRUE(m_story.plots->HasPlot(plot));
    m_page->m_PlotViewModel->Id = plot;
    m_page->OnPlayPlot();
    EXPECT_EQ(m_closes, 2);

    // Zero shows that the value is not raised to some lowest rate on its way to the engine.
    m_page->m_FramerateViewModel->Id = 0;
    m_page->OnSetFramerate();
    EXPECT_EQ(m_story.engine.GetTime().TargetFrameRate(), 0) << "handed over unchanged";
    // The handler runs a second time from a count of zero, to show that setting the frame rate
    // leaves the console open, unlike the room and the plot.
    m_closes = 0;
    m_page->OnSetFramerate();
    EXPECT_EQ(m_closes, 0);
}

// The rows over no managers at all: every button does nothing, the typed values survive a rebuild.
class CheatTaskRowsTest : public test::UITest {};

// Building, pressing and rebuilding use the real row widgets here, where the tests above call the
// handlers directly.
TEST_F(CheatTaskRowsTest, TheRowsKeepWhatWasTyped) {
    int closes = 0;
    // None of the getters is set, so the handlers have to cope with a manager that cannot even be
    // asked for.
    UICheatKxTaskContent page([&closes] { ++closes; }, UICheatKxTaskContent::Sources{});
    platform::GameObject* content = UICheatUtility::CreateContent("任务工具", MakeCanvas(), page)->GetGameObject();
    m_engine.RunFrame();
    EXPECT_EQ(debug::console_test::Titles(content),
              (std::vector<std::string>{"剧情", "任务", "房间", "小游戏", "完成所有任务", "帧率"}));
    EXPECT_EQ(debug::console_test::Box(content, "剧情")->GetText(), "10101");
    EXPECT_EQ(debug::console_test::Box(content, "任务")->GetText(), "11100");
    EXPECT_EQ(debug::console_test::Box(content, "房间")->GetText(), "1");
    // This box starts from the engine's present target, while the three above start from fixed
    // values.
    EXPECT_EQ(debug::console_test::Box(content, "帧率")->GetText(), std::to_string(m_engine.GetTime().TargetFrameRate()));
    debug::console_test::Box(content, "任务")->SetText("21102");
    debug::console_test::Box(content, "小游戏")->SetText("UI_GlamRoom");
    // Two rows share the button text "进入", so a press is found by row and button together.
    for (const auto& [row, button] : std::vector<std::pair<std::string, std::string>>{
             {"剧情", "播放"}, {"任务", "执行"}, {"房间", "进入"}, {"小游戏", "进入"}, {"完成所有任务", "完成"}}) {
        ASSERT_TRUE(debug::console_test::Press(content, row, button)) << row;
    }
    EXPECT_EQ(closes, 0) << "nothing to hand over to";
    // The rebuild fills its boxes from the view models. Had the typed text lived in the old box
    // alone, the task row would be back at 11100.
    page.Refresh();
    m_engine.RunFrame();
    EXPECT_EQ(debug::console_test::Box(content, "任务")->GetText(), "21102");
    EXPECT_EQ(debug::console_test::Box(content, "小游戏")->GetText(), "UI_GlamRoom");
    // The box holds text, the view model the number read from it, which is what the jump uses.
    EXPECT_EQ(page.m_TaskViewModel->Id, 21102);
}

} // namespace
