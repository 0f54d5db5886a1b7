#include "ui/level/giftpack/GiftPackHost.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

#include <string>

namespace orvel::ui::level {

Match3BaseGiftPackPanel* LoadGiftPackPanel(const Match3BaseGiftPack& pack, platform::GameObject& root,
                                           platform::ObjectRef<platform::GameObject>& loaded) {
    const std::string address = "UI/" + pack.config.panel();
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        platform::log::Error("[GiftPack] pack {}: no panel asset {}: the pack is not offered", pack.config.id(),
                             address);
        return nullptr;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, &root);
    const platform::ObjectRef<platform::GameObject> object = handle.WaitForCompletion();
    catalog->Release(handle);
    platform::GameObject* built = object.Get();
    Match3BaseGiftPackPanel* panel = built != nullptr ? built->GetComponent<Match3BaseGiftPackPanel>() : nullptr;
    if (panel == nullptr) {
        platform::log::Error("[GiftPack] pack {}: the panel asset {} did not load as a gift-pack panel: the pack is "
                             "not offered",
                             pack.config.id(), address);
        if (built != nullptr) {
            platform::Destroy(built);
        }
        return nullptr;
    }
    loaded = object;
    return panel;
}

} // namespace orvel::ui::level
