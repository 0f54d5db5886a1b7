/*
 * Shows one listed puzzle at a time: the full picture lies at the bottom, and a grid of cells
 * covers it piece by piece. Opening or paging goes through SwicthPuzzleActivity, which sets the
 * current puzzle and then refills cells, gift and status from it. A tap on a cell goes to the
 * controller, which changes the piece; the cell then redraws itself and calls back so the panel
 * can update progress and prices. Cells and panel keep plain pointers into the controller's puzzle
 * data, so that data must stay in place while they are shown.
 */
#include "liveops/puzzle/PuzzlePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <fmt/format.h>

namespace orvel::liveops::puzzle {

namespace {

using platform::GameObject;
using ui::SetActive;

constexpr std::string_view kPieceFolder = "Puzzle/";
// Handed to the UIKxMall panel as its opening argument when diamonds run short.
constexpr int32_t kMallExtraStep = 4;

// Without a panel manager the tip is silently dropped.
void ShowTip(ui::UIManager* panels, std::string_view key) {
    if (panels != nullptr) {
        panels->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

} // namespace

void RegisterPuzzleTypes() {
    UIPuzzlePanel::RegisterType();
    PuzzleActivityCellItem::RegisterType();
}

// ===== one piece =====

void PuzzleActivityCellItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PuzzleActivityCellItem>("PuzzleActivityCellItem", "UIWidget");
}

void PuzzleActivityCellItem::InitUIRefs() {
    // SetData comes through here on each refill, so the guard keeps the lookups and the click
    // binding to a single run.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (auto [name, ref] : {std::pair{"fx", &fx}, {"lockObj", &lockObj}, {"btnTips", &btnTips}}) {
        *ref = ui::RefObject(*this, name);
    }
    sp = GetUIRef<ui::SpriteLoader>("sp");
    num = GetUIRef<platform::ui::Text>("num");
    BindButton("clickBtn", [this] { OnClick(); });
}

// Cells are reused from page to page: each call replaces the piece, the callback and the cover.
// Only the address of the piece is kept, not a copy.
void PuzzleActivityCellItem::SetData(PuzzleCellItemData& cellData, Callback onChanged, ui::UIManager* panels) {
    InitUIRefs();
    m_panels = panels;
    data = &cellData;
    callback = std::move(onChanged);
    if (ui::SpriteLoader* cover = sp.Get(); cover != nullptr && cellData.itemConfig != nullptr) {
        cover->Load(std::string(kPieceFolder) + cellData.itemConfig->pic());
    }
    RefreshCellItem();
}

// What shows follows from the status and whether the puzzle still runs. Lock shows the cover with
// lockObj while running, or with btnTips once time is over; Unlock shows the cover with fx; Showed
// hides all of them, which bares the picture underneath.
void PuzzleActivityCellItem::RefreshCellItem() {
    if (data == nullptr) {
        return;
    }
    const bool running = data->puzzing();
    SetActive(lockObj, data->status == PuzzleCellStatus::Lock && running);
    SetActive(fx, data->status == PuzzleCellStatus::Unlock);
    SetActive(sp, data->status != PuzzleCellStatus::Showed);
    SetActive(btnTips, data->status == PuzzleCellStatus::Lock && !running);
    RefreshBuyStage();
}

// The price belongs to the puzzle and not to the piece, so buying one piece changes what the other
// cells must show. Cells that are no longer hidden skip this and keep their old costDiamond.
void PuzzleActivityCellItem::RefreshBuyStage() {
    if (data == nullptr || data->actData == nullptr || data->status != PuzzleCellStatus::Lock) {
        return;
    }
    costDiamond = data->actData->PiecePrice();
    ui::SetText(num, fmt::format("{}", costDiamond));
}

void PuzzleActivityCellItem::OnClick() {
    if (data == nullptr || data->actData == nullptr) {
        return;
    }
    PuzzleActivityCtrl& ctrl = *data->actData->ctrl;
    // A hidden piece whose puzzle no longer runs is for sale. Any other tap goes to ActivatePiece,
    // and when that returns false the cell and the panel stay as they are.
    if (!data->puzzing() && data->status == PuzzleCellStatus::Lock) {
        Buy();
        return;
    }
    if (ctrl.ActivatePiece(*data)) {
        RefreshCellItem();
        if (callback) {
            callback(*this);
        }
    }
}

// Relies on OnClick having checked data and actData.
void PuzzleActivityCellItem::Buy() {
    PuzzleActivityCtrl& ctrl = *data->actData->ctrl;
    ui::UIManager* panels = m_panels;
    if (ctrl.Player().Diamond() < costDiamond) {
        // Remembers the puzzle so that OnOpen returns to its page after the shop instead of the
        // last one.
        ctrl.savePuzzleData = data->actData;
        const ui::PanelNames* mall = ui::PanelNameTable::Find("UIKxMall");
        if (mall != nullptr && panels != nullptr) {
            panels->Push(mall->Name, std::any(kMallExtraStep));
        }
        return;
    }
    if (panels == nullptr) {
        return;
    }
    // The confirmation runs later, when this cell may be gone. The purchase therefore uses the
    // captured piece and controller, and the weak reference only decides whether there is still a
    // cell to redraw.
    const platform::ObjectRef<PuzzleActivityCellItem> self(this);
    PuzzleCellItemData* piece = data;
    panels->Open<ui::UIKxMakeSurePanel>(std::any(
        ui::UIKxMakeSurePanel::OpenParam{.title = ui::Match3Text("UI_Puzzle_Confirm"),
                                         .content = ui::Match3Text("UI_Puzzle_UnlockPiece"),
                                         .sureAction = [self, piece, &ctrl] {
                                             // The controller has the final say on the sale; the
                                             // check above only used the price on display. Any
                                             // result but Bought leaves the cell untouched.
                                             if (ctrl.BuyPiece(*piece) != PuzzleActivityCtrl::BuyResult::Bought) {
                                                 return;
                                             }
                                             if (PuzzleActivityCellItem* item = self.Get()) {
                                                 item->RefreshCellItem();
                                                 if (item->callback) {
                                                     item->callback(*item);
                                                 }
                                             }
                                         }}));
}

// ===== the panel =====

void UIPuzzlePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPuzzlePanel>(std::string(kClassName), "UIBase");
}

