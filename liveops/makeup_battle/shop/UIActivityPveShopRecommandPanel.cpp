/*
 * Fills a popup that promotes one suit, then passes the player on to the token shop with that
 * suit. Opening keeps the first opening row in PveShopOpenDetail, and both the piece list and the
 * shop jump take the suit id from there, so they work on the suit the popup opened with. Tables
 * and widgets are looked up by name or type and tested first, so a missing one drops its part of
 * the picture while the rest still shows.
 */
#include "liveops/makeup_battle/shop/UIActivityPveShopRecommandPanel.h"

#include "liveops/makeup_battle/shop/PveShopRules.h"
#include "liveops/makeup_battle/shop/UI_PVEShopPanel.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <vector>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void UIActivityPveShopRecommandPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityPveShopRecommandPanel>(std::string(kClassName), "UIBase");
}

void UIActivityPveShopRecommandPanel::OnOpen() {
    UIBase::OnOpen();
    BindButton("Exit", [this] { Close(); });
    BindButton("SuitDetailBtn", [this] { OnClickSuitDetail(); });
    BindButton("GoBtn", [this] { OnClickGo(); });
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PveShopOpen* table = configs != nullptr ? configs->Get<cfg::PveShopOpen>() : nullptr;
    if (table == nullptr || table->details().empty()) {
        // Drops a row kept from an earlier opening. With no row, OnClickSuitDetail does nothing
        // and OnClickGo passes suit 0.
        PveShopOpenDetail.reset();
        return;
    }
    // The table was read through configs, so configs is known to be non-null from here on and is
    // used without a test.
    PveShopOpenDetail = table->details(0);
    const int32_t suitId = PveShopOpenDetail->recommendid();
    if (const cfg::PBItem* item = configs->GetItem(suitId)) {
        if (auto* icon = GetUIRef<ui::SpriteLoader>("suiticon")) {
            icon->Load("Item/" + item->icon());
        }
    }
    const cfg::PBKxMakeUpSuits* suits = configs->Get<cfg::PBKxMakeUpSuits>();
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, suitId) : nullptr;
    const cfg::PBKxMakeUpRare* rares = configs->Get<cfg::PBKxMakeUpRare>();
    // The rarity art sits where the prefabs' sprite fields find it (by its bare name when "Live/" lacks it).
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    if (auto* rare = GetUIRef<platform::ui::Image>("rare"); rare != nullptr && suit != nullptr && rares != nullptr && system != nullptr) {
        // A rarity with no entry in the table leaves the sprite that the prefab already shows.
        if (const auto it = rares->rares().find(suit->rare()); it != rares->rares().end()) {
            rare->SetSprite(system->ResolveSprite("Live/" + it->second.res()));
        }
    }
    ShowNameAndPrice(suit);
    if (auto* themes = GetUIRef<ui::ThemeIconWidget>("theme")) {
        // The slots are collected once, from the children that carry a SpriteLoader. Without the
        // empty test a second opening would append the same slots again.
        if (themes->themesImage.empty()) {
            for (size_t i = 0; i < themes->GetGameObject()->GetChildCount(); ++i) {
                if (auto* slot = themes->GetGameObject()->GetChild(i)->GetComponent<ui::SpriteLoader>()) {
                    themes->themesImage.emplace_back(slot);
                }
            }
        }
        themes->Load(suitId);
    }
}

