/*
 * Puts the current pack's bundles on the panel's two widgets each time it opens. OnOpen leads to
 * Test, which takes the rows from ShownBundles and hands them to the left and right widget.
 * ShownLookPictures starts from the same ShownBundles, so the pictures made ahead follow the same
 * choice of bundles as the panel; a change to that choice belongs there.
 */
#include "shop/themepack/UICosmeticPackPanel.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/themepack/LimitedThemePackManager.h"
#include "shop/themepack/SuitWidgetView.h"
#include "shop/themepack/UICosmeticPackWidget.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::shop::themepack {

void UICosmeticPackPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UICosmeticPackPanel>(std::string(kClassName), "UIBase");
    UICosmeticPackWidget::RegisterType();
    SuitWidgetView::RegisterType();
}

void UICosmeticPackPanel::InitUIRefs() {
    // Runs its body once; a second pass would bind the close button again.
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

std::vector<const cfg::ThemePackGoodsConfig*>
UICosmeticPackPanel::ShownBundles(const LimitedThemePackManager& manager) {
    std::vector<const cfg::ThemePackGoodsConfig*> shown;
    for (size_t i = 0; i < manager.bundles.size() && i < 2; ++i) {
        const cfg::ThemePackGoodsConfig* bundle = manager.FindBundle(manager.bundles[i]);
        if (bundle == nullptr) {
            // Stops instead of skipping, so a bundle never moves to another side. With ids 5 and
            // 6, a missing row for 5 shows nothing, and a missing row for 6 shows 5 alone.
            break;
        }
        // The pointers lead into the goods table, so the result should be used at once and not
        // kept across a change of tables.
        shown.push_back(bundle);
    }
    return shown;
}

std::vector<std::string> UICosmeticPackPanel::ShownLookPictures(const LimitedThemePackManager& manager,
                                                                shell::ConfigManager& configs) {
    std::vector<std::string> pictures;
    const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>();
    for (const cfg::ThemePackGoodsConfig* bundle : ShownBundles(manager)) {
        // The bundle's pack_id serves both as item id and as suit id; unless both rows exist, the
        // bundle adds no pictures.
        const cfg::PBKxMakeUpSuit* suit = suits != nullptr && configs.GetItem(bundle->pack_id()) != nullptr
                                              ? schema::config::FindSuit(*suits, bundle->pack_id())
                                              : nullptr;
        if (suit == nullptr) {
            continue;
        }
        for (std::string& picture : meta::makeup::looks::MakeUpTool::LookPictures(
                 std::span<const int32_t>(suit->items().data(), static_cast<size_t>(suit->items_size())))) {
            // Two suits may share a picture: it is listed once, at its first place. The list is
            // short enough for a plain search.
            if (std::ranges::find(pictures, picture) == pictures.end()) {
                pictures.push_back(std::move(picture));
            }
        }
    }
    return pictures;
}

void UICosmeticPackPanel::Test() {
    player::PlayerData* player = ui::UIServices::Player();
    LimitedThemePackManager* manager = player != nullptr ? LimitedThemePackManager::Of(*player) : nullptr;
    const std::vector<const cfg::ThemePackGoodsConfig*> shown =
        manager != nullptr ? ShownBundles(*manager) : std::vector<const cfg::ThemePackGoodsConfig*>{};
    // Covers a missing player, manager or pack, and also a first bundle without a row.
    if (shown.empty()) {
        platform::log::Warning("[theme pack] no pack runs: the panel shows no bundle");
        return;
    }
    if (UICosmeticPackWidget* left = LeftSuit()) {
        left->SetView(*shown[0]);
    }
    // The size is checked because shown[1] exists only with two bundles; with one, a right widget
    // in the asset keeps its state.
    if (UICosmeticPackWidget* right = RightSuit(); right != nullptr && shown.size() >= 2) {
        right->SetView(*shown[1]);
    }
}

} // namespace orvel::shop::themepack
