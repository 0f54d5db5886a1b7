/*
 * Supplies the story tests with small tables, recording fakes and the fixture that joins them to
 * the managers. StoryTables fills its rows in code, or loads the content tables through Content,
 * and Config hands them on to the managers. The fakes write one journal line per call and answer
 * at once unless a hold flag is set, so a test can compare the whole course of a flow as a list of
 * strings. Start builds the managers in order of dependency and hooks the task events into the
 * journal too, and Take empties it between checks.
 */
#include "StoryFixture.h"

#include "support/SchemaTestSupport.h"

#include <fmt/format.h>

#include <tuple>

namespace orvel::meta::story::tasks::test {

namespace {

// Adds a released task, with task_limit 1, and returns the row so that the caller can set the
// fields which only some tasks need.
cfg::PBKxTask& AddTask(cfg::PBKxTasks& tasks, int32_t id, TaskType type, int32_t cost, int32_t chain,
                       std::initializer_list<int32_t> unlock) {
    cfg::PBKxTask& task = *tasks.add_tasks();
    task.set_id(id);
    task.set_tasktype(static_cast<int32_t>(type));
    task.set_cost(cost);
    task.set_chainid(chain);
    task.set_task_limit(1);
    // This id hides the parameter of the same name, which has already been stored above.
    for (int32_t id : unlock) {
        task.add_unlock(id);
    }
    return task;
}

// Chains sit in a map keyed by id, so a second call with the same id would append to the existing
// chain and not add another.
void AddChain(cfg::PBKxTasksChains& chains, int32_t id, std::initializer_list<int32_t> taskIds) {
    cfg::PBKxTasksChain& chain = (*chains.mutable_taskchains())[id];
    chain.set_id(id);
    for (int32_t task : taskIds) {
        chain.add_taskid(task);
    }
}

// A group shares its id with its chain: group 2 owns chain 2. A next of 0 marks the last group.
cfg::PBKxTaskGroup& AddGroup(cfg::PBKxTaskGroups& groups, int32_t id, int32_t chapter, int32_t gift, int32_t next) {
    cfg::PBKxTaskGroup& group = *groups.add_taskgroups();
    group.set_group_id(id);
    group.set_chapter(chapter);
    group.set_chain_id(id);
    group.set_gift_id(gift);
    group.set_next_group(next);
    return group;
}

void AddChapter(cfg::PBKxChapter& chapters, int32_t id, int32_t unlock, bool comingSoon) {
    cfg::ChapterInfo& chapter = *chapters.add_chapters();
    chapter.set_id(id);
    chapter.set_unlock(unlock);
    // A coming-soon chapter is recognised by its lack of a dialogue id; the others get 900 plus
    // their id, so chapter 2 has 902.
    if (!comingSoon) {
        chapter.add_dialogue_id(900 + id);
    }
}

// Rows carry no step number. A step's number is its place among the rows with the same id, so the
// order of the calls is the order of play.
void AddStep(cfg::PBKxPlots& plots, int32_t id, cfg::EKxPlotType type, std::string textkey, std::string ui = {}) {
    cfg::PBKxPlot& step = *plots.add_plots();
    step.set_id(id);
    step.set_type(type);
    step.set_textkey(std::move(textkey));
    step.set_ui(std::move(ui));
}

// Joins pairs as id:count with commas between them, so {11, 50} and {102, 1} give "11:50,102:1";
// an empty span gives an empty string.
std::string Items(std::span<const std::pair<int32_t, int32_t>> items) {
    std::string text;
    for (const auto& [id, count] : items) {
        text += fmt::format("{}{}:{}", text.empty() ? "" : ",", id, count);
    }
    return text;
}

// A play screen's answer: the result at once, or a wait the test never ends.
platform::Task<PlayResult> Answer(bool hold, std::vector<platform::TaskCompletionSource<PlayResult>>& held,
                                  const PlayResult& result) {
    // The source is stored in held so that the wait lasts beyond this call; result is not used in
    // that case.
    if (hold) {
        held.emplace_back();
        return held.back().GetTask();
    }
    return platform::Task<PlayResult>::FromResult(result);
}

} // namespace

// Tasks 100 to 201 form one line in which each unlocks the next, spread over three chains and two
// chapters. The order of the rows matters, because several are changed afterwards by their
// position.
StoryTables::StoryTables() {
    using enum TaskType;
    AddTask(tasks, 100, Build, 0, 1, {}).set_room(1);
    AddTask(tasks, 101, Build, 10, 1, {100}).set_meta_play("7");
    // Position 1 is task 101, the second row added.
    tasks.mutable_tasks(1)->set_room(1);
    tasks.mutable_tasks(1)->set_destroyanima("ScenePlot_101");
    cfg::PBKxTask& story = AddTask(tasks, 102, Story, 5, 2, {101});
    story.set_dialogue_before(501);
    story.set_dialogue_id(500);
    story.set_dialogue_delay(50);
    story.set_room(2);
    // The only MakeUp task in these tables, so the one row here that covers that type.
    AddTask(tasks, 103, MakeUp, 20, 2, {102});
    AddTask(tasks, 200, Build, 30, 3, {103}).set_room(1);
    AddTask(tasks, 201, Build, 0, 3, {200});
    // A later duplicate of 101 (the first row wins) and the release gate.
    AddTask(tasks, 101, Build, 99, 1, {100}).set_room(1);
    AddTask(tasks, 999, Build, 0, 0, {}).set_task_limit(0);
    AddTask(tasks, 1000, Build, 0, 0, {});
    const std::tuple<int32_t, int32_t, const char*> roomTasks[] = {{700, 3, "70"}, {701, 4, "71"}, {702, 0, ""}};
    for (const auto& [id, cost, script] : roomTasks) {
        cfg::PBKxTask& room = AddTask(tasks, id, Build, cost, 0, {});
        room.set_room(7);
        room.set_meta_play(script);
    }
    // Counted from the end, the last three rows are 700, 701 and 702. This gives 700 a plot before
    // it and 701 a plot with a delay, while 702 keeps none. A task added after the loop would
    // shift these positions.
    tasks.mutable_tasks(tasks.tasks_size() - 3)->set_dialogue_before(501);
    tasks.mutable_tasks(tasks.tasks_size() - 2)->set_dialogue_id(501);
    tasks.mutable_tasks(tasks.tasks_size() - 2)->set_dialogue_delay(10);

    AddChain(chains, 1, {100, 101});
    AddChain(chains, 2, {102, 103});
    AddChain(chains, 3, {200, 201});
    AddGroup(groups, 1, 1, 50, 2);
    AddGroup(groups, 2, 1, 60, 3);
    AddGroup(groups, 3, 2, 0, 0);
    AddGroup(groups, 1, 2, 0, 0); // a repeated id: dropped

    cfg::PBKxTaskGift& fifty = (*gifts.mutable_taskgifts())[50];
    fifty.set_gift_id(50);
    // Only the first entry has the full id:count form. The others lack a count, are empty or have
    // an id that is not a number, so that reading a gift meets each of these shapes.
    for (const char* entry : {"11:50", "102", "", "x:5"}) {
        fifty.add_items(entry);
    }
    cfg::PBKxTaskGift& sixty = (*gifts.mutable_taskgifts())[60];
    sixty.set_gift_id(60);
    sixty.add_items("310:1");
    sixty.add_items("11:5");

    cfg::PBKxMakeUpSuit& suit = *suits.add_suits();
    // Gift 60 names 310, the id of this suit, so that gift stands for three pieces and not for a
    // single item.
    suit.set_id(310);
    for (int32_t piece : {301, 302, 303}) {
        suit.add_items(piece);
    }

    AddChapter(chapters, 1, 100, false);
    AddChapter(chapters, 2, 200, false);
    // No task row has the id 300, in keeping with a chapter that is still coming soon.
    AddChapter(chapters, 3, 300, true);

    using enum cfg::EKxPlotType;
    AddStep(plots, 500, EKxPlotType_comic, "p500_1");
    // Only the first row of plot 500 sets this flag, yet a skip at step 4 is reported as well: the
    // flag on the first row counts for the whole plot.
    plots.mutable_plots(0)->set_bi(true);
    // The only row with a panel name, and so the one that the preload test expects.
    AddStep(plots, 500, EKxPlotType_game, "p500_2", "ui_plot_camera_01");
    AddStep(plots, 500, EKxPlotType_comic, "p500_3");
    AddStep(plots, 500, EKxPlotType_chapter_complete, "p500_4");
    AddStep(plots, 501, EKxPlotType_comic, "p501_1");
    AddStep(plots, 502, EKxPlotType_pop_text, "p502_1");
    AddStep(plots, 502, EKxPlotType_pop_dialog, "p502_2");
    AddStep(plots, 503, EKxPlotType_comic, "p503_1");
    // Takes the last row, so it has to stay directly after the step of plot 503 that it changes.
    plots.mutable_plots(plots.plots_size() - 1)->set_changeroom(3);
}

// The constructor has already put in the sample rows; each assignment replaces a whole table, so
// none of them mix with the loaded content.
StoryTables StoryTables::Content() {
    StoryTables story;
    story.tasks = orvel::test::LoadContentTable<cfg::PBKxTasks>();
    story.chains = orvel::test::LoadContentTable<cfg::PBKxTasksChains>();
    story.groups = orvel::test::LoadContentTable<cfg::PBKxTaskGroups>();
    story.gifts = orvel::test::LoadContentTable<cfg::PBKxTaskGifts>();
    story.chapters = orvel::test::LoadContentTable<cfg::PBKxChapter>();
    story.plots = orvel::test::LoadContentTable<cfg::PBKxPlots>();
    story.suits = orvel::test::LoadContentTable<cfg::PBKxMakeUpSuits>();
    return story;
}

// At least suits is handed on by address, so the tables must stay where they are for as long as
// the config is used.
StoryConfig StoryTables::Config() const {
    return {.tasks = tasks,
            .chains = chains,
            .groups = groups,
            .gifts = gifts,
            .chapters = chapters,
            .plots = plots,
            .suits = &suits};
}

// ===== the fakes =====

StorySeams RecordingSeams::Seams() {
    // One object fills six roles, so all their calls land in one journal in the order they were
    // made. The limited room is not set here; Start adds it.
    return {.analytics = this, .rooms = this, .metaPlay = this, .makeUp = this, .screens = this, .plots = this};
}

void RecordingSeams::TaskEvent(std::string_view name, const TaskEventData& data) {
    m_journal.push_back(fmt::format("{} {} {}", name, data.task_id, data.star));
}

// A skip of plot 500 at its first step reads "meta 500 skip 1 p500_1".
void RecordingSeams::MetaEvent(const MetaEventData& data) {
    m_journal.push_back(fmt::format("meta {} {} {} {}", data.story_id, data.action, data.skip_number, data.skip_id));
}

void RecordingSeams::UploadUserData() {
    m_journal.push_back("upload");
}

platform::Task<void> RecordingSeams::EnterRoom(int32_t roomId) {
    m_journal.push_back(fmt::format("room {}", roomId));
    // Remembered as well as journaled, so that the fake can tell which room was entered last.
    currentRoom = roomId;
    return platform::Task<void>::CompletedTask();
}

platform::Task<void> RecordingSeams::ReviewInTask() {
    m_journal.push_back("review room");
    return platform::Task<void>::CompletedTask();
}

void RecordingSeams::OnFurnitureUpdate(const cfg::PBKxTask& task) {
    m_journal.push_back(fmt::format("furniture {}", task.id()));
}

void RecordingSeams::DestroyScenePlot(std::string_view name) {
    m_journal.push_back(fmt::format("destroy {}", name));
}

platform::Task<PlayResult> RecordingSeams::Play(const cfg::PBKxTask& task) {
    m_journal.push_back(fmt::format("play {}", task.id()));
    return Answer(holdPlay, m_held, playResult);
}

void RecordingSeams::EnableExitButton(bool enabled) {
    m_journal.push_back(enabled ? "exit on" : "exit off");
}

void RecordingSeams::Close() {
    m_journal.push_back("close meta play");
}

platform::Task<PlayResult> RecordingSeams::Play(std::string_view panelName, const cfg::PBKxTask& task) {
    m_journal.push_back(fmt::format("make-up {} {}", panelName, task.id()));
    // Runs the test's hook before the answer is given, so a task finished there is already
    // recorded when the waiting flow goes on. A held or unplayed screen does not call it.
    if (!holdPlay && playResult.played && makeUpFinishes) {
        makeUpFinishes(task);
    }
    return Answer(holdPlay, m_held, playResult);
}

void RecordingSeams::Close(std::string_view panelName) {
    m_journal.push_back(fmt::format("close {}", panelName));
}

platform::Task<void> RecordingSeams::ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) {
    m_journal.push_back("reward " + Items(items));
    return platform::Task<void>::CompletedTask();
}

