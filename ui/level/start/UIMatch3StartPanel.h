#pragma once
// The pop-up before every level, "UI_Match3StartPanel": the level title, its goals (or the winning-streak
// bar, or the gold-level mark), up to four pre-level boosters, the bet, and the Start button.
//
//   UIMatch3StartPanel::Enter();                       // with at least 10 lives (or unlimited ones)
//   manager.Push<UIMatch3StartPanel>(UIMatch3StartPanel::RetryOpenParam{ids, left});   // after a failure
//
// Start takes the bet's stake, closes every panel in the stack and hands the chosen boosters (always in the
// order HRocket, VRocket, Bomb, Rainbow) and the streak boosters to the level screen. Covered by another
// panel (a booster purchase, the lives purchase, the shop) the stack keeps its chosen boosters as its state
// and the reopened panel switches them on again; UpdateStackUIStateIfNeed adds a booster bought meanwhile.
// An infinity level shows the goals of the level the screen will load: (level - 1) modulo the number of
// infinity levels, plus 1. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/level/LevelPanelServices.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
class PBKxPlayer;
} // namespace Orvel::Match3::Config
namespace orvel::platform::ui {
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class GiftPackPageView;
class PrefabLoader;
} // namespace orvel::ui

namespace orvel::ui::level {

class UIMatch3StartPropWidget;
class UIMatch3StartGoalsWidget;
class UIMatch3StartTagWidget;
class UIMatch3StartWinningStreakWidget;

class UIMatch3StartPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3StartPanel";
    static constexpr std::string_view kLifePurchaseClass = "UILifePurchasePanel";
    static constexpr std::string_view kMallClass = "UIKxMall";
    // Lives needed to reach the panel through Enter.
    static constexpr int32_t kEnterLives = 10;

    using RetryOpenParam = LevelRetryParam;

    // The lives gate: the panel with at least 10 lives or while unlimited lives run, else the lives purchase.
    static void Enter();
    // A booster bought while the panel waits in the stack is switched on when it comes back (ids 1 to 4).
    static void UpdateStackUIStateIfNeed(match3::EPropId propId);
    static void ResetStackUIStateIfNeed();

    void Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle, std::any param,
              std::any state) override;
    std::any State() const override;
    void OnOpen() override;
    void OnClose() override;

    bool IsRetryPanel() const { return m_IsRetry; }
    // The chosen boosters in slot order (the one shared list, refilled on every call).
    const std::vector<match3::EPropId>& GetUseProps() const;
    const std::vector<match3::EPropId>& GetWinningStreakProps(int32_t& winningStreak) const;
    void RefreshItemsStatus();
    UIMatch3StartPropWidget* PropWidget(match3::EPropId id) const;
    // The level whose goals are shown (main or infinity number), 0 on a gold level.
    int32_t GoalsLevel() const { return m_GoalsLevel; }

    // --- gift pages: the new-level gift (page 0 when offered) and the novice booster pack ---
    static constexpr float kAutoRollSeconds = 5.0f;
    static constexpr int32_t kNovicePackSource = 24;
    static constexpr int32_t kNewLevelGiftSource = 25;
    void GiftPacksInit();
    // Shows or hides one offer; true while it is offered.
    bool OnNewLevelGiftTrigger();
    bool OnGiftPackChanged();
    // The next page of the auto-roll, back and forth.
    void UpdateIndex();
    void AutoRollGiftPacks(float deltaTime);
    void OnEndDragAction(int index);
    void OngiftBoxBtnClick();
    void OngiftBoxBuyBtnClick();
    void OnnewLevelGiftBtnClick();
    void OnnewLevelBuyBtnClick();
    int GiftPacksNum() const { return giftPacksNum; }
    int CurGiftPackIndex() const { return curGiftPackIndex; }

    static void RegisterType();

protected:
    void Awake() override;
    void InitUIRefs() override;
    void Update() override;

private:
    void OnStartButton();
    void OnCloseButton();
    void IntoLevel();
    void UpdateAdRewardButton();
    void OnClickRewardVideo();
    bool IsNeedTag(match3::ELevelType levelType, int32_t levelMode) const;
    void InitTag(match3::ELevelType levelType, int32_t levelMode);
    // The event block of the ActivityRank slot.
    void InitActivityRank();
    platform::Routine FlyThenEnter();
    void InitGiftPageRefs();
    void AddPageDot();
    void ShowDot(int index);
    // The store purchase of an offer; a success counts it in the save (saved with upload) and rebuilds it.
    void BuyGiftOffer(const ::Orvel::Match3::Config::PBKxPay* pay, int32_t source,
                      std::function<void(::Orvel::Match3::Config::PBKxPlayer&)> count);
    // After a purchase of an offer: the count, the dots and the boosters follow.
    void OnGiftBought(bool stillOffered);

    bool m_IsInit = false;
    std::any m_KeptState;
    RetryOpenParam m_Retry;
    bool m_IsRetry = false;
    bool m_Starting = false;
    int32_t m_GoalsLevel = 0;
    match3::ELevelType m_LevelType = match3::ELevelType::Main;
    std::map<int, platform::ObjectRef<UIMatch3StartPropWidget>> m_PropWidgets;
    platform::ObjectRef<platform::ui::Text> m_LevelLabel;
    platform::ObjectRef<platform::ui::Text> m_StartText;
    platform::ObjectRef<platform::GameObject> m_Boosters;
    platform::ObjectRef<platform::GameObject> m_BonusIcon;
    platform::ObjectRef<UIMatch3StartWinningStreakWidget> m_WinningStreak;
    platform::ObjectRef<UIMatch3StartTagWidget> m_Tag;
    platform::ObjectRef<UIMatch3StartGoalsWidget> m_Goals;
    platform::ObjectRef<platform::GameObject> m_RewardVideoButton;
    platform::ObjectRef<platform::GameObject> m_GrayVideoButton;
    platform::ObjectRef<PrefabLoader> m_ActivityRank;

    int giftPacksNum = 0;
    int curGiftPackIndex = 0;
    int autoRollOrder = 0;
    float autoRollGiftPackTimer = 0;
    bool m_GiftPurchasing = false;
    std::map<int, platform::ObjectRef<platform::GameObject>> dotList;
    platform::ObjectRef<platform::GameObject> newLevelGiftBtn;
    platform::ObjectRef<platform::ui::Text> newLevelPrice;
    platform::ObjectRef<platform::GameObject> newlevelLable;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;
    platform::ObjectRef<platform::GameObject> giftBoxBtn;
    platform::ObjectRef<platform::ui::Text> giftBoxPrice;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc1;
    platform::ObjectRef<GiftPackPageView> pageView;
    platform::ObjectRef<platform::GameObject> pageDotRoot;
};

} // namespace orvel::ui::level
