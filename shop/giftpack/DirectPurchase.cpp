/*
 * Sends a product to the level panels' store service and, once it answers, tells the caller and
 * then opens the reward pop-up or the failure panel.
 */
#include "shop/giftpack/DirectPurchase.h"

#include "shop/packs/UIKxGetPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/level/LevelPanelServices.h"

#include <any>

namespace orvel::shop::giftpack {

// `manager` is held as a bare pointer until the store answers, so it must live that long; null
// skips the reward pop-up.
void BuyDirect(ui::UIManager* manager, DirectProduct product, sdk::EPaymentSource source,
               std::vector<std::pair<int32_t, int32_t>> shown, std::function<void(bool bought)> done) {
    ui::level::LevelPanelServices::Store().Purchase(
        product.payId, product.price, product.productId, static_cast<int32_t>(source),
        [manager, shown = std::move(shown), done = std::move(done)](ui::level::PurchaseResult result) {
            if (done) {
                done(result.success);
            }
            if (!result.success) {
                packs::UIKxGetPanel::OpenFailed(manager, "Match3", result.failKey);
                return;
            }
            // Granted already by the store road: the pop-up only shows what came.
            if (manager != nullptr) {
                ui::CommonRewardPopPanel::OpenParam param;
                // Copied, not moved: the lambda is not mutable, so its captures are const.
                param.Rewards = shown;
                manager->Push(ui::CommonRewardPopPanel::kUIName, std::any(std::move(param)));
            }
        });
}

} // namespace orvel::shop::giftpack
