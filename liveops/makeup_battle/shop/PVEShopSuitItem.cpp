/*
 * Binds a suit offer to a recycled card and runs its two-step button. `SetData` copies the suit
 * and offer into the card, then fills the figure, the counts, the pages and one `PVEShopBuyItem`
 * per offered piece. `ClickInPVPShop` tries the suit on at the first press and buys the missing
 * pieces at the next. Presses and purchases on the piece tiles come back through `OnItemClick` and
 * `OnPurchaseComplete`, which tell the host and then call `Refresh`. `_show` and `_soldOut`
 * together decide whether the price is visible.
 */
#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"

#include "liveops/makeup_battle/shop/PveShopPurchase.h"
#include "liveops/makeup_battle/shop/PveShopRules.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UISpriteList.h"

#include "PBKxLive.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// Null without a config manager or a goods table; the callers then work with no offers at all.
const cfg::PveShopItems* Goods() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::PveShopItems>() : nullptr;
}

// The one ownership test for counting, sorting and pricing, so the three agree on which pieces are
// missing.
bool Held(int32_t itemId) {
    return meta::makeup::looks::HeldCount(itemId) > 0;
}

void LoadTheme(ui::SpriteLoader* slot, const cfg::PBKxMakeUpSuit& suit, int at) {
    if (slot == nullptr) {
        return;
    }
    // The size is checked before `theme(at)` is read: a suit with one theme fills slot 0 and gets
    // null for slot 1.
    const cfg::SuitThemeItem* theme =
        suit.theme_size() > at ? ui::UIServices::LiveRoomThemes().FindTheme(suit.theme(at)) : nullptr;
    // Hidden when there is no theme, as a recycled card could otherwise still show the previous
    // suit's icon.
    slot->GetGameObject()->SetActive(theme != nullptr);
    if (theme != nullptr) {
        slot->Load("Live/" + theme->icon());
    }
}

} // namespace

void PVEShopSuitItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<PVEShopSuitItem>(std::string(kClassName));
    builder
        .Field("pageScrollView", &PVEShopSuitItem::pageScrollView)
        .Field("makeUpRoot", &PVEShopSuitItem::makeUpRoot)
        .Field("rarityIcon", &PVEShopSuitItem::rarityIcon)
        .Field("OOTD", &PVEShopSuitItem::OOTD)
        .Field("suitNameText", &PVEShopSuitItem::suitNameText)
        .Field("MakeUpItem", &PVEShopSuitItem::MakeUpItem)
        .Field("Page", &PVEShopSuitItem::Page)
        .Field("theme1Image", &PVEShopSuitItem::theme1Image)
        .Field("theme2Image", &PVEShopSuitItem::theme2Image)
        .Field("clickBtn", &PVEShopSuitItem::clickBtn)
        .Field("buttonText", &PVEShopSuitItem::buttonText)
        .Field("countText", &PVEShopSuitItem::countText)
        .Field("costCoinRoot", &PVEShopSuitItem::costCoinRoot)
        .Field("costCoin", &PVEShopSuitItem::costCoin)
        .Field("countRoot", &PVEShopSuitItem::countRoot)
        .Field("soldOut", &PVEShopSuitItem::soldOut);
    ui::SpriteListField(builder, "raritySprites", &PVEShopSuitItem::raritySprites);
}

void PVEShopSuitItem::Awake() {
    if (platform::ui::Button* button = clickBtn.Get()) {
        // Added once here and not in `SetData`, because a listener added on each bind would make
        // one press run `ClickBtn` several times.
        button->OnClick().AddListener([this] { ClickBtn(); });
    }
    if (platform::GameObject* page = Page.Get()) {
        // The authored page is itself page 0 of the cache; `SetData` copies further pages from it.
        _pageCache.emplace_back(page);
    }
}

void PVEShopSuitItem::UpdateContent(const SuitItemData& data, int index, Context& context) {
    SetData(data);
    // Only the selected row's card puts itself into the shared context. With the initial
    // `SelectedIndex` of -1, no row from 0 up matches.
    if (context.SelectedIndex == index) {
        context.CurrentShopSuitItem = this;
    }
}

