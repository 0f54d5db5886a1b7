// Story tables: tasks and chains, groups and gifts, plots, chapters and seasons.

#include "schema/config/StoryTables.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::schema::config {
namespace {

// Exercises the story table rules by building small protobuf tables in memory and comparing each
// lookup or progress function with literal results. AddStoryTask and StoryFixture append rows, a
// table wrapper such as TaskTable or PlotTable is then built over them, and the player's state
// enters as predicates made by Progress or as a plain set of finished ids. Row order is part of
// the input, since many rules take the first or the last matching row. Helpers return the new row
// so that a test can set further fields on it in the same statement.
cfg::PBKxTask* AddStoryTask(cfg::PBKxTasks& tasks, int32_t id, int32_t limit = 1, std::vector<int32_t> unlock = {}) {
    auto* task = tasks.add_tasks();
    task->set_id(id);
    task->set_task_limit(limit);
    task->mutable_unlock()->Add(unlock.begin(), unlock.end());
    task->set_tasktype(1);
    return task;
}

// Each lambda holds its own copy of its set, so the result stays usable after the arguments are
// gone. An id may stand in both sets, which is how the tests describe a task that is complete and
// running at once.
TaskProgress Progress(std::set<int32_t> complete, std::set<int32_t> running = {}) {
    TaskProgress progress;
    progress.complete = [complete](int32_t id) { return complete.count(id) != 0; };
    progress.running = [running](int32_t id) { return running.count(id) != 0; };
    return progress;
}

// Keeps order and repeated ids, so a comparison checks the sequence of the rows as well as which
// rows were chosen. Each pointer is dereferenced, so the list must hold no null.
std::vector<int32_t> Ids(const std::vector<const cfg::PBKxTask*>& rows) {
    std::vector<int32_t> ids;
    for (const auto* row : rows) {
        ids.push_back(row->id());
    }
    return ids;
}

TEST(Tasks, ReleaseGateIndexAndAvailableTasks) {
    cfg::PBKxTasks tasks;
    AddStoryTask(tasks, 1)->set_room(16);
    AddStoryTask(tasks, 2, 1, {1});
    AddStoryTask(tasks, 3, 1, {1, 2})->set_room(16);
    // No case below reports id 0 as complete, so this row shows that an unlock entry of 0 is a
    // real condition and not an empty slot.
    AddStoryTask(tasks, 4, 1, {0});
    AddStoryTask(tasks, 1)->set_cost(99); // a second row of id 1
    // The limit of 0 closes the gate here: Playable ends before this row, and task 6 stays out
    // although its own limit is 1.
    AddStoryTask(tasks, 5, 0);
    AddStoryTask(tasks, 6, 1)->set_room(16);
    const TaskTable table(tasks);
    EXPECT_EQ(table.GetTaskData(1)->cost(), 0) << "the first row of an id wins";
    EXPECT_EQ(table.GetTaskData(6)->room(), 16) << "rows past the gate are still looked up";
    EXPECT_EQ(table.GetTaskData(7), nullptr);
    // Id 1 appears twice because the playable list walks rows, while GetTaskData goes by id and
    // finds only the first of them.
    EXPECT_EQ(Ids(table.Playable()), (std::vector<int32_t>{1, 2, 3, 4, 1}));
    // With nothing complete, only the two rows of id 1 have no unlock condition. Tasks 2 and 3
    // wait for task 1, and task 4 waits for id 0.
    EXPECT_EQ(Ids(table.AvailableTasks(Progress({}))), (std::vector<int32_t>{1, 1}));
    // Completing 1 removes both of its rows and opens task 2. Task 3 still lacks task 2.
    EXPECT_EQ(Ids(table.AvailableTasks(Progress({1}))), (std::vector<int32_t>{2}));
    // Task 2 is both complete and running, so it does not satisfy the unlock of task 3, and it is
    // not offered again itself.
    EXPECT_EQ(Ids(table.AvailableTasks(Progress({1, 2}, {2}))), (std::vector<int32_t>{}))
        << "running counts as not done";
    // The room list ignores the gate, so task 6 is in it. Id 1 appears once because its second row
    // sets no room.
    EXPECT_EQ(Ids(table.GetRoomTaskList(16)), (std::vector<int32_t>{1, 3, 6}));

    cfg::PBKxTasks closed;
    AddStoryTask(closed, 1, 0);
    AddStoryTask(closed, 2, 1);
    EXPECT_TRUE(TaskTable(closed).Playable().empty()) << "a first row with task_limit 0 releases nothing";
}

TEST(Tasks, MakeUpStepSettingsAndTheirDefaults) {
    cfg::PBKxTask task;
    EXPECT_FALSE(MetaPlayScript(task));
    task.set_meta_play("1110101");
    EXPECT_EQ(MetaPlayScript(task), 1110101);
    task.set_meta_play("abc");
    EXPECT_FALSE(MetaPlayScript(task));
    struct Percent {
        int32_t percent;
        float threshold;
    };
    // Zero and negative percents fall back to 0.9, and 100 gives 0.95 rather than 1. An ordinary
    // value is divided by 100, so 50 becomes 0.5.
    for (const Percent& p : {Percent{0, 0.9f}, Percent{-5, 0.9f}, Percent{100, 0.95f}, Percent{50, 0.5f}}) {
        task.set_makeuppercent(p.percent);
        EXPECT_FLOAT_EQ(PaintThreshold(task), p.threshold) << p.percent;
    }
    EXPECT_FLOAT_EQ(MakeUpAnimationSeconds(task), 2.0f);
    // A negative time is treated like an unset one and gives the default of 2 seconds.
    task.set_makeupanimatime(-1);
    EXPECT_FLOAT_EQ(MakeUpAnimationSeconds(task), 2.0f);
    task.set_makeupanimatime(1.5f);
    EXPECT_FLOAT_EQ(MakeUpAnimationSeconds(task), 1.5f);
    EXPECT_EQ(BubbleAddress(task), "UI/UIBubble");
    task.add_tipfxpos(1266);
    EXPECT_FALSE(ScaleReferencePoint(task.tipfxpos(), 1266, 585)) << "one value: the effect sits on the target";
    task.add_tipfxpos(585);
    // Exactly two values make a point. Both coordinates come out halved here, 1266 to 633 and 585
    // to 292.5.
    const auto point = ScaleReferencePoint(task.tipfxpos(), 1266, 585);
    // Must stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(point);
    EXPECT_FLOAT_EQ(point->first, 633);
    EXPECT_FLOAT_EQ(point->second, 292.5f);
    // A third value makes the list unusable again, so the length is compared with two and not
    // merely checked as a minimum.
    task.add_tipfxpos(1);
    EXPECT_FALSE(ScaleReferencePoint(task.tipfxpos(), 1266, 585));
    EXPECT_EQ(StarsAfterCost(3, 5), 0) << "never negative";
    EXPECT_EQ(StarsAfterCost(10, 0), 10);
    EXPECT_EQ(StarsAfterCost(10, 4), 6);
}

// Only key 2 exists in the chain map, so chain 3 forces the fallback. The flag then picks between
// two fixed fallback names.
TEST(Tasks, MakeUpPanelFallsBackWhenTheChainIsMissing) {
    cfg::PBKxTasksChains chains;
    (*chains.mutable_taskchains())[2].set_panelname("UI_Panel_2");
    cfg::PBKxTask task;
    task.set_chainid(2);
    EXPECT_EQ(MakeUpPanelName(chains, task, false), "UI_Panel_2");
    task.set_chainid(3);
    EXPECT_EQ(MakeUpPanelName(chains, task, false), "UI_KxMetaMakeUpPlayPanel");
    EXPECT_EQ(MakeUpPanelName(chains, task, true), "UI_KxMetaMakeUpPlayPanel_limitmakeup");
}

TEST(Tasks, MakeUpProgressOverEpisodeCells) {
    cfg::PBKxTasks tasks;
    cfg::PBKxTasksChain chain;
    // Tasks 1 to 3 share phase 1 and task 4 is alone in phase 2, which gives one phase with inner
    // steps and one without.
    for (auto [id, phase] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}}) {
        auto* t = AddStoryTask(tasks, id);
        t->set_phase(phase);
        t->add_associationphase(1);
        t->add_associationphase(5); // no episode row: no cell
        t->add_associationphase(2);
        chain.add_taskid(id);
    }
    cfg::PBKxMakeUpEpisode episodes;
    (*episodes.mutable_makeupepisode())[1].set_id(1);
    (*episodes.mutable_makeupepisode())[2].set_id(2);
    const TaskTable table(tasks);
    EXPECT_DOUBLE_EQ(MakeUpProgress(*table.GetTaskData(1), chain, table, episodes), 0.0);
    // The two cells are phases 1 and 2. Task 2 is halfway through the three tasks of the first
    // cell, so its progress is (0 + 1/2) / 2 = 0.25. Counting phase 5 as a cell would change the
    // divisor to 3.
    EXPECT_DOUBLE_EQ(MakeUpProgress(*table.GetTaskData(2), chain, table, episodes), 0.25);
    EXPECT_DOUBLE_EQ(MakeUpProgress(*table.GetTaskData(3), chain, table, episodes), 0.5);
    // Task 4 opens the second cell: (1 + 0) / 2 = 0.5, the same value as the end of the first
    // cell. With one task there is no span to divide by, hence the fixed f of 0.
    EXPECT_DOUBLE_EQ(MakeUpProgress(*table.GetTaskData(4), chain, table, episodes), 0.5) << "a one-task phase: f = 0";
}

