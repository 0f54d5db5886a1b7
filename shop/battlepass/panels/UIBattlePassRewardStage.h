#pragma once
// The reward track, the main page of the pass panel: the season's levels side by side on a horizontal strip
// (a UIBattlePassRewardWidget each, copies of the template "FreeItemProp"), the tokens held and the bar of
// tokens toward the next level, the daily gift, the shop entry and the buttons to play, to buy the pass and
// to read the rules.
//
//   stage->OnClickActivate = [&] { OpenBattlePurchasePage(); };
//   stage->OnClickShop = [&] { OpenShopPanel(); };
//   stage->OnOpen();                  // shown: built the first time, then the levels reached since animate
//
// The level and bar last shown are kept in the device preferences ("UIBattlePassLevel",
// "UIBattlePassCoinProgress"), so each showing animates only what changed since the last one: the coin bar
// fills toward the next level (0.9 s; a change within 0.1 is set at once), then the strip slides from the
// level last shown to the current one while each level reached fills its connector and pops its claim
// buttons. A level lower than the one last shown (a new season) is jumped to at once. The season's first
// opening slides the whole strip in from its far end first (3 s, the panel's exit held meanwhile).
// A tap on the locked shop shakes its lock and tells how to open it. Hiding the track (the shop page) ends
// its animations; showing it again starts from the stored values.
// Main thread only.

#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/ui/animation/Tween.h"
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
    static constexpr float kCoinSeconds = 0.9f;
    // A change of the bar at most this big is set without animation.
    static constexpr float kCoinStep = 0.1f;
    // The strip's slide takes this long per level passed (plus one).
    static constexpr float kLevelSeconds = 0.5f;
    static constexpr float kFirstOpenSeconds = 3.0f;
    static constexpr float kUnlockFxSeconds = 2.0f;

    std::function<void()> OnClickActivate;
    std::function<void()> OnClickShop;

    void OnOpen();
    void OnClose();
    // Builds the levels (first showing).
    void RefreshUI();
    // Animates from the level and bar last shown to the current ones (runs on its own).
    void RefreshLevelProgress();
    platform::Routine RefreshCoinProgress();
    platform::Routine CoinProgressAni(float next);
    // The season's first opening: the strip slides in from its far end to the level shown. Both ends are
    // strip positions of our art's pitch (the last level's and the shown level's), not a fixed -8400 to 0.
    platform::Routine FirstOpenBp();
    void OnPropChanged(int32_t id, int32_t num);
    void OnBuyHighSuccess() {}

    void OnShopButtonClick();
    void OnDailyButtonClick();
    void OnActivateClick();
    void OnPlayClick();
    const std::vector<UIBattlePassRewardWidget*>& Levels() const { return m_itemRewards; }
    float CoinProgress() const { return m_currentCoinProgress; }
    int32_t ShownLevel() const { return m_currentLevel; }
    // The strip's horizontal position now.
    float StripX();
    bool IsAnimating() const { return m_animating; }
    // The strip's position of a level: the level sits at the viewport's left third. The positions follow our
    // own art's pitch (a level card every kLevelPitch units, levels 0 and 1 at the start) rather than a fixed
    // layout of 295.67-unit steps from -115, which only fits wider cards than ours.
    static float StripPosition(int32_t level);

protected:
    void InitUIRefs() override;
    void LateUpdate() override;

private:
    static constexpr int kReportAfterFrames = 10;
    platform::Routine ShowLevels(bool firstOpen);
    platform::Routine LevelProgressAni();
    platform::Routine DelayHideFx();
    void StopAnimations();
    void SetStripX(float x);
    void SetBar(float progress);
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
    platform::Subscription m_propListener;
    int m_reportFrames = 0;
    bool m_animating = false;
    platform::RoutineHandle m_levelRoutine;
    platform::RoutineHandle m_coinRoutine;
    platform::ui::Tween m_stripTween;
};

} // namespace orvel::shop::battlepass
