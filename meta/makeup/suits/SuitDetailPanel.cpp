/*
 * Shows the details of one suit in a panel that is reused from suit to suit. Show first removes
 * what the last suit left, then walks the suit's pieces once, putting each piece's look on the
 * make-up tool and adding a tile for it to the row. Title, rarity, description and theme marks are
 * filled around that walk. The tiles made are kept in _items, which is how the next Show finds
 * them to destroy. Close only hides the panel and then runs CloseAction.
 */
#include "meta/makeup/suits/SuitDetailPanel.h"

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/suits/SuitPieceItem.h"
#include "meta/makeup/suits/SuitsServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxLive.pb.h"

namespace orvel::meta::makeup::suits {

namespace log = platform::log;

void SuitDetailPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitDetailPanel>("SuitDetailPanel")
        .Field("themeTitle", &SuitDetailPanel::themeTitle)
        .Field("suitTitle", &SuitDetailPanel::suitTitle)
        .Field("suitDesc", &SuitDetailPanel::suitDesc)
        .Field("theme1Icon", &SuitDetailPanel::theme1Icon)
        .Field("theme2Icon", &SuitDetailPanel::theme2Icon)
        .Field("ootdTitle", &SuitDetailPanel::ootdTitle)
        .Field("prefab", &SuitDetailPanel::prefab)
        .Field("makeUpTool", &SuitDetailPanel::makeUpTool)
        .Field("rarityIcon", &SuitDetailPanel::rarityIcon)
        .Field("closeButton", &SuitDetailPanel::closeButton)
        .Field("rarityPrefix", &SuitDetailPanel::rarityPrefix)
        .Field("rarityCount", &SuitDetailPanel::rarityCount);
}

void SuitDetailPanel::Awake() {
    if (platform::ui::Button* close = closeButton.Get()) {
        close->OnClick().AddListener([this] { Close(); });
    }
}

void SuitDetailPanel::Show(const cfg::PBKxMakeUpSuit& suitData) {
    for (const platform::ObjectRef<SuitPieceItem>& tile : _items) {
        if (SuitPieceItem* item = tile.Get()) {
            // Destroyed at the end of the frame: hidden now, so the new tiles never share the row with them.
            item->GetGameObject()->SetActive(false);
            platform::Destroy(item->GetGameObject());
        }
    }
    _items.clear();
    looks::MakeUpTool* tool = makeUpTool.Get();
    if (tool != nullptr) {
        // The looks of the new suit are added piece by piece below, so those of the last suit have
        // to go first.
        tool->ClearAll();
    }
    if (platform::ui::Text* title = suitTitle.Get()) {
        shell::LocalizedStringExtensions::SetKey(*title, suitData.name());
    }
    SuitPieceItem* templ = prefab.Get();
    if (templ != nullptr) {
        // The template sits in the tile row itself and would otherwise show as one tile too many.
        templ->GetGameObject()->SetActive(false);
    }
    for (const int32_t id : suitData.items()) {
        const cfg::PBItem* itemConfig = looks::LooksServices::Item(id);
        if (itemConfig == nullptr) {
            log::Warning("[SuitDetailPanel] suit {}: piece {} is not in the item catalogue", suitData.id(), id);
            continue;
        }
        // The look goes on before the template check, so the face is made up even when no tile can
        // be made. A piece without a look still gets its tile.
        if (const cfg::PBKxMakeUpEvent* look = looks::LooksServices::LookOfItem(id); look != nullptr && tool) {
            tool->MakeUp(*look, false);
        }
        if (templ == nullptr) {
            continue;
        }
        if (SuitPieceItem* tile = SuitPieceItem::Create(*templ)) {
            _items.emplace_back(tile);
            // The first callback does nothing, as this panel only displays the pieces. GoToShop
            // uses no panel state, so it is handed over as a plain function.
            tile->SetData(
                *itemConfig, [](const cfg::PBItem&) {}, false, &SuitDetailPanel::GoToShop);
        }
    }
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        // Ratings start at 1. With a rarityCount of 4, ratings 1 to 4 show a picture, while 0 or 5
        // turns the image off instead of leaving the last suit's picture.
        const bool known = suitData.rare() >= 1 && suitData.rare() <= rarityCount;
        rarity->SetEnabled(known);
        if (platform::ui::UISystem* system = platform::ui::UISystem::Current(); known && system != nullptr) {
            // The sprite name is the prefix followed by the number: prefix "rare_" and rating 3
            // give "rare_3".
            rarity->SetSprite(system->ResolveSprite(rarityPrefix + std::to_string(suitData.rare())));
        }
    }
    if (platform::ui::Text* desc = suitDesc.Get()) {
        shell::LocalizedStringExtensions::SetKey(*desc, suitData.content());
    }
    if (templ != nullptr) {
        if (auto* row = platform::ui::RectTransform::Of(templ->GetGameObject()->GetParent())) {
            // Lays the row out at once, after the last tile is in, rather than in a later layout
            // pass.
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        }
    }
    GetGameObject()->SetActive(true);
    ShowThemes(suitData);
}

