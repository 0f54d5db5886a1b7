/*
 * Sets up the story's chapter, plot and task managers around one loaded player and installs bubble
 * services whose callbacks write a line each to m_journal, which the tests take and compare. The
 * constructor publishes the catalog, and Start then builds the managers and services for a
 * scenario; a test may call it again for its next case. OpenScreen fills m_screen, which
 * BubblesOnScreen reads. The helpers that look up objects report a miss as a test failure but
 * still return something usable, so the test can run on.
 */
#include "BubbleFixture.h"

#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "platform/core/GameObject.h"
#include "platform/ui/input/TestInput.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::meta::makeup::bubble::test {

BubbleFixture::BubbleFixture()
    : m_story(st::test::StoryTables::Content()), m_config(m_story.Config()), m_chains(m_story.chains) {
    RegisterBubbleTypes();
    ui::UIServices::SetCatalog(&m_catalog);
    UseStrings();
    m_player = &m_players.MakeLoaded();
}

// The panels and the scene go first, while the services they may call are still installed. The
// services are emptied next, because their callbacks and pointers lead into this fixture's
// members.
BubbleFixture::~BubbleFixture() {
    m_manager.reset();
    Scene().Clear();
    BubbleServices::Install({});
    ui::UIServices::SetCatalog(nullptr);
}

// The ids are added to the save in the order given, so the last one ends as the last task id:
// {11100, 11101} leaves 11101. A repeated call works on the same player and adds to the ids
// already there.
void BubbleFixture::Start(std::initializer_list<int32_t> completeTasks, int32_t stars, bool realScreen) {
    for (const int32_t id : completeTasks) {
        m_player->Data()->add_complete_task_ids(id);
        m_player->Data()->set_last_task_id(id);
    }
    m_player->SetStar(stars);
    st::StorySeams seams = m_seams.Seams();
    // The old task manager was given references to the chapter and plot managers, so it must go
    // before those two are replaced below.
    m_tasks.reset();
    m_metaPlayScreen = std::make_unique<runner::MetaPlayScreen>(
        runner::MetaGamePlayServices{.panels = m_manager.get(),
                                     .catalog = &m_catalog,
                                     .localize = [this](std::string_view table, std::string_view key) {
                                         return m_localization.GetString(std::string(table), std::string(key));
                                     }});
    // Otherwise the metaPlay seam stays as the recording seams set it.
    if (realScreen) {
        seams.metaPlay = m_metaPlayScreen.get();
    }
    m_chapters = std::make_unique<st::ChapterManager>(
        st::ChapterManagerContext{.tables = m_config, .player = *m_player, .seams = seams});
    m_plots = std::make_unique<st::PlotManager>(st::PlotManagerContext{.tables = m_config, .seams = seams});
    m_tasks = std::make_unique<st::TaskManager>(st::TaskManagerContext{
        .tables = m_config, .player = *m_player, .chapters = *m_chapters, .plots = *m_plots, .seams = seams});
    m_tasks->Init();
    // Lines the seams wrote during the set-up are dropped, so a test starts from an empty journal.
    m_journal.clear();
    const auto note = [this](std::string line) { m_journal.push_back(std::move(line)); };
    BubbleServices::Install({
        .tasks = m_tasks.get(),
        .chains = &m_chains,
        .player = m_player,
        .catalog = &m_catalog,
        .updateFurniture = [this, note](int32_t taskId) -> platform::Task<void> {
            note(fmt::format("furniture {}", taskId));
            if (!m_holdFurniture) {
                return platform::Task<void>::CompletedTask();
            }
            // With m_holdFurniture set, the change stays pending until the test completes the
            // source stored in m_furniture.
            platform::TaskCompletionSource<bool> done;
            m_furniture.push_back(done);
            // The task is passed as a parameter and not captured: the coroutine's frame keeps its
            // parameters, while the lambda object is gone at the end of this statement.
            return [](platform::Task<bool> wait) -> platform::Task<void> { co_await wait; }(done.GetTask());
        },
        .closeRoomMetaAction = [note] { note("room close action"); },
        .showLackOfStar =
            [note](int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost) {
                // Token 0 means the price is in stars: a cost of 3 gives "lack of 3 (icon)", and 2
                // of token 5 gives "lack of 2 of 5 (icon)".
                note(token == 0 ? fmt::format("lack of {} ({})", cost, sprite ? "icon" : "none")
                                : fmt::format("lack of {} of {} ({})", cost, token, sprite ? "icon" : "none"));
            },
        .enterTaskMap = [note] { note("task map"); },
        .postSound = [note](std::string_view event, platform::GameObject*) { note(fmt::format("sound {}", event)); },
    });
}

UIKxMetaPlay& BubbleFixture::OpenScreen() {
    EXPECT_TRUE(m_manager->Open("UI_KxMetaPlayPanel").IsValid());
    RunFrames(10);
    m_screen = m_manager->Get<UIKxMetaPlay>("UI_KxMetaPlayPanel");
    EXPECT_NE(m_screen, nullptr);
    return *m_screen;
}

std::vector<runner::BubbleTaskData> BubbleFixture::Script(int32_t number) {
    platform::Task<runner::ReactTask> loading = runner::ReactTask::Load(m_catalog, number);
    // The load moves on as frames run, so it gets up to ten of them and the loop stops early once
    // it is done.
    for (int i = 0; i < 10 && !loading.IsCompleted(); ++i) {
        RunFrames(1);
    }
    EXPECT_TRUE(loading.IsCompleted() && !loading.IsFaulted()) << number;
    // Result is read after a successful load and not otherwise; a failed or late one gives an
    // empty list.
    return loading.IsCompleted() && !loading.IsFaulted() ? loading.Result().tasks
                                                         : std::vector<runner::BubbleTaskData>{};
}

platform::ui::Vector2 BubbleFixture::Centre(const platform::GameObject& object) {
    const std::optional<platform::ui::Vector2> centre = platform::ui::TestInput::ScreenCenterOf(object);
    EXPECT_TRUE(centre.has_value()) << object.GetName();
    return centre.value_or(platform::ui::Vector2{});
}

std::vector<UIBubble*> BubbleFixture::BubblesOnScreen() {
    return m_screen != nullptr ? m_screen->CurrentBubbles() : std::vector<UIBubble*>{};
}

platform::GameObject& BubbleFixture::Part(UIBubble& bubble, std::string_view path) {
    platform::GameObject* part = bubble.GetGameObject()->Find(path);
    EXPECT_NE(part, nullptr) << path;
    // The bubble itself takes the place of a missing part, so the reference is valid after the
    // failed check.
    return part != nullptr ? *part : *bubble.GetGameObject();
}

bool BubbleFixture::Shown(UIBubble& bubble, std::string_view path) {
    // An empty path means the bubble itself. A part that is switched on under a hidden parent
    // counts as not shown, and so does a missing part.
    const platform::GameObject* part = path.empty() ? bubble.GetGameObject() : bubble.GetGameObject()->Find(path);
    return part != nullptr && part->IsActiveInHierarchy();
}

void BubbleFixture::DragHandle(UIBubble& bubble, platform::ui::Vector2 to) {
    m_ui.GetTestInput().Drag(Centre(Part(bubble, "Bubble/Handle")), to, 8);
    RunFrames(2);
}

} // namespace orvel::meta::makeup::bubble::test
