#pragma once
// The shop's panels from the game's built content over a player state of a fresh save, with the shared
// purchase flow installed; the store is answered by a fake that grants as the store road does, and the
// reward pop-up is recorded.

#include "ui/level/LevelPanelContentTest.h"

#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "schema/config/ShopTables.h"
#include "shop/ShopServices.h"
#include "shop/mall/UIKxMall.h"
#include "shop/mall/UIMallItemWidget.h"
#include "ui/framework/GameLogic.h"

#include <any>
#include <string>
#include <vector>

namespace orvel::test {

namespace cfg = ::Orvel::Match3::Config;
using shop::UIKxMall;
using shop::UIMallItemWidget;

class ShopScreen : public LevelPanelContentTest {
protected:
    explicit ShopScreen(AddFactories addFactories = {}) : LevelPanelContentTest(std::move(addFactories)) {
        shop::RegisterShopTypes();
        shop::InstallPurchaseGrantHooks(Player(), [this] { return m_configs->Get<cfg::PBBankGiftPacks>(); });
        shop::SDKPurchaseProcess::Services services = shop::PurchaseProcessServices({
            .ui = m_manager.get(),
            .player = [this] { return &Player(); },
            .isOffline = [this] { return offline; },
        });
        // The store road's end: the grant into the player state, then the answer.
        services.purchase = [this](int32_t payId, float, std::string, sdk::EPaymentSource) {
            const cfg::PBKxPay* pay = schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId);
            const cfg::PBKxPay* rows[] = {pay};
            player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                       "GPA." + std::to_string(++orders));
            return platform::Task<sdk::SDK::PurchaseResult>::FromResult({true, ""});
        };
        services.showRewards = [this](std::vector<shop::SDKPurchaseProcess::Reward> rewards, bool) {
            shown.push_back(std::move(rewards));
            return platform::Task<void>::CompletedTask();
        };
        ui::GameLogic::AddFlow(std::make_unique<shop::SDKPurchaseProcess>(std::move(services)));
    }
    ~ShopScreen() override { ui::GameLogic::Clear(); }

    UIKxMall* Open(std::any param = int32_t{0}) {
        m_manager->Push("UI_Bank_Mall", std::move(param));
        Settle();
        return m_manager->Get<UIKxMall>("UI_Bank_Mall");
    }
    // Each tile shown, as "<goods name key> <pay id>".
    std::vector<std::string> Tiles(UIKxMall& mall) {
        std::vector<std::string> names;
        for (shop::UIMallItemBase* tile : mall.Tiles()) {
            auto* title = tile->GetGameObject()->Find("ItemTitleBg/ItemTitleName");
            auto* text = title != nullptr ? title->GetComponent<platform::ui::Text>() : nullptr;
            names.push_back((text != nullptr ? text->GetText() : "?") + " " + std::to_string(tile->PayConfig()->id()));
        }
        return names;
    }
    void Buy(UIKxMall& mall, int index) {
        mall.Tiles().at(index)->Purchase();
        Settle();
    }

    bool offline = false;
    int orders = 0;
    std::vector<std::vector<shop::SDKPurchaseProcess::Reward>> shown;
};

} // namespace orvel::test
