/*
 * Draws one shop offer and runs the highlight that a press toggles. Fill copies the item's config
 * row, sets the widgets and passes the sold-out state to SetSoldOut. A press on the tile goes to
 * OnShowClick, which flips _highlight, tells the derived class through Shown and then updates the
 * look in PlaceCoins. The buy button depends on both _highlight and _soldOut; SetSoldOut and
 * PlaceCoins each apply the two together, so it stays right whichever changes last. Fill does not
 * reset the highlight, so a reused tile needs OnUnSelect as well.
 */
#include "liveops/makeup_battle/shop/ShopOfferTile.h"

#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void ShopOfferTile::Awake() {
    if (platform::ui::Button* tile = click.Get()) {
        tile->OnClick().AddListener([this] { OnShowClick(); });
    }
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->OnClick().AddListener([this] { BuyClick(); });
    }
}

void ShopOfferTile::Fill(const Offer& offer) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(offer.itemId) : nullptr;
    if (row == nullptr) {
        platform::log::Warning("[{}] offer {}: no item {}", offer.tag, offer.offerId, offer.itemId);
        // Starts from an empty row, so that nothing of the tile's previous item stays, and keeps
        // the id for item().
        m_item = cfg::PBItem();
        m_item.set_id(offer.itemId);
    } else {
        m_item = *row;
    }
    GetGameObject()->SetName(fmt::format("{}", offer.itemId));
    if (platform::ui::Text* text = countText.Get()) {
        // A count of 1 hides the label; a count of 3 shows "x3".
        text->GetGameObject()->SetActive(offer.count > 1);
        text->SetText(fmt::format("x{}", offer.count));
    }
    if (platform::ui::Text* text = limitTime.Get()) {
        text->GetGameObject()->SetActive(m_item.validtime() > 0);
        if (m_item.validtime() > 0) {
            text->SetText(ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(m_item.validtime(), true));
        }
    }
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + m_item.icon());
    }
    if (platform::ui::Text* text = costText.Get()) {
        text->SetText(fmt::format("{}", offer.price));
    }
    // A reused tile may come from a sold-out offer: the price shows again for one on sale.
    SetSoldOut(offer.soldOut);
    const cfg::PBKxMakeUpEvents* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    const bool rated = events != nullptr && schema::config::ItemRarity(*events, offer.itemId).has_value();
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(rated);
        // With no sprites there is no valid index, so the image keeps the sprite it has.
        if (rated && !raritySprites.empty()) {
            rarity->SetSprite(raritySprites[static_cast<size_t>(
                meta::makeup::looks::OutfitRarityIndex(offer.itemId, static_cast<int>(raritySprites.size())))]);
        }
    }
}

void ShopOfferTile::SetSoldOut(bool sold) {
    _soldOut = sold;
    meta::makeup::looks::SetShown(soldOut, _soldOut);
    meta::makeup::looks::SetShown(CoinRoot, !_soldOut);
    if (platform::ui::Button* buy = buyClick.Get()) {
        // A highlighted tile that comes back on sale gets its buy button at once, without another
        // press.
        buy->GetGameObject()->SetActive(!_soldOut && _highlight);
    }
}

void ShopOfferTile::PlaceCoins(bool highlighted) {
    if (platform::GameObject* coins = CoinRoot.Get()) {
        if (auto* rect = platform::ui::RectTransform::Of(coins)) {
            // Read once, since later the row may already be moved. A row resting at (0, -10) is
            // stored as such, goes to (0, -25) when highlighted and returns to (0, -10)
            // afterwards.
            if (!m_coinAtRest) {
                m_coinAtRest = rect->GetAnchoredPosition();
            }
            rect->SetAnchoredPosition(highlighted ? kCoinAtSelected : *m_coinAtRest);
        }
        coins->SetActive(!_soldOut);
    }
    if (platform::ui::Image* mark = select.Get()) {
        mark->SetColor(highlighted ? selectColor : normalColor);
    }
    meta::makeup::looks::SetShown(selectObj, highlighted);
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->GetGameObject()->SetActive(highlighted && !_soldOut);
    }
}

void ShopOfferTile::OnShowClick() {
    _highlight = !_highlight;
    // Called after the flip, so the host sees the new state in Highlighted(). PlaceCoins then
    // reads _highlight afresh, so if the host unselects this tile inside Shown, the look follows.
    Shown(_highlight);
    PlaceCoins(_highlight);
}

// Does not call Shown, so a host can clear a tile without being called back.
void ShopOfferTile::OnUnSelect() {
    _highlight = false;
    PlaceCoins(false);
}

} // namespace orvel::liveops::makeup_battle
