/*
 * Shows the two suits, the pieces of the current one and the token count, and turns presses into
 * purchases. The controller owns the choice, prices and tokens; the panel asks it again after a
 * change and keeps only copies. A cell buys its piece itself and answers the panel through a
 * callback, which refreshes the totals or offers tokens. The rest of a suit is granted at once,
 * then played cell by cell in a routine, while m_purchasing blocks a switch or another such
 * purchase. RefreshSuits has to run before ShowSwitchState, which reads the costs it stores.
 */
#include "liveops/big_exchange/UIActivityBigExchangePanel.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/themepack/UILimitGiftBundlePanel.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::big_exchange {

namespace {

using platform::GameObject;
using ui::SetActive;

// The wait before each cell and the one after the last. Four granted cells on show keep the switch
// buttons locked for 4 x 0.2 + 0.5 = 1.3 seconds.
constexpr float kPieceSeconds = 0.2f;
constexpr float kUnlockSeconds = 0.5f;

// Looked up anew on each call instead of being kept, and null without a player, so callers have to
// check the result every time.
BigExchangeController* LiveController() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? BigExchangeController::Of(*player) : nullptr;
}

void Toast(ui::UIManager* panels, std::string_view key) {
    if (panels != nullptr) {
        panels->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

void SetRarity(const platform::ObjectRef<platform::ui::Image>& image,
               const std::vector<platform::ui::SpritePtr>& sprites, int32_t rare) {
    platform::ui::Image* target = image.Get();
    // An empty list has to be caught before the index is worked out, as no index is valid for it;
    // the image then keeps the sprite it had.
    if (target == nullptr || sprites.empty()) {
        return;
    }
    target->SetSprite(
        sprites[static_cast<size_t>(schema::config::RaritySpriteIndex(rare, static_cast<int>(sprites.size())))]);
}

// The reward pop-up over the panel for pieces the controller has granted already; the counters wait for it.
void ShowGranted(ui::UIManager* panels, const std::vector<int32_t>& itemIds) {
    if (panels == nullptr || itemIds.empty()) {
        return;
    }
    ui::CommonRewardPopPanel::OpenParam param;
    for (const int32_t id : itemIds) {
        param.Rewards.emplace_back(id, 1);
    }
    // Switched off only after the early return above: with nothing to show, no pop-up would open
    // and the counters must not be left waiting for one.
    ui::AnimateRewardProcess::SetAutoSync(false);
    panels->Open(ui::CommonRewardPopPanel::kUIName, param);
}

} // namespace

// Builds the tail of a log line: each button that exists and is active in the hierarchy adds its
// name and window position, led by a comma so that the caller can append the text directly. With
// no button on show the result is empty.
std::string ShownButtonsText(ui::UIWidget& panel, std::initializer_list<std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) {
        if (GameObject* button = ui::RefObject(panel, name); button != nullptr && button->IsActiveInHierarchy()) {
            text += fmt::format(", {} {}", name, platform::ui::WindowPosition(*button));
        }
    }
    return text;
}

// ===== a piece's cell =====

void BigExchangeItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<BigExchangeItem>(std::string(kClassName));
    builder.Field("icon", &BigExchangeItem::icon)
        .Field("aniIcon", &BigExchangeItem::aniIcon)
        .Field("costText", &BigExchangeItem::costText)
        .Field("rarityIcon", &BigExchangeItem::rarityIcon)
        .Field("buyClick", &BigExchangeItem::buyClick)
        .Field("soldOutObj", &BigExchangeItem::soldOutObj)
        .Field("claimedObj", &BigExchangeItem::claimedObj)
        .Field("ani", &BigExchangeItem::ani);
    ui::SpriteListField(builder, "raritySprites", &BigExchangeItem::raritySprites);
}

void BigExchangeItem::Awake() {
    if (platform::ui::Button* button = buyClick.Get()) {
        button->OnClick().AddListener([this] { OnBuy(); });
    }
}

