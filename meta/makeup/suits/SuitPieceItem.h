#pragma once
// One piece tile of a suit: the item's icon, its rarity frame and a press. A plain tile that stands where
// the make-up battle's item tile would: it offers the same binding.
//
//   SuitPieceItem* tile = SuitPieceItem::Create(templ);       // a copy beside the template, shown
//   tile->SetData(item, onClick, false, &SuitDetailPanel::GoToShop);
//
// The rarity is that of the item's make-up event (`rare`, 1-based), drawn with the sprite key
// `rarityPrefix` + rarity; an item without an event, or a rarity outside 1 .. rarityCount, shows rarity 1.
// Registered in prefabs as "SuitPieceItem" (icon, rarity, button, rarityPrefix, rarityCount). Main thread
// only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvel::platform::ui {
class Button;
class Image;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;

class SuitPieceItem : public platform::Component {
public:
    using ItemAction = std::function<void(const cfg::PBItem& item)>;

    static void RegisterType();
    // A copy of the template under the template's parent, active.
    static SuitPieceItem* Create(const SuitPieceItem& templ);

    // `onGoShop` runs on a press as well, after `onClick` (the tile's way to the item's source).
    void SetData(const cfg::PBItem& item, ItemAction onClick, bool highlight, ItemAction onGoShop);
    const cfg::PBItem* Item() const { return m_item; }
    // The rarity the frame shows.
    int32_t ShownRarity() const { return m_rarity; }

    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Image> rarity;
    platform::ObjectRef<platform::ui::Button> button;
    platform::ObjectRef<platform::GameObject> highlightMark;
    std::string rarityPrefix = "Makeup/SquareLv";
    int32_t rarityCount = 4;

protected:
    void Awake() override;

private:
    void Press();

    const cfg::PBItem* m_item = nullptr;
    ItemAction m_onClick;
    ItemAction m_onGoShop;
    int32_t m_rarity = 0;
};

} // namespace orvel::meta::makeup::suits
