#pragma once
// "UI_VersionUpdatePanel": the forced-update notice. Its one button opens the store page and closes it.
//
//   UIKxVersionUpdatePanel::SetStoreLink(settings.Sdk("store_link"));   // the composition root
//   manager.Push("UI_VersionUpdatePanel");                               // the main screen, on a forced update
//   UIKxVersionUpdatePanel::OpenAppInStore();                            // the settings screen's update button
//
// The store link is a setting and opens through the hyperlink allow-list (OpenHyperlink): a link whose
// scheme is not allowed is logged and not opened.

#include "ui/framework/UIBase.h"

#include <string>
#include <string_view>

namespace orvel::app {

class UIKxVersionUpdatePanel : public orvel::ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxVersionUpdatePanel";
    static constexpr std::string_view kPanelName = "UI_VersionUpdatePanel";

    // Registers "UIKxVersionUpdatePanel" (base "UIBase").
    static void RegisterType();

    static void SetStoreLink(std::string_view link);
    static const std::string& StoreLink();
    // Opens the store link; false when none is set or the allow-list refuses it.
    static bool OpenAppInStore();
    // The store page of `appPackage` in the store application `storePackage` ("market://details?id=...").
    static bool JumpMarketShop(std::string_view appPackage, std::string_view storePackage);

protected:
    void InitUIRefs() override;

private:
    void OnGoToStore();

    bool m_IsInit = false;
};

} // namespace orvel::app
