/*
 * Picks one of two areas when the widget wakes, by the live-ops race state: the start area or the
 * ranking. A press runs a coroutine that asks the controllers to start the race, then looks at the
 * state again before it opens the rank panel. The widget keeps no copy of the race state, so each
 * decision reads it afresh.
 */
#include "ui/level/events/UIMatch3StartLightningRushWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/PanelText.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"
#include "ui/level/seams/LevelServices.h"

#include <exception>

namespace orvel::ui::level {

namespace {

ELightningRushState RaceState() {
    return static_cast<ELightningRushState>(LevelServices::LiveOps().LightningRushState());
}

// A free function, so the coroutine frame holds no pointer to the widget across the await.
platform::Task<void> StartRace() {
    if (RaceState() == ELightningRushState::Unstart) {
        try {
            if (!co_await LevelEventServices::Controllers().LightningRushFireStart()) {
                co_return;
            }
        } catch (const std::exception& e) {
            platform::log::Error("[UIMatch3StartLightningRushWidget] the race did not start: {}", e.what());
        } catch (...) {
            platform::log::Error("[UIMatch3StartLightningRushWidget] the race did not start");
        }
    }
    // Read again because the awaited start can change the state, and after an exception the state
    // alone tells whether the race runs.
    if (RaceState() == ELightningRushState::Start) {
        LevelEventServices::Controllers().OpenPanel(UIMatch3StartLightningRushWidget::kRankPanelClass, {}, true);
    }
}

} // namespace

void UIMatch3StartLightningRushWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartLightningRushWidget>("UIMatch3StartLightningRushWidget",
                                                                                "UIWidget");
}

void UIMatch3StartLightningRushWidget::InitUIRefs() {
    // A second pass would bind StartButton again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    StartArea = GetUIRef<platform::GameObject>("Start");
    RankArea = GetUIRef<platform::GameObject>("Rank");
    RankItem = GetUIRef<UIMatch3StartRankItemWidget>("RankItem");
    RankScrollRect = GetUIRef<Match3StartPlayerRankScrollView>("RankScrollRect");
    // The task is kept in m_Running because the coroutine may still be waiting when the click
    // handler returns.
    BindButton("StartButton", [this] { m_Running = OnStartButton(); });
}

void UIMatch3StartLightningRushWidget::Awake() {
    UIWidget::Awake();
    // Any state other than Unstart counts as "ranking", not just Start.
    const bool before = RaceState() == ELightningRushState::Unstart;
    SetActive(StartArea, before);
    SetActive(RankArea, !before);
    if (!before) {
        InitRank();
    }
}

void UIMatch3StartLightningRushWidget::InitRank() {
    SetActive(RankItem, false);
    // With no list in the asset, the rank data is not even asked for.
    if (Match3StartPlayerRankScrollView* list = RankScrollRect.Get()) {
        list->UpdateData(
            Match3StartPlayerRankScrollView::Numbered(LevelEventServices::Controllers().LightningRushGetRankData()));
    }
}

platform::Task<void> UIMatch3StartLightningRushWidget::OnStartButton() {
    return StartRace();
}

} // namespace orvel::ui::level
