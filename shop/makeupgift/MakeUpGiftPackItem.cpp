/*
 * Fills one cell of the gift pack panel in one of two modes, suit piece or extra item. The modes
 * share the same child objects, so each method switches its own on and the other's off, and a cell
 * can be refilled in either mode. A child that the prefab leaves unset is skipped.
 */
#include "shop/makeupgift/MakeUpGiftPackItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBKxTask.pb.h"

namespace orvel::shop::makeupgift {

void MakeUpGiftPackItem::RegisterType() {
    // These names are how a prefab refers to the type and its fields, so renaming one here breaks
    // prefabs that use it.
    platform::ui::ComponentRegistry::Register<MakeUpGiftPackItem>("MakeUpGiftPackItem")
        .Field("sp", &MakeUpGiftPackItem::sp)
        .Field("rarityIcon", &MakeUpGiftPackItem::rarityIcon)
        .Field("item", &MakeUpGiftPackItem::item)
        .Field("rarityPrefix", &MakeUpGiftPackItem::rarityPrefix)
        .Field("rarityCount", &MakeUpGiftPackItem::rarityCount);
}

void MakeUpGiftPackItem::SetData(const cfg::PBItem& itemRow, int32_t count) {
    (void)count;
    if (ui::SpriteLoader* loader = sp.Get()) {
        loader->GetGameObject()->SetActive(true);
        loader->Load("Item/" + itemRow.icon());
    }
    // Reset first, so a refilled cell whose new piece has no event does not keep the rarity of the
    // last one.
    m_rarityEntry = 0;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpEvents* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    if (events != nullptr) {
        for (const auto& entry : events->makeupevents()) {
            if (entry.key() == itemRow.id()) {
                const int32_t rare = entry.value().rare();
                // With rarityCount 4, rare 3 gives entry 2 and the sprite "Makeup/SquareLv3" under
                // the default prefix; rare 0 or 5 gives entry 0 and "Makeup/SquareLv1".
                m_rarityEntry = rare >= 1 && rare <= rarityCount ? rare - 1 : 0;
                break;
            }
        }
    }
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(true);
        if (platform::ui::UISystem* system = platform::ui::UISystem::Current()) {
            rarity->SetSprite(system->ResolveSprite(rarityPrefix + std::to_string(m_rarityEntry + 1)));
        }
    }
    if (ui::UIPropWidet* widget = item.Get()) {
        widget->GetGameObject()->SetActive(false);
    }
}

// m_rarityEntry is not touched, so ShownRarityEntry() has meaning only after SetData.
void MakeUpGiftPackItem::SetItemData(int32_t id, int32_t count) {
    if (ui::UIPropWidet* widget = item.Get()) {
        widget->GetGameObject()->SetActive(true);
        widget->RefreshUI(id, std::to_string(count), nullptr);
    }
    if (ui::SpriteLoader* loader = sp.Get()) {
        loader->GetGameObject()->SetActive(false);
    }
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(false);
    }
}

} // namespace orvel::shop::makeupgift
