/*
 * Fills one piece tile and turns a press on it into up to two callbacks. Create clones a template,
 * Awake wires the clone's button, and SetData stores the item and callbacks that Press reads
 * later. The button's listener looks at the members when it fires, so a second SetData changes
 * what a press does without wiring the button again.
 */
#include "meta/makeup/suits/SuitPieceItem.h"

#include "meta/makeup/looks/LooksServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/loaders/SpriteLoader.h"

namespace orvel::meta::makeup::suits {

void SuitPieceItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<SuitPieceItem>("SuitPieceItem")
        .Field("icon", &SuitPieceItem::icon)
        .Field("rarity", &SuitPieceItem::rarity)
        .Field("button", &SuitPieceItem::button)
        .Field("highlightMark", &SuitPieceItem::highlightMark)
        .Field("rarityPrefix", &SuitPieceItem::rarityPrefix)
        .Field("rarityCount", &SuitPieceItem::rarityCount);
}

SuitPieceItem* SuitPieceItem::Create(const SuitPieceItem& templ) {
    platform::GameObject* copy = platform::ui::Instantiate(*templ.GetGameObject(), templ.GetGameObject()->GetParent());
    if (copy == nullptr) {
        return nullptr;
    }
    // The copy is switched on explicitly, so the template itself may stay hidden.
    copy->SetActive(true);
    return copy->GetComponent<SuitPieceItem>();
}

void SuitPieceItem::Awake() {
    if (platform::ui::Button* press = button.Get()) {
        press->OnClick().AddListener([this] { Press(); });
    }
}

void SuitPieceItem::SetData(const cfg::PBItem& item, ItemAction onClick, bool highlight, ItemAction onGoShop) {
    // Only the address is kept, so the item row must outlive the tile or its next SetData.
    m_item = &item;
    m_onClick = std::move(onClick);
    m_onGoShop = std::move(onGoShop);
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + item.icon());
    }
    const cfg::PBKxMakeUpEvent* look = looks::LooksServices::LookOfItem(item.id());
    // With rarityCount 4, a rare of 3 stays 3, while 0, 5 or a missing event gives 1.
    m_rarity = look != nullptr && look->rare() >= 1 && look->rare() <= rarityCount ? look->rare() : 1;
    if (platform::ui::Image* frame = rarity.Get()) {
        if (platform::ui::UISystem* system = platform::ui::UISystem::Current()) {
            frame->SetSprite(system->ResolveSprite(rarityPrefix + std::to_string(m_rarity)));
        }
    }
    if (platform::GameObject* mark = highlightMark.Get()) {
        mark->SetActive(highlight);
    }
}

void SuitPieceItem::Press() {
    // A press before the first SetData has no item to pass on.
    if (m_item == nullptr) {
        return;
    }
    const cfg::PBItem& item = *m_item;
    if (m_onClick) {
        m_onClick(item);
    }
    if (m_onGoShop) {
        m_onGoShop(item);
    }
}

} // namespace orvel::meta::makeup::suits
