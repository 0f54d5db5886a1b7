/*
 * Keeps the store link in the platform context, not in a panel, so it can be set and opened while
 * no panel exists. The panel's button and outside callers share one route, OpenAppInStore, which
 * hands the link to OpenHyperlink.
 */
#include "app/panels/UIKxVersionUpdatePanel.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "shell/text/OpenHyperlink.h"

namespace orvel::app {

namespace {
// A type of its own gives the link its own context slot.
struct UIKxVersionUpdatePanelLinkSeam {
    std::string value;
};
std::string& Link() {
    return platform::ContextSlot<UIKxVersionUpdatePanelLinkSeam>().value;
}
} // namespace

void UIKxVersionUpdatePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxVersionUpdatePanel>("UIKxVersionUpdatePanel", "UIBase");
}

void UIKxVersionUpdatePanel::SetStoreLink(std::string_view link) {
    Link() = std::string(link);
}
const std::string& UIKxVersionUpdatePanel::StoreLink() {
    return Link();
}

bool UIKxVersionUpdatePanel::OpenAppInStore() {
    if (Link().empty()) {
        platform::log::Warning("[UIKxVersionUpdatePanel] no store link is set");
        return false;
    }
    return shell::OpenHyperlink::OpenURL(Link());
}

bool UIKxVersionUpdatePanel::JumpMarketShop(std::string_view appPackage, std::string_view storePackage) {
    // A desktop has no store applications to restrict the page to: the address alone is opened.
    platform::log::Info("[UIKxVersionUpdatePanel] store page of {} in {}", appPackage, storePackage);
    return shell::OpenHyperlink::OpenURL("market://details?id=" + std::string(appPackage));
}

void UIKxVersionUpdatePanel::InitUIRefs() {
    // A repeated call must not bind the button a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("GoToStoreButton", [this] { OnGoToStore(); });
}

void UIKxVersionUpdatePanel::OnGoToStore() {
    // The result is not looked at: the panel closes even when no link is set or opening it is
    // refused.
    OpenAppInStore();
    Close();
}

} // namespace orvel::app