void RecordingSeams::SetHintTask(int32_t taskId) {
    m_journal.push_back(fmt::format("hint {}", taskId));
}

void RecordingSeams::OpenSeasonPage() {
    m_journal.push_back("season page");
}

void RecordingSeams::RecordUnlockEffect(int32_t chapterId, int32_t bit) {
    m_journal.push_back(fmt::format("effect {} {}", chapterId, bit));
}

void RecordingSeams::CloseTaskMap() {
    m_journal.push_back("close task map");
}

void RecordingSeams::HideTaskMap() {
    m_journal.push_back("hide task map");
}

void RecordingSeams::ShowTaskMap() {
    m_journal.push_back("show task map");
}

void RecordingSeams::ShowReactions(std::span<const cfg::PBKxPlot* const> steps) {
    m_journal.push_back(fmt::format("reactions {}", steps.size()));
}

platform::Task<void> RecordingSeams::OpenTransition(std::string_view name) {
    m_journal.push_back(fmt::format("cover {}", name));
    return platform::Task<void>::CompletedTask();
}

platform::Task<void> RecordingSeams::CloseTransition() {
    m_journal.push_back("uncover");
    return platform::Task<void>::CompletedTask();
}

// The order is part of what tests compare: the step's line comes first, then the skip's report,
// since OnSkip is called before this returns.
platform::Task<void> RecordingSeams::PlayStep(const cfg::PBKxPlot& step, PlotContext& context) {
    m_journal.push_back(fmt::format("step {}.{}", context.PlotId, context.PlotIndex));
    const std::pair<int32_t, int32_t> at{context.PlotId, context.PlotIndex};
    if (failSteps.count(at) != 0) {
        // A failure is told through the context alone; the step's own task still completes
        // normally.
        context.Result = false;
    }
    if (skipSteps.count(at) != 0) {
        context.OnSkip();
    }
    // Checked last, so a step can be marked as failed or skipped and still be held.
    if (holdSteps) {
        m_heldSteps.emplace_back();
        return m_heldSteps.back().GetTask();
    }
    return platform::Task<void>::CompletedTask();
}

