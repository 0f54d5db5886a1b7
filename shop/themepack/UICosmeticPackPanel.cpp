#include "shop/themepack/UICosmeticPackPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "shop/themepack/LimitedThemePackManager.h"
#include "shop/themepack/SuitWidgetView.h"
#include "shop/themepack/UICosmeticPackWidget.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::shop::themepack {

void UICosmeticPackPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UICosmeticPackPanel>(std::string(kClassName), "UIBase");
    UICosmeticPackWidget::RegisterType();
    SuitWidgetView::RegisterType();
}

void UICosmeticPackPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
}

UICosmeticPackWidget* UICosmeticPackPanel::LeftSuit() {
    return GetUIRef<UICosmeticPackWidget>("leftSuit");
}

UICosmeticPackWidget* UICosmeticPackPanel::RightSuit() {
    return GetUIRef<UICosmeticPackWidget>("rightSuit");
}

void UICosmeticPackPanel::OnOpen() {
    UIBase::OnOpen();
    Test();
}

void UICosmeticPackPanel::Test() {
    player::PlayerData* player = ui::UIServices::Player();
    LimitedThemePackManager* manager = player != nullptr ? LimitedThemePackManager::Of(*player) : nullptr;
    const cfg::ThemePackGoodsConfig* first =
        manager != nullptr && !manager->bundles.empty() ? manager->FindBundle(manager->bundles[0]) : nullptr;
    if (first == nullptr) {
        platform::log::Warning("[theme pack] no pack runs: the panel shows no bundle");
        return;
    }
    if (UICosmeticPackWidget* left = LeftSuit()) {
        left->SetView(*first);
    }
    UICosmeticPackWidget* right = RightSuit();
    if (right != nullptr && manager->bundles.size() >= 2) {
        if (const cfg::ThemePackGoodsConfig* second = manager->FindBundle(manager->bundles[1])) {
            right->SetView(*second);
        }
    }
}

} // namespace orvel::shop::themepack
