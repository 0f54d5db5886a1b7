/*
 * Runs one dialogue plot as a coroutine: the steps come from the plot table, a PlotContext carries
 * the state shared with the presenter, and Result and NeedSkip are read back after a step to
 * choose the next one. Transitions and room changes are awaited before the step itself. Normal
 * ends, failures and exceptions meet at one closing block, which shuts the panels before the
 * result or the exception reaches the caller.
 */
#include "meta/story/tasks/PlotManager.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::meta::story::tasks {

namespace sc = schema::config;

// m_plots is built from m_context, not from the moved parameter, so m_context has to stay declared
// before it in the class.
PlotManager::PlotManager(PlotManagerContext context) : m_context(std::move(context)), m_plots(m_context.tables.plots) {
    m_context.seams = m_context.seams.Filled();
}

const cfg::PBKxCharacter* PlotManager::GetCharacter(int32_t characterId) const {
    if (m_context.tables.characters == nullptr) {
        return nullptr;
    }
    const auto& characters = m_context.tables.characters->characters();
    const auto it = characters.find(characterId);
    return it == characters.end() ? nullptr : &it->second;
}

std::vector<std::string> PlotManager::PreloadPlot(int32_t plotId) const {
    return sc::PreloadPanels(m_plots.Steps(plotId));
}

platform::Task<bool> PlotManager::PlayPlot(int32_t plotId, bool forceReplay) {
    const std::vector<const cfg::PBKxPlot*> steps = m_plots.Steps(plotId);
    if (steps.empty()) {
        co_return true;
    }
    IPlotPresenter& presenter = *m_context.seams.plots;
    if (sc::IsReactionPlot(steps)) {
        presenter.ShowReactions(steps);
        co_return true;
    }
    // The context lives in this coroutine's frame, so a step may use the reference only while the
    // plot plays; ComicAutoSkip is shared because a scene script can hold it longer.
    PlotContext context(plotId, steps.front()->bi(), m_context.nowMs(), m_context.nowMs, *m_context.seams.analytics);
    context.Replay = forceReplay;
    IStoryScreens& screens = *m_context.seams.screens;
    if (forceReplay) {
        screens.HideTaskMap();
    } else {
        screens.CloseTaskMap();
    }
    std::exception_ptr failure;
    try {
        for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
            const cfg::PBKxPlot& step = *steps[static_cast<size_t>(i)];
            context.PlotData = &step;
            context.PlotIndex = i + 1;
            std::string transition = step.transition();
            if (transition.empty() && step.changeroom() > 0) {
                transition = kRoomTransition;
            }
            // The room changes under the step's cover, which lifts before the step shows: a step under a
            // cover could never be seen or tapped.
            const bool coverOpened = !transition.empty() && !presenter.IsTransitionOpen();
            // A cover that was already open is neither opened nor closed here: the step closes
            // just the one it opened itself.
            if (coverOpened) {
                co_await presenter.OpenTransition(transition);
            }
            if (step.changeroom() > 0) {
                co_await m_context.seams.rooms->EnterPlotRoom(step.changeroom());
            }
            if (coverOpened) {
                co_await presenter.CloseTransition();
            }
            if (sc::IsReactionStep(step)) {
                const cfg::PBKxPlot* one[] = {&step};
                presenter.ShowReactions(one);
            } else {
                co_await presenter.PlayStep(step, context);
            }
            // Failure is checked before the skip, so a failed step ends the plot even when the
            // player also skipped it.
            if (!context.Result) {
                break;
            }
            if (context.NeedSkip) {
                // A negative target ends the plot with Result still true, so the skip counts as
                // played.
                const int target = sc::SkipTarget(steps, i);
                if (target < 0) {
                    break;
                }
                context.NeedSkip = false;
                // The loop's increment follows: target 4 sets i to 3, the next pass runs index 4
                // and PlotIndex becomes 5.
                i = target - 1;
            }
        }
        // A scene plot's step ends at once and leaves its panel to the scene's script: the plot is over
        // when the script is.
        if (context.Result) {
            co_await presenter.WaitScenePlotSteps();
        }
    } catch (...) {
        // Held rather than rethrown here, so that the panels close and a replay's task map returns
        // first.
        failure = std::current_exception();
    }
    presenter.ClosePlotUIs(ClosePlotAll);
    if (forceReplay) {
        screens.ShowTaskMap();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return context.Result;
}

} // namespace orvel::meta::story::tasks