void RecordingSeams::ClosePlotUIs(int32_t mask) {
    m_journal.push_back(fmt::format("close plots {}", mask));
}

platform::Task<void> RecordingLimitedRoom::Open() {
    m_journal.push_back("limited open");
    // Set before the completed task is returned, so whoever awaits Open finds the room loaded.
    loaded = true;
    return platform::Task<void>::CompletedTask();
}

void RecordingLimitedRoom::Show() {
    m_journal.push_back("limited show");
}

void RecordingLimitedRoom::Hide() {
    m_journal.push_back("limited hide");
}

void RecordingLimitedRoom::RefreshUI() {
    m_journal.push_back("limited refresh");
}

platform::Task<PlayResult> RecordingLimitedRoom::Play(const cfg::PBKxTask& task) {
    // The cost is journaled too, which shows the price the room was given: task 701 reads "limited
    // play 701 4".
    m_journal.push_back(fmt::format("limited play {} {}", task.id(), task.cost()));
    return Answer(holdPlay, m_held, playResult);
}

void RecordingLimitedRoom::Close() {
    m_journal.push_back("limited close");
}

// ===== the fixture =====

StoryFixture::StoryFixture(StoryTables story) : tables(std::move(story)), config(tables.Config()) {
    // The argument has been moved from by now; config is taken from the tables member, which lives
    // as long as the fixture.
    player = &players.MakeLoaded();
}