PuzzleActivityCtrl* UIPuzzlePanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PuzzleActivityCtrl::Of(*player) : nullptr;
}

void UIPuzzlePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (auto [name, ref] : {std::pair{"rewardContent", &rewardContent},
                             {"rewardItem", &rewardItem},
                             {"getBtn", &getBtn},
                             {"preBtn", &preBtn},
                             {"nextBtn", &nextBtn},
                             {"puzzleRoot", &puzzleRoot},
                             {"cellPuzzleRoot", &cellPuzzleRoot},
                             {"btnGray", &btnGray},
                             {"finishObj", &finishObj},
                             {"changeAnima", &changeAnima},
                             {"actTimeRoot", &actTimeRoot}}) {
        *ref = ui::RefObject(*this, name);
    }
    slider = GetUIRef<platform::ui::Slider>("slider");
    BindButton("closeBtn", [this] { OnCloseButton(); });
    BindButton("getBtn", [this] { OnGet(); });
    BindButton("preBtn", [this] { OnPage(-1); });
    BindButton("nextBtn", [this] { OnPage(1); });
}

void UIPuzzlePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // rewardItem is only the template that RefreshRewardItems copies, so it stays hidden itself.
    SetActive(rewardItem, false);
    ctrl = Controller();
    if (ctrl == nullptr || ctrl->puzzleActivityConfig().empty()) {
        platform::log::Info("[Puzzle] the panel opened without a listed puzzle");
        for (const auto* hidden : {&preBtn, &nextBtn, &actTimeRoot, &cellPuzzleRoot, &puzzleRoot}) {
            SetActive(*hidden, false);
        }
        return;
    }
    const auto& listed = ctrl->puzzleActivityConfig();
    // The last page is the default, as the running puzzle is listed last. With three listed
    // puzzles that is index 2; if the remembered puzzle sits at position 0, the loop below changes
    // it to 0. A remembered puzzle that is no longer listed leaves the default.
    int index = static_cast<int>(listed.size()) - 1;
    if (ctrl->savePuzzleData != nullptr) {
        for (size_t i = 0; i < listed.size(); ++i) {
            if (listed[i]->Id() == ctrl->savePuzzleData->Id()) {
                index = static_cast<int>(i);
            }
        }
        // Cleared once used, so the next ordinary opening starts at the default page again.
        ctrl->savePuzzleData = nullptr;
    }
    SwicthPuzzleActivity(*listed[static_cast<size_t>(index)], index);
}

