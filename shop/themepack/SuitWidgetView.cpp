/*
 * Shows one item as a suit: the item gives the picture, and the suit row found under the item's id
 * gives the figure's pieces, the theme icon and the rarity. The object references are looked up at
 * each call, and one that is not set just leaves out its part. RegisterType ties the fields to
 * their names in the asset, which have to match the strings there.
 */
#include "shop/themepack/SuitWidgetView.h"

#include "shop/themepack/SpriteKeys.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include <fmt/format.h>

namespace orvel::shop::themepack {

void SuitWidgetView::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitWidgetView>("SuitWidgetView")
        .Field("iconLoader", &SuitWidgetView::iconLoader)
        .Field("themeIcon", &SuitWidgetView::themeIcon)
        .Field("themeName", &SuitWidgetView::themeName)
        .Field("rarityIcon", &SuitWidgetView::rarityIcon)
        .Field("makeUpTool", &SuitWidgetView::makeUpTool)
        .Custom(
            "raritySprites",
            [](SuitWidgetView& view, const platform::ui::Json& json, platform::ui::PropertyContext&) {
                return ReadSpriteKeys(view.raritySprites, json);
            },
            [](const SuitWidgetView& view) { return platform::ui::Json(view.raritySprites); });
}

void SuitWidgetView::DisplaySuit(const cfg::PBItem& item) {
    itemConfig = item;
    GetGameObject()->SetName(fmt::format("{}", item.id()));
    if (ui::SpriteLoader* icon = iconLoader.Get()) {
        icon->Load("Item/" + item.icon());
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, item.id()) : nullptr;
    // The figure is handled before the return for a missing suit row, so that an item without one
    // still undresses what an earlier call put on.
    if (meta::makeup::looks::MakeUpTool* tool = makeUpTool.Get()) {
        if (suit != nullptr) {
            // The span looks into the suit row's own storage without copying it, so the config
            // table has to stand for the length of the call.
            tool->SetAvatar(std::span<const int32_t>(suit->items().data(), static_cast<size_t>(suit->items_size())));
        } else {
            tool->ClearAll();
        }
    }
    if (suit == nullptr) {
        return;
    }
    if (ui::ThemeIconWidget* themes = themeIcon.Get()) {
        themes->Load(suit->id());
    }
    ui::SpriteLoader* rarity = rarityIcon.Get();
    // With no sprite keys there is not even an entry 0 to fall back on, so the icon is left as it
    // is.
    if (rarity == nullptr || raritySprites.empty()) {
        return;
    }
    const int count = static_cast<int>(raritySprites.size());
    // Rarities count from 1, entries from 0: with four sprites a rarity of 3 gives index 2, while
    // 0 or 7 gives index 0.
    const int index = suit->rare() >= 1 && suit->rare() <= count ? suit->rare() - 1 : 0;
    rarity->GetGameObject()->SetActive(true);
    rarity->Load(raritySprites[static_cast<size_t>(index)]);
}

} // namespace orvel::shop::themepack