// Can be called again to start the story anew over the same player, as after a restart: only the
// managers are rebuilt, while saved state, seams and journal carry on.
TaskManager& StoryFixture::Start() {
    // The task manager is given the chapter and plot managers by dereference, so the old one goes
    // before they are replaced.
    tasks.reset();
    StorySeams storySeams = seams.Seams();
    // A null pointer stands for a story without a limited room; withLimitedRoom is read only here,
    // so it must be set before Start.
    storySeams.limitedRoom = withLimitedRoom ? &limitedRoom : nullptr;
    chapters = std::make_unique<ChapterManager>(
        ChapterManagerContext{.tables = config, .player = *player, .seams = storySeams});
    plots = std::make_unique<PlotManager>(PlotManagerContext{.tables = config, .seams = storySeams});
    tasks = std::make_unique<TaskManager>(TaskManagerContext{
        .tables = config, .player = *player, .chapters = *chapters, .plots = *plots, .seams = storySeams});
    // Hooked up before Init, so that a task which begins or ends during Init is journaled as well.
    tasks->OnBeginTask.Add(
        [this](const cfg::PBKxTask& task) { journal.push_back(fmt::format("begin {}", task.id())); });
    tasks->OnEndTask.Add([this](const cfg::PBKxTask& task) { journal.push_back(fmt::format("end {}", task.id())); });
    tasks->Init();
    return *tasks;
}

std::vector<std::string> StoryFixture::Take() {
    return std::exchange(journal, {});
}

// Writes the ids straight into the saved data: no stars are paid, no events are raised and a
// repeated id is added twice. Calling it before Start lets the managers begin from that progress.
void StoryFixture::Complete(std::initializer_list<int32_t> taskIds) {
    for (int32_t id : taskIds) {
        player->Data()->add_complete_task_ids(id);
    }
}

} // namespace orvel::meta::story::tasks::test
