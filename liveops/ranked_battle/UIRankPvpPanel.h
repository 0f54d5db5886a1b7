#pragma once
// The ranked battle's home panel ("UI_ActivityRankPVP"): the player's look, name, tier and stars, the place
// on the rank list, the opponent found for the next battle, the battle button, and the packs of 25 battles.
// Opened after a battle with an OpenParam: a won battle plays the star's arrival or opens the rank-rise page.
//
//   screens.Push("UIRankPvpPanel");                                           // from the main screen
//   panels.Open("UI_ActivityRankPVP", UIRankPvpPanel::OpenParam{.IsSuccess = true});   // after a battle
//
// The draws, the battle count and the battle's start are the session's (RankPvpSession). The figures are
// borrowed from the make-up tool pool and go back when the panel closes. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/ranked_battle/RankPvpRules.h"
#include "liveops/ranked_battle/RankPvpSession.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::liveops::makeup_battle {
class IPveOpponentServer;
}

namespace orvel::liveops::ranked_battle {

class UIRankPvpPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIRankPvpPanel";
    static constexpr std::string_view kUIName = "UI_ActivityRankPVP";
    static constexpr std::string_view kRankPanel = "UI_ActivityRankPvpRank";
    static constexpr std::string_view kRankRise = "UI_ActivityRankPVP_RankRise";
    static constexpr std::string_view kInfoPanel = "UI_ActivityRankPVP_info";
    static constexpr double kStarWaitSeconds = 3.0;

    struct OpenParam {
        bool IsSuccess = false;
    };

    static void RegisterType();

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void Update() override;

    void OnMatchEnd();
    void ClickTipsInfoBtn();
    void OnFirstMatchBtnClick();
    void OnMatchBtnClick();
    void OnBattleBtnClick();
    void OnAddBtnClick();
    void OnAddPanelConfirmBtn();
    void OnAddPanelCancelBtn();
    void OnRankBtnClick();
    void OnBlackBtnClick();

    RankPvpSession* Session() const { return m_session.get(); }
    // The stars shown and the slot the next star fills (-1: none).
    const RankPvpStars& ShownStars() const { return m_shown; }
    bool AwaitingStar() const { return m_awaitingStar; }

protected:
    void InitUIRefs() override;

private:
    void InitPveRefreshTimes();
    void RefreshBattleCount();
    void InitMyBasicInfo();
    void RefreshMyLevel(int32_t num);
    void AwaitStar();
    void LightAwaitedStar();
    void OnOpponent(const RankPvpOpponent& opponent);
    void SetButtonsInput(bool input);
    void ShowTip(std::string_view key);
    void PromptOffline();
    bool IsOffline() const;

    bool m_IsInit = false;
    std::optional<OpenParam> _openParam;
    int32_t _allFreeCount = 5;
    bool _hasLevelUp = false;
    // The opening's step one frame after OnOpen.
    bool m_openStepDue = false;
    int m_reportFrames = 0;
    bool m_awaitingStar = false;
    // A star that does not arrive by then (its flight found no slot in time) is lit without it.
    std::optional<double> m_starDeadline;
    RankPvpStars m_shown;
    std::vector<platform::ObjectRef<platform::GameObject>> m_stars;
    platform::ObjectRef<platform::GameObject> _nextStar;
    std::unique_ptr<RankPvpSession> m_session;
    std::unique_ptr<makeup_battle::IPveOpponentServer> m_ownServer;
    std::mt19937 m_engine{std::random_device{}()};
    std::unique_ptr<schema::config::ITableRandom> m_random;
    cfg::RankPVPBasicInfo m_info;
    bool m_hasInfo = false;
    makeup_battle::BattleFigure m_selfFigure;
    makeup_battle::BattleFigure m_opponentFigure;
    uint64_t m_openListener = 0;
};

} // namespace orvel::liveops::ranked_battle
