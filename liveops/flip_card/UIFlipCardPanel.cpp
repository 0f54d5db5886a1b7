/*
 * Runs the flip-card board window: it turns presses into calls on FlipCardBoard and
 * FlipCardController, then redraws the widgets from what those report. The panel keeps little
 * state of its own (the press locks, the treasure still to be shown, the chooser's unconfirmed
 * slots); floor, cards and points are read again at each refresh. A press on a card goes from
 * OnSelectCard to Flip, plays the card's animation, and from its callbacks may reach
 * TryJumpNextFloor and NextFloor. The chooser edits its three slots locally and hands them to the
 * board in OnConfirmChoice. Any step that changes the board must come before the Refresh call that
 * shows it.
 */
#include "liveops/flip_card/UIFlipCardPanel.h"

#include "liveops/flip_card/FlipCardPages.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shop/themepack/UILimitGiftBundlePanel.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::flip_card {

namespace {

using platform::GameObject;
using ui::SetActive;
namespace table = schema::config;

// Also the count that ends a floor's score flips: the score callback in Flip tries the next floor
// once this many cards are turned.
constexpr int kBoardCards = FlipCardController::FLIPCARDCOUNT;

// Clones a template under a parent and returns the wanted component, or null if the template, the
// parent, the clone or the component is absent, so callers must check the result. The clone is
// switched on explicitly because the templates are hidden: FillRewardList hides its template
// before it copies, and a clone of a hidden object would stay hidden too.
template <class T> T* Copy(GameObject* templ, GameObject* parent, std::string name) {
    if (templ == nullptr || parent == nullptr) {
        return nullptr;
    }
    GameObject* copy = platform::ui::Instantiate(*templ, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetName(std::move(name));
    copy->SetActive(true);
    return copy->GetComponent<T>();
}

} // namespace

namespace {

// The context slot is selected by type alone, so the seed gets a struct of its own; a bare
// optional<uint32_t> would be shared with any other code that uses that type as its slot.
struct UIFlipCardPanelBoardSeedSeam {
    std::optional<uint32_t> value;
};
// Returns a reference into the current context's slot, which is why SetBoardSeed can assign
// through it.
std::optional<uint32_t>& BoardSeed() {
    return platform::ContextSlot<UIFlipCardPanelBoardSeedSeam>().value;
}

} // namespace

// Affects panels constructed afterwards, since the constructor is the one place that reads the
// seed. Passing nullopt makes later panels start unseeded again.
void UIFlipCardPanel::SetBoardSeed(std::optional<uint32_t> seed) {
    BoardSeed() = seed;
}

// The random source is built on the panel's own engine, so two panels do not draw from one
// sequence. The seed is optional: with none set, the engine keeps its initial state.
UIFlipCardPanel::UIFlipCardPanel() : m_random(std::make_unique<table::Mt19937TableRandom>(m_engine)) {
    if (BoardSeed()) {
        m_engine.seed(*BoardSeed());
    }
}

UIFlipCardPanel::~UIFlipCardPanel() = default;

// The four widget classes are registered along with the panel because its prefab carries them as
// components: InitUIRefs and Copy look them up by type.
void UIFlipCardPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIFlipCardPanel>(std::string(kClassName), "UIBase");
    FlipCardCellItem::RegisterType();
    FlipCardExchangeItem::RegisterType();
    FlipCardRewardTargetItem::RegisterType();
    FlipCardRewardSelectTargetItem::RegisterType();
}

// Looked up on each call and not cached, so a player who is absent or replaced is noticed at the
// next press. Null when there is no player.
FlipCardController* UIFlipCardPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? FlipCardController::Of(*player) : nullptr;
}

// The gate for everything that needs a running activity: controller, settings and save data must
// all be present. The order matters, because Controller() returns null without a player, and so
// the last test may dereference Player().
bool UIFlipCardPanel::Ready() {
    const FlipCardController* flip = Controller();
    return flip != nullptr && flip->Settings() != nullptr && ui::UIServices::Player()->Data() != nullptr;
}

// Builds a new board over the controller and this panel's random source at each call. It
// dereferences both, so callers check Controller() or Ready() first.
FlipCardBoard UIFlipCardPanel::Board() {
    return FlipCardBoard(*Controller(), *m_random);
}

// Takes ownership and drops the previous source; boards made by Board() from here on draw from the
// new one. It must not be null, because Board() dereferences it.
void UIFlipCardPanel::UseRandom(std::unique_ptr<table::ITableRandom> random) {
    m_random = std::move(random);
}