// Counts down the pause after a page turn: OnPage clears canSwitch, and it comes back once more
// than kPageSeconds of frame time has added up.
void UIPuzzlePanel::Update() {
    UIBase::Update();
    if (canSwitch) {
        return;
    }
    timer += GetTime().DeltaTime();
    if (timer > kPageSeconds) {
        canSwitch = true;
        timer = 0.0;
    }
}

// The current puzzle and index are set first because the three refreshes at the end read them.
void UIPuzzlePanel::SwicthPuzzleActivity(PuzzleActivityData& data, int index) {
    curPuzzle = &data;
    curIndex = index;
    // The picture: every piece's full picture in its place under the covers.
    if (GameObject* picture = puzzleRoot.Get()) {
        for (size_t i = 0; i < picture->GetChildCount(); ++i) {
            GameObject* tile = picture->GetChild(i);
            // The prefab has a fixed number of tiles. With nine tiles and six pieces, tiles 0 to 5
            // load a picture and 6 to 8 are hidden.
            const bool used = i < data.cellItemDatas.size();
            tile->SetActive(used);
            if (!used) {
                continue;
            }
            if (auto* loader = tile->GetComponent<ui::SpriteLoader>()) {
                loader->Load(std::string(kPieceFolder) + data.cellItemDatas[i].itemConfig->pic());
            }
        }
    }
    RefreshPuzzleItems();
    RefreshRewardItems();
    RefreshPuzzleStatus();
}

void UIPuzzlePanel::RefreshPuzzleItems() {
    GameObject* root = cellPuzzleRoot.Get();
    if (root == nullptr || curPuzzle == nullptr) {
        return;
    }
    // Too few places is logged but not fatal: with twelve pieces and nine places the first nine
    // are shown and the last three cannot be reached.
    if (root->GetChildCount() < curPuzzle->cellItemDatas.size()) {
        platform::log::Error("[Puzzle] puzzle {} has {} pieces but the panel {} places", curPuzzle->Id(),
                             curPuzzle->cellItemDatas.size(), root->GetChildCount());
    }
    // m_cells holds just the cells in use on this page, so later price updates skip the hidden
    // ones.
    m_cells.clear();
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        GameObject* child = root->GetChild(i);
        auto* cell = child->GetComponent<PuzzleActivityCellItem>();
        const bool used = cell != nullptr && i < curPuzzle->cellItemDatas.size();
        child->SetActive(used);
        if (!used) {
            continue;
        }
        cell->SetData(
            curPuzzle->cellItemDatas[i], [this](PuzzleActivityCellItem& item) { OnActivePuzzleItem(item); }, Manager());
        m_cells.push_back(cell);
    }
}

// Gift widgets are pooled: all are hidden first, then as many as the gift needs are shown again.
// Going from a gift of two items to one of three reuses two widgets and makes one copy.
void UIPuzzlePanel::RefreshRewardItems() {
    for (ui::UIPropWidet* widget : rewardPool) {
        widget->GetGameObject()->SetActive(false);
    }
    const cfg::PBPuzzleGiftItem* gift = curPuzzle != nullptr ? curPuzzle->giftConfig : nullptr;
    GameObject* templ = rewardItem.Get();
    if (gift == nullptr || templ == nullptr || rewardContent.Get() == nullptr) {
        return;
    }
    for (int i = 0; i < gift->item_id_size(); ++i) {
        // The index rises by one and the pool grows by one, so it can reach the pool's size but
        // never pass it.
        if (static_cast<size_t>(i) == rewardPool.size()) {
            GameObject* copy = platform::ui::Instantiate(*templ, rewardContent.Get());
            auto* widget = copy != nullptr ? copy->GetComponent<ui::UIPropWidet>() : nullptr;
            if (widget == nullptr) {
                platform::log::Error("[Puzzle] the gift template has no UIPropWidet");
                return;
            }
            if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
                rect->SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            rewardPool.push_back(widget);
        }
        ui::UIPropWidet* widget = rewardPool[static_cast<size_t>(i)];
        widget->GetGameObject()->SetActive(true);
        // An item without a matching count is shown as 1; OnGet pays by the same rule, so display
        // and payment agree.
        const int32_t count = i < gift->item_num_size() ? gift->item_num(i) : 1;
        widget->RefreshUI(gift->item_id(i), fmt::format("{}", count), nullptr);
    }
}

