#pragma once
// The ranked battle's rank list ("UI_ActivityRankPvpRank"): the player's own row (name, avatar, place,
// stars above 25 and the reward of the place) over one row per listed player, reusing the battles' rows.
//
//   panels.Push("UI_ActivityRankPvpRank");   // from the home panel's rank button, online only
//
// The list is asked for on opening ("/brindle/getranklist", rank 27) and kept in RankPVPCtrl.RankPvpData.
// A failed request is logged and leaves the list empty with its "no rank" note. The rewards always come
// from the ranked table `PBRankPVPRewards`. Closing goes back to a fresh home panel. Main thread only.

#include "liveops/ranked_battle/RankPvpRules.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include "PBRanklist.pb.h"

#include <string_view>

namespace orvel::liveops::makeup_battle {
class PvpScrollView;
}

namespace orvel::liveops::ranked_battle {

class UIRankPvpRankPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIRankPvpRankPanel";
    static constexpr std::string_view kUIName = "UI_ActivityRankPvpRank";

    static void RegisterType();

    void OnOpen() override;
    void ClickTipsInfo();
    void OnMyMakeUpMoney();
    void OnCloseBtn();
    // Fills the rows from RankPVPCtrl.RankPvpData (nothing while there is none).
    void Fill();
    const RankPvpOwnRow& OwnRow() const { return m_own; }

protected:
    void InitUIRefs() override;

private:
    void OnRankReply(const ::pb::GetUserRankDataReply& reply);

    bool m_IsInit = false;
    RankPvpOwnRow m_own;
    platform::ObjectRef<makeup_battle::PvpScrollView> rankItemPvpScrollView;
};

} // namespace orvel::liveops::ranked_battle