// Fills the cell for one piece and can be called again for another, since the panel reuses its
// cells when the suit changes. Ownership is read last, through RefreshState, once Item is the new
// piece.
void BigExchangeItem::SetData(const cfg::PBItem& item, int32_t cost, std::function<void(bool)> callBack,
                              ui::UIManager* panels) {
    _cost = cost;
    m_panels = panels;
    Item = item;
    _callBack = std::move(callBack);
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + item.icon());
    }
    if (ui::SpriteLoader* loader = aniIcon.Get(); loader != nullptr && !_soldOut) {
        loader->Load("Item/" + item.icon());
    }
    ui::SetText(costText, fmt::format("{}", cost));
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    const std::optional<int32_t> rare =
        events != nullptr ? schema::config::ItemRarity(*events, item.id()) : std::nullopt;
    // A piece without a rarity hides the icon, and so does a missing events table; showing it
    // regardless could leave the sprite of the piece this cell held before.
    SetActive(rarityIcon, rare.has_value());
    if (rare) {
        SetRarity(rarityIcon, raritySprites, *rare);
    }
    SetActive(claimedObj, false);
    RefreshState();
}

// Derives the state from the player's own count of the item, so it is right after any kind of
// grant and not just after a purchase in this cell. A count above zero means sold out; without a
// player the piece counts as not owned. The buy button and the sold-out mark are never on
// together.
void BigExchangeItem::RefreshState() {
    const player::PlayerData* player = ui::UIServices::Player();
    _soldOut = player != nullptr && player->GetProp(Item.id()) > 0;
    SetActive(soldOutObj, _soldOut);
    SetActive(buyClick, !_soldOut);
}

// Sold out ends in a toast without telling the panel, as no total has changed. Other refusals go
// to the callback as false, and a purchase goes there as true, after the cell has updated itself.
void BigExchangeItem::OnBuy() {
    ui::UIManager* panels = m_panels;
    if (_soldOut) {
        Toast(panels, "pve_buyitem_soldout");
        return;
    }
    BigExchangeController* exchange = LiveController();
    const ExchangeBuy result = exchange != nullptr ? exchange->BuyPiece(Item.id()) : ExchangeBuy::NotOnSale;
    // The cell can be behind the player's items, for example while the routine for the rest of a
    // suit has not reached it yet. The controller's answer wins, and the cell catches up here.
    if (result == ExchangeBuy::SoldOut) {
        RefreshState();
        Toast(panels, "pve_buyitem_soldout");
        return;
    }
    if (result != ExchangeBuy::Bought) {
        if (_callBack) {
            _callBack(false);
        }
        return;
    }
    // The controller has granted the piece by now, so this reads the new count and turns the cell
    // to sold out before the panel and the pop-up react.
    RefreshState();
    PlayGetItemReward();
    if (_callBack) {
        _callBack(true);
    }
    ShowGranted(panels, {Item.id()});
}

void BigExchangeItem::PlayGetItemReward() {
    if (platform::ui::Animation* clip = ani.Get()) {
        clip->Play();
    }
}

// ===== the panel =====

void UIActivityBigExchangePanel::RegisterTypes() {
    auto builder =
        platform::ui::ComponentRegistry::Register<UIActivityBigExchangePanel>(std::string(kClassName), "UIBase");
    ui::SpriteListField(builder, "raritySprites", &UIActivityBigExchangePanel::raritySprites);
    BigExchangeItem::RegisterType();
}

BigExchangeController* UIActivityBigExchangePanel::Controller() {
    return LiveController();
}