// With a null suit the name text is left as it is and the price group is hidden, since both the
// offers and the purchase stay empty.
void UIActivityPveShopRecommandPanel::ShowNameAndPrice(const cfg::PBKxMakeUpSuit* suit) {
    auto* name = GetUIRef<platform::ui::Text>("suitName");
    if (name != nullptr && suit != nullptr) {
        name->SetLocalizedString(platform::l10n::LocalizedString("Match3", suit->name()));
    }
    // The suit's price in the token shop: its pieces not held yet, in the currency of its first offer.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PveShopItems* goods = configs != nullptr ? configs->Get<cfg::PveShopItems>() : nullptr;
    const std::vector<const cfg::PveShopItem*> offers =
        suit != nullptr && goods != nullptr ? SuitPieceOffers(*suit, *goods) : std::vector<const cfg::PveShopItem*>{};
    // Held pieces are told apart by a count above 0, so owning several copies of a piece counts
    // the same as owning one.
    const SuitPurchase buy =
        suit != nullptr && goods != nullptr
            ? SuitPurchaseOf(*suit, *goods, [](int32_t id) { return meta::makeup::looks::HeldCount(id) > 0; })
            : SuitPurchase{};
    // The order of the tests matters: front() may be read only once offers is known to hold
    // something. A total of 0 also hides the group, so the popup shows no zero price.
    const bool priced = !offers.empty() && offers.front()->goods_cost_size() > 0 && buy.price > 0;
    if (platform::GameObject* price = ui::RefObject(*this, "price")) {
        price->SetActive(priced);
    }
    if (!priced) {
        return;
    }
    if (auto* icon = GetUIRef<ui::SpriteLoader>("costIcon")) {
        // The first cost entry is used directly as the sprite path; priced has already made sure
        // that it exists.
        icon->Load(offers.front()->goods_cost(0));
    }
    if (auto* cost = GetUIRef<platform::ui::Text>("cost")) {
        cost->SetText(fmt::format("{}", buy.price));
    }
}

void UIActivityPveShopRecommandPanel::OnClickSuitDetail() {
    if (!PveShopOpenDetail) {
        return;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, PveShopOpenDetail->recommendid()) : nullptr;
    platform::GameObject* detail = ui::RefObject(*this, "SuitDetail");
    platform::GameObject* root = ui::RefObject(*this, "SuitDetailRoot");
    platform::GameObject* prototype = root != nullptr && root->GetChildCount() > 0 ? root->GetChild(0) : nullptr;
    if (suit == nullptr || detail == nullptr || prototype == nullptr) {
        return;
    }
    // One icon per piece, in the suit's order; the first child of the root is the template.
    for (size_t i = 1; i < root->GetChildCount(); ++i) {
        // Cells left from an earlier press are switched off first, so a suit with fewer pieces
        // shows no stale icons.
        root->GetChild(i)->SetActive(false);
    }
    for (int i = 0; i < suit->items_size(); ++i) {
        // Piece i uses child i + 1, because child 0 is the template. With a template and two cells
        // (3 children) and three pieces, pieces 0 and 1 reuse children 1 and 2, and piece 2 finds
        // 3 < 3 false and gets a new copy.
        platform::GameObject* cell = static_cast<size_t>(i) + 1 < root->GetChildCount()
                                         ? root->GetChild(static_cast<size_t>(i) + 1)
                                         : platform::ui::Instantiate(*prototype, root);
        cell->SetActive(true);
        const cfg::PBItem* item = configs->GetItem(suit->items(i));
        if (auto* icon = cell->GetComponentInChildren<ui::SpriteLoader>(true); icon != nullptr && item != nullptr) {
            icon->Load("Item/" + item->icon());
        }
    }
    // A second press hides the list again; the cells are refilled on both presses.
    detail->SetActive(!detail->IsActiveSelf());
}

void UIActivityPveShopRecommandPanel::OnClickGo() {
    ui::UIManager* manager = Manager();
    const int32_t suitId = PveShopOpenDetail ? PveShopOpenDetail->recommendid() : 0;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PveConfigs* battle = configs != nullptr ? configs->Get<cfg::PveConfigs>() : nullptr;
    const cfg::PveDataConfig* row = battle != nullptr ? schema::config::PveBattleConfig(*battle) : nullptr;
    // The manager, suit id and shop row are all read before closing, so the push below does not
    // depend on what the panel still holds afterwards.
    Close();
    if (manager != nullptr) {
        // Suit id 0 tells the shop to bring no particular card into view, and shop id 0 stands for
        // a missing battle row.
        manager->Push<UI_PVEShopPanel>(
            UI_PVEShopPanel::OpenParam{.shopid = row != nullptr ? row->shopid() : 0, .suitID = suitId});
    }
}

} // namespace orvel::liveops::makeup_battle
