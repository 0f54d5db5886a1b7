#include "shop/giftpack/UIKxGiftPack.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/UIGiftPackItemWidget.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelText.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include "PBKxPay.pb.h"

#include <fmt/format.h>

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;
using ui::level::SetActive;
using ui::level::SetText;

void UIKxGiftPack::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGiftPack>(std::string(kClassName), "UIBase");
}

void UIKxGiftPack::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (int i = 0; i < kItemSlots; ++i) {
        itemRoot[static_cast<size_t>(i)] = GetUIRef<platform::GameObject>(fmt::format("itemRoot{}", i));
    }
    m_ItemWidget = GetUIRef<platform::GameObject>("ItemWidget");
    m_DiamondLabel = GetUIRef<platform::ui::Text>("DiamondLabel");
    m_PriceLabel = GetUIRef<platform::ui::Text>("PriceLabel");
    m_DiscountLabel = GetUIRef<platform::ui::Text>("DiscountLabel");
    m_Avaliable = GetUIRef<platform::ui::Text>("avaliable");
    m_AccumulateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
    BindButton("CloseButton", [this] { Close(); });
}

void UIKxGiftPack::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Purchasing = false;
    ClearItems();
    player::PlayerData* player = ui::UIServices::Player();
    const GiftPackController* packs = player != nullptr ? GiftPackController::Of(*player) : nullptr;
    payConfig = packs != nullptr ? packs->giftPackPayConfig() : nullptr;
    if (payConfig != nullptr) {
        InitItems(*payConfig);
        InitPrice(*payConfig);
    } else {
        platform::log::Warning("[UIKxGiftPack] no novice pack product: nothing to buy");
    }
    SetActive(m_ItemWidget, false);
}

void UIKxGiftPack::OnClose() {
    ClearItems();
    UIBase::OnClose();
}

void UIKxGiftPack::ClearItems() {
    for (const auto& cell : m_Cells) {
        if (platform::GameObject* object = cell.Get()) {
            platform::Destroy(object);
        }
    }
    m_Cells.clear();
}

void UIKxGiftPack::InitItems(const cfg::PBKxPay& pay) {
    SetText(m_DiamondLabel, fmt::format("{}", pay.diamond()));
    // The ninth slot of the product is not shown.
    for (int slot = 1; slot <= kItemSlots; ++slot) {
        const schema::config::ItemCount item = schema::config::PaySlot(pay, slot);
        const bool made = InitItem(item.itemId, item.count, itemRoot[static_cast<size_t>(slot - 1)].Get());
        SetActive(itemRoot[static_cast<size_t>(slot - 1)], made);
    }
}

bool UIKxGiftPack::InitItem(int32_t id, int32_t number, platform::GameObject* slot) {
    platform::GameObject* templ = m_ItemWidget.Get();
    if (id <= 0 || number <= 0 || templ == nullptr) {
        return false;
    }
    platform::GameObject* cell = platform::ui::Instantiate(*templ, slot != nullptr ? slot : templ->GetParent());
    if (cell == nullptr) {
        return false;
    }
    cell->SetActive(true);
    if (auto* widget = cell->GetComponent<UIGiftPackItemWidget>()) {
        // The content has no 190-pixel item icons ("Item_190/" has no atlas): the default size.
        widget->Init(id, number, app::EIconSize::Default);
    }
    m_Cells.emplace_back(cell);
    return true;
}

void UIKxGiftPack::InitPrice(const cfg::PBKxPay& pay) {
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    const platform::l10n::Locale* locale = localization != nullptr ? localization->SelectedLocale() : nullptr;
    SetText(m_DiscountLabel, schema::config::GetDiscountText(pay, locale != nullptr && locale->code.starts_with("ar")));
    SetText(m_PriceLabel, schema::config::GetPriceInfo(pay));
    player::PlayerData* player = ui::UIServices::Player();
    const GiftPackController* packs = player != nullptr ? GiftPackController::Of(*player) : nullptr;
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    const int32_t bought = data != nullptr ? data->buyednewgigtpacktimes() : 0;
    const int32_t limit =
        packs != nullptr && packs->giftPackConfig() != nullptr ? packs->giftPackConfig()->pur_limit() : 0;
    SetText(m_Avaliable, ui::level::Match3TextOf("UI_NovicePack_Avaliable", bought, limit));
    ui::level::ShowAccumulateChargeLine(m_AccumulateChargeDesc.Get(), &pay);
}

void UIKxGiftPack::OnBuyButtonClick() {
    if (payConfig == nullptr || m_Purchasing || !ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        return;
    }
    m_Purchasing = true;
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
