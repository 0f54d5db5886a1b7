#pragma once
// The weekly battle's match screen ("UI_ActivityPVEMatchPanel"): both figures side by side, both suits with
// their rarity and theme marks, the theme of the day, the odds bars with the crowns a win brings, the free
// and paid opponent refreshes, the shop, and the battle button that enters the level screen.
//
//   screens.Push("UIActivityPVEMatchPanel", PveMatchOpenParam{.simpleUser = opponent, ...});
//   screens.Push("UIActivityPVEMatchPanel");      // the save's cached opponent, else a new draw
//
// The draws, refreshes and the battle's argument are the session's (PveMatchSession); the odds are
// PveBattleOdds. The figures are borrowed from the make-up tool pool and go back when the screen closes.
// Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveBattleOdds.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/PveMatchSession.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "ui/framework/UIBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::liveops::makeup_battle {

// What a match session reaches through its screen: the screen's real clock, and through its panel manager
// (null once the screen went) the tips of "Match3", the offline prompt and the diamond mall; the opponent
// draws (the installed server, else one over the game connection kept in `ownServer`); the battle level
// tables and the level screen's entry. The battle's own answers (player, rules, whether it is open) are the
// caller's.
PveMatchSessionOptions MatchScreenSessionOptions(std::function<ui::UIManager*()> manager, std::function<double()> now,
                                                 schema::config::ITableRandom& random,
                                                 std::unique_ptr<IPveOpponentServer>& ownServer);

class UIActivityPVEMatchPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityPVEMatchPanel";
    static constexpr std::string_view kUIName = "UI_ActivityPVEMatchPanel";
    static constexpr float kTweenSeconds = 0.5f;

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;
    void Update() override;

    void OnbattleBtnClick();
    void OnrefreshBtnClick();
    void OnCostRefreshBtnClick();
    // The outfit selection changed the player's battle look.
    void OnUpdateSuit();

    PveMatchSession* Session() const { return m_session.get(); }
    const PveBattleOdds& Odds() const { return m_odds; }
    int32_t ResultScore() const { return resultScore; }
    int32_t ThemeId() const { return themeId; }
    const PveMatchOpenParam& MatchParam() const { return openParam; }

protected:
    void InitUIRefs() override;

private:
    void ShowPlayerSuit();
    bool HasDayTheme() const;
    void RefreshMatchScore(const ::pb::SimpleUser* opponent);
    void RefreshPlayerStep();
    void RefreshDefaultScore();
    void UpdateSwitchBattleStatus();
    void ResetOdds();
    void ShowTip(std::string_view key);
    void OnOpponent(const PveOpponent& opponent);
    void StartBattle();
    void PlayAddStepEffect();
    std::vector<int32_t> PlayerLook() const;

    bool m_IsInit = false;
    PveMatchOpenParam openParam;
    std::unique_ptr<PveMatchSession> m_session;
    // The draws' server: the installed one, else the game connection's.
    std::unique_ptr<IPveOpponentServer> m_ownServer;
    IPveOpponentServer* m_server = nullptr;
    std::mt19937 m_engine{std::random_device{}()};
    std::unique_ptr<schema::config::ITableRandom> m_random;
    cfg::PveDataConfig dataConfig;
    int32_t themeId = -1;
    PveLookSuit playerSuit;
    const cfg::PBKxMakeUpSuit* opponentMakeUpSuit = nullptr;
    PveBattleOdds m_odds;
    int32_t resultScore = 1;
    std::string selfTexture;
    std::string opponentTexture;
    // The battle starts on the frame after its transition.
    bool m_startPending = false;
    // Frames until the shown screen is logged (0: not due).
    int m_reportFrames = 0;
    void StopHearingSuits();

    // The outfit selection's change event while the screen is open.
    platform::Subscription m_suitListener;
    BattleFigure m_playerFigure;
    BattleFigure m_opponentFigure;
};

} // namespace orvel::liveops::makeup_battle