// Called on every open but does its work once, so the references are looked up and the buttons
// bound a single time per panel.
void UIActivityBigExchangePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (int i = 0; i < 2; ++i) {
        // The index gives the name in the asset: 0 reads "Suit1Icon", 1 reads "Suit2Icon". Slot 0
        // of m_suits is therefore the first suit, which the rest of the panel relies on.
        const std::string suit = fmt::format("Suit{}", i + 1);
        SuitViews& views = m_suits[i];
        views.icon = GetUIRef<ui::SpriteLoader>(suit + "Icon");
        views.themes = GetUIRef<ui::ThemeIconWidget>(suit + "ThemeIcon");
        views.rarity = GetUIRef<platform::ui::Image>(suit + "RarityIcon");
        views.switchBtn = ui::RefObject(*this, suit + "SwitchBtn");
        views.purchaseBtn = ui::RefObject(*this, suit + "PurchaseBtn");
        views.soldOut = ui::RefObject(*this, suit + "SoldOut");
        views.costText = GetUIRef<platform::ui::Text>(suit + "CostText");
    }
    ExchangeItem = GetUIRef<BigExchangeItem>("ExchangeItem");
    // Pairs each name with the address of its member so that one loop can fill them all. An entry
    // has to spell out std::pair, because bare braces alone give the list no element type to
    // deduce.
    for (auto [name, ref] : {std::pair{"PlayBtn", &PlayBtn},
                             {"InfoPanel", &InfoPanel},
                             {"MoneyTarget", &MoneyTarget},
                             {"Animator", &AnimatorObject},
                             {"giftpackEntrance", &giftpackEntrance},
                             {"OverText", &OverText},
                             {"Suit1Card", &Suit1Card},
                             {"Suit2Card", &Suit2Card},
                             {"SwapIcon", &SwapIcon}}) {
        *ref = ui::RefObject(*this, name);
    }
    CoinNum = GetUIRef<platform::ui::Text>("CoinNum");
    Title = GetUIRef<platform::ui::Text>("Title");
    giftpackCount = GetUIRef<platform::ui::Text>("giftpackCount");
    TokenIcon = GetUIRef<ui::SpriteLoader>("TokenIcon");
    BindButton("CloseBtn", [this] { Close(); });
    BindButton("Suit1SwitchBtn", [this] { SwitchSuit(true); });
    BindButton("Suit2SwitchBtn", [this] { SwitchSuit(false); });
    BindButton("Suit1PurchaseBtn", [this] { BuyRestOfSuit(true); });
    BindButton("Suit2PurchaseBtn", [this] { BuyRestOfSuit(false); });
    BindButton("PlayBtn", [this] { OnPlay(); });
    BindButton("CoinNumBtn", [this] { OnTokenCounter(); });
    BindButton("InfoBtn", [this] { SetActive(InfoPanel, true); });
    BindButton("InfoBlackBtn", [this] { SetActive(InfoPanel, false); });
    BindButton("giftpackEntrance", [this] { OnGiftEntrance(); });
}

// Asks the controller each time, so a flip or a switch counts at once. Without a controller the
// first suit is taken as current.
bool UIActivityBigExchangePanel::IsFirstCurrent() const {
    const BigExchangeController* exchange = Controller();
    return exchange == nullptr || exchange->IsFirstSuitCurrent();
}

void UIActivityBigExchangePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    BigExchangeController* exchange = Controller();
    RefreshCounter();
    // Without a controller or either config the panel still opens, but as a finished event: the
    // suits and the play button are hidden and the closing text is shown. The return keeps the
    // code below from dereferencing a missing config.
    if (exchange == nullptr || exchange->EventConfig() == nullptr || exchange->SuitConfig() == nullptr) {
        platform::log::Info("[BigExchange] the panel opened without a running exchange");
        for (const auto* hidden : {&PlayBtn, &giftpackEntrance, &Suit1Card, &Suit2Card, &SwapIcon}) {
            SetActive(*hidden, false);
        }
        SetActive(OverText, true);
        if (BigExchangeItem* templ = ExchangeItem.Get()) {
            templ->GetGameObject()->SetActive(false);
        }
        return;
    }
    // Has to come before the animation, the cells and the switch state, which all ask for the
    // current suit. With suit 1 current and complete, the flip makes the trigger "openR" and lists
    // the pieces of suit 2.
    if (exchange->IsSuitHave(exchange->SuitId(exchange->IsFirstSuitCurrent()))) {
        exchange->FlipCurrentSuitInMemory();
    }
    // In the tail won levels pay no tokens any more, so the way into a level is not offered.
    SetActive(PlayBtn, !exchange->IsInActivityRewardProtectTime());
    if (GameObject* animated = AnimatorObject.Get()) {
        if (auto* animator = animated->GetComponent<platform::ui::Animator>()) {
            animator->SetEnabled(true);
            animator->SetTrigger(IsFirstCurrent() ? "openL" : "openR");
        }
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* token = configs != nullptr ? configs->GetItem(exchange->TokenId()) : nullptr;
    if (ui::SpriteLoader* loader = TokenIcon.Get(); loader != nullptr && token != nullptr) {
        loader->Load("Item/" + token->icon());
    }
    ui::SetKey(Title, exchange->EventConfig()->eventtitle());
    if (GameObject* target = MoneyTarget.Get()) {
        // Bought tickets fly to the counter; a panel opened again keeps its one target.
        if (auto* existing = target->GetComponent<ui::FlyTarget>()) {
            existing->Register(exchange->TokenId());
        } else {
            ui::FlyTarget::AddFlyTarget(*target, exchange->TokenId(), nullptr);
        }
    }
    // These ids have to be set before RefreshSuits, which picks the icons and rarities by them.
    // RefreshSuits in turn stores the two costs that ShowSwitchState needs.
    suit1 = exchange->SuitId(true);
    suit2 = exchange->SuitId(false);
    RefreshSuits();
    RefreshItems();
    ShowSwitchState();
    SetupGiftEntrance(*exchange);
}

