#pragma once
// The start panel's player-rank block, "UI/UI_Match3Start_PlayerRank": an invitation to join the ladder
// (the division badge and PlayButton), or, once the player has joined (`pRankPop` of the save), the
// ladder's top ten in a small list fetched from the server, with RankButton into the full ladder.
//
//   slot->Load("UI/UI_Match3Start_PlayerRank");      // the start panel's ActivityRank slot
//
// The fetch runs once per Refresh through the rank requests (LevelEventServices): the widget hides itself
// while it waits and shows again with the rows; a failed fetch (an error code, no reply, the widget gone)
// leaves it hidden for the rest of the panel's life. Joining needs the network: offline it shows the
// offline prompt and changes nothing. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"

#include <cstdint>
#include <vector>

namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

class Match3StartPlayerRankScrollView;
class UIMatch3StartRankItemWidget;

class UIMatch3StartPlayerRankWidget : public UIWidget {
public:
    static constexpr int kMaxRows = 10;

    void Refresh();
    int32_t GetActivityId() const;
    void InitRank(const std::vector<::pb::PackRankData>& rankDataList);
    void RequestRankDataList();
    void OnPlayButtonClick();
    void OnRankButtonClick();

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadBadge();

    bool m_IsInit = false;
    bool m_IsDestroyed = false;
    platform::ObjectRef<platform::GameObject> Enter;
    platform::ObjectRef<platform::GameObject> Rank;
    platform::ObjectRef<SpriteLoader> BadgeLoader;
    platform::ObjectRef<Match3StartPlayerRankScrollView> RankScrollRect;
    platform::ObjectRef<UIMatch3StartRankItemWidget> RankItem;
    platform::ObjectRef<platform::GameObject> networkLoading;
};

} // namespace orvel::ui::level
