#pragma once
// A suit's picture with its rarity and theme icons, as the theme pack's bundle widgets show it, and the
// character wearing the suit.
//
//   suitView->DisplaySuit(*configs.GetItem(suitId));
//
// The picture is "Item/" + the item's icon; the rarity icon is entry `rare` - 1 of `raritySprites` (sprite
// keys set in the asset; a rarity outside 1..count shows entry 0). `makeUpTool` (optional, its own
// "UI/makeuptool" copy in the asset, scaled there to fit its frame) wears exactly the suit's pieces: each
// call takes off what an earlier one put on. An item without a suit row shows only its picture and an
// undressed figure. Config tables come from UIServices. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
class ThemeIconWidget;
} // namespace orvel::ui
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;

class SuitWidgetView : public platform::Component {
public:
    void DisplaySuit(const cfg::PBItem& item);
    const cfg::PBItem& ItemConfig() const { return itemConfig; }

    // Set in the asset.
    platform::ObjectRef<ui::SpriteLoader> iconLoader;
    platform::ObjectRef<ui::ThemeIconWidget> themeIcon;
    platform::ObjectRef<platform::ui::Text> themeName;
    platform::ObjectRef<ui::SpriteLoader> rarityIcon;
    std::vector<std::string> raritySprites;
    platform::ObjectRef<meta::makeup::looks::MakeUpTool> makeUpTool;

    static void RegisterType();

private:
    cfg::PBItem itemConfig;
};

} // namespace orvel::shop::themepack
