/*
 * Puts the panel of a level gift pack under a host's object and fills the small widgets that show
 * a pack's content. ShowLevelGiftPack leads: it clears what the host had, asks the controller for
 * a main pack, falls back to the pack of the host's own place and passes the choice to
 * LoadGiftPackPanel. The host's `loaded` reference ties the calls together, since it is set only
 * by a complete load and is what ClearLevelGiftPack destroys. The panel comes back without a
 * product; the caller must still Init it.
 */
#include "ui/level/giftpack/GiftPackHost.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Text.h"
#include "player/FeatureInterfaces.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include <fmt/format.h>

#include "PBKxPay.pb.h"

#include <string>

namespace orvel::ui::level {

// The two children are independent: a cell without "Icon" still gets its number, and the reverse.
// A count of 3 reads "x3" with `withX` and "3" without.
void FillGiftItemCell(platform::GameObject& cell, int32_t itemId, int32_t count, bool withX) {
    if (platform::GameObject* icon = cell.FindChild("Icon")) {
        if (auto* loader = icon->GetComponent<SpriteLoader>()) {
            // The content packs no 190-pixel item icons of their own ("Item_190/" has no atlas).
            loader->Load(itemId, shell::EIconSize::Default);
        }
    }
    if (platform::GameObject* num = cell.FindChild("Num")) {
        if (auto* text = num->GetComponent<platform::ui::Text>()) {
            text->SetText(withX ? fmt::format("x{}", count) : fmt::format("{}", count));
        }
    }
}

void ShowAccumulateChargeLine(platform::ui::Text* line, const ::Orvel::Match3::Config::PBKxPay* pay) {
    if (line == nullptr) {
        return;
    }
    player::PlayerData* player = UIServices::Player();
    const auto* charge =
        player != nullptr
            ? player->Controllers().Get<player::IAccumulateCharge>(player::FeatureSlot::AccumulateChargeControler)
            : nullptr;
    // The pointer tests come first because the later terms read through them. A product worth 0
    // points hides the line even while the event is open.
    const bool shown = pay != nullptr && pay->point() > 0 && charge != nullptr && charge->IsOpenInMatch();
    // Visibility is written on both outcomes, so a line shown for an earlier product is hidden
    // again when the next one does not qualify.
    SetActive(line->GetGameObject(), shown);
    SetActive(line->GetGameObject()->GetParent(), shown);
    if (shown) {
        line->SetText(Match3TextOf("UI_AccumulateCharge_Points", pay->point()));
    }
}

Match3BaseGiftPackPanel* LoadGiftPackPanel(const Match3BaseGiftPack& pack, platform::GameObject& root,
                                           platform::ObjectRef<platform::GameObject>& loaded) {
    const std::string address = "UI/" + pack.config.panel();
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    // Asking the catalog first ends a missing asset before anything is instantiated, so this exit
    // has nothing to clean up.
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
        // `loaded` is not set yet, so the host could not reach this object later; it has to be
        // destroyed here or it would stay under the root.
        if (built != nullptr) {
            platform::Destroy(built);
        }
        return nullptr;
    }
    // Assigned last, so that every failure above leaves the host's reference untouched.
    loaded = object;
    return panel;
}

HostedGiftPack ShowLevelGiftPack(int32_t place, platform::GameObject* root,
                                 platform::ObjectRef<platform::GameObject>& loaded) {
    // Clearing comes before any early return, so the old panel goes even when no new pack is
    // offered. Without it, a successful load would overwrite the only reference to the old object.
    ClearLevelGiftPack(loaded);
    player::PlayerData* player = UIServices::Player();
    Match3GiftPackCtr* packs = player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr;
    if (packs == nullptr || root == nullptr) {
        return {};
    }
    Match3BaseGiftPack* pack = packs->GetGiftPack(Match3GiftPackPopType::MainPop);
    if (pack != nullptr) {
        if (packs->timer == nullptr) {
            packs->timer = pack;
        }
    } else {
        // The place is used directly as the enum value: 2 asks for AddSteps, 3 for AddLifes. This
        // is reached only without a main pack; a main pack whose panel fails to load is not
        // replaced by the place's pack.
        pack = packs->GetGiftPack(static_cast<Match3GiftPackPopType>(place));
    }
    Match3BaseGiftPackPanel* panel = pack != nullptr ? LoadGiftPackPanel(*pack, *root, loaded) : nullptr;
    return panel != nullptr ? HostedGiftPack{pack, panel} : HostedGiftPack{};
}

void ClearLevelGiftPack(platform::ObjectRef<platform::GameObject>& loaded) {
    if (platform::GameObject* object = loaded.Get()) {
        platform::Destroy(object);
    }
    // The reference is emptied even if the object was already gone, so a second call does nothing.
    loaded = {};
}

} // namespace orvel::ui::level