void SuitDetailPanel::ShowThemes(const cfg::PBKxMakeUpSuit& suitData) {
    const auto load = [](const platform::ObjectRef<ui::SpriteLoader>& icon, const cfg::SuitThemeItem& theme) {
        if (ui::SpriteLoader* loader = icon.Get()) {
            loader->GetGameObject()->SetActive(true);
            loader->Load("Live/" + theme.icon());
        }
    };
    // Both icons are hidden first and come back only when their theme is found, so a suit with one
    // theme, or a theme id without a row, does not keep an icon of the last suit.
    if (ui::SpriteLoader* first = theme1Icon.Get()) {
        first->GetGameObject()->SetActive(false);
    }
    if (ui::SpriteLoader* second = theme2Icon.Get()) {
        second->GetGameObject()->SetActive(false);
    }
    if (suitData.theme_size() >= 1) {
        if (const cfg::SuitThemeItem* theme = SuitsServices::FindTheme(suitData.theme(0))) {
            load(theme1Icon, *theme);
        }
    }
    if (suitData.theme_size() > 1) {
        if (const cfg::SuitThemeItem* theme = SuitsServices::FindTheme(suitData.theme(1))) {
            load(theme2Icon, *theme);
        }
    }
    bool today = false;
    const int32_t todayTheme = SuitsServices::TodayThemeId();
    // Checks all the suit's themes, not just the two with icons: for themes 4, 7 and 9 with 9 as
    // today's, the icons are those of 4 and 7 and the mark still shows.
    for (const int32_t theme : suitData.theme()) {
        // A theme id of 0 from the service counts as no theme today, so it matches nothing.
        today = today || (todayTheme != 0 && theme == todayTheme);
    }
    if (platform::GameObject* mark = ootdTitle.Get()) {
        mark->SetActive(today);
    }
}

void SuitDetailPanel::Close() {
    // Hidden before CloseAction runs, so the callback already finds the panel closed.
    GetGameObject()->SetActive(false);
    if (CloseAction) {
        CloseAction();
    }
}

// Opens no shop: it shows a tip with the text of the item's first way to get it. Further ways are
// ignored, and an item without ways, or whose way has no row, shows nothing.
void SuitDetailPanel::GoToShop(const cfg::PBItem& item) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItemGetWay* ways = configs != nullptr ? configs->Get<cfg::PBItemGetWay>() : nullptr;
    if (item.get_way_size() == 0 || ways == nullptr) {
        return;
    }
    const auto way = ways->ways().find(item.get_way(0));
    if (way == ways->ways().end()) {
        return;
    }
    if (ui::UIManager* manager = ui::level::LevelServices::Panels()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", way->second.tipskey()));
    }
}

} // namespace orvel::meta::makeup::suits