void UIActivityBigExchangePanel::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    platform::log::Info("[UI] big exchange shown: suit {}{}", IsFirstCurrent() ? 1 : 2,
                        ShownButtonsText(*this, {"CloseBtn", "Suit1SwitchBtn", "Suit2SwitchBtn", "Suit1PurchaseBtn",
                                                 "Suit2PurchaseBtn", "CoinNumBtn", "giftpackEntrance", "PlayBtn"}));
}

void UIActivityBigExchangePanel::OnClose() {
    // Zero stands for no listener. The handle is cleared along with the removal, so a second close
    // does not remove it again.
    if (m_buyListener != 0) {
        ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().RemoveListener(m_buyListener);
        m_buyListener = 0;
    }
    UIBase::OnClose();
}

void UIActivityBigExchangePanel::RefreshCounter() {
    const BigExchangeController* exchange = Controller();
    ui::SetText(CoinNum, fmt::format("{}", exchange != nullptr ? exchange->Tokens() : 0));
}

void UIActivityBigExchangePanel::RefreshSuits() {
    BigExchangeController* exchange = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    if (exchange == nullptr) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const bool first = i == 0;
        const int32_t suitId = first ? suit1 : suit2;
        SuitViews& views = m_suits[i];
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(suitId) : nullptr;
        if (ui::SpriteLoader* loader = views.icon.Get(); loader != nullptr && item != nullptr) {
            loader->Load("Item/" + item->icon());
        }
        if (ui::ThemeIconWidget* themes = views.themes.Get()) {
            themes->Load(suitId);
        }
        // The sum covers only pieces not owned, so it falls with each purchase. For prices 30, 40
        // and 50 with the 40 owned it is 80, and after buying the 30 it is 50.
        const int64_t cost = exchange->SuitCost(first);
        (first ? suit1Cost : suit2Cost) = cost;
        ui::SetText(views.costText, fmt::format("{}", cost));
        // This only ever hides the button. Showing it is left to ShowSwitchState, because it also
        // depends on which suit is current.
        if (cost == 0) {
            SetActive(views.purchaseBtn, false);
        }
        const cfg::PBKxMakeUpSuit* row = suits != nullptr ? schema::config::FindSuit(*suits, suitId) : nullptr;
        // A suit without a row is treated as rarity 0, so its image still gets a sprite from the
        // list.
        SetRarity(views.rarity, raritySprites, row != nullptr ? row->rare() : 0);
    }
}

// Shows the pieces of the current suit in cells copied from a template. Copies are kept in
// _ItemPool and used again, so switching suits does not create them anew.
void UIActivityBigExchangePanel::RefreshItems() {
    BigExchangeController* exchange = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    BigExchangeItem* templ = ExchangeItem.Get();
    if (exchange == nullptr || configs == nullptr || templ == nullptr) {
        return;
    }
    // The template serves only as the source of the copies and never shows a piece itself.
    templ->GetGameObject()->SetActive(false);
    // All cells are hidden first, since the new suit may be shorter: after six pieces, a suit of
    // four must not leave the last two cells of the old one on show.
    for (BigExchangeItem* cell : _ItemPool) {
        cell->GetGameObject()->SetActive(false);
    }
    const std::vector<ExchangePiece> pieces = exchange->SuitPieces(IsFirstCurrent());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const cfg::PBItem* item = configs->GetItem(pieces[i].itemId);
        if (item == nullptr) {
            platform::log::Error("[BigExchange] piece {} is not in the item catalogue", pieces[i].itemId);
            continue;
        }
        if (i == _ItemPool.size()) {
            GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
            auto* cell = copy != nullptr ? copy->GetComponent<BigExchangeItem>() : nullptr;
            if (cell == nullptr) {
                platform::log::Error("[BigExchange] the cell template has no BigExchangeItem");
                return;
            }
            copy->SetName(fmt::format("ExchangeItem_{}", i));
            _ItemPool.push_back(cell);
        }
        BigExchangeItem* cell = _ItemPool[i];
        cell->GetGameObject()->SetActive(true);
        cell->SetData(
            *item, pieces[i].price, [this](bool bought) { OnCellAnswer(bought); }, Manager());
    }
}