// Owns the tables that the group functions read together: a group names a chain by id, and the
// chain lists the task ids. Nothing checks these links on entry, so a test can leave a chain out
// on purpose.
struct StoryFixture {
    cfg::PBKxTasks tasks;
    cfg::PBKxTasksChains chains;
    cfg::PBKxTaskGroups groups;
    cfg::PBKxPlots plots;

    // Creates the map entry on first use. A second call with the same id would append to the
    // existing task list, not replace it.
    void Chain(int32_t id, std::vector<int32_t> ids) {
        auto& chain = (*chains.mutable_taskchains())[id];
        chain.set_id(id);
        chain.mutable_taskid()->Add(ids.begin(), ids.end());
    }
    // Appends without looking for an existing id, which lets a test create duplicates. The
    // returned pointer stays valid when later groups are added, because a repeated message field
    // does not move its elements as it grows.
    cfg::PBKxTaskGroup* Group(int32_t id, int32_t chapter, int32_t chain) {
        auto* g = groups.add_taskgroups();
        g->set_group_id(id);
        g->set_chapter(chapter);
        g->set_chain_id(chain);
        return g;
    }
};

TEST(TaskGroups, IndexFirstGroupWinsAndDuplicatesFail) {
    StoryFixture f;
    f.Chain(1, {11, 12});
    f.Chain(2, {12, 13});
    f.Group(101, 1, 1);
    f.Group(102, 1, 2);
    std::string error;
    const auto index = TaskGroupIndex::Build(f.groups, f.chains, &error);
    ASSERT_TRUE(index) << error;
    // Task 12 is listed in both chains and belongs to group 101, whose row comes first. Task 13 is
    // only in chain 2, so it leads to 102.
    EXPECT_EQ(index->GetTaskGroupViaTask(12)->group_id(), 101);
    EXPECT_EQ(index->GetTaskGroupViaTask(13)->group_id(), 102);
    EXPECT_EQ(index->GetTaskGroup(103), nullptr);
    // The repeated id is rejected even though this row has another chapter: group ids must be
    // unique across the whole table.
    f.Group(101, 2, 1);
    EXPECT_FALSE(TaskGroupIndex::Build(f.groups, f.chains, &error));
    EXPECT_EQ(error, "duplicate task group id 101");
}

