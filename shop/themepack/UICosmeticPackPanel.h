#pragma once
// The theme pack panel (its asset named by the pack's `prefab`: "UI_MakeupGiftThemePackPanel" with one
// bundle, "UI_DoubleMakeupGiftPackPanel" with two): the current pack's first bundle on "leftSuit", the
// second on "rightSuit" when the asset has it; further bundles are not shown.
//
//   ui.Open(manager->GetThemePackPrefab());      // the main screen's theme pack button
//
// Without a current pack (no server entry, or a version without a pack) the widgets stay as the asset has
// them and one line is logged. The pictures its figures are dressed in as it opens (ShownLookPictures) are
// made ahead of its build by the asset loader. Main thread only.

#include "shop/themepack/LimitedThemePackManager.h"
#include "ui/framework/UIBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}

namespace orvel::shop::themepack {

class UICosmeticPackWidget;

class UICosmeticPackPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UICosmeticPackPanel";

    void OnOpen() override;
    void Test();
    void OnCloseButtonClick() { Close(); }

    UICosmeticPackWidget* LeftSuit();
    UICosmeticPackWidget* RightSuit();

    static void RegisterTypes();

    // The bundles the panel shows for the manager's current pack: its first two (none without a pack).
    static std::vector<const cfg::ThemePackGoodsConfig*> ShownBundles(const LimitedThemePackManager& manager);
    // The make-up pictures of the suits of the shown bundles, which their figures are dressed in on open.
    static std::vector<std::string> ShownLookPictures(const LimitedThemePackManager& manager,
                                                      shell::ConfigManager& configs);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop::themepack