// Only the current suit shows a purchase button or a sold-out mark: a cost of 80 gives the button,
// a cost of 0 the mark. The other suit shows just its switch button. The costs are the stored
// ones, so they have to be fresh.
void UIActivityBigExchangePanel::ShowSwitchState() {
    const bool first = IsFirstCurrent();
    SuitViews& current = m_suits[first ? 0 : 1];
    SuitViews& other = m_suits[first ? 1 : 0];
    const int64_t cost = first ? suit1Cost : suit2Cost;
    SetActive(current.switchBtn, false);
    SetActive(other.switchBtn, true);
    SetActive(current.purchaseBtn, cost > 0);
    SetActive(current.soldOut, cost < 1);
    SetActive(other.purchaseBtn, false);
    SetActive(other.soldOut, false);
}

void UIActivityBigExchangePanel::SwitchSuit(bool toFirst) {
    BigExchangeController* exchange = Controller();
    if (exchange == nullptr || m_purchasing || IsFirstCurrent() == toFirst) {
        return;
    }
    // The choice has to be stored first, because RefreshItems and ShowSwitchState ask the
    // controller which suit is current and would otherwise draw the old one.
    exchange->ChooseSuit(toFirst);
    RefreshSuits();
    RefreshItems();
    if (GameObject* animated = AnimatorObject.Get()) {
        if (auto* animator = animated->GetComponent<platform::ui::Animator>()) {
            animator->SetEnabled(true);
            animator->SetTrigger(toFirst ? "LToR" : "RToL");
        }
    }
    ShowSwitchState();
}

// After a purchase only the totals are refreshed; the cell has already updated itself, so the list
// is not rebuilt.
void UIActivityBigExchangePanel::OnCellAnswer(bool bought) {
    if (bought) {
        RefreshCounter();
        RefreshSuits();
        ShowSwitchState();
        return;
    }
    const BigExchangeController* exchange = Controller();
    // In the tail only exchanges are left, so a refused purchase does not lead to an offer of
    // tokens.
    if (exchange != nullptr && !exchange->IsInActivityRewardProtectTime()) {
        OpenTokenPurchase();
    }
}

// Buys what is missing of one suit. The controller has granted and saved everything before any
// view changes, so the routine at the end is display only and nothing is lost if it does not
// finish.
void UIActivityBigExchangePanel::BuyRestOfSuit(bool firstSuit) {
    BigExchangeController* exchange = Controller();
    if (exchange == nullptr || m_purchasing) {
        return;
    }
    ExchangeBuy refusal = ExchangeBuy::NotOnSale;
    std::vector<int32_t> granted = exchange->BuyRestOfSuit(firstSuit, &refusal);
    // Too few tokens is the one refusal that leads on to the token offer. When nothing was left to
    // buy, the list is empty and the press ends below without a message.
    if (refusal == ExchangeBuy::ShortOfTokens) {
        if (!exchange->IsInActivityRewardProtectTime()) {
            OpenTokenPurchase();
        }
        return;
    }
    if (granted.empty()) {
        return;
    }
    SuitViews& views = m_suits[firstSuit ? 0 : 1];
    // The suit is complete now, so its views and stored cost are set directly. The zero keeps a
    // later ShowSwitchState in agreement with the sold-out mark shown here.
    SetActive(views.soldOut, true);
    SetActive(views.purchaseBtn, false);
    (firstSuit ? suit1Cost : suit2Cost) = 0;
    ui::SetText(views.costText, "0");
    // The pop-up has to read the list before the next line moves it into the routine; in the other
    // order it could find the list empty and not open.
    ShowGranted(Manager(), granted);
    StartRoutine(PlayRestOfSuit(std::move(granted)));
}

