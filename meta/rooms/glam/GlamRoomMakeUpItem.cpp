/*
 * Shows one item row on a tile that can be bound again and again. SetData copies the row, resets
 * the marks and derives ownership, rarity and the unread dot from the player's data and the
 * catalogue. A click enters through OnClick, passes SetSelect and ends in the callback given to
 * SetData. SetSelect and OnSelect share SetSelected for the highlight, but OnSelect leaves the
 * access button and the ownership flag alone. The haveImage mark serves both SetData, for owned,
 * and SetEquip, for worn, so SetEquip has to come after SetData.
 */
#include "meta/rooms/glam/GlamRoomMakeUpItem.h"

#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::meta::rooms::glam {

void GlamRoomMakeUpItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<GlamRoomMakeUpItem>(std::string(kClassName))
        .Field("bg", &GlamRoomMakeUpItem::bg)
        .Field("rarityIcon", &GlamRoomMakeUpItem::rarityIcon)
        .Field("lockImage", &GlamRoomMakeUpItem::lockImage)
        .Field("sp", &GlamRoomMakeUpItem::sp)
        .Field("selectObj", &GlamRoomMakeUpItem::selectObj)
        .Field("haveImage", &GlamRoomMakeUpItem::haveImage)
        .Field("LockObj", &GlamRoomMakeUpItem::LockObj)
        .Field("buyFlag", &GlamRoomMakeUpItem::buyFlag)
        .Field("costInfo", &GlamRoomMakeUpItem::costInfo)
        .Field("redDot", &GlamRoomMakeUpItem::redDot)
        .Field("costText", &GlamRoomMakeUpItem::costText)
        .Field("accessText", &GlamRoomMakeUpItem::accessText)
        .Field("nameText", &GlamRoomMakeUpItem::nameText)
        .Field("clickBtn", &GlamRoomMakeUpItem::clickBtn)
        .Field("buyBtn", &GlamRoomMakeUpItem::buyBtn)
        .Field("accessButton", &GlamRoomMakeUpItem::accessButton)
        .Field("detailBtn", &GlamRoomMakeUpItem::detailBtn)
        .Field("raritySprite1", &GlamRoomMakeUpItem::raritySprite1)
        .Field("raritySprite2", &GlamRoomMakeUpItem::raritySprite2)
        .Field("raritySprite3", &GlamRoomMakeUpItem::raritySprite3)
        .Field("raritySprite4", &GlamRoomMakeUpItem::raritySprite4)
        .Field("normalColor", &GlamRoomMakeUpItem::normalColor)
        .Field("selectColor", &GlamRoomMakeUpItem::selectColor);
}

void GlamRoomMakeUpItem::Awake() {
    if (platform::ui::Button* click = clickBtn.Get()) {
        // Clearing first leaves this handler as the click button's sole listener, so one click
        // flips the selection once; a second flip would undo the first.
        click->OnClick().RemoveAllListeners();
        click->OnClick().AddListener([this] { OnClick(); });
    }
    if (platform::ui::Button* access = accessButton.Get()) {
        access->OnClick().AddListener([this] { OnClickAccess(); });
    }
    if (platform::ui::Button* detail = detailBtn.Get()) {
        detail->OnClick().AddListener([this] {
            // The callback is looked up at click time, so the owner may set it after Awake has
            // run.
            if (onClickSuitDetail) {
                onClickSuitDetail(m_item.id());
            }
        });
    }
}

