/*
 * Plays plot steps on UI panels as coroutines, choosing the panel and the player by the step's
 * type. A dialogue step closes the other kinds of panel, reuses or opens its own, lifts a waiting
 * transition and then plays; a game step closes everything and opens a fresh panel. Outcomes go
 * back through the context, as Result false or a call to OnSkip. The transition's name and the
 * last game panel are remembered between calls, so that CloseTransition and ClosePlotUIs can find
 * them.
 */
#include "meta/story/plot/PlotPresenter.h"

#include "meta/story/gameplot/UIKxGamePlot.h"
#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/plot/UIKxPlotBase.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UITransition.h"

#include <any>

namespace orvel::meta::story::plot {

namespace {

// The panel component T of a finished load, or null.
template <class T> T* PanelOf(const ui::UIManager::Handle& handle) {
    if (handle.Status() != platform::assets::AsyncStatus::Succeeded) {
        return nullptr;
    }
    // An instance already marked for destruction counts as not opened, even though its load
    // succeeded.
    platform::GameObject* instance = handle.Result().Get();
    return instance != nullptr && !instance->IsDestroyPending() ? instance->GetComponent<T>() : nullptr;
}

} // namespace

PlotPresenter::PlotPresenter(ui::UIManager& ui, PlotPresenterHooks hooks) : m_ui(ui), m_hooks(std::move(hooks)) {}

void PlotPresenter::ShowReactions(std::span<const cfg::PBKxPlot* const> steps) {
    if (m_hooks.showReactions) {
        m_hooks.showReactions(steps);
    }
}

bool PlotPresenter::IsTransitionOpen() const {
    // A remembered name is not enough: the panel must still exist in the manager.
    return !m_transition.empty() && m_ui.GetPanel(m_transition) != nullptr;
}

platform::Task<void> PlotPresenter::OpenTransition(std::string_view name) {
    m_transition = name;
    return ui::UITransition::Cover(m_ui, m_transition);
}

platform::Task<void> PlotPresenter::CloseTransition() {
    if (m_transition.empty()) {
        return platform::Task<void>::CompletedTask();
    }
    // The name is cleared as the uncovering is requested, so IsTransitionOpen turns false at once
    // and a second call completes immediately.
    return ui::UITransition::Uncover(m_ui, std::exchange(m_transition, {}));
}

std::string_view PlotPresenter::StepPanel(const cfg::PBKxPlot& step) {
    switch (step.type()) {
    case cfg::EKxPlotType_comic:
    case cfg::EKxPlotType_animation:
        return kComicPanel;
    case cfg::EKxPlotType_tips:
        return kTipsPanel;
    case cfg::EKxPlotType_game:
        // The view points into the step's own string and is valid only while the step lives.
        return step.ui();
    default:
        return {};
    }
}

int32_t PlotPresenter::FirstPlotOpening(const cfg::PBKxPlots& plots, std::string_view panel) {
    if (panel.empty()) {
        // Steps without a panel also yield an empty name, so an empty request would otherwise
        // match the first of them.
        return 0;
    }
    for (const cfg::PBKxPlot& step : plots.plots()) {
        if (StepPanel(step) == panel) {
            return step.id();
        }
    }
    return 0;
}

platform::Task<void> PlotPresenter::PlayStep(const cfg::PBKxPlot& step, tasks::PlotContext& context) {
    switch (step.type()) {
    case cfg::EKxPlotType_comic:
    case cfg::EKxPlotType_animation:
        // The mask leaves out the step's own panel, so a run of comic steps keeps one panel open.
        return PlayDialogueStep(step, context, kComicPanel, tasks::ClosePlotTips | tasks::ClosePlotGame);
    case cfg::EKxPlotType_tips:
        return PlayDialogueStep(step, context, kTipsPanel, tasks::ClosePlotComic | tasks::ClosePlotGame);
    case cfg::EKxPlotType_game:
        return PlayGameStep(step, context);
    case cfg::EKxPlotType_chapter_complete:
        // With a hook, closing the open panels is left to it; only the fallback below closes them
        // here.
        if (m_hooks.playOtherStep) {
            return m_hooks.playOtherStep(step, context);
        }
        platform::log::Info("[Plot] step {} ({}) has no panel here: passed over", step.id(), step.ui());
        ClosePlotUIs(tasks::ClosePlotAll);
        return platform::Task<void>::CompletedTask();
    default:
        // Empty steps (jumpscene, spine).
        ClosePlotUIs(tasks::ClosePlotAll);
        return platform::Task<void>::CompletedTask();
    }
}

platform::Task<UIKxPlotBase*> PlotPresenter::ShowStep(const std::string& panel, const cfg::PBKxPlot& step) {
    auto* open = dynamic_cast<UIKxPlotBase*>(m_ui.GetPanel(panel));
    // A panel on its way out cannot be fed another step, so it is opened anew.
    if (open != nullptr && open->GetUIState() != ui::UIBase::EUIState::Closing &&
        open->GetUIState() != ui::UIBase::EUIState::Closed) {
        open->InitPlot(step);
        co_return open;
    }
    // The panel receives a pointer to the step, not a copy, so the step must outlive the panel's
    // use of it.
    ui::UIManager::Handle handle = m_ui.Open(panel, std::any(&step));
    if (!handle.IsValid()) {
        co_return nullptr;
    }
    co_await handle;
    UIKxPlotBase* opened = PanelOf<UIKxPlotBase>(handle);
    if (opened != nullptr) {
        co_await opened->Task();
    }
    co_return opened;
}

// The panel name is taken by value so that it lives in the coroutine across its waits and ShowStep
// can borrow it; step and context are references and must outlive the task.
platform::Task<void> PlotPresenter::PlayDialogueStep(const cfg::PBKxPlot& step, tasks::PlotContext& context,
                                                     std::string panel, int32_t closeMask) {
    ClosePlotUIs(closeMask);
    UIKxPlotBase* shown = co_await ShowStep(panel, step);
    if (shown == nullptr) {
        platform::log::Error("[Plot] step {} ({}): the panel {} did not open", step.id(), step.textkey(), panel);
        context.Result = false;
        co_return;
    }
    // The panel can be destroyed during a wait, so after one it is looked up through this
    // reference and not through the raw pointer.
    platform::ObjectRef<UIKxPlotBase> ref(shown);
    shown->PlaySoundEffect();
    shown->PlayBGM();
    // The step is played once the transition in front of it has gone, so the player sees and can tap it.
    if (IsTransitionOpen()) {
        co_await CloseTransition();
        if (ref.Get() == nullptr) {
            context.Result = false;
            co_return;
        }
    }
    // The line is started first and awaited after the hook, so the scene plot runs alongside it.
    platform::Task<void> played = shown->PlayPlot();
    if (m_hooks.playScenePlot && (!step.sceneplot().empty() || !step.withsceneplot().empty())) {
        m_hooks.playScenePlot(step, context);
    }
    co_await played;
    if (step.renamepop() == 1 && m_hooks.renamePlayer) {
        co_await m_hooks.renamePlayer();
    }
    // A panel that has gone by now, or a tips panel, gives null here: no skip is reported and
    // Result stays as it was.
    if (auto* comic = dynamic_cast<UIKxComicPlot*>(ref.Get()); comic != nullptr && comic->IsNeedSkip()) {
        context.OnSkip();
    }
}

platform::Task<void> PlotPresenter::PlayGameStep(const cfg::PBKxPlot& step, tasks::PlotContext& context) {
    // Also releases the game panel of the step before, which would otherwise be lost when
    // m_gamePanel is overwritten.
    ClosePlotUIs(tasks::ClosePlotAll);
    ui::UIManager::Handle handle =
        m_ui.Open(step.ui(), std::any(gameplot::UIKxGamePlot::OpenParam{
                                 .PlotData = &step, .Replay = context.Replay, .PlotIndex = context.PlotIndex}));
    gameplot::UIKxGamePlot* opened = nullptr;
    if (handle.IsValid()) {
        co_await handle;
        opened = PanelOf<gameplot::UIKxGamePlot>(handle);
    }
    if (opened == nullptr) {
        platform::log::Error("[Plot] step {} ({}): the interactive panel {} did not open", step.id(), context.PlotIndex,
                             step.ui());
        context.Result = false;
        co_return;
    }
    platform::ObjectRef<gameplot::UIKxGamePlot> ref(opened);
    // Remembered beyond this step, because the panel stays until ClosePlotUIs releases it.
    m_gamePanel = ref;
    if (IsTransitionOpen()) {
        co_await CloseTransition();
    }
    // The panel may have gone while the transition was lifting; the check after the wait then
    // fails the step.
    if (ref.Get() != nullptr) {
        co_await ref.Get()->Task();
    }
    gameplot::UIKxGamePlot* game = ref.Get();
    if (game == nullptr) {
        context.Result = false;
        co_return;
    }
    // Failure wins over a skip: with Result false, IsNeedSkip is not asked.
    if (!game->Result()) {
        context.Result = false;
    } else if (game->IsNeedSkip()) {
        context.OnSkip();
    }
}

platform::Task<void> PlotPresenter::WaitScenePlotSteps() {
    constexpr int64_t kPollMs = 16;
    const auto waiting = [this] {
        // Looked up again on each poll, since the panel may close or be replaced between two of
        // them. Without the isScenePlotRunning hook the condition is false and the wait ends at
        // once.
        const auto* comic = m_ui.Get<UIKxComicPlot>(kComicPanel);
        return comic != nullptr && comic->IsScenePlot() && comic->GetUIState() != ui::UIBase::EUIState::Closing &&
               comic->GetUIState() != ui::UIBase::EUIState::Closed && m_hooks.isScenePlotRunning &&
               m_hooks.isScenePlotRunning(comic->PlotData()->sceneplot());
    };
    while (waiting()) {
        co_await platform::Delay(kPollMs);
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void PlotPresenter::ClosePlotUIs(int32_t mask) {
    if ((mask & tasks::ClosePlotComic) != 0) {
        // A comic panel that reports it cannot be destroyed yet stays open despite the mask.
        if (auto* comic = m_ui.Get<UIKxComicPlot>(kComicPanel); comic != nullptr && comic->CanDestroyPlot()) {
            if (comic->IsScenePlotDialog()) {
                // The dialogue of a scene plot only has its content hidden; the panel itself stays
                // open.
                comic->SetPotContentStatus(false);
            } else {
                m_ui.Close(kComicPanel);
            }
        }
    }
    if ((mask & tasks::ClosePlotTips) != 0 && m_ui.IsLoaded(kTipsPanel)) {
        m_ui.Close(kTipsPanel);
    }
    if ((mask & tasks::ClosePlotGame) != 0) {
        // Step panels stay after they close until the plot is done with them.
        if (gameplot::UIKxGamePlot* game = std::exchange(m_gamePanel, {}).Get()) {
            // The reference was emptied before this call, so a later close does not release the
            // same panel twice.
            game->Release();
        }
    }
    // The game bit is handled above and also passed on, while the comic and tips bits are dropped:
    // a mask of tips and game reaches the hook as game alone.
    const int32_t others = mask & (tasks::ClosePlotGame | tasks::ClosePlotChapterComplete);
    if (others != 0 && m_hooks.closeOtherPanels) {
        m_hooks.closeOtherPanels(others);
    }
}

} // namespace orvel::meta::story::plot
