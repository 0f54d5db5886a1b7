/*
 * Lists the suits the player owns as tiles and saves the pieces of the chosen one when the set
 * button is pressed. OnOpen reads the open parameter and groups the make-up items by sub type
 * before ShowSuits, which needs both. A tile press goes to OnSelectSuit, which remembers the tile
 * in _curSuitItem for OnClickSet. The SourceType of the open parameter decides which score the
 * tiles show and which saved look is read and written. Tiles are kept in _pveItemCache and reused
 * by later calls of ShowSuits.
 */
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"

#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Canvas.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxLive.pb.h"
#include "PBKxPlayer.pb.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// A view of the suit's own piece list, not a copy: valid only while the suit row lives and its
// list is unchanged.
std::span<const int32_t> Pieces(const cfg::PBKxMakeUpSuit& suit) {
    return {suit.items().data(), static_cast<size_t>(suit.items_size())};
}

} // namespace

void SuitSelectPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitSelectPanel>(std::string(kClassName), "UIBase")
        .Field("suitItem", &SuitSelectPanel::suitItem);
}

void SuitSelectPanel::OnOpen() {
    UIBase::OnOpen();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // The cast gives null when the panel was opened with no parameter or one of another type. The
    // source is then None: no score is shown and the set button saves nothing.
    _openParam = param != nullptr ? *param : OpenParam{};
    if (auto* canvas = GetGameObject()->GetComponent<platform::ui::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(kSortingOrder);
    }
    // Emptied first, or a second opening would append every item again and list each suit twice.
    _pbItemConfig.clear();
    if (shell::ConfigManager* configs = ui::UIServices::Configs()) {
        if (const cfg::PBItems* items = configs->Get<cfg::PBItems>()) {
            for (const auto& entry : items->items()) {
                if (entry.value().type() == cfg::EItemType_MakeUp) {
                    // Points into the config table, so the map is good only as long as that table
                    // stays loaded.
                    _pbItemConfig[entry.value().subtype()].push_back(&entry.value());
                }
            }
        }
    }
    BindButton("setBtn", [this] { OnClickSet(); });
    ShowSuits();
    ShowTheme();
}

// Without a player the list stays empty, so the pooled tiles are hidden and the empty tip shows.
void SuitSelectPanel::ShowSuits() {
    player::PlayerData* player = ui::UIServices::Player();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    std::vector<const cfg::PBItem*> suits;
    if (player != nullptr) {
        for (const cfg::PBItem* item : _pbItemConfig[kSuitSubType]) {
            if (player->IsSuitHave(item->id())) {
                suits.push_back(item);
            }
        }
        if (configs != nullptr) {
            shell::GameUtility::SortThemeSuit(suits, BattleTileServices::DayThemeId(), *configs, player->AsPlayerState());
        }
    }
    // The whole pool is hidden first, as there may be fewer suits than before: with five pooled
    // tiles and three suits, tiles 0 to 2 are shown again and 3 and 4 stay hidden.
    for (ActivityPveMakeUpItem* tile : _pveItemCache) {
        tile->GetGameObject()->SetActive(false);
    }
    if (auto* empty = GetUIRef<platform::GameObject>("emptyTip")) {
        empty->SetActive(suits.empty());
    }
    const cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    const cfg::PBKxMakeUpSuits* table = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    ActivityPveMakeUpItem* prototype = suitItem.Get();
    for (size_t i = 0; i < suits.size() && prototype != nullptr; ++i) {
        if (i >= _pveItemCache.size()) {
            platform::GameObject* copy = platform::ui::Instantiate(*prototype->GetGameObject(), prototype->GetGameObject()->GetParent());
            copy->SetActive(true);
            _pveItemCache.push_back(copy->GetComponent<ActivityPveMakeUpItem>());
        }
        ActivityPveMakeUpItem* tile = _pveItemCache[i];
        tile->GetGameObject()->SetActive(true);
        // The flag the tile passes to the callback is ignored; OnSelectSuit alone decides what is
        // selected.
        tile->SetData(*suits[i], [this](ActivityPveMakeUpItem& t, bool) { OnSelectSuit(t); }, false, {});
        const cfg::PBKxMakeUpSuit* suit = table != nullptr ? schema::config::FindSuit(*table, suits[i]->id()) : nullptr;
        switch (_openParam.SourceType) {
        case SourceType::Pve:
        // Both battle sources share one saved look, here and in OnClickSet.
        case SourceType::Pvp:
            tile->SetPvpScore(_openParam.PvpScoreData);
            if (save != nullptr && suit != nullptr) {
                tile->SetEquip(std::span<const int32_t>(save->playerpvemakeupitems().data(),
                                                        static_cast<size_t>(save->playerpvemakeupitems_size())));
            }
            break;
        case SourceType::Live:
            tile->SetLivestreamScore(_openParam.LivestreamScoreData);
            if (save != nullptr && suit != nullptr) {
                // The worn mark compares with the look in the player's save, while the score above
                // uses the look passed in when the panel was opened.
                const auto& look = save->livedata().livemakeupitems();
                tile->SetEquip(std::span<const int32_t>(look.data(), static_cast<size_t>(look.size())));
            }
            break;
        case SourceType::None:
        case SourceType::SuitGame:
            // These places have no score to compare, so the tile's score view is hidden.
            if (platform::GameObject* root = tile->pvpScoreViewRoot.Get()) {
                root->SetActive(false);
            }
            break;
        default:
            platform::log::Error("[SuitSelectPanel] unknown source {0}", static_cast<int>(_openParam.SourceType));
            break;
        }
    }
}