TEST(TaskGroups, CurrentGroupStatusAndSubGroups) {
    StoryFixture f;
    f.Chain(1, {11, 12});
    f.Chain(2, {13});
    f.Group(101, 1, 1);
    f.Group(102, 1, 2);
    f.Group(201, 2, 9); // a missing chain counts as done
    // Chain 1 still lacks task 12, so group 101 remains current. Once 11 and 12 are both complete,
    // the next line moves on to 102.
    EXPECT_EQ(CurrentTaskGroup(f.groups, f.chains, 1, Progress({11}))->group_id(), 101);
    EXPECT_EQ(CurrentTaskGroup(f.groups, f.chains, 1, Progress({11, 12}))->group_id(), 102);
    EXPECT_EQ(CurrentTaskGroup(f.groups, f.chains, 1, Progress({11, 12, 13}))->group_id(), 102)
        << "all done: the chapter's last group";
    // Chapter 3 has no groups at all, which is the case that yields null; a fully finished chapter
    // does not.
    EXPECT_EQ(CurrentTaskGroup(f.groups, f.chains, 3, Progress({})), nullptr);
    // The last argument is the id of the current group. A finished chain gives Done whatever that
    // id is, and an unfinished group is Running only when it is the current one, otherwise Lock.
    EXPECT_EQ(GroupStatus(f.groups.taskgroups(0), f.chains, Progress({11, 12}), 102), TaskGroupStatus::Done);
    EXPECT_EQ(GroupStatus(f.groups.taskgroups(1), f.chains, Progress({}), 102), TaskGroupStatus::Running);
    EXPECT_EQ(GroupStatus(f.groups.taskgroups(1), f.chains, Progress({}), 101), TaskGroupStatus::Lock);
    EXPECT_EQ(GroupStatus(f.groups.taskgroups(2), f.chains, Progress({}), 0), TaskGroupStatus::Done);

    cfg::PBKxTaskGroup group;
    // The entries are sizes, not ids: the first sub-group covers positions 0 and 1, the second
    // covers 2 to 4, and position 5 is past the end and gives -1.
    group.add_tasksubgroup(2);
    group.add_tasksubgroup(3);
    for (auto [position, sub] : {std::pair{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, -1}}) {
        EXPECT_EQ(SubGroupOf(group, position), sub) << position;
    }
    EXPECT_EQ(SubGroupOf(cfg::PBKxTaskGroup(), 0), -1);
}

