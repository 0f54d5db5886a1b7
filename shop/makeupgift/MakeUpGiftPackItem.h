#pragma once
// One cell of the make-up gift pack panel: a suit piece (its icon and the rarity of its make-up event) or
// an extra item (an item widget with its count).
//
//   cell->SetData(pieceItem, 1);          // a piece: "sp" and "rarityIcon" shown, "item" hidden
//   cell->SetItemData(11, 100);           // an extra item: "item" shown with "100"
//
// A piece's rarity sprite is raritySprites entry `rare` - 1 when 1 <= rare <= the sprite count, else entry
// 0 (also for a piece without a make-up event); the entries are the sprite keys `rarityPrefix` + 1, 2, ...
// up to `rarityCount`. Registered in prefabs as "MakeUpGiftPackItem" (sp, rarityIcon, item, rarityPrefix,
// rarityCount). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class Image;
}
namespace orvel::ui {
class SpriteLoader;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::shop::makeupgift {

namespace cfg = ::Orvel::Match3::Config;

class MakeUpGiftPackItem : public platform::Component {
public:
    static void RegisterType();

    void SetData(const cfg::PBItem& itemRow, int32_t count);
    void SetItemData(int32_t id, int32_t count);
    // The rarity sprite entry the piece shows (0-based).
    int32_t ShownRarityEntry() const { return m_rarityEntry; }

    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::ui::Image> rarityIcon;
    platform::ObjectRef<ui::UIPropWidet> item;
    std::string rarityPrefix = "Makeup/SquareLv";
    int32_t rarityCount = 4;

private:
    int32_t m_rarityEntry = 0;
};

} // namespace orvel::shop::makeupgift