// Resolves the prefab's named parts and binds the buttons, once per panel. OnOpen calls this at
// every opening, and the guard keeps the buttons from being bound a second time.
void UIFlipCardPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (auto [name, ref] : {std::pair{"activityScore", &activityScore},
                             {"activityToken", &activityToken},
                             {"floorValue", &floorValue},
                             {"activityTitle", &activityTitle},
                             {"toRareFloorTips", &toRareFloorTips},
                             {"suitName", &suitName},
                             {"suitProcess", &suitProcess},
                             {"exchangeScoreNum", &exchangeScoreNum}}) {
        *ref = GetUIRef<platform::ui::Text>(name);
    }
    for (auto [name, ref] : {std::pair{"cardRoot", &cardRoot},
                             {"cardItem", &cardItem},
                             {"chooseRoot", &chooseRoot},
                             {"startBtn", &startBtn},
                             {"changeBtn", &changeBtn},
                             {"configBtn", &configBtn},
                             {"selectRewardItemRoot", &selectRewardItemRoot},
                             {"rewardItem", &rewardItem},
                             {"rareBg", &rareBg},
                             {"exchangeRoot", &exchangeRoot},
                             {"exchangeItemRoot", &exchangeItemRoot},
                             {"exchangeItem", &exchangeItem},
                             {"rewardShowRoot", &rewardShowRoot},
                             {"rewardShowNormalContent", &rewardShowNormalContent},
                             {"rewardShowRareContent", &rewardShowRareContent},
                             {"rewardShowItem", &rewardShowItem},
                             {"normalRewardUnSelect", &normalRewardUnSelect},
                             {"rareRewardUnSelect", &rareRewardUnSelect},
                             {"ChooseRootRareBg", &ChooseRootRareBg},
                             {"tokenBuyBtn", &tokenBuyBtn}}) {
        *ref = ui::RefObject(*this, name);
    }
    // Prefab names count from 1 and the arrays from 0, so targetSlots[0] is "targetItem_1" and
    // chooseSlots[2] is "chooseTargetItem_3".
    for (int i = 0; i < 3; ++i) {
        targetSlots[static_cast<size_t>(i)] =
            GetUIRef<FlipCardRewardSelectTargetItem>(fmt::format("targetItem_{}", i + 1));
        chooseSlots[static_cast<size_t>(i)] =
            GetUIRef<FlipCardRewardSelectTargetItem>(fmt::format("chooseTargetItem_{}", i + 1));
    }
    BindButton("closeBtn", [this] { Close(); });
    BindButton("infoBtn", [] {
        if (FlipCardController* flip = Controller()) {
            flip->OpenInfo();
        }
    });
    BindButton("startBtn", [this] { OnStart(); });
    BindButton("configBtn", [this] { OpenChooser(); });
    BindButton("changeBtn", [this] { OnChange(); });
    BindButton("chooseRewardSureBtn", [this] { OnConfirmChoice(); });
    // Cancelling only hides the chooser. Nothing has reached the board yet, and OpenChooser
    // reloads the slots from it, so the unconfirmed picks are gone at the next opening.
    BindButton("chooseRewardCancleBtn", [this] { SetActive(chooseRoot, false); });
    BindButton("normalRewardTag", [this] { FillRewardList(table::kFlipFloorNormal); });
    BindButton("rareRewardTag", [this] { FillRewardList(table::kFlipFloorRare); });
    // The rows are sorted and refilled before the window shows, so the order follows what the
    // player holds at this moment.
    BindButton("exchangeBtn", [this] {
        RefreshExchangeRows();
        SetActive(exchangeRoot, true);
    });
    BindButton("exchangeCloseBtn", [this] { SetActive(exchangeRoot, false); });
    BindButton("rewardShowBtn", [this] { ShowRewardOverview(); });
    BindButton("rewardShowCloseBtn", [this] { SetActive(rewardShowRoot, false); });
    BindButton("playLevelBtn", [] { ui::level::UIMatch3StartPanel::Enter(); });
    BindButton("tokenBuyBtn", [this] {
        FlipCardController* flip = Controller();
        // This button shares the tap guard with the cards: OnTreasureClosed arms it, so the press
        // that closes a treasure's pop-up does not also open the purchase panel.
        if (flip == nullptr || Manager() == nullptr || m_paidTaps.Refuses(GetTime())) {
            return;
        }
        Manager()->Push<ui::level::UIMatch3ItemPurchasePanel>(flip->TokenId());
        ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().AddListener([this](int) { RefreshTexts(); });
    });
    BindButton("giftPackEntrance", [this] {
        FlipCardController* flip = Controller();
        if (flip == nullptr || Manager() == nullptr) {
            return;
        }
        // The bundles are copied by value into the parameters, so the pushed panel does not depend
        // on the controller's pointers.
        shop::themepack::UILimitGiftBundlePanel::OpenParams param{.GiftBundles = {}, .PaymentSource = sdk::EPaymentSource::FlipCard};
        for (const cfg::LimitGiftBundle* bundle : flip->GetCurrentSeasonGiftBundles()) {
            param.GiftBundles.push_back(*bundle);
        }
        Manager()->Push(shop::themepack::UILimitGiftBundlePanel::kUIName, std::move(param));
    });
}

