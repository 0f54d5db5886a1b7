#pragma once
// The ranked battle's result ("UI_RankPvpResultPanel"), pushed by the level screen at a battle's end: both
// looks, the victory or defeat, the battle's make-up money, and a tap that goes back to the home panel,
// launching the won star toward its next slot.
//
//   UIMatch3Battle::Services().PushPanel("UI_RankPvpResultPanel", ui::level::PvpResultOpenParam{...});
//
// The money is paid once per battle: the panel's state remembers the payment, so a result that comes back
// after a panel covered it (the stack reopening it) pays nothing again. Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "ui/framework/UIBase.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::liveops::ranked_battle {

class UIRankPvpResultPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIRankPvpResultPanel";
    static constexpr std::string_view kUIName = "UI_RankPvpResultPanel";

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    void TapToClose();
    void PlayCrownFly();
    void PlayAddStarEffect();

    const std::vector<int32_t>& PlayerLook() const { return _playerMakeUpDataList; }
    const std::vector<int32_t>& OpponentLook() const { return _opponentMakeUpDataList; }
    int32_t Money() const { return m_money; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_money = 0;
    int m_reportFrames = 0;
    std::optional<double> m_flyAt;
    // The tap comes back by then even when the money finds no counter to land on.
    std::optional<double> m_tapBackAt;
    std::optional<ui::level::PvpResultOpenParam> _openParam;
    std::vector<int32_t> _playerMakeUpDataList;
    std::vector<int32_t> _opponentMakeUpDataList;
    makeup_battle::BattleFigure m_playerFigure;
    makeup_battle::BattleFigure m_opponentFigure;
};

} // namespace orvel::liveops::ranked_battle