void GlamRoomMakeUpItem::SetData(const cfg::PBItem& row, ClickCallback onClick, bool highlight) {
    makeup::looks::SetShown(buyBtn, false);
    m_onClick = std::move(onClick);
    m_item = row;
    GetGameObject()->SetName(fmt::format("{}", row.id()));
    makeup::looks::SetShown(accessButton, false);
    // SetSelected returns early when the state does not change. Going through false first means a
    // highlighted tile is repainted in selectColor even if it was already selected, as happens
    // when a tile is bound again.
    SetSelected(false);
    SetSelected(highlight);
    if (ui::SpriteLoader* loader = sp.Get()) {
        loader->Load("Item/" + row.icon());
    }
    // The dot shows when the row's id is in the player's unread list; without player data it stays
    // hidden.
    bool unread = false;
    if (const player::PlayerData* player = ui::UIServices::Player(); player != nullptr && player->Data() != nullptr) {
        for (const int32_t id : player->Data()->makeupunread()) {
            unread = unread || id == row.id();
        }
    }
    makeup::looks::SetShown(redDot, unread);
    makeup::looks::SetShown(buyFlag, false);
    makeup::looks::SetShown(lockImage, false);
    makeup::looks::SetShown(costInfo, false);
    makeup::looks::SetShown(haveImage, false);
    makeup::looks::SetShown(LockObj, false);
    // Common display.
    const std::vector<platform::ui::SpritePtr> sprites = {raritySprite1, raritySprite2, raritySprite3, raritySprite4};
    // Counts the sprites set without a gap from the first one: with 1, 2 and 4 set and 3 missing,
    // the count is 2, so sprite 4 is not used.
    int count = 0;
    while (count < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(count)] != nullptr) {
        ++count;
    }
    m_rarityIndex = makeup::looks::OutfitRarityIndex(row.id(), count);
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(true);
        // With no sprites there is nothing to index, and the image keeps the sprite it had.
        // Otherwise the rarity index must lie below count.
        if (count > 0) {
            rarity->SetSprite(sprites[static_cast<size_t>(m_rarityIndex)]);
        }
    }
    m_have = makeup::looks::HeldCount(row.id()) > 0;
    // Set again here because SetSelected does nothing on a tile that was unselected and stays so,
    // which would leave the mark as the prefab has it.
    makeup::looks::SetShown(selectObj, highlight);
    // The lock is tied to haveImage: a tile without that object shows neither mark, even for an
    // item the player lacks.
    if (haveImage.Get() != nullptr) {
        makeup::looks::SetShown(haveImage, m_have);
        if (!m_have) {
            makeup::looks::SetShown(lockImage, true);
        }
    }
    if (platform::ui::Text* name = nameText.Get()) {
        name->SetLocalizedString(platform::l10n::LocalizedString("Match3", row.item_name()));
    }
    // The size is set on every bind, so the icon is a 210 by 210 square whatever size the prefab
    // gave it.
    if (ui::SpriteLoader* loader = sp.Get()) {
        if (auto* rect = platform::ui::RectTransform::Of(loader->GetGameObject())) {
            rect->SetSizeDelta({kIconSize, kIconSize});
        }
    }
}

void GlamRoomMakeUpItem::SetSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    if (platform::ui::Image* background = bg.Get()) {
        background->SetColor(selected ? selectColor : normalColor);
    }
    makeup::looks::SetShown(selectObj, selected);
}

// Selection made by a click or by the panel. Passing the new state to the access button shows it
// on selecting and hides it on deselecting; items that are held, or have no access data, skip that
// step.
void GlamRoomMakeUpItem::SetSelect(bool selected) {
    SetSelected(selected);
    if (!m_have && accessButton.Get() != nullptr && makeup::looks::AccessDataOf(m_item) != nullptr) {
        ShowAccessButton(selected);
    }
    RefreshHave();
}

void GlamRoomMakeUpItem::RefreshHave() {
    m_have = makeup::looks::HeldCount(m_item.id()) > 0;
}

// Overwrites the owned mark that SetData put on the same object, so an owned item that is not worn
// ends up without it. The lock image is not touched.
void GlamRoomMakeUpItem::SetEquip(bool worn) {
    makeup::looks::SetShown(haveImage, worn);
}

// Reads the mark itself and no stored flag, so between SetData and SetEquip the answer means
// owned, not worn.
bool GlamRoomMakeUpItem::Equipped() const {
    const platform::GameObject* mark = haveImage.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

bool GlamRoomMakeUpItem::AccessShown() const {
    const platform::ui::Button* access = accessButton.Get();
    return access != nullptr && access->GetGameObject()->IsActiveSelf();
}

// Resets the button's tint to white and refreshes the label even when hiding it. Without access
// data the label keeps its earlier text.
void GlamRoomMakeUpItem::ShowAccessButton(bool shown) {
    platform::ui::Button* access = accessButton.Get();
    if (access == nullptr) {
        return;
    }
    if (auto* image = access->GetGameObject()->GetComponent<platform::ui::Image>()) {
        image->SetColor(platform::ui::Color{1, 1, 1, 1});
    }
    access->GetGameObject()->SetActive(shown);
    const cfg::PBAccessData* data = makeup::looks::AccessDataOf(m_item);
    if (platform::ui::Text* text = accessText.Get(); text != nullptr && data != nullptr) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", data->desc()));
    }
}

// The id leaves the player's unread data as well as the dot being hidden; otherwise the next
// SetData would show the dot again.
void GlamRoomMakeUpItem::UnsetRedDot() {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->RemoveMakeUpRedDot(m_item.id());
    }
    makeup::looks::SetShown(redDot, false);
}

void GlamRoomMakeUpItem::OnClickAccess() {
    if (accessAction) {
        accessAction(m_item);
    }
}

void GlamRoomMakeUpItem::OnClick() {
    platform::log::Debug("GlamRoomMakeUpItem.OnClick: {0} {1}", GetGameObject()->GetName(), m_selected);
    // The flip comes before the callback, so the receiver gets the new state and finds Selected
    // and Have already up to date.
    SetSelect(!m_selected);
    if (m_onClick) {
        m_onClick(*this, m_selected);
    }
}

} // namespace orvel::meta::rooms::glam
