#pragma once
// What the program shows at start-up until the game's first screen exists (that screen replaces it): the UI
// test prefab on the root canvas, loaded through the asset catalog. Its button answers a click visibly (the
// label counts the clicks) and in the log, so a person and the window test can see input reach the UI.
// Below it, a panel demo with the panel manager: "Confirm" pushes the confirmation (whose right button pushes
// the offline notice over it), "Offline" opens the offline notice, both over the blurred screen (which goes
// once no panel is left). A second row shows the manager's notices: "Toast", a server error of each level
// ("ErrorToast", "ErrorPanels", "ErrorRestart") and "PromptOffline".
//
// Log lines the window tests wait for (positions in render pixels, origin top-left, as a click injector
// wants them):
//   "[UI] test panel shown, button at <x> <y>"   once, after the first frame that drew it
//   "[UI] test panel button clicked (<n>)"       on every click
//   "[UI] panel demo shown, confirm at <x> <y>, offline at <x> <y>, Toast at <x> <y>, ..."
//   "[UI] panel opened: <name> '<title>', <button> at <x> <y>, ..."
//                                                 each time a panel of the manager is fully open: its title
//                                                 (the confirmation's) and the buttons it holds
//   "[UI] panel demo: the blurred backdrop goes"   once no panel is left over it

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {
class UIBase;
class UIManager;
} // namespace orvel::ui

namespace orvel::app {

class StartupTestPanel {
public:
    static constexpr std::string_view kPrefabAddress = "UI/UI_Test";
    // Above it: sprites of the built art, an atlas sprite inside rich text and an Arabic line that a prefab
    // property sets (fixed for right-to-left display on its way to the screen).
    static constexpr std::string_view kArtPrefabAddress = "UI/UI_TestArt";
    static constexpr std::string_view kButtonPath = "Panel/Button";
    static constexpr std::string_view kLabelPath = "Panel/Button/Label";
    static constexpr std::string_view kDemoPrefabAddress = "UI/UI_TestPanelDemo";
    // Codes of the sample server error table, one per level (toast, prompt closing every panel, prompt
    // restarting the game).
    static constexpr int kDemoToastError = 402;
    static constexpr int kDemoCloseAllError = 200;
    static constexpr int kDemoRestartError = 301;

    // Starts instantiating the prefab under `canvas`; it appears on a later frame. The engine and the catalog
    // must outlive the panel.
    StartupTestPanel(platform::Engine& engine, platform::assets::AssetCatalog& catalog, platform::GameObject& canvas);
    ~StartupTestPanel();
    StartupTestPanel(const StartupTestPanel&) = delete;
    StartupTestPanel& operator=(const StartupTestPanel&) = delete;

    bool IsShown() const { return m_shown; }
    int Clicks() const { return m_clicks; }
    // The manager the demo opens its panels with (and whose panels it reports); null: no demo.
    void SetPanelManager(ui::UIManager* manager) { m_manager = manager; }

private:
    // End of frame: once the prefab is built (and so drawn this frame), bind the button and log where it is.
    void AfterFrame();
    void OnClick();
    // Binds the demo's buttons once its prefab is built.
    void BindDemo();
    // Logs each panel of the manager that became fully open since the last frame.
    void ReportOpenedPanels();

    platform::Engine& m_engine;
    platform::assets::AssetCatalog& m_catalog;
    platform::assets::InstantiateHandle m_handle;
    platform::assets::InstantiateHandle m_artHandle;
    platform::assets::InstantiateHandle m_demoHandle;
    platform::FrameHookId m_hook = 0;
    platform::FrameHookId m_reportHook = 0;
    ui::UIManager* m_manager = nullptr;
    bool m_demoBound = false;
    // The panels reported open, until they close.
    std::vector<platform::ObjectRef<ui::UIBase>> m_reported;
    platform::ObjectRef<platform::ui::Button> m_button;
    platform::ObjectRef<platform::ui::Text> m_label;
    uint64_t m_listener = 0;
    bool m_shown = false;
    int m_clicks = 0;
};

} // namespace orvel::app
