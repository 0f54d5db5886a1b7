#pragma once
// `orvel --open NAME`: a panel asset pushed by its name once the main screen is up (with the login screen),
// or opened once the development screen is up; a name that is no panel asset is opened at once (the panel
// manager logs its one error line). A plot step's panel shows nothing without its step: over the main screen
// the first sample plot with a step on it plays instead.
//
//   OpenPanelEntry open({.engine = engine, .catalog = catalog, .configs = configs, .panels = uiManager,
//                        .plots = [&game] { return game.GetPlotManager(); }, .name = "UI_Reward",
//                        .withLogin = true});
//
// An empty name hooks nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace orvel::platform {
class Engine;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::meta::story::tasks {
class PlotManager;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::app {

struct OpenPanelOptions {
    platform::Engine& engine;
    platform::assets::AssetCatalog& catalog;
    shell::ConfigManager& configs;
    ui::UIManager& panels;
    // The story's plot player once the game has made it (null before).
    std::function<meta::story::tasks::PlotManager*()> plots;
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
    // The plot that shows the panel `name` (0 when it is no plot step's panel or nothing plays plots).
    int32_t PlotShowing(const std::string& name) const;

    OpenPanelOptions m_options;
    uint64_t m_hook = 0;
};

} // namespace orvel::app