// Draws the whole window from the current state, or the closed look when Ready() fails. On the
// running path the board is prepared first and the widgets are filled after it, because
// RefreshCards copies each card's status and treasure at the moment of the call.
void UIFlipCardPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Clears a lock that a treasure animation may have left behind when the panel was closed
    // before the animation's callback ran.
    canFlip = true;
    FlipCardController* flip = Controller();
    // Without a running activity the window still opens, with its controls hidden and an "over"
    // text. Returning here keeps the code below from calling Board(), which needs a controller.
    if (!Ready()) {
        platform::log::Info("[FlipCard] the board opened without a running treasure hunt");
        SetActive(cardItem, false);
        for (GameObject* part : {configBtn.Get(), startBtn.Get(), changeBtn.Get(), ui::RefObject(*this, "exchangeBtn"),
                                 ui::RefObject(*this, "rewardShowBtn"), ui::RefObject(*this, "giftPackEntrance")}) {
            SetActive(part, false);
        }
        for (FlipCardRewardSelectTargetItem* slot : targetSlots) {
            SetActive(slot != nullptr ? slot->GetGameObject() : nullptr, false);
        }
        SetActive(ui::RefObject(*this, "TargetLabel"), false);
        // The parent is hidden and not just the text, so whatever frames the number goes with it.
        for (platform::ui::Text* text : {suitName.Get(), floorValue.Get(), activityToken.Get(), activityScore.Get()}) {
            SetActive(text != nullptr ? text->GetGameObject()->GetParent() : nullptr, false);
        }
        ui::SetText(activityTitle, ui::Match3Text("UI_treasurehunt_title"));
        ui::SetText(toRareFloorTips, ui::Match3Text("UI_treasurehunt_over"));
        return;
    }
    // Done only on the running path: a window opened without an activity leaves the view manager's
    // entry as it is.
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::FlipCard, ui::ViewType::ActivityOpen);
    }
    RefreshExchangeRows();
    FlipCardBoard board = Board();
    // Must precede RefreshCards, or the cards would be drawn with the statuses from before this
    // call. NextFloor keeps the same order.
    board.ShowChosenOnFirstCards();
    board.EnsureCountdowns();
    RefreshCards();
    RefreshFloor();
    RefreshTexts();
    RefreshSuit();
    FillOverview();
    // The entrance is shown or hidden by whether the season has bundles at all, while the number
    // on it counts those currently available, so it can be visible with a count of 0.
    if (GameObject* gift = ui::RefObject(*this, "giftPackEntrance")) {
        gift->SetActive(!flip->GetCurrentSeasonGiftBundles().empty());
        ui::SetText(GetUIRef<platform::ui::Text>("giftPackCount"),
                           fmt::format("{}", flip->GetCurrentAvailableGiftBundleCount()));
    }
    platform::log::Info("[FlipCard] board of floor {} open: {} cards turned, {} tokens, {} points", board.Floor(),
                        board.FlippedCards(), flip->Tokens(), flip->Scores());
    LogShown();
}

void UIFlipCardPanel::LogShown() {
    StartRoutine(LogShownLater(false));
}

// The layout groups place the cards and list items at the end of a frame: the positions are read after it.
platform::Routine UIFlipCardPanel::LogShownLater(bool chooser) {
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // Two frames have passed since the request, and the player or the activity may be gone, so the
    // state is tested again before Board() is used.
    if (!Ready()) {
        co_return;
    }
    if (chooser) {
        std::string line = "[UI] flip card chooser shown";
        for (size_t i = 0; i < spawnedRewardItems.size(); ++i) {
            line += fmt::format(", rewardItem_{} {}", i,
                                platform::ui::WindowPosition(*spawnedRewardItems[i]->GetGameObject()));
        }
        platform::log::Info("{}, chooseRewardSureBtn {}", line, RefPosition("chooseRewardSureBtn"));
        co_return;
    }
    FlipCardBoard board = Board();
    // The steps list may be empty, in which case the line reports 0 flips.
    const auto& steps = ui::UIServices::Player()->Data()->flipdata().curfloorflipsteps();
    std::string line = fmt::format("[UI] flip card board shown: floor {}, next treasure in {} flips",
                                   board.Floor(), steps.empty() ? 0 : steps.Get(0));
    for (const char* name : {"closeBtn", "configBtn", "startBtn", "changeBtn", "exchangeBtn"}) {
        GameObject* button = ui::RefObject(*this, name);
        // Hidden buttons are left out, so the line names just the ones on screen. With two
        // treasures chosen on a floor not yet started, RefreshFloor has hidden startBtn and
        // changeBtn, and configBtn is the one of the three that can appear.
        if (button != nullptr && button->IsActiveInHierarchy()) {
            line += fmt::format(", {} {}", name, RefPosition(name));
        }
    }
    for (size_t i = 0; i < cardItems.size(); ++i) {
        line += fmt::format(", card_{} {}", i, platform::ui::WindowPosition(*cardItems[i]->GetGameObject()));
    }
    platform::log::Info("{}", line);
}

