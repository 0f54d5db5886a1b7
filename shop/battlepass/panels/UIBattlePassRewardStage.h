#pragma once
// The reward track, the main page of the pass panel: the season's levels side by side on a horizontal strip
// (a UIBattlePassRewardWidget each, copies of the template "FreeItemProp"), the tokens held and the bar of
// tokens toward the next level, the daily gift, the shop entry and the buttons to play, to buy the pass and
// to read the rules.
//
//   stage->OnClickActivate = [&] { OpenBattlePurchasePage(); };
//   stage->OnClickShop = [&] { OpenShopPanel(); };
//   stage->OnOpen();                  // shown: built the first time, strip and bar at the current level
//
// The level and bar last shown are kept in the device preferences ("UIBattlePassLevel",
// "UIBattlePassCoinProgress"); the strip moves to the current level at once (a backwards jump too).
// Main thread only.

#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel::shop::battlepass {

class UIBattlePassRewardWidget;
class UIBattlepass;

class UIBattlePassRewardStage : public ui::UIWidget {
public:
    static constexpr float kBarWidth = 274.0f;
    static constexpr float kBarHeight = 50.0f;
    static constexpr float kLevelPitch = 190.0f;

    std::function<void()> OnClickActivate;
    std::function<void()> OnClickShop;

    void OnOpen();
    void OnClose();
    void RefreshUI();
    void RefreshLevelProgress();
    void RefreshCoinProgress();
    void OnPropChanged(int32_t id, int32_t num);
    void OnBuyHighSuccess() {}

    void OnShopButtonClick();
    void OnDailyButtonClick();
    void OnActivateClick();
    void OnPlayClick();
    const std::vector<UIBattlePassRewardWidget*>& Levels() const { return m_itemRewards; }
    float CoinProgress() const { return m_currentCoinProgress; }
    // The strip's position of a level: the level sits at the viewport's left third.
    static float StripPosition(int32_t level);

protected:
    void InitUIRefs() override;
    void LateUpdate() override;

private:
    static constexpr int kReportAfterFrames = 10;
    void PushRule();
    void RefreshDaily();
    void RefreshShopLock();
    // One log line of what the track shows and where its first claims are.
    void ReportShown();

    bool m_IsInit = false;
    bool m_HadInit = false;
    bool m_isDefaultPass = true;
    int32_t m_currentLevel = 0;
    float m_currentCoinProgress = 0.0f;
    int32_t m_seasonShopMoney = 0;
    std::vector<UIBattlePassRewardWidget*> m_itemRewards;
    player::EventId m_propListener = 0;
    int m_reportFrames = 0;
};

} // namespace orvel::shop::battlepass
