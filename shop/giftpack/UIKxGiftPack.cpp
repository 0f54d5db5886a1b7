/*
 * Feeds the inherited gift view with the novice pack's product, purchase counts and cells, and
 * runs the purchase. A press hands the product to the shared store flow, and the flow's callbacks
 * release the press lock and close the panel on success.
 */
#include "shop/giftpack/UIKxGiftPack.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/UIGiftPackItemWidget.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPay.pb.h"
#include "PBKxPlayer.pb.h"

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;

namespace {

const GiftPackController* NovicePacks() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? GiftPackController::Of(*player) : nullptr;
}

} // namespace

void UIKxGiftPack::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGiftPack>(std::string(kClassName), "UIBase");
}

const cfg::PBKxPay* UIKxGiftPack::ProductToShow() const {
    const GiftPackController* packs = NovicePacks();
    return packs != nullptr ? packs->giftPackPayConfig() : nullptr;
}

// First the purchases made, then the purchases allowed. Each falls back to 0 by itself when its
// source is absent, so a missing config still reports the player's own count.
std::pair<int32_t, int32_t> UIKxGiftPack::Purchases() const {
    const player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    const GiftPackController* packs = NovicePacks();
    return {data != nullptr ? data->buyednewgigtpacktimes() : 0,
            packs != nullptr && packs->giftPackConfig() != nullptr ? packs->giftPackConfig()->pur_limit() : 0};
}

void UIKxGiftPack::FillCell(platform::GameObject& cell, int32_t itemId, int32_t count) {
    if (auto* widget = cell.GetComponent<UIGiftPackItemWidget>()) {
        // The content has no 190-pixel item icons ("Item_190/" has no atlas): the default size.
        widget->Init(itemId, count, shell::EIconSize::Default);
    }
}

void UIKxGiftPack::OnBuyButtonClick() {
    // A press is dropped without a product, while an earlier purchase is pending, or when no store
    // flow is registered; GetFlow is reached only after that last check.
    if (payConfig == nullptr || m_Purchasing || !ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        return;
    }
    // Set before Execute: a callback that ran at once would clear the flag first, and setting it
    // afterwards would leave the button dead.
    m_Purchasing = true;
    // The callbacks can outlive the panel, so they look it up through this reference and do
    // nothing once it is gone.
    const platform::ObjectRef<UIKxGiftPack> self(this);
    const auto done = [self] {
        if (UIKxGiftPack* panel = self.Get()) {
            panel->m_Purchasing = false;
        }
    };
    try {
        // The purchase is counted by the purchase grant, inside the store road.
        ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
            *payConfig, sdk::EPaymentSource::NewPlayerGiftPack,
            [self, done] {
                done();
                if (UIKxGiftPack* panel = self.Get()) {
                    panel->Close();
                }
            },
            done, true, false, std::nullopt, false);
    } catch (const std::exception& e) {
        m_Purchasing = false;
        platform::log::Error("[UIKxGiftPack] {}", e.what());
    }
}

} // namespace orvel::shop::giftpack
