#pragma once
// What the hosts of a level gift pack share: loading the pack's panel asset ("UI/" + the row's `panel`)
// under their gift-pack area and taking its panel component.
//
//   Match3BaseGiftPackPanel* panel = LoadGiftPackPanel(*pack, *root, m_GiftPackObject);
//   if (panel != nullptr) panel->Init(pack, onBuy, nullptr, 0);
//
// The load waits for completion. An asset that is not in the catalog, does not load or carries no gift-pack
// panel gives null with one log line, and nothing is left under the root: no pack is offered.

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class Match3BaseGiftPack;
class Match3BaseGiftPackPanel;

// Fills an item cell copied from a gift-pack template: its "Icon" loader shows the item, its "Num" text the
// count ("x{0}" or "{0}").
void FillGiftItemCell(platform::GameObject& cell, int32_t itemId, int32_t count, bool withX);
// The accumulated-purchase line of a selling widget: shown with its parent only while the event is shown
// (AccumulateChargeControler.IsOpenInMatch) and there is a product, with the product's points.
void ShowAccumulateChargeLine(platform::ui::Text* line, const ::Orvel::Match3::Config::PBKxPay* pay);

// `loaded` receives the instantiated object on success.
Match3BaseGiftPackPanel* LoadGiftPackPanel(const Match3BaseGiftPack& pack, platform::GameObject& root,
                                           platform::ObjectRef<platform::GameObject>& loaded);

struct HostedGiftPack {
    Match3BaseGiftPack* pack = nullptr;
    Match3BaseGiftPackPanel* panel = nullptr;
};
// A host's pack: the main pack (it becomes the controller's countdown source while there is none), else the
// pack of the host's own place (`place`, a Match3GiftPackPopType), with its panel loaded under `root`. Nothing
// when no pack is offered, the host has no root or the panel does not load. The caller Inits the panel.
HostedGiftPack ShowLevelGiftPack(int32_t place, platform::GameObject* root,
                                 platform::ObjectRef<platform::GameObject>& loaded);
// Destroys a hosted pack's panel.
void ClearLevelGiftPack(platform::ObjectRef<platform::GameObject>& loaded);

} // namespace orvel::ui::level
