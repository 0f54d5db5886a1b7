#pragma once
// The theme pack panel (its asset named by the pack's `prefab`: "UI_MakeupGiftThemePackPanel" with one
// bundle, "UI_DoubleMakeupGiftPackPanel" with two): the current pack's first bundle on "leftSuit", the
// second on "rightSuit" when the asset has it; further bundles are not shown.
//
//   ui.Open(manager->GetThemePackPrefab());      // the main screen's theme pack button
//
// Without a current pack (no server entry, or a version without a pack) the widgets stay as the asset has
// them and one line is logged. Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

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

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop::themepack