// Settles a treasure that was granted but not yet shown, then saves. The save comes after the
// counters are released and runs at every closing that has a player, even if no card was turned.
void UIFlipCardPanel::OnClose() {
    player::PlayerData* player = ui::UIServices::Player();
    if (m_unshownTreasure != nullptr && player != nullptr) {
        // The card's animation ends with the panel before its pop-up: the flip has granted the treasure, and
        // the counters it froze for the pop-up show it now.
        platform::log::Info("[FlipCard] treasure {} shown without its pop-up as the board closes",
                            m_unshownTreasure->goodsid());
        if (player->Services().presentation != nullptr) {
            player->Services().presentation->SetRewardAutoSync(true);
        }
        // Cleared so that a later closing of the same panel does not report the treasure again.
        m_unshownTreasure = nullptr;
    }
    if (player != nullptr) {
        player->SaveAndUpload();
    }
    UIBase::OnClose();
}

// ===== texts, floor, cards =====

void UIFlipCardPanel::RefreshTexts() {
    FlipCardController* flip = Controller();
    if (flip == nullptr) {
        return;
    }
    // Token sales follow the activity's validity, whereas the balances below are shown whenever a
    // controller exists.
    SetActive(tokenBuyBtn, flip->IsActivityValid());
    ui::SetText(activityToken, fmt::format("{}", flip->Tokens()));
    ui::SetText(activityScore, fmt::format("{}", flip->Scores()));
    ui::SetText(exchangeScoreNum, fmt::format("{}", flip->Scores()));
}

// Redraws what depends on the floor and its stage: titles, the three stage buttons, the rare
// background and the board's treasure slots. It is called after each change of floor, start or
// confirmed choice.
void UIFlipCardPanel::RefreshFloor() {
    FlipCardController* flip = Controller();
    if (flip == nullptr || flip->Settings() == nullptr) {
        return;
    }
    FlipCardBoard board = Board();
    const int32_t floor = board.Floor();
    ui::SetText(activityTitle, ui::Match3TextOf("UI_treasurehunt_titlewithnum", floor));
    ui::SetText(floorValue, ui::Match3TextOf("UI_treaturehunt_floornum", floor));
    ui::SetText(toRareFloorTips, ui::Match3TextOf("UI_treasurehunt_treasurefloortip",
                                                                table::FloorsToNextRareFloor(*flip->Settings(), floor)));
    const bool started = board.IsStarted();
    const size_t chosen = board.SelectList().size();
    // The buttons follow the stage of the floor. With 2 treasures chosen and no start, only
    // configBtn shows; with 3 chosen and no start, startBtn and changeBtn show; once started with
    // 3 chosen, only changeBtn remains, and OnChange decides whether a change is still allowed.
    SetActive(configBtn, !started && chosen < 3);
    SetActive(startBtn, !started && chosen == 3);
    SetActive(changeBtn, chosen == 3);
    SetActive(rareBg, board.IsRareFloor());
    RefreshBoardSlots(targetSlots, false);
}

// Fills three slots from the board's chosen list, for both the board (canUnSelect false) and the
// chooser (true). A chosen value is an index into the reward list of the current floor type. For
// example, a chosen list of {4, 0} gives slot 0 reward 4, slot 1 reward 0, and leaves slot 2 empty
// with a null entry.
void UIFlipCardPanel::RefreshBoardSlots(const std::array<FlipCardRewardSelectTargetItem*, 3>& slots,
                                        bool canUnSelect) {
    FlipCardController* flip = Controller();
    if (flip == nullptr) {
        return;
    }
    FlipCardBoard board = Board();
    const std::vector<int32_t> chosen = board.SelectList();
    const auto& rewards = flip->RewardItems(board.FloorType());
    const auto found = board.FoundTreasures();
    for (size_t i = 0; i < slots.size(); ++i) {
        FlipCardRewardSelectTargetItem* slot = slots[i];
        if (slot == nullptr) {
            continue;
        }
        slot->canUnSelect = canUnSelect;
        // The slots outlive a refresh, so the old choice is wiped first; -1 is what IsEmpty()
        // tests. An index outside the reward list therefore also ends as an empty slot.
        slot->SelectIndex = -1;
        slot->geted = false;
        const cfg::FlipCardRewardConfigItem* entry = nullptr;
        if (i < chosen.size() && chosen[i] >= 0 && static_cast<size_t>(chosen[i]) < rewards.size()) {
            slot->SelectIndex = chosen[i];
            entry = rewards[static_cast<size_t>(chosen[i])];
            // Found treasures are matched by pointer and not by item id, so two entries that grant
            // the same item stay distinct.
            slot->geted = std::find(found.begin(), found.end(), entry) != found.end();
        }
        slot->SetData(entry, [this](FlipCardRewardTargetItem& item) { OnSelectTargetItem(item); }, board.FloorType());
    }
}

