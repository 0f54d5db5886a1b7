#pragma once
// The new make-up battle's home screen ("UI_NewPVEPanel"): the player's figure and name, the crown track of
// the phase rewards, the battle's rank list (rank list 32) with the player's own row (place, score
// `NewPveScore`, whether the player finished the last level), and the match, shop, rules, rank reward and
// renaming buttons.
//
//   ctrl.OpenActivity();                    // pushes "UINewPVEPanel" while the battle runs
//
// The rank list is the controller's last fetched one (NewPVPCtrl::rankData); the screen builds once when it
// opens, and a first visit without a list asks for one and shows it when it comes. The match button pushes the match screen with the save's unfinished battle rival, or with none
// (the match screen draws one). Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include "PBKxMakeupRank.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
}

namespace orvel::liveops::makeup_battle {

class PVERewardItem;

// What the own row of the rank list shows.
struct NewPveOwnRow {
    std::string rank;     // "--" without a place
    std::string score;    // `NewPveScore`
    bool endLevel = false; // the own entry of the list has `EndLevel`
    bool operator==(const NewPveOwnRow&) const = default;
};
NewPveOwnRow NewPveOwnRowOf(const ::pb::GetUserRankDataReply& reply, std::string_view userId, int32_t score);

class UINewPVEPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UINewPVEPanel";
    static constexpr std::string_view kUIName = "UI_NewPVEPanel";
    static constexpr std::string_view kMatchPanel = "UI_NewPVEMatchPanel";
    static constexpr std::string_view kRewardPanel = "UI_NewPVERewardPanel";
    static constexpr std::string_view kRulePanel = "UI_NewPveRulePanel";
    static constexpr std::string_view kShopPanel = "UI_PVEShopPanel";
    static constexpr std::string_view kRenamePanel = "UI_InfiniteLevel_Renaming";

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    void OncloseBtnClick();
    void OnmatchBtnClick();
    void OnshopBtnClick();
    void OnrewardBtnClick();
    void OnruleBtnClick();
    void OnreNameBtnClick();

    PvpScrollView* RankList() const { return m_rankList.Get(); }
    const std::vector<PVERewardItem*>& Milestones() const { return m_Milestones; }

protected:
    void InitUIRefs() override;

private:
    void InitRankItems();

    bool m_IsInit = false;
    // The rank list was shown (a visit before any list was fetched asks for one and shows it on arrival).
    bool m_rankShown = false;
    std::optional<::Orvel::Match3::Config::MakeupRankConfigsItem> dataConfig;
    std::vector<int32_t> selfmakeUpDatas;
    std::string selfTexture;
    std::vector<PVERewardItem*> m_Milestones;
    BattleFigure m_figure;

    platform::ObjectRef<PvpScrollView> m_rankList;
    platform::ObjectRef<platform::ui::Text> selfRank, selfName, selfScore, playerName;
    platform::ObjectRef<platform::ui::Button> matchBtn;
    platform::ObjectRef<PVERewardItem> rewardItem;
    platform::ObjectRef<platform::GameObject> rewardRoot, selfEndLevel, Offline, Leaderboard;
    platform::ObjectRef<platform::ui::Slider> rewardslider;
    platform::ObjectRef<ui::AvatarLoader> selfavatar;
};

} // namespace orvel::liveops::makeup_battle
