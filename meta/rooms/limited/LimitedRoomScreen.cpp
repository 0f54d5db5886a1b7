/*
 * Lets the task flow drive the limited room panel by name through the panel manager. The panel is
 * looked up afresh on each call, so show, hide and refresh do nothing while it is absent. Playing
 * a task loads its script, opens the panel if needed, and hands over the bubbles with the cost and
 * target text; a missing screen or script is thrown as an error.
 */
#include "meta/rooms/limited/LimitedRoomScreen.h"

#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "meta/story/runner/ReactTask.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/UIManager.h"

#include <stdexcept>

namespace orvel::meta::rooms::limited {

namespace {
constexpr std::string_view kPanel = UIKxLimitedRoom::kPanelName;
}

bool LimitedRoomScreen::Available() const {
    return m_options.panels != nullptr && m_options.catalog != nullptr &&
           m_options.catalog->Find(std::string(ui::UIManager::kAssetFolder) + std::string(kPanel)) != nullptr;
}

bool LimitedRoomScreen::IsLoaded() const {
    return m_options.panels != nullptr && m_options.panels->IsLoaded(kPanel);
}

// The cast also gives null when a panel of another type is found under that name.
UIKxLimitedRoom* LimitedRoomScreen::Panel() const {
    return m_options.panels != nullptr ? dynamic_cast<UIKxLimitedRoom*>(m_options.panels->GetPanel(kPanel)) : nullptr;
}

// The opened panel is not kept: later calls find it by name.
platform::Task<void> LimitedRoomScreen::Open() {
    if (!Available()) {
        co_return;
    }
    (void)co_await story::runner::OpenPlayPanel(*m_options.panels, std::string(kPanel));
}

void LimitedRoomScreen::Show() {
    if (UIKxLimitedRoom* panel = Panel()) {
        panel->GetGameObject()->SetActive(true);
    }
}

void LimitedRoomScreen::Hide() {
    if (UIKxLimitedRoom* panel = Panel()) {
        panel->GetGameObject()->SetActive(false);
    }
}

void LimitedRoomScreen::RefreshUI() {
    if (UIKxLimitedRoom* panel = Panel()) {
        panel->RefreshUI();
    }
}

platform::Task<story::tasks::PlayResult> LimitedRoomScreen::Play(const cfg::PBKxTask& task) {
    // Run takes the task by value, so its frame has its own copy and the caller's reference may
    // end during the load.
    return Run(this, task);
}

platform::Task<story::tasks::PlayResult> LimitedRoomScreen::Run(LimitedRoomScreen* self, cfg::PBKxTask task) {
    if (!self->Available()) {
        throw std::runtime_error("no limited room screen");
    }
    const std::optional<int32_t> number = schema::config::MetaPlayScript(task);
    if (!number) {
        throw std::runtime_error("room task " + std::to_string(task.id()) + " names no task script");
    }
    story::runner::ReactTask script = co_await story::runner::ReactTask::Load(*self->m_options.catalog, *number);
    // Looked up after the load, since the panel may have opened or closed during that wait.
    UIKxLimitedRoom* panel = self->Panel();
    if (panel == nullptr) {
        panel = dynamic_cast<UIKxLimitedRoom*>(
            co_await story::runner::OpenPlayPanel(*self->m_options.panels, std::string(kPanel)));
    }
    if (panel == nullptr) {
        throw std::runtime_error(std::string(kPanel) + " is not the limited room screen");
    }
    // Hidden while the last task's closing plot played: the next task's bubbles come up on it.
    panel->GetGameObject()->SetActive(true);
    std::string target = task.tasktarget();
    if (self->m_options.localize) {
        // Without a localizer the table key itself is shown.
        target = self->m_options.localize(kTargetTable, target);
    }
    co_return co_await panel->Play(std::move(script.tasks), task.id(), task.cost(), std::move(target));
}

void LimitedRoomScreen::Close() {
    // Guards against a null panel manager as well as a panel that is not loaded.
    if (IsLoaded()) {
        m_options.panels->Close(kPanel);
    }
}

} // namespace orvel::meta::rooms::limited
