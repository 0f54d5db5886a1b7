#pragma once
// The new make-up battle's match screen ("UI_NewPVEMatchPanel"): the player's look beside the rival's, the
// score a win brings, the free refresh (a daily allowance, then a 300 s cool-down after each) and the paid
// one, and the battle button that enters the level screen under rank id 32.
//
//   ui.Push("UI_NewPVEMatchPanel", NewPveMatchOpenParam{.makeUpDatas = look, .opponentName = "Lina", ...});
//   ui.Push("UI_NewPVEMatchPanel");          // no rival given: one is drawn on opening
//
// Draws, refreshes and the level's argument are the shared match session's under the battle's rules
// (NewPveBattleRules): a refresh is counted, and a paid one charged, only on a reply with code 0. Every
// action is refused with "ui_activity_notopen" while the battle is not running and unlocked. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveMatchSession.h"
#include "ui/framework/UIBase.h"

#include "PBKxMakeupRank.pb.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::liveops::makeup_battle {

// The open argument: both looks (item ids and pictures) and the rival's name.
struct NewPveMatchOpenParam {
    std::string selfTex{};
    std::string opponentTex{};
    std::vector<int32_t> makeUpDatas{};
    std::vector<int32_t> selfmakeUpDatas;
    std::string opponentName{};
    std::string picture_url{};
    std::string opponentUserId{};
};

class UINewPVEMatchPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UINewPVEMatchPanel";
    static constexpr std::string_view kUIName = "UI_NewPVEMatchPanel";
    static constexpr int CD = 300;

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    void OnbattleBtnClick();
    void OnrefreshBtnClick();
    void OncostRefreshBtnClick();

    PveMatchSession* Session() const { return m_session.get(); }
    const NewPveMatchOpenParam& MatchParam() const { return openParam; }
    int32_t WinScore() const { return m_winScore; }
    int32_t allFreeCount = 15;

protected:
    void InitUIRefs() override;

private:
    bool IsActivityValid() const;
    // True (with the tip) when the battle is not running.
    bool RefuseClosedBattle();
    void UpdateSwitchBattleStatus();
    void ShowOpponent(const PveOpponent& opponent);
    void UpdateWinScore();
    void StartBattle();

    bool m_IsInit = false;
    NewPveMatchOpenParam openParam;
    std::optional<cfg::MakeupRankConfigsItem> dataConfig;
    std::unique_ptr<PveMatchSession> m_session;
    std::unique_ptr<IPveOpponentServer> m_ownServer;
    IPveOpponentServer* m_server = nullptr;
    std::mt19937 m_engine{std::random_device{}()};
    std::unique_ptr<schema::config::ITableRandom> m_random;
    int64_t refreshCD = 0;
    float timer = 0.0f;
    int32_t m_winScore = 2;
    std::string selfTexture;
    std::string opponentTexture;
    bool m_startPending = false;
    BattleFigure m_playerFigure;
    BattleFigure m_opponentFigure;
};

} // namespace orvel::liveops::makeup_battle