void PVEShopSuitItem::SetButtonKey(std::string_view key) {
    if (platform::ui::Text* text = buttonText.Get()) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

void PVEShopSuitItem::SetData(const SuitItemData& data) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit =
        suits != nullptr ? schema::config::FindSuit(*suits, schema::config::PveGoodsItemId(data.Data)) : nullptr;
    // Nothing on the card has changed yet, so an offer without a suit leaves the earlier binding
    // in place.
    if (suit == nullptr) {
        platform::log::Warning("[PVEShopSuitItem] offer {0}: no suit {1}", data.Data.id(),
                               schema::config::PveGoodsItemId(data.Data));
        return;
    }
    // Stored before the calls below, since `LoadMakeUpTool` and `ShowOwnedAndPrice` read
    // `_suitData` and not the parameter.
    _suitData = *suit;
    _shopItem = data.Data;
    _show = false;
    SetButtonKey("UI_pvpshop_suittry");
    ClickCallBack = data.SuitShowCallBack;
    _clickItemCallBack = data.ItemClick;
    _onItemPurchaseComplete = data.BuyCallBack;
    if (platform::ui::Image* rarity = rarityIcon.Get(); rarity != nullptr && !raritySprites.empty()) {
        rarity->SetSprite(raritySprites[static_cast<size_t>(
            schema::config::RaritySpriteIndex(suit->rare(), static_cast<int>(raritySprites.size())))]);
    }
    LoadTheme(theme1Image.Get(), *suit, 0);
    LoadTheme(theme2Image.Get(), *suit, 1);
    if (platform::ui::Text* name = suitNameText.Get()) {
        name->SetLocalizedString(platform::l10n::LocalizedString("Match3", suit->name()));
    }
    meta::makeup::looks::SetShown(OOTD, schema::config::SuitFitsTheme(*suit, BattleTileServices::DayThemeId()));
    LoadMakeUpTool();
    ShowOwnedAndPrice();
    // Needed after `ShowOwnedAndPrice`, which hides the price only for a sold-out suit; a fresh
    // bind hides it in either case, as the card starts at try-on.
    meta::makeup::looks::SetShown(costCoinRoot, false);

    std::vector<const cfg::PveShopItem*> offers;
    if (const cfg::PveShopItems* goods = Goods()) {
        offers = SuitPieceOffers(*suit, *goods);
    }
    // Has to come before the tiles are filled, because tile i takes offer i. Missing pieces come
    // first and held ones last.
    SortItem(offers);
    // Hide the cached pages, then show as many as this suit needs. After a suit with 10 offers (2
    // pages), one with 5 shows page 0 and keeps the second page hidden for a later bind.
    for (const auto& page : _pageCache) {
        meta::makeup::looks::SetShown(page, false);
    }
    m_pageCount = SuitPageCount(static_cast<int>(offers.size()));
    UpdatePageDot(m_pageCount);
    platform::GameObject* pageTemplate = Page.Get();
    while (pageTemplate != nullptr && static_cast<int>(_pageCache.size()) < m_pageCount) {
        _pageCache.emplace_back(platform::ui::Instantiate(*pageTemplate, pageTemplate->GetParent()));
    }
    for (int i = 0; i < m_pageCount && i < static_cast<int>(_pageCache.size()); ++i) {
        meta::makeup::looks::SetShown(_pageCache[static_cast<size_t>(i)], true);
    }
    // The same for the tiles: those past the new offer count stay hidden but remain in
    // `_pieceWidget` for reuse.
    for (PVEShopBuyItem* tile : _pieceWidget) {
        tile->GetGameObject()->SetActive(false);
    }
    // Tiles are created only when the suit has more offers than any earlier bind of this card; the
    // others just get new data.
    for (size_t i = 0; i < offers.size(); ++i) {
        if (i >= _pieceWidget.size()) {
            PVEShopBuyItem* prototype = MakeUpItem.Get();
            if (prototype == nullptr || _pageCache.empty()) {
                break;
            }
            platform::GameObject* first = _pageCache[0].Get();
            // The page follows from how many children page 0 has: with 7 the new tile becomes its
            // eighth, with 8 it goes to page 1. A tile keeps its page on later binds.
            const int page = SuitPageOfTile(first != nullptr ? static_cast<int>(first->GetChildCount()) : 0);
            platform::GameObject* parent =
                _pageCache.size() > static_cast<size_t>(page) ? _pageCache[static_cast<size_t>(page)].Get() : first;
            platform::GameObject* copy = platform::ui::Instantiate(*prototype->GetGameObject(), parent);
            _pieceWidget.push_back(copy->GetComponent<PVEShopBuyItem>());
        }
        PVEShopBuyItem* tile = _pieceWidget[i];
        // The tiles report to the card and not straight to the host, so the card can update its
        // count and price after each press or purchase.
        tile->SetData(
            *offers[i], [this](const cfg::PBItem& item, bool show, PVEShopBuyItem& t) { OnItemClick(item, show, t); },
            [this] { OnPurchaseComplete(); });
        tile->GetGameObject()->SetActive(true);
    }
}

