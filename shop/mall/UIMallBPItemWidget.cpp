/*
 * Shows the running battle pass as a mall tile and opens its purchase panel. The pass is asked for
 * through one callback kept in a context slot, once for the title in Init and again on each press,
 * so a press acts on the pass of that moment.
 */
#include "shop/mall/UIMallBPItemWidget.h"

#include "platform/core/Context.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"

namespace orvel::shop {

namespace {

struct UIMallBPItemWidgetSourceSeam {
    std::function<std::optional<UIMallBPItemWidget::PassPanels>()> value;
};
std::function<std::optional<UIMallBPItemWidget::PassPanels>()>& Source() {
    return platform::ContextSlot<UIMallBPItemWidgetSourceSeam>().value;
}

std::optional<UIMallBPItemWidget::PassPanels> Current() {
    // An empty callback counts as no pass; calling an empty std::function would throw.
    return Source() ? Source()() : std::nullopt;
}

} // namespace

void UIMallBPItemWidget::SetPassPanels(std::function<std::optional<PassPanels>()> source) {
    Source() = std::move(source);
}

void UIMallBPItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMallBPItemWidget>("UIMallBPItemWidget", "UIWidget");
}

void UIMallBPItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Button", [this] { OnButtonClick(); });
}

void UIMallBPItemWidget::Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
                              sdk::EPaymentSource source) {
    UIMallItemBase::Init(mall, pay, offer, source);
    InitUIRefs();
    const std::optional<PassPanels> pass = Current();
    auto* title = GetUIRef<platform::ui::Text>("Title");
    if (pass && title != nullptr) {
        // Without a panel manager there is nothing to translate with, so the key itself is shown.
        title->SetText(pass->panels != nullptr ? pass->panels->Localize(pass->mainTitle) : pass->mainTitle);
    }
}

void UIMallBPItemWidget::OnButtonClick() {
    // The manager is needed to open the panel, so a pass without one leaves the press without
    // effect.
    if (const std::optional<PassPanels> pass = Current(); pass && pass->panels != nullptr) {
        pass->panels->Open(pass->purchasePanel);
    }
}

} // namespace orvel::shop