// Creates the cards on the first call and afterwards only refills them; cardItems[i] stands for
// board cell i. If the template lacks its component, the list stays empty and the next call tries
// again.
void UIFlipCardPanel::RefreshCards() {
    FlipCardController* flip = Controller();
    if (flip == nullptr) {
        return;
    }
    if (cardItems.empty()) {
        FlipCardCellItem* templ = cardItem.Get() != nullptr ? cardItem->GetComponent<FlipCardCellItem>() : nullptr;
        if (templ == nullptr) {
            platform::log::Error("[FlipCard] the card template has no FlipCardCellItem");
            return;
        }
        for (int i = 0; i < kBoardCards; ++i) {
            if (auto* card = Copy<FlipCardCellItem>(cardItem.Get(), cardRoot.Get(), fmt::format("card_{}", i))) {
                cardItems.push_back(card);
            }
        }
        // Hidden after the copying, so the template itself does not appear as one more card.
        SetActive(cardItem, false);
    }
    FlipCardBoard board = Board();
    for (int i = 0; i < static_cast<int>(cardItems.size()); ++i) {
        // Each card receives the started flag by value, so a change of stage reaches the cards
        // only through another refresh; OnStart calls this for that reason.
        cardItems[static_cast<size_t>(i)]->SetData(
            board.StatusAt(i), board.TreasureAt(i), i, [this](FlipCardCellItem& c) { OnSelectCard(c); },
            board.FloorType(), board.IsStarted(), [this] { OnTreasureClosed(); });
    }
}

// Finds the activity's suit in the make-up table and shows its name, icon and progress. Settings()
// and the player must exist here. An unknown suit id leaves the texts as they were.
void UIFlipCardPanel::RefreshSuit() {
    FlipCardController* flip = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    if (flip == nullptr || suits == nullptr) {
        return;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        if (suit.id() != flip->Settings()->suitid()) {
            continue;
        }
        const std::string name = ui::Match3Text(suit.name());
        ui::SetText(suitName, name);
        const player::PlayerData* player = ui::UIServices::Player();
        // An item counts once however many are held: in a suit of 5 items, holding three of one
        // and one of another gives "2/5".
        const auto held = std::count_if(suit.items().begin(), suit.items().end(),
                                        [player](int32_t id) { return player->GetProp(id) > 0; });
        ui::SetText(suitProcess, fmt::format("{}/{}", held, suit.items_size()));
        if (auto* icon = GetUIRef<ui::SpriteLoader>("suitIcon")) {
            icon->Load(suit.id());
        }
        return;
    }
}

// ===== the board =====

void UIFlipCardPanel::OnSelectCard(FlipCardCellItem& card) {
    if (!canFlip || m_paidTaps.Refuses(GetTime()) || Controller() == nullptr || Controller()->Settings() == nullptr) {
        return;
    }
    FlipCardBoard board = Board();
    // Pressing a treasure already turned up is a request to leave the floor. It is handled before
    // CheckFlip, so it never ends as a flip refusal.
    if (card.Status() == FlipCardStatus::FlipedReward && board.IsStarted()) {
        TryJumpNextFloor(true);
        return;
    }
    // CheckFlip names the reason for a refusal, which picks the tip. A card that is already face
    // up is ignored silently.
    switch (board.CheckFlip(card.Index())) {
    case FlipRefusal::NotStarted:
        ShowFlipCardTip("UI_treasurehunt_begintips");
        return;
    case FlipRefusal::Cleared:
        ShowFlipCardTip("UI_treasurehunt_clearfloor");
        return;
    case FlipRefusal::NoTokens:
        ShowFlipCardTip("UI_treasurehunt_outoftokens");
        return;
    case FlipRefusal::NotFaceDown:
        return;
    case FlipRefusal::None:
        Flip(card);
        return;
    }
}

// Performs the flip on the board first and animates the result afterwards, so closing the window
// midway loses only the show. A treasure blocks further flips until its animation ends; a score
// flip does not, so several score animations can overlap.
void UIFlipCardPanel::Flip(FlipCardCellItem& card) {
    FlipCardBoard board = Board();
    const std::optional<FlipOutcome> outcome = board.Flip(card.Index());
    if (!outcome) {
        return;
    }
    const int i = card.Index();
    // The card must take its new status and treasure before the animations start: the branch below
    // reads card.Target() to remember the treasure. The started flag is simply true because a flip
    // has just succeeded.
    card.SetData(
        board.StatusAt(i), board.TreasureAt(i), i, [this](FlipCardCellItem& c) { OnSelectCard(c); }, board.FloorType(),
        true, [this] { OnTreasureClosed(); });
    card.PlayFlipAnima();
    platform::log::Info("[FlipCard] card {} turned: {}", i,
                        outcome->treasure ? fmt::format("treasure {}", outcome->rewardIndex)
                                          : fmt::format("{} points", outcome->points));
    // Shows the new token balance at once; the score callback refreshes the texts again when its
    // animation is over.
    RefreshTexts();
    if (outcome->treasure) {
        canFlip = false;
        RefreshBoardSlots(targetSlots, false);
        // Remembered until the grant callback clears it. If the panel closes in between, OnClose
        // finds it set and does the work the pop-up would have done.
        m_unshownTreasure = card.Target();
        // The animation may outlast the panel, so its callbacks hold a checked reference instead
        // of a raw pointer and do nothing once the panel is gone.
        platform::ObjectRef<UIFlipCardPanel> self(this);
        card.PlayGetedRewardAnima(
            [self] {
                if (UIFlipCardPanel* panel = self.Get()) {
                    panel->canFlip = true;
                }
            },
            [self] {
                if (UIFlipCardPanel* panel = self.Get()) {
                    panel->m_unshownTreasure = nullptr;
                }
            });
        return;
    }
    platform::ObjectRef<UIFlipCardPanel> self(this);
    card.PlayGetedScoreAnima(outcome->points, [self] {
        UIFlipCardPanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        panel->RefreshTexts();
        // The points just won can make an offer affordable, so the exchange rows are brought up to
        // date too.
        for (FlipCardExchangeItem* row : panel->FlipCardExchangeItems) {
            row->RefreshItem();
        }
        // After a score flip the next floor is tried only when all 25 cards are turned. A treasure
        // that completes the floor takes the other route, through OnTreasureClosed.
        if (panel->Board().FlippedCards() == kBoardCards) {
            panel->TryJumpNextFloor(false);
        }
    });
}

