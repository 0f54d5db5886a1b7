/*
 * Registers two panel types on the first call only, through a function-local static, while the
 * store link is replaced on every call.
 */
#include "app/panels/StartupPanels.h"

#include "app/panels/UIKxVersionUpdatePanel.h"
#include "ui/save_choice/UIDataSelect.h"

namespace orvel::app {

void RegisterStartupPanels(std::string_view storeLink) {
    static const bool registered = [] {
        UIKxVersionUpdatePanel::RegisterType();
        ui::save_choice::UIDataSelect::RegisterType();
        return true;
    }();
    (void)registered;
    UIKxVersionUpdatePanel::SetStoreLink(storeLink);
}

} // namespace orvel::app
