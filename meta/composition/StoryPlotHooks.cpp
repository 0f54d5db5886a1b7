#include "meta/composition/StoryPlotHooks.h"

#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "meta/story/runner/ScenePlotLoader.h"
#include "meta/story/taskmap/UIChapterCompletePlot.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"

#include "PBKxPlot.pb.h"

#include <string>
#include <vector>

namespace orvel::meta::composition {

namespace log = platform::log;
namespace st = meta::story::tasks;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// The rename step of a plot (renamePop 1): the player's rename panel when its class is built, awaited until
// it closes with the chosen name; without it the plot goes on and its lines show the shown name.
platform::Task<void> RenamePlayer(ui::UIManager& panels) {
    constexpr std::string_view kRenameClass = "UIPlayerRenamePanel";
    const ui::PanelNames* names = ui::PanelNameTable::Find(kRenameClass);
    const std::string name = names != nullptr ? names->Name : std::string();
    if (platform::ui::ComponentRegistry::Find(kRenameClass) == nullptr || name.empty() || panels.Catalog() == nullptr ||
        panels.Catalog()->Find(std::string(ui::UIManager::kAssetFolder) + name) == nullptr) {
        log::Info("[Story] no rename panel: the plot goes on with the shown name");
        co_return;
    }
    // The listener holds the only producer: when the panel manager goes first (the program ends on the
    // panel), the wait is abandoned and this frame freed.
    platform::TaskCompletionSource<bool> closed;
    platform::Task<bool> waiting = closed.GetTask();
    const auto listener =
        panels.OnCloseUI().AddListener([closed = std::move(closed), name](const std::string& closing) mutable {
            if (closing == name) {
                closed.TrySetResult(true);
            }
        });
    ui::UIManager::Handle handle = panels.Push(name);
    if (handle.IsValid()) {
        co_await handle;
    }
    if (handle.IsValid() && handle.Status() == platform::assets::AsyncStatus::Succeeded) {
        co_await waiting;
    } else {
        log::Error("[Story] the rename panel {} did not open: the plot goes on with the shown name", name);
    }
    panels.OnCloseUI().RemoveListener(listener);
}

} // namespace

meta::story::plot::PlotPresenterHooks StoryPlotHooks(ui::UIManager& panels,
                                                     meta::story::runner::ScenePlotLoader& scenes,
                                                     const st::ScenePlotRegistry& registry) {
    namespace plot = meta::story::plot;
    return {.playScenePlot =
                [&panels, &scenes](const cfg::PBKxPlot& step, st::PlotContext& context) {
                    // The script's end skips the comic step in use, as its skip button does. A scene plot's
                    // step ends at once, so the skip outlives the plot: it reaches the panel that showed the
                    // step while that panel still shows a step of the same scene plot.
                    const platform::ObjectRef<plot::UIKxComicPlot> shown(
                        panels.Get<plot::UIKxComicPlot>(plot::PlotPresenter::kComicPanel));
                    *context.ComicAutoSkip = [shown, scenePlot = step.sceneplot()] {
                        plot::UIKxComicPlot* comic = shown.Get();
                        if (comic != nullptr && comic->PlotData() != nullptr &&
                            comic->PlotData()->sceneplot() == scenePlot) {
                            comic->AutoSkip();
                        }
                    };
                    scenes.PlayScenePlot(step, &context, context.Replay, false);
                },
            // The chapter-complete step's panel (the presenter plays the interactive steps itself).
            .playOtherStep = [&panels](const cfg::PBKxPlot& step, st::PlotContext&) -> platform::Task<void> {
                return meta::story::taskmap::UIChapterCompletePlot::Play(panels, step);
            },
            .renamePlayer = [&panels] { return RenamePlayer(panels); },
            .showReactions =
                [](std::span<const cfg::PBKxPlot* const> steps) {
                    meta::story::UIReactDialogSystem* reactions = meta::story::UIReactDialogSystem::Instance();
                    if (reactions == nullptr) {
                        log::Info("[Story] no reaction dialogues: {} messages are not shown", steps.size());
                        return;
                    }
                    std::vector<cfg::PBKxPlot> rows;
                    for (const cfg::PBKxPlot* step : steps) {
                        rows.push_back(*step);
                    }
                    reactions->Play(std::move(rows));
                },
            .closeOtherPanels =
                [&panels](int32_t mask) {
                    const std::string_view complete = meta::story::taskmap::UIChapterCompletePlot::kPanelName;
                    if ((mask & st::ClosePlotChapterComplete) != 0 && panels.IsLoaded(complete)) {
                        panels.Close(complete);
                    }
                },
            .isScenePlotRunning =
                [&scenes, &registry](std::string_view name) {
                    const st::ScenePlotManager* plot = registry.Find(name);
                    return scenes.IsLoading(name) || (plot != nullptr && plot->IsScriptRunning());
                }};
}

} // namespace orvel::meta::composition
