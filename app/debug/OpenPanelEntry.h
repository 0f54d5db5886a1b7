#pragma once
// `orvel --open NAME`: a panel asset pushed by its name once the main screen is up (with the login screen),
// or opened once the development screen is up; a name that is no panel asset is opened at once (the panel
// manager logs its one error line).
//
//   OpenPanelEntry open({.engine = engine, .catalog = catalog, .panels = uiManager, .name = "UI_Reward",
//                        .withLogin = true});
//
// An empty name hooks nothing. Main thread only.

#include <cstdint>
#include <string>

namespace orvel::platform {
class Engine;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::app {

struct OpenPanelOptions {
    platform::Engine& engine;
    platform::assets::AssetCatalog& catalog;
    ui::UIManager& panels;
    std::string name;
    // Whether the login screen's road runs (the panel then waits for the main screen).
    bool withLogin = true;
};

class OpenPanelEntry {
public:
    explicit OpenPanelEntry(OpenPanelOptions options);
    ~OpenPanelEntry();
    OpenPanelEntry(const OpenPanelEntry&) = delete;
    OpenPanelEntry& operator=(const OpenPanelEntry&) = delete;

private:
    void OnFrame();

    OpenPanelOptions m_options;
    uint64_t m_hook = 0;
};

} // namespace orvel::app