// Takes the list by value so that the routine owns it across its waits, long after the caller has
// returned.
platform::Routine UIActivityBigExchangePanel::PlayRestOfSuit(std::vector<int32_t> granted) {
    m_purchasing = true;
    for (SuitViews& views : m_suits) {
        if (GameObject* button = views.switchBtn.Get()) {
            if (auto* clickable = button->GetComponent<platform::ui::Button>()) {
                clickable->SetInteractable(false);
            }
        }
    }
    // The cells on show of the pieces just granted, in list order.
    std::vector<platform::ObjectRef<BigExchangeItem>> cells;
    // Hidden cells still hold the id of the piece they last showed, so being active is checked as
    // well as the id. If the suit bought is not the one on show, no cell may match and only the
    // final wait runs.
    for (BigExchangeItem* cell : _ItemPool) {
        if (cell->GetGameObject()->IsActiveSelf() &&
            std::find(granted.begin(), granted.end(), cell->ItemId()) != granted.end()) {
            cells.emplace_back(cell);
        }
    }
    for (const platform::ObjectRef<BigExchangeItem>& ref : cells) {
        co_await platform::Seconds{kPieceSeconds};
        // The cell is looked up again after the wait, since it may have gone in the meantime; it
        // is then skipped and the rest play on.
        if (BigExchangeItem* cell = ref.Get()) {
            cell->PlayGetItemReward();
            // The piece has been owned since before the routine began. Refreshing here and not
            // earlier lets the sold-out marks appear one by one with the clips.
            cell->RefreshState();
        }
        RefreshCounter();
    }
    co_await platform::Seconds{kUnlockSeconds};
    for (SuitViews& views : m_suits) {
        if (GameObject* button = views.switchBtn.Get()) {
            if (auto* clickable = button->GetComponent<platform::ui::Button>()) {
                clickable->SetInteractable(true);
            }
        }
    }
    RefreshCounter();
    m_purchasing = false;
}

// In the tail the press explains that the event is over instead of selling tokens. A missing
// controller passes through to OpenTokenPurchase, which does nothing then.
void UIActivityBigExchangePanel::OnTokenCounter() {
    const BigExchangeController* exchange = Controller();
    if (exchange != nullptr && exchange->IsInActivityRewardProtectTime()) {
        Toast(Manager(), "UI_activity_bigEvent_eventovertip");
        return;
    }
    OpenTokenPurchase();
}

void UIActivityBigExchangePanel::OpenTokenPurchase() {
    const BigExchangeController* exchange = Controller();
    ui::UIManager* panels = Manager();
    // A token id of 0 means that the event has no config, so there is no item the purchase panel
    // could sell.
    if (exchange == nullptr || panels == nullptr || exchange->TokenId() <= 0) {
        return;
    }
    panels->Push<ui::level::UIMatch3ItemPurchasePanel>(exchange->TokenId());
    // The purchase panel clears its finish event when it closes.
    m_buyListener = ui::level::UIMatch3ItemPurchasePanel::OnBuyFinishAction().AddListener(
        [self = platform::ObjectRef<UIActivityBigExchangePanel>(this)](int32_t) {
            // The listener holds a reference to the panel and not a bare pointer: a purchase that
            // finishes after the panel has gone finds null and refreshes nothing.
            if (UIActivityBigExchangePanel* panel = self.Get()) {
                panel->RefreshCounter();
            }
        });
}

void UIActivityBigExchangePanel::SetupGiftEntrance(BigExchangeController& exchange) {
    if (giftpackEntrance.Get() == nullptr) {
        platform::log::Warning("[BigExchange] the panel asset has no gift entrance");
        return;
    }
    SetActive(giftpackEntrance, true);
    // Counted when the panel opens; a bundle bought from here does not change the number until the
    // next open.
    ui::SetText(giftpackCount, fmt::format("{}", exchange.GetCurrentAvailableGiftBundleCount()));
    if (auto* rect = giftpackEntrance.Get()->GetComponent<platform::ui::RectTransform>()) {
        // Replaces the position set in the panel asset, so moving the entrance there alone has no
        // effect.
        rect->SetAnchoredPosition({-109.0f, 520.0f});
    }
}

void UIActivityBigExchangePanel::OnGiftEntrance() {
    const BigExchangeController* exchange = Controller();
    ui::UIManager* panels = Manager();
    if (exchange == nullptr || panels == nullptr) {
        return;
    }
    // The bundles are collected at each press, so the list is current even where the number on the
    // entrance is older. The payment source marks what is bought there as coming from the
    // exchange.
    panels->Push(
        shop::themepack::UILimitGiftBundlePanel::kUIName,
        shop::themepack::UILimitGiftBundlePanel::OpenParams{.GiftBundles = exchange->GetCurrentSeasonGiftBundles(),
                                                            .PaymentSource = sdk::EPaymentSource::BigExchange});
}

void UIActivityBigExchangePanel::OnPlay() {
    if (ui::UIManager* panels = Manager()) {
        panels->CloseAll();
    }
    // Closing all panels can take this one with it, so nothing after that call uses its members;
    // the start panel is entered through a static function.
    ui::level::UIMatch3StartPanel::Enter();
}

} // namespace orvel::liveops::big_exchange
