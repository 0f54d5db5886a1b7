/*
 * Brings a task's script and its play panel together, in the same steps for both kinds of screen:
 * check that the catalog lists the panel, load the bubbles, open the panel, cast it to its play
 * interface and await its play. The script comes first, so a script that fails to load opens no
 * panel. Failures are thrown as std::runtime_error. Both classes read m_services between awaits,
 * so they and the task row must outlive the play.
 */
#include "meta/story/runner/MetaGamePlay.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/UIManager.h"

#include <stdexcept>

namespace orvel::meta::story::runner {

namespace sc = schema::config;

namespace {

// True also proves that panels and catalog are set; both Run methods rely on this when they
// dereference them without a further test.
bool Listed(const MetaGamePlayServices& services, std::string_view panelName) {
    return services.panels != nullptr && services.catalog != nullptr &&
           services.catalog->Find(std::string(ui::UIManager::kAssetFolder) + std::string(panelName)) != nullptr;
}

// The task's script: its bubbles.
platform::Task<std::vector<BubbleTaskData>> Bubbles(const MetaGamePlayServices& services, const cfg::PBKxTask& task) {
    const std::optional<int32_t> number = sc::MetaPlayScript(task);
    if (!number) {
        throw std::runtime_error("task " + std::to_string(task.id()) + " names no task script");
    }
    ReactTask script = co_await ReactTask::Load(*services.catalog, *number);
    // A member of a local is not moved implicitly, so without std::move the whole list would be
    // copied.
    co_return std::move(script.tasks);
}

} // namespace

// The name is taken by value because it is needed again after the wait, when the panel is looked
// up by it.
platform::Task<ui::UIBase*> OpenPlayPanel(ui::UIManager& panels, std::string panelName) {
    platform::assets::InstantiateHandle opening = panels.Open(panelName);
    co_await opening;
    co_return panels.GetPanel(panelName);
}

// ===== make-up tasks =====

MetaGamePlay::MetaGamePlay(MetaGamePlayServices services) : m_services(std::move(services)) {}

// This tests the default panel only. Run tests the panel actually named, so a play can still fail
// after this returned true.
bool MetaGamePlay::Available() const {
    return Listed(m_services, sc::kStoryMakeUpPanel);
}

platform::Task<tasks::PlayResult> MetaGamePlay::Play(std::string_view panelName, const cfg::PBKxTask& task) {
    // The name is copied before the coroutine starts, since the caller's view need not last until
    // it resumes; the task is passed on by address, not copied.
    return Run(std::string(panelName), &task);
}

platform::Task<tasks::PlayResult> MetaGamePlay::Run(std::string panelName, const cfg::PBKxTask* task) {
    if (!Listed(m_services, panelName)) {
        throw std::runtime_error("no make-up play panel " + panelName);
    }
    std::vector<BubbleTaskData> bubbles = co_await Bubbles(m_services, *task);
    ui::UIBase* panel = co_await OpenPlayPanel(*m_services.panels, panelName);
    // Casting null yields null, so a panel that did not come up and one of another class both end
    // in the error below.
    auto* view = dynamic_cast<IMakeUpPlayView*>(panel);
    if (view == nullptr) {
        throw std::runtime_error(panelName + " is not a make-up play panel");
    }
    // Done only once the panel is known to be playable, so the failures above leave the button as
    // it was.
    if (m_services.enablePlayButton) {
        m_services.enablePlayButton(false);
    }
    co_return co_await view->Play(std::move(bubbles), *task);
}

void MetaGamePlay::Close(std::string_view panelName) {
    if (m_services.panels != nullptr && m_services.panels->IsLoaded(panelName)) {
        m_services.panels->Close(panelName);
    }
}

// ===== build and story tasks =====

MetaPlayScreen::MetaPlayScreen(MetaGamePlayServices services) : m_services(std::move(services)) {}

bool MetaPlayScreen::Available() const {
    return Listed(m_services, kMetaPlayPanel);
}

platform::Task<tasks::PlayResult> MetaPlayScreen::Play(const cfg::PBKxTask& task) {
    return Run(&task);
}

platform::Task<tasks::PlayResult> MetaPlayScreen::Run(const cfg::PBKxTask* task) {
    if (!Available()) {
        throw std::runtime_error("no meta play screen");
    }
    std::vector<BubbleTaskData> bubbles = co_await Bubbles(m_services, *task);
    ui::UIBase* panel = co_await OpenPlayPanel(*m_services.panels, std::string(kMetaPlayPanel));
    auto* view = dynamic_cast<IMetaPlayView*>(panel);
    if (view == nullptr) {
        throw std::runtime_error(std::string(kMetaPlayPanel) + " is not a meta play screen");
    }
    // Without a localize function the screen receives the key itself as its text.
    std::string target = task->tasktarget();
    if (m_services.localize) {
        target = m_services.localize(kTargetTable, target);
    }
    co_return co_await view->Play(std::move(bubbles), task->id(), task->cost(), std::move(target), {});
}

void MetaPlayScreen::EnableExitButton(bool enabled) {
    // Missing services, a panel that is not open and one of another class all give a null view,
    // and the call is dropped silently.
    ui::UIBase* panel = m_services.panels != nullptr ? m_services.panels->GetPanel(kMetaPlayPanel) : nullptr;
    if (auto* view = dynamic_cast<IMetaPlayView*>(panel)) {
        view->EnableExitButton(enabled);
    }
}

void MetaPlayScreen::Close() {
    if (m_services.panels != nullptr && m_services.panels->IsLoaded(kMetaPlayPanel)) {
        m_services.panels->Close(kMetaPlayPanel);
    }
}

} // namespace orvel::meta::story::runner
