#include "meta/story/plot/PlotPresenter.h"

#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/plot/UIKxPlotBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UITransition.h"

#include <any>

namespace orvel::meta::story::plot {

namespace {

UIKxPlotBase* PanelOf(const ui::UIManager::Handle& handle) {
    if (handle.Status() != platform::assets::AsyncStatus::Succeeded) {
        return nullptr;
    }
    platform::GameObject* instance = handle.Result().Get();
    return instance != nullptr && !instance->IsDestroyPending() ? instance->GetComponent<UIKxPlotBase>() : nullptr;
}

} // namespace

PlotPresenter::PlotPresenter(ui::UIManager& ui, PlotPresenterHooks hooks) : m_ui(ui), m_hooks(std::move(hooks)) {}

void PlotPresenter::ShowReactions(std::span<const cfg::PBKxPlot* const> steps) {
    if (m_hooks.showReactions) {
        m_hooks.showReactions(steps);
    }
}

bool PlotPresenter::IsTransitionOpen() const {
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
    return ui::UITransition::Uncover(m_ui, std::exchange(m_transition, {}));
}

platform::Task<void> PlotPresenter::PlayStep(const cfg::PBKxPlot& step, tasks::PlotContext& context) {
    switch (step.type()) {
    case cfg::EKxPlotType_comic:
    case cfg::EKxPlotType_animation:
        return PlayDialogueStep(step, context, kComicPanel, tasks::ClosePlotTips | tasks::ClosePlotGame);
    case cfg::EKxPlotType_tips:
        return PlayDialogueStep(step, context, kTipsPanel, tasks::ClosePlotComic | tasks::ClosePlotGame);
    case cfg::EKxPlotType_game:
    case cfg::EKxPlotType_chapter_complete:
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
    if (open != nullptr && open->GetUIState() != ui::UIBase::EUIState::Closing &&
        open->GetUIState() != ui::UIBase::EUIState::Closed) {
        open->InitPlot(step);
        co_return open;
    }
    ui::UIManager::Handle handle = m_ui.Open(panel, std::any(&step));
    if (!handle.IsValid()) {
        co_return nullptr;
    }
    co_await handle;
    UIKxPlotBase* opened = PanelOf(handle);
    if (opened != nullptr) {
        co_await opened->Task();
    }
    co_return opened;
}

platform::Task<void> PlotPresenter::PlayDialogueStep(const cfg::PBKxPlot& step, tasks::PlotContext& context,
                                                     std::string panel, int32_t closeMask) {
    ClosePlotUIs(closeMask);
    UIKxPlotBase* shown = co_await ShowStep(panel, step);
    if (shown == nullptr) {
        platform::log::Error("[Plot] step {} ({}): the panel {} did not open", step.id(), step.textkey(), panel);
        context.Result = false;
        co_return;
    }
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
    platform::Task<void> played = shown->PlayPlot();
    if (m_hooks.playScenePlot && (!step.sceneplot().empty() || !step.withsceneplot().empty())) {
        m_hooks.playScenePlot(step, context);
    }
    co_await played;
    if (step.renamepop() == 1 && m_hooks.renamePlayer) {
        co_await m_hooks.renamePlayer();
    }
    if (auto* comic = dynamic_cast<UIKxComicPlot*>(ref.Get()); comic != nullptr && comic->IsNeedSkip()) {
        context.OnSkip();
    }
}

void PlotPresenter::ClosePlotUIs(int32_t mask) {
    if ((mask & tasks::ClosePlotComic) != 0) {
        if (auto* comic = m_ui.Get<UIKxComicPlot>(kComicPanel); comic != nullptr && comic->CanDestroyPlot()) {
            if (comic->IsScenePlotDialog()) {
                comic->SetPotContentStatus(false);
            } else {
                m_ui.Close(kComicPanel);
            }
        }
    }
    if ((mask & tasks::ClosePlotTips) != 0 && m_ui.IsLoaded(kTipsPanel)) {
        m_ui.Close(kTipsPanel);
    }
    const int32_t others = mask & (tasks::ClosePlotGame | tasks::ClosePlotChapterComplete);
    if (others != 0 && m_hooks.closeOtherPanels) {
        m_hooks.closeOtherPanels(others);
    }
}

} // namespace orvel::meta::story::plot
