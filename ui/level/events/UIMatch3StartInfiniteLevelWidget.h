#pragma once
// The start panel's block on infinite levels while the infinite-level event is open,
// "UI/UI_Match3Start_InfiniteLevel": the event leaderboard's top ten, and EnterButton into the event, which
// first announces a change of the player's place (the rank-change panel) and then opens the event's main
// panel with the rows.
//
//   slot->Load("UI/UI_Match3Start_InfiniteLevel");      // the start panel's ActivityRank slot
//
// The leaderboard is asked for on the first frame; while no rows came (a failure, an exception, the widget
// destroyed meanwhile) the waiting mark stays and EnterButton does nothing. The place last shown lives in
// the event's save, so the change panel opens once per change. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/events/LevelEventServices.h"

#include <cstdint>
#include <optional>

namespace orvel::ui::level {

class UIMatch3StartRankItemWidget;

class UIMatch3StartInfiniteLevelWidget : public UIWidget {
public:
    static constexpr int kMaxRows = 10;
    static constexpr std::string_view kMainPanelClass = "UIInfiniteLevelMainPanel";

    platform::Task<std::optional<RankRows>> RequestRankDataList();
    void InitRank(const RankRows& rows);
    // The player's 1-based place among the rows; 0 when not among them.
    int32_t GetMyRank() const;
    platform::Task<void> OpenRankChangeIfNeed();
    platform::Task<void> OnEnterButton();

    const std::optional<RankRows>& RankData() const { return m_RankData; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Start() override;
    void OnDestroy() override;

private:
    static platform::Task<void> FirstFrame(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self);
    static platform::Task<std::optional<RankRows>> Request(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self);
    static platform::Task<void> RankChange(RankRows rows, int32_t myRank);
    static platform::Task<void> Enter(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self);

    bool m_IsInit = false;
    bool m_IsDestroyed = false;
    std::optional<RankRows> m_RankData;
    platform::ObjectRef<UIMatch3StartRankItemWidget> RankItem;
    platform::ObjectRef<platform::GameObject> Content;
    platform::ObjectRef<platform::GameObject> Loading;
    platform::ObjectRef<platform::GameObject> NoExist;
    platform::Task<void> m_Running;
};

} // namespace orvel::ui::level
