/*
 * Prepares the world the task map's tests run in and records what the map asks of it. The
 * constructor sets up the types, catalog, strings and a loaded player; Start then builds the story
 * managers over that player's save and installs services whose callbacks write lines into
 * m_journal. A test may change the save and call Start again, which replaces managers and services
 * together. Catalog and services are global, so the destructor resets both.
 */
#include "TaskMapFixture.h"

#include "meta/story/taskmap/TaskMapTypes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "support/SchemaTestSupport.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::meta::story::taskmap::test {

TaskMapFixture::TaskMapFixture()
    : m_story(st::test::StoryTables::Content()), m_config(m_story.Config()),
      m_seasons(orvel::test::LoadContentTable<cfg::PBKxChapterSeason>()) {
    RegisterTaskMapTypes();
    ui::UIServices::SetCatalog(&m_catalog);
    UseStrings();
    m_player = &m_players.MakeLoaded();
}

// The installed services hold raw pointers to this fixture's members and lambdas over `this`, so
// they are emptied here, before the members are destroyed. The scene is cleared first, while
// services and catalog are still in place for its objects.
TaskMapFixture::~TaskMapFixture() {
    Scene().Clear();
    TaskMapServices::Install({});
    ui::UIServices::SetCatalog(nullptr);
}

void TaskMapFixture::Start(std::initializer_list<int32_t> completeTasks) {
    // The last id listed ends up as the last task id. An empty list leaves the save as the test
    // wrote it.
    for (const int32_t id : completeTasks) {
        m_player->Data()->add_complete_task_ids(id);
        m_player->Data()->set_last_task_id(id);
    }
    const st::StorySeams seams = m_seams.Seams();
    // The old task manager was given references to the chapter and plot managers, so it goes
    // before they are replaced.
    m_tasks.reset();
    // The callback reads m_plots when it is called, not now, because the plot manager is created
    // after this one.
    m_chapters = std::make_unique<st::ChapterManager>(st::ChapterManagerContext{
        .tables = m_config, .player = *m_player, .seams = seams, .playPlot = [this](int32_t plotId, bool forceReplay) {
            return m_plots->PlayPlot(plotId, forceReplay);
        }});
    m_plots = std::make_unique<st::PlotManager>(st::PlotManagerContext{.tables = m_config, .seams = seams});
    m_tasks = std::make_unique<st::TaskManager>(st::TaskManagerContext{
        .tables = m_config, .player = *m_player, .chapters = *m_chapters, .plots = *m_plots, .seams = seams});
    m_tasks->OnBeginTask.Add(
        [this](const cfg::PBKxTask& task) { m_journal.push_back(fmt::format("begin {}", task.id())); });
    m_tasks->Init();
    // Lines written while loading are dropped, so a test's first Take() starts with its own
    // actions.
    m_journal.clear();
    const auto note = [this](std::string line) { m_journal.push_back(std::move(line)); };
    // Each item brings its own leading space: {11, 50} and {12, 3} give " 11x50 12x3", ready to
    // follow "reward" or "preview".
    const auto items = [](const TaskMapServices::Items& list) {
        std::string text;
        for (const auto& [id, count] : list) {
            text += fmt::format(" {}x{}", id, count);
        }
        return text;
    };
    TaskMapServices::Install({
        .panels = m_manager.get(),
        .tasks = m_tasks.get(),
        .chapters = m_chapters.get(),
        .plots = m_plots.get(),
        .player = m_player,
        .seasons = &m_seasons,
        .gifts = &m_story.gifts,
        .findUnlockEffect = [this](int32_t bit) -> std::optional<int32_t> {
            const auto it = m_effects.find(bit);
            return it == m_effects.end() ? std::nullopt : std::optional<int32_t>(it->second);
        },
        .clearUnlockEffect =
            [this, note](int32_t chapter, int32_t bit) {
                note(fmt::format("clear effect {} of chapter {}", bit, chapter));
                // Erasing the record is what makes an effect show once: the next lookup of the
                // same bit finds nothing.
                m_effects.erase(bit);
            },
        .showReward = [note, items](const TaskMapServices::Items& list) { note("reward" + items(list)); },
        .previewGift = [note, items](const TaskMapServices::Items& list) { note("preview" + items(list)); },
        .postSound = [note](std::string_view event) { note(fmt::format("sound {}", event)); },
        .showTip = [note](std::string_view key) { note(fmt::format("tip {}", key)); },
        .reviewRoomState = [note](int32_t task) { note(fmt::format("review room from {}", task)); },
        .restoreRoom = [note] { note("room restored"); },
        .openLink =
            [note](std::string_view url) {
                note(fmt::format("open {}", url));
                return true;
            },
        .socialPageLink = "https://example.com/orvel",
    });
}

std::string TaskMapFixture::TextOf(std::string_view path) {
    platform::GameObject* object = m_canvas->Find(path);
    auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? std::string(text->GetText()) : std::string("<none>");
}

// False also means that the path was not found, so a false result does not prove that the object
// exists.
bool TaskMapFixture::IsActive(std::string_view path) {
    platform::GameObject* object = m_canvas->Find(path);
    return object != nullptr && object->IsActiveInHierarchy();
}

} // namespace orvel::meta::story::taskmap::test
