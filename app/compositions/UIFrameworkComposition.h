#pragma once
// The UI framework in the running program: the prefab types (the framework's and the start-up road's), the
// loader components' services, the reward pop-up's services and snapshots, the shared widgets' tables and
// catalog, the pop-up queue, the string tables, the UI roots and cameras, the panel manager with its blur
// slots, and the shared flows (the claim-reward flow; the pop-up events' sender).
//
//   UIFrameworkComposition ui(services, screen);     // types and loader services
//   ... the make-up looks and the glam room register theirs ...
//   ui.LoadRoots(storeLink);                         // string tables, UI roots ("UI/UIRoot")
//   ui::UIManager& panels = ui.MakePanels(game);     // services.panels from here on
//   ui.AddFlows();                                   // with services.analytics
//   ... frames ...
//   ui.RemoveFlows();  ...  ui.Uninstall();          // after the frame loop, before the tables go
//
// It stays in the program (not in ui/framework): it hands the framework the player state, the make-up tools
// and the start-up road's panels, all above it. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/l10n/Localization.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

#include <optional>
#include <string>

namespace orvel::platform {
class GameObject;
}
namespace orvel::shell {
struct GameServices;
}
namespace orvel::ui {
class UICanvasData;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::app {

class ProgramScreen;

class UIFrameworkComposition {
public:
    UIFrameworkComposition(shell::GameServices& services, ProgramScreen& screen);
    ~UIFrameworkComposition();
    UIFrameworkComposition(const UIFrameworkComposition&) = delete;
    UIFrameworkComposition& operator=(const UIFrameworkComposition&) = delete;

    // The start-up road's panels (their store link), the reward services, the shared widgets' tables, the
    // pop-up queue, the string tables (English selected) and the UI roots.
    void LoadRoots(const std::string& storeLink);
    // The UI roots' canvas data; null when the roots did not load (panels then go on the root canvas).
    ui::UICanvasData* CanvasData() const { return m_canvasData; }
    // Full-screen panels go under it.
    platform::GameObject& PanelRoot() const { return *m_panelRoot; }

    // The panel manager in the registry's UIManager slot; its notices are set up by the network's
    // composition (the UIManagerInit slot does nothing).
    ui::UIManager& MakePanels(meta::registry::OrvelGame& game);
    // The shared claim-reward flow (grants go to the player state once it has loaded) and the pop-up events'
    // analytics sender.
    void AddFlows();

    // The shared flows go (before the scene's objects).
    void RemoveFlows();
    // The framework's services go (after the scene's objects, before the tables).
    void Uninstall();

private:
    // The counters' freeze takes the reward pop-up's snapshot of the player's items.
    class RewardPopupSnapshot final : public ui::IRewardPopupCache {
    public:
        void CreatePlayerDataCache() override;
    };

    void LoadStringTables();
    void LoadUIRoots();

    shell::GameServices& m_services;
    ProgramScreen& m_screen;
    std::optional<ui::ViewManagerInstall> m_popViews; // the pop-up queue, made on first use
    RewardPopupSnapshot m_rewardSnapshot;
    platform::l10n::Localization m_localization;
    platform::assets::InstantiateHandle m_uiRoot;
    ui::UICanvasData* m_canvasData = nullptr;
    platform::GameObject* m_panelRoot = nullptr;
    platform::GameObject* m_panelCanvas = nullptr;
    std::optional<ui::UIManager> m_panels;
};

} // namespace orvel::app