// Runs when a treasure's pop-up closes, as the close action that RefreshCards and Flip give to
// each card.
void UIFlipCardPanel::OnTreasureClosed() {
    // The board comes back under the finger that closed the treasure's pop-up: a flip spends a token.
    m_paidTaps.Arm(GetTime());
    // The guard is armed before this call, so it also covers the cards of a new floor, which this
    // may lay out immediately.
    CheckFinishAll();
}

void UIFlipCardPanel::CheckFinishAll() {
    TryJumpNextFloor(false);
}

// Advances at once if the floor is cleared, whatever `ask` says. On an uncleared floor, `ask` set
// to true opens a confirmation and false does nothing, so the automatic checks after an animation
// never raise a dialog.
void UIFlipCardPanel::TryJumpNextFloor(bool ask) {
    if (!Ready()) {
        return;
    }
    FlipCardBoard board = Board();
    if (board.FloorCleared()) {
        NextFloor();
        return;
    }
    if (!ask || Manager() == nullptr) {
        return;
    }
    platform::ObjectRef<UIFlipCardPanel> self(this);
    Manager()->Open<ui::UIKxMakeSurePanel>(ui::UIKxMakeSurePanel::OpenParam{
        .title = ui::Match3Text("UI_treasurehunt_title"),
        .content = ui::Match3Text("UI_treaturehunt_nextfloortips1"),
        .sureAction = [self] {
            // The dialog can stay open for any length of time; the reference covers a panel that
            // is gone, and NextFloor tests Ready() again for an activity that has ended.
            if (UIFlipCardPanel* panel = self.Get()) {
                panel->NextFloor();
            }
        }});
}

// Moves the board to its next floor and redraws everything that depends on it. It does not check
// that the floor is cleared; that decision belongs to TryJumpNextFloor.
void UIFlipCardPanel::NextFloor() {
    if (!Ready()) {
        return;
    }
    FlipCardBoard board = Board();
    const bool firstRare = board.NextFloor();
    platform::log::Info("[FlipCard] floor {} begins ({})", board.Floor(), board.IsRareFloor() ? "rare" : "normal");
    // A treasure flip holds this lock until its own callback runs; the new floor does not wait for
    // that.
    canFlip = true;
    board.ShowChosenOnFirstCards();
    RefreshCards();
    RefreshFloor();
    RefreshTexts();
    // When the board reports the first rare floor, the chooser opens by itself, after a delay that
    // leaves the new floor in view.
    if (firstRare) {
        StartRoutine(OpenChooserLater());
    }
}

// The state may change during the wait; OpenChooser looks the controller up again and returns if
// it or its settings are missing.
platform::Routine UIFlipCardPanel::OpenChooserLater() {
    co_await platform::Seconds{kChooserDelaySeconds};
    OpenChooser();
}

void UIFlipCardPanel::OnStart() {
    if (!Ready()) {
        return;
    }
    FlipCardBoard board = Board();
    // A refused start changes nothing on screen. After a successful one the cards need the new
    // started flag and RefreshFloor hides startBtn.
    if (!board.Start()) {
        return;
    }
    RefreshCards();
    RefreshFloor();
}

// ===== the chooser =====

void UIFlipCardPanel::OpenChooser() {
    FlipCardController* flip = Controller();
    if (flip == nullptr || flip->Settings() == nullptr) {
        return;
    }
    FlipCardBoard board = Board();
    SetActive(chooseRoot, true);
    SetActive(ChooseRootRareBg, board.IsRareFloor());
    RefreshBoardSlots(chooseSlots, true);
    FillRewardList(board.FloorType());
    StartRoutine(LogShownLater(true));
}

// The button stays visible after a start as long as three treasures are chosen, so permission is
// asked here at the press and a refusal shows a tip.
void UIFlipCardPanel::OnChange() {
    if (!Ready()) {
        return;
    }
    if (Board().CanChangeTargets()) {
        OpenChooser();
    } else {
        ShowFlipCardTip("UI_treaturehunt_cannotchange");
    }
}

