#pragma once
// What the story's play screens (the make-up and meta play screens, the limited room's screen) and its scene
// scripts share: string-table texts from the UI's localization and the main screen's play button.

#include "meta/story/runner/MetaGamePlay.h"

#include <string>
#include <string_view>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::composition {

// A text of a string table from the UI's localization; the key itself while there is none.
std::string TableText(std::string_view table, std::string_view key);
// The main screen's play button on or off; nothing while there is no main screen.
void EnableMainPlayButton(bool enabled);
// The play screens' services over the panel manager and the catalog.
meta::story::runner::MetaGamePlayServices StoryPlayServices(ui::UIManager& panels,
                                                            platform::assets::AssetCatalog& catalog);

} // namespace orvel::meta::composition