TEST(TaskGroups, GiftBoxesAndTheirEntries) {
    cfg::PBKxTaskGifts gifts;
    auto& gift = (*gifts.mutable_taskgifts())[1];
    for (const char* entry : {"11:50", "11", "", "x:5"}) {
        gift.add_items(entry);
    }
    cfg::PBKxTaskGroup group;
    EXPECT_EQ(GroupGift(gifts, group), nullptr) << "gift_id 0";
    group.set_gift_id(2);
    EXPECT_EQ(GroupGift(gifts, group), nullptr) << "no row";
    group.set_gift_id(1);
    ASSERT_NE(GroupGift(gifts, group), nullptr);
    // Each entry yields one item, even a malformed or empty one, with 0 for the part that cannot
    // be read. The result therefore keeps the length and order of the row.
    EXPECT_EQ(TaskGiftItems(*GroupGift(gifts, group)), (std::vector<ItemCount>{{11, 50}, {11, 0}, {0, 0}, {0, 5}}));
}

TEST(TaskGroups, CompletionCountsPhotoStepsOfStoryTasks) {
    StoryFixture f;
    AddStoryTask(f.tasks, 1)->set_tasktype(1);
    auto* story = AddStoryTask(f.tasks, 2);
    story->set_tasktype(3);
    // This id ties the task to its plot. All three steps below carry 900, and only those whose ui
    // names a plot camera count as photos.
    story->set_dialogue_id(900);
    for (const char* ui : {"ui_plot_camera_a", "UI_Other", "ui_plot_camera_b"}) {
        auto* step = f.plots.add_plots();
        step->set_id(900);
        step->set_type(cfg::EKxPlotType_game);
        step->set_ui(ui);
    }
    f.Chain(1, {1, 2});
    const auto* group = f.Group(101, 1, 1);
    const TaskTable tasks(f.tasks);
    const PlotTable plots(f.plots);
    // The returned function ignores its argument and reports the same photo progress for any plot.
    const auto photos = [](int32_t progress) { return [progress](int32_t) { return progress; }; };
    // Units: task 1, photo steps 1 and 3 of plot 900.
    EXPECT_DOUBLE_EQ(GroupCompletion(*group, f.chains, tasks, plots, Progress({}), photos(0)), 0.0);
    // Task 1 is done and progress 1 reaches photo step 1 but not step 3, so 2 of the 3 units
    // count.
    EXPECT_DOUBLE_EQ(GroupCompletion(*group, f.chains, tasks, plots, Progress({1}), photos(1)), 2.0 / 3);
    EXPECT_DOUBLE_EQ(GroupCompletion(*group, f.chains, tasks, plots, Progress({1}), photos(3)), 1.0);
    // A completed story task brings in all its photo steps even when the photo progress is 0.
    EXPECT_DOUBLE_EQ(GroupCompletion(*group, f.chains, tasks, plots, Progress({1, 2}), photos(0)), 1.0);
    // Task 1 is complete but also running, so its unit is not counted.
    EXPECT_DOUBLE_EQ(GroupCompletion(*group, f.chains, tasks, plots, Progress({1}, {1}), photos(0)), 0.0);
    // Chain 42 does not exist, so there are no units and the result must be 0, not the outcome of
    // 0 / 0. Adding this group leaves the earlier group pointer valid.
    EXPECT_DOUBLE_EQ(GroupCompletion(*f.Group(102, 1, 42), f.chains, tasks, plots, Progress({}), photos(0)), 0.0)
        << "a group with no units is 0";
}

