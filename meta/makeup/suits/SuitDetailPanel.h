#pragma once
// The detail view of one make-up suit: the character wearing the whole suit, one tile per piece, the suit's
// name, rarity and description, its first two daily themes and whether one of them is today's theme of the
// live room. The glam room embeds it; UISuitDetailPanel wraps it as a pop-up.
//
//   view->CloseAction = [this] { Close(); };
//   view->Show(suitRow);          // the last Show's tiles are destroyed first; the preview shows only this suit
//
// Each Show clears every layer of the preview, dresses it with the pieces that have a make-up event and
// makes a new tile per piece from `prefab` (beside it, under its parent). Theme icons come from the live
// room's theme rows (SuitsServices::FindTheme) as "Live/" + Icon; a theme the rows lack leaves its
// icon hidden. Registered in prefabs as "SuitDetailPanel". Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;

class SuitPieceItem;

class SuitDetailPanel : public platform::Component {
public:
    static void RegisterType();

    void Show(const cfg::PBKxMakeUpSuit& suitData);
    // Hides the view, then runs CloseAction.
    void Close();
    // A tile's way to its item's source: the toast of the item's first get way ("Match3" `tipsKey`).
    static void GoToShop(const cfg::PBItem& item);

    const std::vector<platform::ObjectRef<SuitPieceItem>>& Items() const { return _items; }

    // --- authored in the asset ---
    platform::ObjectRef<platform::ui::Text> themeTitle;
    platform::ObjectRef<platform::ui::Text> suitTitle;
    platform::ObjectRef<platform::ui::Text> suitDesc;
    platform::ObjectRef<ui::SpriteLoader> theme1Icon;
    platform::ObjectRef<ui::SpriteLoader> theme2Icon;
    platform::ObjectRef<platform::GameObject> ootdTitle;
    platform::ObjectRef<SuitPieceItem> prefab;
    platform::ObjectRef<looks::MakeUpTool> makeUpTool;
    platform::ObjectRef<platform::ui::Image> rarityIcon;
    // The view's close control: runs Close.
    platform::ObjectRef<platform::ui::Button> closeButton;
    // The rarity sprites are the keys `rarityPrefix` + rarity, for rarities 1 .. rarityCount.
    std::string rarityPrefix = "Makeup/SquareLv";
    int32_t rarityCount = 4;

    std::function<void()> CloseAction;

protected:
    void Awake() override;

private:
    void ShowThemes(const cfg::PBKxMakeUpSuit& suitData);

    std::vector<platform::ObjectRef<SuitPieceItem>> _items;
};

} // namespace orvel::meta::makeup::suits
