/*
 * Looks up the current UI system and main screen anew on each call, so the services built here
 * hold no pointer to either and can be made before they exist.
 */
#include "meta/composition/StoryPlayServices.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::meta::composition {

std::string TableText(std::string_view table, std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // The entry is looked up first so that a missing one gives the key, just as a missing
    // localization does.
    if (localization != nullptr && localization->FindEntry(table, key) != nullptr) {
        return localization->GetString(table, key);
    }
    return std::string(key);
}

void EnableMainPlayButton(bool enabled) {
    if (meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance()) {
        main->EnablePlayButton(enabled);
    }
}

meta::story::runner::MetaGamePlayServices StoryPlayServices(ui::UIManager& panels,
                                                            platform::assets::AssetCatalog& catalog) {
    // Only addresses are stored, so `panels` and `catalog` must outlive the returned services.
    return {.panels = &panels, .catalog = &catalog, .localize = TableText, .enablePlayButton = EnableMainPlayButton};
}

} // namespace orvel::meta::composition