TEST(Plots, StepsReactionsSkipsAndPhotos) {
    cfg::PBKxPlots table;
    auto step = [&table](int32_t id, cfg::EKxPlotType type, const char* ui = "") {
        auto* s = table.add_plots();
        s->set_id(id);
        s->set_type(type);
        s->set_ui(ui);
        return s;
    };
    // The rows of plots 1 and 2 are interleaved, so Steps has to gather them by id while keeping
    // table order. Plot 1 ends up with comic, chapter_complete, game, chapter_complete, comic.
    step(1, cfg::EKxPlotType_comic, "UI_A")->set_transition("UI_T");
    step(2, cfg::EKxPlotType_pop_text);
    step(1, cfg::EKxPlotType_chapter_complete, "Effect");
    step(1, cfg::EKxPlotType_game, "ui_plot_camera_x");
    step(2, cfg::EKxPlotType_comic);
    step(1, cfg::EKxPlotType_chapter_complete);
    step(1, cfg::EKxPlotType_comic, "UI_A");
    const PlotTable plots(table);
    const auto one = plots.Steps(1);
    ASSERT_EQ(one.size(), 5u);
    EXPECT_FALSE(IsReactionPlot(one));
    EXPECT_TRUE(IsReactionPlot(plots.Steps(2))) << "decided by the first row only";
    EXPECT_FALSE(plots.HasPlot(3));
    EXPECT_TRUE(plots.Steps(3).empty());
    // This result counts from 0: index 3 is the second chapter_complete row. Nothing of that type
    // follows index 3, so the next call gives -1.
    EXPECT_EQ(SkipTarget(one, 0), 3) << "the last chapter_complete after the step";
    EXPECT_EQ(SkipTarget(one, 3), -1);
    // Photo steps count from 1, unlike SkipTarget: the game row at index 2 is reported as 3.
    EXPECT_EQ(PhotoStepIndices(one), (std::vector<int>{3}));
    // UI_A is used by two steps but listed once, a transition follows its step's panel, and the ui
    // of a chapter_complete step is left out.
    EXPECT_EQ(PreloadPanels(one), (std::vector<std::string>{"UI_A", "UI_T", "ui_plot_camera_x"}));
    EXPECT_FALSE(ShowsSkipButton(111011));
    EXPECT_TRUE(ShowsSkipButton(1));

    cfg::PBKxTasks tasks;
    AddStoryTask(tasks, 5)->set_cost(7);
    tasks.mutable_tasks(0)->set_dialogue_id(1);
    // The price comes from the task whose dialogue_id is this plot. No task names plot 2, so the
    // default of 300 applies.
    EXPECT_EQ(PhotoCost(tasks, 1), 7);
    EXPECT_EQ(PhotoCost(tasks, 2), 300);
}

