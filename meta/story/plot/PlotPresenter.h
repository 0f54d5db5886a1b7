#pragma once
// The plot manager's step players for the dialogue panels: comic and animation steps in the comic panel
// "UI_plot_01", tips steps in the tips panel "UI_plot_03", each opened once and fed the following steps;
// the interactive steps (kind game) in the panel their `ui` names, kept until the plot clears its step
// panels; the step transitions through the panel manager. Chapter-complete steps and the scene plots that
// run with a comic step go to the hooks of the layers that own them.
//
//   PlotPresenter presenter(uiManager, {.playScenePlot = ..., .playOtherStep = ...});
//   PlotManager plots({.tables = tables, .seams = {.plots = &presenter}});
//
// A step reports a skip to its plot (PlotContext::OnSkip); a panel that fails to open fails the step
// (Result false) with one log line, as does an interactive panel that ends with Result false; one that
// ends with IsNeedSkip skips the plot's remaining steps. Main thread only.

#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"

#include <functional>
#include <span>
#include <string>

namespace orvel::ui {
class UIManager;
class UIBase;
} // namespace orvel::ui

namespace orvel::meta::story::gameplot {
class UIKxGamePlot;
}

namespace orvel::meta::story::plot {

class UIKxPlotBase;
namespace cfg = ::Orvel::Match3::Config;

struct PlotPresenterHooks {
    // The scene plot a comic step names, started once its line plays (the plot manager's scene plots).
    std::function<void(const cfg::PBKxPlot& step, tasks::PlotContext& context)> playScenePlot{};
    // Chapter-complete steps; without a hook they are passed over with one log line.
    std::function<platform::Task<void>(const cfg::PBKxPlot& step, tasks::PlotContext& context)> playOtherStep{};
    // The rename pop-up of a step with renamePop 1, awaited after the step.
    std::function<platform::Task<void>()> renamePlayer{};
    // Reaction messages (the reaction dialogue system).
    std::function<void(std::span<const cfg::PBKxPlot* const> steps)> showReactions{};
    // Closes the game and chapter-complete step panels of the mask.
    std::function<void(int32_t mask)> closeOtherPanels{};
    // Whether the scene plot of that name is loading or runs its script; empty: never.
    std::function<bool(std::string_view scenePlot)> isScenePlotRunning{};
};

class PlotPresenter final : public tasks::IPlotPresenter {
public:
    static constexpr const char* kComicPanel = "UI_plot_01";
    static constexpr const char* kTipsPanel = "UI_plot_03";

    explicit PlotPresenter(ui::UIManager& ui, PlotPresenterHooks hooks = {});

    // The panel a step plays on: the comic and tips panels, a game step's own panel; empty for the others.
    static std::string_view StepPanel(const cfg::PBKxPlot& step);
    // The first plot in table order with a step on `panel`, or 0: what `--open` of a plot panel plays, since
    // the panel shows nothing without its step.
    static int32_t FirstPlotOpening(const cfg::PBKxPlots& plots, std::string_view panel);

    void ShowReactions(std::span<const cfg::PBKxPlot* const> steps) override;
    bool IsTransitionOpen() const override;
    platform::Task<void> OpenTransition(std::string_view name) override;
    platform::Task<void> CloseTransition() override;
    platform::Task<void> PlayStep(const cfg::PBKxPlot& step, tasks::PlotContext& context) override;
    void ClosePlotUIs(int32_t mask) override;
    platform::Task<void> WaitScenePlotSteps() override;

private:
    platform::Task<void> PlayDialogueStep(const cfg::PBKxPlot& step, tasks::PlotContext& context, std::string panel,
                                          int32_t closeMask);
    // The open panel fed the step, or the panel opened with it; null (logged) when it did not open.
    platform::Task<UIKxPlotBase*> ShowStep(const std::string& panel, const cfg::PBKxPlot& step);
    platform::Task<void> PlayGameStep(const cfg::PBKxPlot& step, tasks::PlotContext& context);

    ui::UIManager& m_ui;
    PlotPresenterHooks m_hooks;
    std::string m_transition;
    platform::ObjectRef<gameplot::UIKxGamePlot> m_gamePanel;
};

} // namespace orvel::meta::story::plot