// Page buttons appear only where there is a neighbour: of three puzzles, index 0 has next, 1 has
// both and 2 has previous; a single puzzle has neither. The grey button covers both an unfinished
// puzzle and a gift already taken, while finishObj marks only the latter.
void UIPuzzlePanel::RefreshPuzzleStatus() {
    if (curPuzzle == nullptr || ctrl == nullptr) {
        return;
    }
    if (platform::ui::Slider* bar = slider.Get()) {
        bar->SetValue(curPuzzle->GetProcess());
    }
    finishAll = curPuzzle->isFinish();
    const int listed = static_cast<int>(ctrl->puzzleActivityConfig().size());
    SetActive(preBtn, curIndex > 0 && listed > 1);
    SetActive(nextBtn, curIndex < listed - 1 && listed > 1);
    SetActive(btnGray, !finishAll || curPuzzle->recvdReward);
    SetActive(finishObj, finishAll && curPuzzle->recvdReward);
    SetActive(actTimeRoot, curPuzzle->isPuzzling());
}

// Each uncovered piece moves the progress bar and may finish the puzzle. Once the puzzle's time is
// over the change may have been a purchase, which raises the stage, so the remaining cells must
// show the new price before the next tap compares against it.
void UIPuzzlePanel::OnActivePuzzleItem(PuzzleActivityCellItem& item) {
    RefreshPuzzleStatus();
    if (item.Data() != nullptr && !item.Data()->puzzing()) {
        for (PuzzleActivityCellItem* cell : m_cells) {
            cell->RefreshBuyStage();
        }
    }
}

void UIPuzzlePanel::OnGet() {
    if (curPuzzle == nullptr || ctrl == nullptr) {
        return;
    }
    // An unfinished puzzle gets its own tip; past this point a refusal is reported as a gift
    // already received.
    if (!curPuzzle->isFinish()) {
        ShowTip(Manager(), "ui_puzzle_notfinishall");
        return;
    }
    // Left empty when no ClaimReward flow is registered; TakeGift then saves the record itself.
    std::function<void()> grant;
    if (ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        // The gift row is copied into the closure, so the payment does not depend on curPuzzle or
        // the config row.
        grant = [gift = *curPuzzle->giftConfig] {
            std::vector<ui::ClaimReward::Reward> rewards;
            for (int i = 0; i < gift.item_id_size(); ++i) {
                rewards.emplace_back(gift.item_id(i), i < gift.item_num_size() ? gift.item_num(i) : 1);
            }
            (void)ui::GameLogic::GetFlow<ui::ClaimReward>().Execute(std::move(rewards), player::EItemReason::Puzzle,
                                                                    "");
        };
    }
    // recvdReward is tested first, so a repeated tap never reaches TakeGift.
    if (curPuzzle->recvdReward || !ctrl->TakeGift(*curPuzzle, grant)) {
        ShowTip(Manager(), "ui_puzzle_rewardrecved");
        return;
    }
    RefreshPuzzleStatus();
}

// The step is -1 or 1. Turns are ignored during the pause and beyond either end of the list, and
// an ignored turn does not restart the pause.
void UIPuzzlePanel::OnPage(int step) {
    if (!canSwitch || ctrl == nullptr) {
        return;
    }
    const int listed = static_cast<int>(ctrl->puzzleActivityConfig().size());
    const int next = curIndex + step;
    if (next < 0 || next >= listed) {
        return;
    }
    canSwitch = false;
    timer = 0.0;
    if (GameObject* anima = changeAnima.Get()) {
        if (auto* animation = anima->GetComponent<platform::ui::Animation>()) {
            animation->Play();
        }
    }
    SwicthPuzzleActivity(*ctrl->puzzleActivityConfig()[static_cast<size_t>(next)], next);
}

// Sorting waits until the panel closes because curIndex is a position in that list, and a new
// order could make it point at a different puzzle.
void UIPuzzlePanel::OnCloseButton() {
    if (ctrl != nullptr) {
        ctrl->SortPuzzleActivity();
    }
    Close();
}

} // namespace orvel::liveops::puzzle