void SuitSelectPanel::ShowTheme() {
    const cfg::SuitThemeItem* theme = ui::UIServices::LiveRoomThemes().FindTheme(BattleTileServices::DayThemeId());
    if (auto* root = GetUIRef<platform::GameObject>("themeRoot")) {
        // With no theme for the day the whole theme block is hidden and the icon is not loaded.
        root->SetActive(theme != nullptr);
    }
    if (auto* icon = GetUIRef<ui::SpriteLoader>("themeIcon"); icon != nullptr && theme != nullptr) {
        icon->Load("Live/" + theme->pve_icon());
    }
}

void SuitSelectPanel::OnSelectSuit(ActivityPveMakeUpItem& tile) {
    // Pressing the selected tile again does not unselect it; it simply stays selected.
    if (ActivityPveMakeUpItem* previous = _curSuitItem.Get(); previous != nullptr && previous != &tile) {
        previous->OnSelect(false);
    }
    _curSuitItem = &tile;
    tile.OnSelect(true);
}

// With no tile selected nothing is saved, but the event still fires and the panel still closes.
void SuitSelectPanel::OnClickSet() {
    if (ActivityPveMakeUpItem* tile = _curSuitItem.Get()) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const cfg::PBKxMakeUpSuits* table = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
        // The tile holds the item row; the pieces to save are in the suit row found by the same
        // id.
        const cfg::PBKxMakeUpSuit* suit = table != nullptr ? schema::config::FindSuit(*table, tile->itemConfig().id()) : nullptr;
        player::PlayerData* player = ui::UIServices::Player();
        if (suit != nullptr && player != nullptr) {
            tile->SetEquip(true);
            switch (_openParam.SourceType) {
            case SourceType::Pve:
            case SourceType::Pvp:
                player->SavePvePlayerMakeUpItems(Pieces(*suit));
                break;
            case SourceType::Live:
                player->SavePlayerLiveMakeupItems(Pieces(*suit));
                break;
            // None and SuitGame have no look to store here, so for them the press only marks the
            // tile and goes on to the event.
            default:
                break;
            }
        }
    }
    // Fired after the save, so that listeners reading the look again get the new one. The event is
    // static, so they need no pointer to the panel.
    OnUpdateSuit.Invoke();
    Close();
}

} // namespace orvel::liveops::makeup_battle
