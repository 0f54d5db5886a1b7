/*
 * Shows a list of token gift bundles on a fixed row of widgets. InitUIRefs turns the asset's
 * references into typed widgets once, OnOpen hides them all, and UpdateView then fills as many as
 * the open parameter has bundles for. Widgets, bundles and pictures are matched by position alone,
 * so the order of the three lists matters.
 */
#include "shop/themepack/UILimitGiftBundlePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "shop/themepack/GiftBundleViewWidget.h"
#include "shop/themepack/SpriteKeys.h"
#include "ui/framework/PanelText.h"

#include <any>

namespace orvel::shop::themepack {

void UILimitGiftBundlePanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UILimitGiftBundlePanel>(std::string(kClassName), "UIBase")
        .Field("Title", &UILimitGiftBundlePanel::Title)
        .Custom(
            "flipCardProductSprites",
            [](UILimitGiftBundlePanel& panel, const platform::ui::Json& json, platform::ui::PropertyContext&) {
                return ReadSpriteKeys(panel.flipCardProductSprites, json);
            },
            [](const UILimitGiftBundlePanel& panel) { return platform::ui::Json(panel.flipCardProductSprites); })
        .Custom(
            "bigExchangeProductSprites",
            [](UILimitGiftBundlePanel& panel, const platform::ui::Json& json, platform::ui::PropertyContext&) {
                return ReadSpriteKeys(panel.bigExchangeProductSprites, json);
            },
            [](const UILimitGiftBundlePanel& panel) { return platform::ui::Json(panel.bigExchangeProductSprites); })
        .ObjectRefs("giftBundleViewWidgets", &UILimitGiftBundlePanel::giftBundleViewWidgets);
    // The widget type is registered along with the panel, so one call covers both.
    GiftBundleViewWidget::RegisterType();
}

// Runs at each opening through OnOpen, but the flag lets the binding happen once; otherwise
// m_Widgets would grow by a full set each time.
void UILimitGiftBundlePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
    for (const auto& ref : giftBundleViewWidgets) {
        platform::Object* object = ref.Get();
        // A reference may point at the widget itself or at the game object that carries it, so
        // both are tried.
        auto* widget = dynamic_cast<GiftBundleViewWidget*>(object);
        if (auto* gameObject = dynamic_cast<platform::GameObject*>(object); widget == nullptr && gameObject) {
            widget = gameObject->GetComponent<GiftBundleViewWidget>();
        }
        // Added even when no widget was found: the null entry keeps later widgets at their asset
        // positions, and so with their own bundles and pictures.
        m_Widgets.emplace_back(widget);
    }
}

void UILimitGiftBundlePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    for (const auto& widget : m_Widgets) {
        ui::SetActive(widget, false);
    }
    // The pointer form of any_cast gives null for a missing parameter or one of another type, and
    // then the widgets just hidden stay hidden.
    if (const auto* param = std::any_cast<OpenParams>(&Param())) {
        UpdateView(*param);
    }
}

void UILimitGiftBundlePanel::UpdateView(const OpenParams& param) {
    // BigExchange is the one special case; any other source gets the flip card's title and
    // pictures.
    const bool bigExchange = param.PaymentSource == sdk::EPaymentSource::BigExchange;
    const std::vector<std::string>& pictures = bigExchange ? bigExchangeProductSprites : flipCardProductSprites;
    ui::SetKey(Title, bigExchange ? "UI_ExchangeEvent_TokenPack_Title" : "UI_FlipCard_TokenPack_Title");
    for (size_t i = 0; i < m_Widgets.size(); ++i) {
        GiftBundleViewWidget* widget = m_Widgets[i].Get();
        // With three widgets and two bundles, positions 0 and 1 are shown and 2 is hidden. A
        // bundle past the end of the picture list is still set, with an empty sprite key.
        const bool shown = i < param.GiftBundles.size();
        ui::SetActive(m_Widgets[i], shown);
        if (shown && widget != nullptr) {
            widget->Set(param.GiftBundles[i], i < pictures.size() ? pictures[i] : std::string(), param.PaymentSource);
        }
    }
}

} // namespace orvel::shop::themepack
