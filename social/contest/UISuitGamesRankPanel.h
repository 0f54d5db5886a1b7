#pragma once
// The contest's rank list ("UI_SuitGamesRankPanel"): the leading entries, each with its place, avatar, name,
// likes and the icon of the place's reward, over the player's own row (place, or the percentile band
// "<{0}%" outside the ranked places). Browse mode fetches the running list (rank 3000); result mode shows a
// settled list with the claim button in place of the close button.
//
//   panels.Push("UI_SuitGamesRankPanel", SuitGamesRankOpenParam{});             // browse
//   panels.Open("UI_SuitGamesRankPanel", SuitGamesCtrl::ResultOpenParam(...));  // a settled season
//
// The claim sends one request at a time; on success it grants every reward of the place's row (the items
// its reward list shows) once, ends the controller's result state and closes the panel. A refused claim
// leaves the panel open for another try. Names from the server are shown as written (rich text off).
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "social/contest/SuitGamesRankData.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/views/RecycledCellList.h"

#include "PBKxMakeupContest.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::social::contest {

namespace cfg = ::Orvel::Match3::Config;

class SuitGamesRankItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "SuitGamesRankItem";
    static void RegisterType();

    // "<{0}%" below place 1, else the place.
    static std::string RankNumText(int32_t index, int32_t percent);

    void UpdateContent(const UISuitGamesRankItemData& itemData) { SetData(itemData); }
    void SetData(const UISuitGamesRankItemData& itemData);
    void GetRewardConfigData();
    void OnShowReward();
    // The reward entry's items with their counts ("" entry: empty).
    std::vector<std::pair<int32_t, int32_t>> Rewards() const;
    void UpdatePosition(float position);

    int32_t rankIndex = 0;
    bool updatePos = true;
    const cfg::MakeupContestRewardItem* rewardConfig = nullptr;
    const cfg::MakeupContestPercentRewardItem* percentRewardConfig = nullptr;
    UISuitGamesRankItemData cellData;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    float _currentPosition = 0;
};

class SuitGamesRankScrollView : public ui::RecycledCellList {
public:
    static constexpr std::string_view kClassName = "SuitGamesRankScrollView";
    static void RegisterType();
    void UpdateData(std::vector<UISuitGamesRankItemData> rows);
    const std::vector<UISuitGamesRankItemData>& Rows() const { return m_rows; }

protected:
    void FillCell(platform::GameObject& cell, int index) override;

private:
    std::vector<UISuitGamesRankItemData> m_rows;
};

class UISuitGamesRankPanel : public ui::UIBase {
public:
    using OpenParam = SuitGamesRankOpenParam;
    static constexpr std::string_view kClassName = "UISuitGamesRankPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesRankPanel";
    static void RegisterType();

    void OnOpen() override;
    void OnInitItems(const std::vector<::pb::PackRankData>& list);
    void OnclaimBtnClick();
    void OninfoBtnClick();
    void OncloseBtnClick();
    const OpenParam& Param_() const { return m_param; }
    bool ClaimInFlight() const { return m_claiming; }

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    void OnRankReply(const ::pb::GetUserRankDataReply& reply);
    bool m_reported = false;

    bool m_IsInit = false;
    bool m_claiming = false;
    OpenParam m_param;
};

} // namespace orvel::social::contest
