#pragma once
// The puzzle panel "UI_PuzzlePanel": one listed puzzle at a time, its picture under its pieces, the share of
// uncovered pieces, its gift with the claim button and arrows to page through the listed puzzles (one page
// a second at most). A hidden piece of a puzzle whose time is over shows its price and is bought with
// diamonds after a confirmation (the shop opens when they are short, and the panel reopens on that puzzle).
//
//   puzzle->OnOpenPuzzleActivity();   // pushes "UIPuzzlePanel" once a puzzle is listed
//
// `PuzzleActivityCellItem` is one piece on the picture. Main thread only.

#include "liveops/puzzle/PuzzleActivityCtrl.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <functional>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIManager;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::liveops::puzzle {

void RegisterPuzzleTypes();

class PuzzleActivityCellItem : public ui::UIWidget {
public:
    using Callback = std::function<void(PuzzleActivityCellItem&)>;

    // `panels` opens the confirmation and the shop of a purchase.
    void SetData(PuzzleCellItemData& cellData, Callback callback, ui::UIManager* panels);
    void RefreshCellItem();
    void RefreshBuyStage();
    void OnClick();
    PuzzleCellItemData* Data() const { return data; }
    int32_t CostDiamond() const { return costDiamond; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void Buy();

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> fx, lockObj, btnTips;
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::ui::Text> num;
    Callback callback;
    ui::UIManager* m_panels = nullptr;
    PuzzleCellItemData* data = nullptr;
    int32_t costDiamond = 0;
};

class UIPuzzlePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPuzzlePanel";
    static constexpr std::string_view kUIName = "UI_PuzzlePanel";
    static constexpr float kPageSeconds = 1.0f;

    void OnOpen() override;
    void Update() override;

    void SwicthPuzzleActivity(PuzzleActivityData& data, int index);
    void RefreshPuzzleItems();
    void RefreshRewardItems();
    void RefreshPuzzleStatus();
    void OnActivePuzzleItem(PuzzleActivityCellItem& item);
    void OnGet();
    void OnPage(int step);
    void OnCloseButton();

    PuzzleActivityData* Current() const { return curPuzzle; }
    int CurrentIndex() const { return curIndex; }
    const std::vector<PuzzleActivityCellItem*>& Cells() const { return m_cells; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    static PuzzleActivityCtrl* Controller();

    bool m_IsInit = false;
    PuzzleActivityCtrl* ctrl = nullptr;
    std::vector<ui::UIPropWidet*> rewardPool;
    std::vector<PuzzleActivityCellItem*> m_cells;
    PuzzleActivityData* curPuzzle = nullptr;
    int curIndex = 0;
    bool finishAll = false;
    bool canSwitch = true;
    double timer = 0.0;
    platform::ObjectRef<platform::GameObject> rewardContent, rewardItem, getBtn, preBtn, nextBtn, puzzleRoot,
        cellPuzzleRoot, btnGray, finishObj, changeAnima, actTimeRoot;
    platform::ObjectRef<platform::ui::Slider> slider;
};

} // namespace orvel::liveops::puzzle