// Counts only pieces that have an offer. With offers at 100, 200 and 300 and the second one held,
// the count reads "1/3" and the cost 400.
void PVEShopSuitItem::ShowOwnedAndPrice() {
    int owned = 0;
    int offered = 0;
    int64_t missing = 0;
    if (const cfg::PveShopItems* goods = Goods()) {
        for (const cfg::PveShopItem* offer : SuitPieceOffers(_suitData, *goods)) {
            ++offered;
            if (Held(schema::config::PveGoodsItemId(*offer))) {
                ++owned;
            } else {
                missing += schema::config::PveGoodsPrice(*offer);
            }
        }
    }
    if (platform::ui::Text* cost = costCoin.Get()) {
        cost->SetText(fmt::format("{}", missing));
    }
    if (platform::ui::Text* count = countText.Get()) {
        count->SetText(fmt::format("{}/{}", owned, offered));
    }
    // With no offers, 0 equals 0 and the card counts as sold out.
    _soldOut = owned == offered;
    if (platform::ui::Button* button = clickBtn.Get()) {
        button->GetGameObject()->SetActive(!_soldOut);
    }
    // This method only ever hides the price; whether to show it depends on `_show` and is left to
    // the callers.
    if (_soldOut) {
        meta::makeup::looks::SetShown(costCoinRoot, false);
    }
    meta::makeup::looks::SetShown(countRoot, !_soldOut);
    meta::makeup::looks::SetShown(soldOut, _soldOut);
}

// Stable, so offers that tie in every step keep the order of the suit's pieces. Without an events
// table rarity does not decide.
void PVEShopSuitItem::SortItem(std::vector<const cfg::PveShopItem*>& offers) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    std::ranges::stable_sort(
        offers, SuitPieceOrder{.held = Held,
                               .events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr});
}

std::pair<int64_t, std::vector<std::pair<int32_t, int32_t>>> PVEShopSuitItem::GetNeedBuyItemAndCost() const {
    const cfg::PveShopItems* goods = Goods();
    // No goods table gives price 0 and no rewards.
    if (goods == nullptr) {
        return {};
    }
    SuitPurchase purchase = SuitPurchaseOf(_suitData, *goods, Held);
    return {purchase.price, std::move(purchase.rewards)};
}

