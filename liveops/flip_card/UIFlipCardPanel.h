#pragma once
// The flip-card board (one of the skins "UI_FlipCardPanel1" to "UI_FlipCardPanel11"): the floor of 25 cards,
// tokens and points, the three chosen treasures of the floor type, the run's suit, and its overlays: the
// treasure chooser ("chooseRoot"), the points exchange ("exchangeRoot") and the reward overview
// ("rewardShowRoot"). The draws are FlipCardBoard's; the panel shows them and hands over the animations.
// The cards and the token purchase wait out `ui::PaidTapGuard::kQuietSeconds` after a treasure's pop-up
// closes.
//
//   controller.OpenActivity();          // pushes the run's skin of this panel
//
// Main thread only.

#include "liveops/flip_card/FlipCardWidgets.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "schema/config/TableRandom.h"
#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::flip_card {

class UIFlipCardPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIFlipCardPanel";
    static constexpr float kChooserDelaySeconds = 2.5f;

    UIFlipCardPanel();
    ~UIFlipCardPanel() override;

    void OnOpen() override;
    void OnClose() override;

    // ===== the board =====
    void OnSelectCard(FlipCardCellItem& card);
    void OnStart();
    void TryJumpNextFloor(bool ask);
    void NextFloor();
    const std::vector<FlipCardCellItem*>& Cards() const { return cardItems; }
    bool CanFlip() const { return canFlip; }
    // Draws from this source from now on (tests).
    void UseRandom(std::unique_ptr<schema::config::ITableRandom> random);
    // Panels made from now on draw from an engine of this seed, one board's draws repeating from one run to
    // the next; empty: a random seed each.
    static void SetBoardSeed(std::optional<uint32_t> seed);

    // ===== the chooser =====
    void OpenChooser();
    void OnChange();
    void OnConfirmChoice();
    void FillRewardList(int32_t floorType);
    void OnSelectRewardItem(FlipCardRewardTargetItem& item);
    void OnSelectTargetItem(FlipCardRewardTargetItem& slot);
    const std::vector<FlipCardRewardTargetItem*>& RewardList() const { return spawnedRewardItems; }
    const std::array<FlipCardRewardSelectTargetItem*, 3>& ChooserSlots() const { return chooseSlots; }

    // ===== the exchange and the overview =====
    void RefreshExchangeRows();
    void OnExchangeFinish();
    const std::vector<FlipCardExchangeItem*>& ExchangeRows() const { return FlipCardExchangeItems; }
    void ShowRewardOverview();

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static FlipCardController* Controller();
    // A controller with its settings row and a loaded record.
    static bool Ready();
    FlipCardBoard Board();
    // The board's buttons and cards where a window test clicks them.
    void LogShown();
    platform::Routine LogShownLater(bool chooser);
    void RefreshTexts();
    void RefreshFloor();
    void RefreshCards();
    void RefreshSuit();
    void RefreshBoardSlots(const std::array<FlipCardRewardSelectTargetItem*, 3>& slots, bool canUnSelect);
    void RefreshGray();
    void Flip(FlipCardCellItem& card);
    void OnTreasureClosed();
    void CheckFinishAll();
    void FillOverview();
    platform::Routine OpenChooserLater();

    bool m_IsInit = false;
    bool canFlip = true;
    bool rewardInited = false;
    // A found (and granted) treasure whose pop-up has not begun: a close first unfreezes the counters.
    const cfg::FlipCardRewardConfigItem* m_unshownTreasure = nullptr;
    int32_t m_listType = schema::config::kFlipFloorNormal;
    // Cards and the token purchase take no tap for a moment after a treasure's pop-up closes.
    ui::PaidTapGuard m_paidTaps;
    std::mt19937 m_engine{std::random_device{}()};
    std::unique_ptr<schema::config::ITableRandom> m_random;
    std::vector<FlipCardCellItem*> cardItems;
    std::vector<FlipCardExchangeItem*> FlipCardExchangeItems;
    std::vector<FlipCardRewardTargetItem*> spawnedRewardItems;
    std::vector<FlipCardRewardTargetItem*> rewardTargetItemPool;
    std::array<FlipCardRewardSelectTargetItem*, 3> targetSlots{};
    std::array<FlipCardRewardSelectTargetItem*, 3> chooseSlots{};
    platform::ObjectRef<platform::ui::Text> activityScore, activityToken, floorValue, activityTitle, toRareFloorTips,
        suitName, suitProcess, exchangeScoreNum;
    platform::ObjectRef<platform::GameObject> cardRoot, cardItem, chooseRoot, startBtn, changeBtn, configBtn,
        selectRewardItemRoot, rewardItem, rareBg, exchangeRoot, exchangeItemRoot, exchangeItem, rewardShowRoot,
        rewardShowNormalContent, rewardShowRareContent, rewardShowItem, normalRewardUnSelect, rareRewardUnSelect,
        ChooseRootRareBg, tokenBuyBtn;
};

} // namespace orvel::liveops::flip_card