// Shows the rewards of one floor type in the chooser, for the opening and for the two tabs. Items
// come from a pool that only grows: after 8 normal rewards, a rare list of 10 reuses items 0 to 7
// and creates 8 and 9; returning to normal hides all ten and shows the first 8.
void UIFlipCardPanel::FillRewardList(int32_t floorType) {
    FlipCardController* flip = Controller();
    if (flip == nullptr) {
        return;
    }
    // Any value other than rare is treated as normal, so the two tab markers below are always
    // opposite.
    m_listType = floorType == table::kFlipFloorRare ? table::kFlipFloorRare : table::kFlipFloorNormal;
    SetActive(normalRewardUnSelect, m_listType == table::kFlipFloorRare);
    SetActive(rareRewardUnSelect, m_listType == table::kFlipFloorNormal);
    // Holds the items now in use, with position i equal to reward index i. OnSelectTargetItem
    // relies on this when it finds an item by a slot's SelectIndex.
    spawnedRewardItems.clear();
    for (FlipCardRewardTargetItem* item : rewardTargetItemPool) {
        item->GetGameObject()->SetActive(false);
    }
    SetActive(rewardItem, false);
    std::vector<int32_t> chosen;
    for (const FlipCardRewardSelectTargetItem* slot : chooseSlots) {
        if (slot != nullptr && !slot->IsEmpty()) {
            chosen.push_back(slot->SelectIndex);
        }
    }
    const auto& rewards = flip->RewardItems(m_listType);
    for (size_t i = 0; i < rewards.size(); ++i) {
        // The pool is extended only when the index reaches its end, so an earlier item keeps its
        // place and is refilled below.
        if (i == rewardTargetItemPool.size()) {
            auto* item = Copy<FlipCardRewardTargetItem>(rewardItem.Get(), selectRewardItemRoot.Get(),
                                                        fmt::format("rewardItem_{}", i));
            if (item == nullptr) {
                break;
            }
            rewardTargetItemPool.push_back(item);
        }
        FlipCardRewardTargetItem* item = rewardTargetItemPool[i];
        item->GetGameObject()->SetActive(true);
        item->index = static_cast<int>(i);
        item->SetData(rewards[i], [this](FlipCardRewardTargetItem& it) { OnSelectRewardItem(it); }, m_listType);
        // A bare index means something only within its own list: reward 2 of the rare list is not
        // reward 2 of the normal list. The mark is therefore set only while the list of the
        // current floor's type is shown, and explicitly cleared otherwise, since a pooled item may
        // still carry an old one.
        item->SetSelect(m_listType == flip->CurrentFloorType() &&
                        std::find(chosen.begin(), chosen.end(), static_cast<int32_t>(i)) != chosen.end());
        spawnedRewardItems.push_back(item);
    }
    // Comes last because it works on spawnedRewardItems, which the loop has just rebuilt.
    RefreshGray();
}

// Grays the listed rewards once all three slots are filled. A slot the prefab lacks counts as
// unfilled, so the list is then never grayed.
void UIFlipCardPanel::RefreshGray() {
    const bool full = std::none_of(chooseSlots.begin(), chooseSlots.end(),
                                   [](const auto* slot) { return slot == nullptr || slot->IsEmpty(); });
    for (FlipCardRewardTargetItem* item : spawnedRewardItems) {
        item->SetSelectGray(full);
    }
}

// Puts the pressed reward into the first empty slot. With slots holding {4, -1, -1}, pressing
// reward 2 gives {4, 2, -1}. This changes the chooser only; the board learns of it in
// OnConfirmChoice.
void UIFlipCardPanel::OnSelectRewardItem(FlipCardRewardTargetItem& item) {
    const auto empty = std::find_if(chooseSlots.begin(), chooseSlots.end(),
                                    [](const auto* slot) { return slot != nullptr && slot->IsEmpty(); });
    // With no empty slot the press is ignored; one must be emptied first.
    if (empty == chooseSlots.end()) {
        return;
    }
    FlipCardRewardSelectTargetItem* slot = *empty;
    slot->canUnSelect = true;
    slot->SelectIndex = item.index;
    slot->HideNullObjUI();
    item.SetSelect(true);
    slot->SetData(item.Config(), [this](FlipCardRewardTargetItem& s) { OnSelectTargetItem(s); }, item.FloorType());
    RefreshGray();
}

// Empties a pressed slot. The board's own slots use the same callback but are filled with
// canUnSelect false, so a press on them ends here and only the chooser's slots can be cleared.
void UIFlipCardPanel::OnSelectTargetItem(FlipCardRewardTargetItem& target) {
    auto* slot = dynamic_cast<FlipCardRewardSelectTargetItem*>(&target);
    if (slot == nullptr || !slot->canUnSelect) {
        return;
    }
    // The reward's mark is removed only if the visible list is of the slot's own floor type;
    // otherwise the same index would unmark an unrelated reward. The range test covers a list that
    // came out shorter than the index.
    if (slot->SelectIndex >= 0 && static_cast<size_t>(slot->SelectIndex) < spawnedRewardItems.size() &&
        m_listType == slot->FloorType()) {
        spawnedRewardItems[static_cast<size_t>(slot->SelectIndex)]->SetSelect(false);
    }
    // Reset only after the index has been used above, and before RefreshGray, which counts the
    // slot as empty and lifts the gray.
    slot->SelectIndex = -1;
    RefreshGray();
}

