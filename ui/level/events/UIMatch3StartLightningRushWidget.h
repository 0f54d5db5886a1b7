#pragma once
// The start panel's lightning-rush block, "UI/UI_Match3Start_LightningRush": a Start button before the race
// (state Unstart), the race's ranking (the player and the simulated rivals) during it. StartButton starts
// the race when it has not started, then opens the race's rank panel once it runs.
//
//   slot->Load("UI/UI_Match3Start_LightningRush");      // the start panel's ActivityRank slot
//
// A start that fails (false) does nothing more; one that throws is logged and the rank panel opens only if
// the race did start. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "ui/framework/UIWidget.h"

namespace orvel::ui::level {

class Match3StartPlayerRankScrollView;
class UIMatch3StartRankItemWidget;

class UIMatch3StartLightningRushWidget : public UIWidget {
public:
    static constexpr std::string_view kRankPanelClass = "UILightningRushRank";

    void InitRank();
    platform::Task<void> OnStartButton();

    static void RegisterType();

protected:
    void Awake() override;
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> StartArea;
    platform::ObjectRef<platform::GameObject> RankArea;
    platform::ObjectRef<UIMatch3StartRankItemWidget> RankItem;
    platform::ObjectRef<Match3StartPlayerRankScrollView> RankScrollRect;
    platform::Task<void> m_Running;
};

} // namespace orvel::ui::level