TEST(Plots, ReactionTimesSlotValuesAndBackgrounds) {
    cfg::PBKxPlot step;
    step.set_type(cfg::EKxPlotType_pop_text);
    EXPECT_FLOAT_EQ(StickSeconds(step), 2);
    EXPECT_FLOAT_EQ(ShowSeconds(step), 2);
    // The same step is changed from here on, so earlier settings stay in force. A dialog is shown
    // for 7 seconds by default and for 4 with a stick time of 1, until an explicit show_duration
    // overrides both.
    step.set_type(cfg::EKxPlotType_pop_dialog);
    EXPECT_FLOAT_EQ(ShowSeconds(step), 7);
    step.set_stick_duration(1);
    EXPECT_FLOAT_EQ(ShowSeconds(step), 4);
    step.set_show_duration(9);
    EXPECT_FLOAT_EQ(ShowSeconds(step), 9);

    EXPECT_EQ(ParseSlotValue("").kind, SlotValue::Kind::Hidden);
    const auto picture = ParseSlotValue("anna_smile");
    EXPECT_EQ(picture.kind, SlotValue::Kind::Picture);
    EXPECT_EQ(picture.asset, "Plot/anna_smile");
    // The parts after the prefix are split at @ into prefab, animation and skin. The animation is
    // required, and the prefab name gets the same Plot/ folder as a picture.
    const auto skinned = ParseSlotValue("prefab:Bella@idle@casual");
    EXPECT_EQ(skinned.kind, SlotValue::Kind::Skeleton);
    EXPECT_EQ(skinned.asset, "Plot/Bella");
    EXPECT_EQ(skinned.animation, "idle");
    EXPECT_EQ(skinned.skin, "casual");
    EXPECT_EQ(ParseSlotValue("prefab:Bella@idle").skin, "");
    EXPECT_EQ(ParseSlotValue("prefab:Bella@idle@a@b").skin, "") << "the skin only with exactly three parts";
    EXPECT_EQ(ParseSlotValue("prefab:Bella").kind, SlotValue::Kind::Invalid);

    EXPECT_EQ(ParsePlotBackground("").kind, PlotBackground::Kind::None);
    // Unlike a slot value, an animated background needs no animation part after the prefab name.
    EXPECT_EQ(ParsePlotBackground("prefab:Rain").address, "Plot/Rain");
    EXPECT_EQ(ParsePlotBackground("prefab:Rain").kind, PlotBackground::Kind::Animated);
    EXPECT_EQ(ParsePlotBackground("sky").kind, PlotBackground::Kind::Picture);
}

// Four chapters unlocked by tasks 100, 200, 300 and 400. Chapter 4 has no dialogue_id, and that
// absence is what marks it as coming soon.
cfg::PBKxChapter Chapters() {
    cfg::PBKxChapter chapters;
    for (auto [id, unlock, soon] : {std::tuple{1, 100, false}, {2, 200, false}, {3, 300, false}, {4, 400, true}}) {
        auto* c = chapters.add_chapters();
        c->set_id(id);
        c->set_unlock(unlock);
        if (!soon) {
            c->add_dialogue_id(id * 1000);
        }
    }
    return chapters;
}

