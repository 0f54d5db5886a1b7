#pragma once
// What the program shows at start-up until the game's first screen exists (that screen replaces it): the UI
// test prefab on the root canvas, loaded through the asset catalog. Its button answers a click visibly (the
// label counts the clicks) and in the log, so a person and the window test can see input reach the UI.
//
// Log lines the window test waits for:
//   "[UI] test panel shown, button at <x> <y>"   once, after the first frame that drew it (render pixels,
//                                                 origin top-left, as a click injector wants them)
//   "[UI] test panel button clicked (<n>)"       on every click

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::app {

class StartupTestPanel {
public:
    static constexpr std::string_view kPrefabAddress = "UI/UI_Test";
    // Above it: sprites of the built art, an atlas sprite inside rich text and an Arabic line that a prefab
    // property sets (fixed for right-to-left display on its way to the screen).
    static constexpr std::string_view kArtPrefabAddress = "UI/UI_TestArt";
    static constexpr std::string_view kButtonPath = "Panel/Button";
    static constexpr std::string_view kLabelPath = "Panel/Button/Label";

    // Starts instantiating the prefab under `canvas`; it appears on a later frame. The engine and the catalog
    // must outlive the panel.
    StartupTestPanel(platform::Engine& engine, platform::assets::AssetCatalog& catalog, platform::GameObject& canvas);
    ~StartupTestPanel();
    StartupTestPanel(const StartupTestPanel&) = delete;
    StartupTestPanel& operator=(const StartupTestPanel&) = delete;

    bool IsShown() const { return m_shown; }
    int Clicks() const { return m_clicks; }

private:
    // End of frame: once the prefab is built (and so drawn this frame), bind the button and log where it is.
    void AfterFrame();
    void OnClick();

    platform::Engine& m_engine;
    platform::assets::AssetCatalog& m_catalog;
    platform::assets::InstantiateHandle m_handle;
    platform::assets::InstantiateHandle m_artHandle;
    platform::FrameHookId m_hook = 0;
    platform::ObjectRef<platform::ui::Button> m_button;
    platform::ObjectRef<platform::ui::Text> m_label;
    uint64_t m_listener = 0;
    bool m_shown = false;
    int m_clicks = 0;
};

} // namespace orvel::app
