/*
 * Builds the setting in which the chain panel runs: config tables from the asset catalog, story
 * rows a test may alter, and the service hooks through which panel and steps reach the managers.
 * Row edits come first, then Start, which makes the hooks, then OpenPanel. The hooks hold raw
 * pointers into the fixture's own members, so the destructor takes down the panels before it
 * empties the services.
 */
#include "ChainPlayFixture.h"

#include "meta/makeup/play/ChainPlayServices.h"
#include "meta/makeup/play/PlayTypes.h"
#include "meta/makeup/steps/StepsServices.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::meta::makeup::play::test {

namespace {

// The parse runs only if the load succeeded, since && stops at the first false. A failure marks
// the test as failed but still returns the table, so the constructor goes on.
template <class T> T LoadTable(platform::assets::AssetCatalog& catalog, std::string_view address) {
    T table;
    platform::assets::AssetHandle bytes = catalog.LoadAssetAsync(address);
    EXPECT_TRUE(bytes.WaitForCompletion() && table.ParseFromString(bytes.Result()->bytes)) << address;
    catalog.Release(bytes);
    return table;
}

} // namespace

ChainPlayFixture::ChainPlayFixture() {
    // The static initializer runs once per process, however many fixtures are built;
    // RegisterPlayTypes below runs for each of them.
    static const bool registered = [] {
        steps::RegisterStepsTypes();
        return true;
    }();
    (void)registered;
    RegisterPlayTypes();
    m_episodes = LoadTable<cfg::PBKxMakeUpEpisode>(m_catalog, "Configs/PBKxMakeUpEpisode");
    m_events = LoadTable<cfg::PBKxMakeUpEvents>(m_catalog, "Configs/PBKxMakeUpEvents");
}

ChainPlayFixture::~ChainPlayFixture() {
    m_manager.reset();
    Scene().Clear();
    ChainPlayServices::Install({});
    steps::StepsServices::Install({});
}

cfg::PBKxTask& ChainPlayFixture::TaskRow(int32_t id) {
    for (cfg::PBKxTask& task : *m_story.tasks.mutable_tasks()) {
        if (task.id() == id) {
            return task;
        }
    }
    // The failure does not stop the test, so a new blank row gives the caller a valid reference to
    // write to.
    ADD_FAILURE() << "no task " << id;
    return *m_story.tasks.add_tasks();
}

cfg::PBKxTask& ChainPlayFixture::AddChainTask(int32_t chainId, int32_t id, const cfg::PBKxTask& like) {
    // A row the content already holds is rewritten in place, and stays where its chain lists it.
    cfg::PBKxTask* task = nullptr;
    for (cfg::PBKxTask& row : *m_story.tasks.mutable_tasks()) {
        if (row.id() == id) {
            task = &row;
        }
    }
    // A repeated message field keeps its elements in place when it grows, so `like` may itself be
    // a row of this table.
    if (task == nullptr) {
        task = m_story.tasks.add_tasks();
    }
    *task = like;
    // The copy brought the id and unlock list of `like`; now the new task is unlocked by `like`
    // alone, e.g. 11104 by 11102.
    task->set_id(id);
    task->clear_unlock();
    task->add_unlock(like.id());
    for (cfg::PBKxTasksChains* chains : {&m_story.chains, &m_chains}) {
        auto& ids = *(*chains->mutable_taskchains())[chainId].mutable_taskid();
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.Add(id);
        }
    }
    return *task;
}

void ChainPlayFixture::Start(std::initializer_list<int32_t> completeTasks, int32_t stars) {
    // Must come first: the pointers captured below are read from members at this moment.
    BubbleFixture::Start(completeTasks, stars);
    st::TaskManager* tasks = m_tasks.get();
    player::PlayerData* player = m_player;
    const cfg::PBKxMakeUpEvents* events = &m_events;
    // Item 0 stands for stars; other ids are looked up as props.
    steps::StepsServices::Install({
        .held = [player](int32_t item) -> int64_t { return item == 0 ? player->Star() : player->GetProp(item); },
        .task = [tasks](int32_t id) { return tasks->GetTaskData(id); },
        .taskDone =
            [tasks](int32_t id) {
                // A task that is complete but still reported as running does not count as done.
                bool running = false;
                return tasks->IsTaskComplete(id, running) && !running;
            },
        .events = [events] { return events; },
    });
    ChainPlayServices::Install({
        .chapters = m_chapters.get(),
        .episodes = &m_episodes,
        .gifts = &m_story.gifts,
        .localize =
            [this](std::string_view table, std::string_view key) {
                return m_localization.GetString(std::string(table), std::string(key));
            },
        .claimReward =
            [this](std::vector<std::pair<int32_t, int32_t>> items, player::EItemReason reason, std::string title) {
                // Gives lines such as "gift UI_taskreward: 900x1", which tests compare literally.
                // The items are really granted too, so player state and journal agree.
                std::string line = "gift " + title + ":";
                for (const auto& [id, count] : items) {
                    line += fmt::format(" {}x{}", id, count);
                    player::Grants(*m_player).AddItem(id, count, reason);
                }
                m_journal.push_back(line);
                return platform::Task<void>::CompletedTask();
            },
    });
}

UIKxMetaMakeUpPlay& ChainPlayFixture::OpenPanel() {
    EXPECT_TRUE(m_manager->Open(std::string(kPanel)).IsValid());
    RunFrames(10);
    m_panel = m_manager->Get<UIKxMetaMakeUpPlay>(kPanel);
    EXPECT_NE(m_panel, nullptr);
    return *m_panel;
}

bool ChainPlayFixture::Complete(int32_t taskId) const {
    const auto& done = m_player->Data()->complete_task_ids();
    return std::find(done.begin(), done.end(), taskId) != done.end();
}

} // namespace orvel::meta::makeup::play::test
