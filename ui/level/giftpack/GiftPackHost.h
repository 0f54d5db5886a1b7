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

namespace orvel::ui::level {

class Match3BaseGiftPack;
class Match3BaseGiftPackPanel;

// `loaded` receives the instantiated object on success.
Match3BaseGiftPackPanel* LoadGiftPackPanel(const Match3BaseGiftPack& pack, platform::GameObject& root,
                                           platform::ObjectRef<platform::GameObject>& loaded);

} // namespace orvel::ui::level