void PVEShopSuitItem::ClickInPVPShop() {
    if (!Bound()) {
        return;
    }
    ui::UIManager* ui = BattleTileServices::Panels();
    // First press: try the suit on. Nothing is bought here; `_show` makes the next press go on to
    // the purchase below.
    if (!_show) {
        SetButtonKey("UI_pvpshop_suitbuy");
        // Set before the callback, so a host that asks `Shown()` during it gets true.
        _show = true;
        meta::makeup::looks::SetShown(costCoinRoot, !_soldOut);
        if (ClickCallBack) {
            shell::ConfigManager* configs = ui::UIServices::Configs();
            const cfg::PBItem* row = configs != nullptr ? configs->GetItem(_suitData.id()) : nullptr;
            // A suit without an item row still reaches the host as an otherwise empty item with
            // the suit's id.
            cfg::PBItem suitItem = row != nullptr ? *row : cfg::PBItem();
            suitItem.set_id(_suitData.id());
            ClickCallBack(suitItem, *this);
        }
        return;
    }
    if (_soldOut) {
        PveShopPurchase::ShowSoldOut(ui);
        return;
    }
    const auto [price, rewards] = GetNeedBuyItemAndCost();
    // The suit's own offer supplies the currency and is the one whose purchase is counted, while
    // the price is the sum over the missing pieces.
    if (!PveShopPurchase::Buy(ui, _shopItem, price, rewards, true)) {
        return;
    }
    // Marked at once; `Refresh` then counts the held pieces again and sets the state from that.
    _soldOut = true;
    if (platform::ui::Button* button = clickBtn.Get()) {
        button->GetGameObject()->SetActive(false);
    }
    meta::makeup::looks::SetShown(soldOut, true);
    Refresh();
    // The card's `Refresh` does not reach the tiles, so each one has to update its own sold-out
    // mark.
    for (PVEShopBuyItem* tile : _pieceWidget) {
        tile->Refresh();
    }
}

void PVEShopSuitItem::OnItemClick(const cfg::PBItem& item, bool show, PVEShopBuyItem& tile) {
    if (_clickItemCallBack) {
        _clickItemCallBack(item, show, tile);
    }
    Refresh();
}

// The host hears of the purchase first, then the card recounts; the tile that was bought refreshes
// itself once this returns.
void PVEShopSuitItem::OnPurchaseComplete() {
    if (_onItemPurchaseComplete) {
        _onItemPurchaseComplete();
    }
    Refresh();
}

void PVEShopSuitItem::Refresh() {
    if (Bound()) {
        ShowOwnedAndPrice();
        // The price shows only while the suit is tried on and something is still missing. This
        // line brings it back, since `ShowOwnedAndPrice` does not.
        meta::makeup::looks::SetShown(costCoinRoot, _show && !_soldOut);
    }
}

// Back to try-on for the card and its piece tiles. `_soldOut` and the owned count stay, as they
// depend on what is held and not on the selection.
void PVEShopSuitItem::OnUnSelect() {
    _show = false;
    for (PVEShopBuyItem* tile : _pieceWidget) {
        tile->OnUnSelect();
    }
    SetButtonKey("UI_pvpshop_suittry");
    meta::makeup::looks::SetShown(costCoinRoot, false);
}

bool PVEShopSuitItem::IsVisible() const {
    // The recycling list keeps only the cards in view active.
    return GetGameObject()->IsActiveInHierarchy();
}

void PVEShopSuitItem::LoadMakeUpTool() {
    // The pool is asked at most once per card, since `isLoaded` is set whether or not a figure
    // came back. A card bound while inactive leaves it false and tries again on its next bind.
    if (IsVisible() && !isLoaded) {
        if (meta::makeup::looks::MakeUpToolManager* pool = BattleTileServices::ToolPool()) {
            if (platform::GameObject* tool = pool->GetObjectFromPool(
                    {0, 0, 0}, platform::ui::Transform::Of(makeUpRoot.Get()), kToolOwner)) {
                _makeUpTool = tool->GetComponent<meta::makeup::looks::MakeUpTool>();
                if (meta::makeup::looks::MakeUpTool* figure = _makeUpTool.Get()) {
                    figure->ClearAll();
                }
            }
        }
        isLoaded = true;
    }
    if (meta::makeup::looks::MakeUpTool* figure = _makeUpTool.Get()) {
        // Dresses the kept figure on each bind. The span points into `_suitData` without copying
        // it, so `_suitData` must already hold the new suit.
        figure->SetAvatar(std::span<const int32_t>(_suitData.items().data(), static_cast<size_t>(_suitData.items_size())));
    }
}

void PVEShopSuitItem::UpdatePageDot(int pageCount) {
    // Eight offers make one page and hide it; nine make two and show it.
    meta::makeup::looks::SetShown(pageScrollView, pageCount > 1);
}

} // namespace orvel::liveops::makeup_battle