// Collects the three slots in order and submits them together. One empty slot or a refusal by the
// board shows the same tip and leaves the chooser open with its picks intact.
void UIFlipCardPanel::OnConfirmChoice() {
    if (!Ready()) {
        return;
    }
    std::array<int32_t, 3> chosen{};
    for (size_t i = 0; i < chooseSlots.size(); ++i) {
        if (chooseSlots[i] == nullptr || chooseSlots[i]->IsEmpty()) {
            ShowFlipCardTip("UI_treasurehunt_choosetreasuretips");
            return;
        }
        chosen[i] = chooseSlots[i]->SelectIndex;
    }
    FlipCardBoard board = Board();
    if (!board.ConfirmTargets(chosen)) {
        ShowFlipCardTip("UI_treasurehunt_choosetreasuretips");
        return;
    }
    platform::log::Info("[FlipCard] treasures {} {} {} chosen on floor {}", chosen[0], chosen[1], chosen[2],
                        board.Floor());
    SetActive(chooseRoot, false);
    // The cards and the board's slots are redrawn from the board, not from the chooser's slots, so
    // they show what was accepted.
    RefreshCards();
    RefreshFloor();
    LogShown();
}

// ===== the exchange and the overview =====

void UIFlipCardPanel::RefreshExchangeRows() {
    FlipCardController* flip = Controller();
    if (flip == nullptr) {
        return;
    }
    const auto onFinish = [this] { OnExchangeFinish(); };
    if (FlipCardExchangeItems.empty()) {
        for (const cfg::FlipCardPointChangeItem* offer : flip->ExchangeItems()) {
            auto* row = Copy<FlipCardExchangeItem>(exchangeItem.Get(), exchangeItemRoot.Get(),
                                                   fmt::format("exchangeItem_{}", FlipCardExchangeItems.size()));
            if (row == nullptr) {
                break;
            }
            row->SetData(offer, onFinish);
            FlipCardExchangeItems.push_back(row);
        }
        SetActive(exchangeItem, false);
        return;
    }
    const player::PlayerData* player = ui::UIServices::Player();
    auto& offers = flip->MutableExchangeItems();
    // Sorts the controller's list in place by how many of each item the player holds, fewest
    // first; the stable sort keeps equal offers in their former order. Offers A, B, C, D with 1,
    // 0, 2, 0 held become B, D, A, C.
    std::stable_sort(offers.begin(), offers.end(), [player](const auto* a, const auto* b) {
        return player->GetProp(a->itemid()) < player->GetProp(b->itemid());
    });
    // Both bounds are needed: there are fewer rows than offers if a copy failed during creation.
    for (size_t i = 0; i < FlipCardExchangeItems.size() && i < offers.size(); ++i) {
        FlipCardExchangeItems[i]->SetData(offers[i], onFinish);
    }
}

// One exchange spends points that all the offers draw on, so each row is refreshed and not just
// the pressed one. The rows are not sorted again here and keep their places until the window is
// next opened. The item gained may belong to the suit, hence the last call.
void UIFlipCardPanel::OnExchangeFinish() {
    RefreshTexts();
    for (FlipCardExchangeItem* row : FlipCardExchangeItems) {
        row->RefreshItem();
    }
    RefreshSuit();
}

// Fills the reward overview once per panel, since its entries come from the configuration and not
// from progress. Without a controller the flag stays unset, so a later opening can still fill it.
void UIFlipCardPanel::FillOverview() {
    FlipCardController* flip = Controller();
    if (rewardInited || flip == nullptr) {
        return;
    }
    rewardInited = true;
    for (const auto& [type, rewards] : flip->RewardMap()) {
        GameObject* content =
            type == table::kFlipFloorRare ? rewardShowRareContent.Get() : rewardShowNormalContent.Get();
        for (const cfg::FlipCardRewardConfigItem* reward : rewards) {
            GameObject* templ = rewardShowItem.Get();
            GameObject* copy = templ != nullptr && content != nullptr ? platform::ui::Instantiate(*templ, content) : nullptr;
            if (copy == nullptr) {
                // Leaves only the current type's list; the other type has its own content object
                // and may still fill.
                break;
            }
            copy->SetActive(true);
            // The overview is hidden while it fills.
            auto* icon = copy->GetComponentInChildren<ui::SpriteLoader>(true);
            auto* count = copy->GetComponentInChildren<platform::ui::Text>(true);
            // The overview passes no duration box or text, so only the icon and the count line
            // have a place to go.
            ShowItemLine(reward->rewarditemid(), reward->rewarditemnum(), icon, count, nullptr, nullptr);
        }
    }
    // Hidden once the copying is over; each copy was switched on by itself above.
    SetActive(rewardShowItem, false);
}

// Only reveals the root: OnOpen has already filled the lists.
void UIFlipCardPanel::ShowRewardOverview() {
    SetActive(rewardShowRoot, true);
}

} // namespace orvel::liveops::flip_card