TEST(Chapters, StateAtLoadFromCompletedTasks) {
    const auto chapters = Chapters();
    const auto at = [&chapters](std::set<int32_t> done) {
        return ComputeChapterState(chapters, [done](int32_t id) { return done.count(id) != 0; });
    };
    EXPECT_EQ(at({}).current, 1) << "the story has not begun";
    EXPECT_TRUE(at({}).done.empty());
    EXPECT_EQ(at({100}).current, 1);
    // A chapter is finished when the unlock task of the next one is complete: 200 opens chapter 2
    // and so puts chapter 1 into done.
    const auto second = at({100, 200});
    EXPECT_EQ(second.current, 2);
    EXPECT_EQ(second.done, (std::set<int32_t>{1}));
    // Chapter 4 has no row after it, so its own task 400 decides that it is done. It still cannot
    // become current, because it has no dialogue.
    const auto end = at({100, 200, 300, 400});
    EXPECT_EQ(end.current, 3) << "everything finished: the last playable chapter";
    EXPECT_EQ(end.done, (std::set<int32_t>{1, 2, 3, 4})) << "the last row compares with itself";
    EXPECT_EQ(StatusOf(second, 2), ChapterStatus::Running);
    EXPECT_EQ(StatusOf(second, 3), ChapterStatus::Lock);
    EXPECT_EQ(LastPlayableChapter(chapters)->id(), 3);
}

TEST(Chapters, AdvanceOnTheNextUnlockTaskButNotIntoComingSoon) {
    const auto chapters = Chapters();
    ChapterState state{1, {}};
    // Task 100 unlocks the chapter that is already current, so it arms the opening cartoon without
    // moving the state.
    EXPECT_TRUE(AdvanceChapter(chapters, state, 100).armOpeningCartoon);
    EXPECT_EQ(state.current, 1);
    EXPECT_FALSE(AdvanceChapter(chapters, state, 300).moved) << "not the next chapter's task";
    // The capture has to exist before the call that writes the log line checked below.
    platform::log::Capture capture;
    const auto moved = AdvanceChapter(chapters, state, 200);
    EXPECT_TRUE(moved.moved);
    EXPECT_EQ(moved.finished, 1);
    EXPECT_EQ(state.current, 2);
    EXPECT_TRUE(capture.Contains("Complete Chapter : 1"));
    // The result is not needed: this call only brings the state to chapter 3 for the next step.
    AdvanceChapter(chapters, state, 300);
    // Finishing a chapter and entering the next are separate results. Task 400 completes chapter 3
    // and adds it to done, while current stays where it is.
    const auto soon = AdvanceChapter(chapters, state, 400);
    EXPECT_EQ(soon.finished, 3);
    EXPECT_FALSE(soon.moved) << "the coming-soon chapter is not entered";
    EXPECT_EQ(state.current, 3);
    EXPECT_TRUE(state.done.count(3));
}

TEST(Chapters, SeasonOfAChapterIsTheFirstListingIt) {
    cfg::PBKxChapterSeason seasons;
    auto* s1 = seasons.add_seasons();
    s1->set_id(1);
    s1->add_content(1);
    s1->add_content(2);
    auto* s2 = seasons.add_seasons();
    s2->set_id(2);
    // Chapter 2 is listed in both seasons, so the order of the season rows decides the answer.
    s2->add_content(2);
    s2->add_content(3);
    EXPECT_EQ(SeasonOfChapter(seasons, 2)->id(), 1);
    EXPECT_EQ(SeasonOfChapter(seasons, 3)->id(), 2);
    EXPECT_EQ(SeasonOfChapter(seasons, 9), nullptr);
}

} // namespace
} // namespace orvel::schema::config
