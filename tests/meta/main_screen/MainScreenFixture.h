#pragma once
// A main screen from a small prefab (UIKxMain with an animator of every icon boolean, layers 5 and 16, and
// the HUD children the tests look at) under a real panel manager, over plain panels "UI_A", "UI_B" and
// "UI_Tip" (marked Ignore in the icon sets). Sounds and the only-main event are recorded.

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/animation/Animator.h"
#include "support/TempDir.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/UIHUDWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::meta::main_screen::test {

// A HUD counter that records its number animations (by its icon value).
class RecordingCounter : public platform::Component, public ui::IStatusBarUI {
public:
    void PlayNumberAnimation() override { played.push_back(icon); }
    int icon = 0;
    static inline std::vector<int> played;
};

class MainScreenTest : public orvel::test::UITest {
protected:
    // Without a root canvas each panel's canvas is a root one, with a render mode of its own. `extraPanels`
    // join the catalog as plain panels.
    explicit MainScreenTest(bool rootCanvas = true, const std::vector<std::string>& extraPanels = {});
    ~MainScreenTest() override;

    // Opens "UI_KxMain" and runs frames until it shows.
    UIKxMain& OpenMain();
    void Frames(int count = 1) { m_engine.RunFrames(count); }
    platform::ui::Animator& MainAnimator() { return *m_main->GetComponent<platform::ui::Animator>(); }
    bool Bool(std::string_view parameter) { return MainAnimator().GetBool(parameter); }

    orvel::test::TempDir m_dir;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::unique_ptr<ui::UIManager> m_manager;
    platform::GameObject* m_canvas = nullptr;
    UIKxMain* m_main = nullptr;
    std::vector<std::string> m_sounds;
    std::vector<bool> m_stateUpdates;
    std::vector<std::string> m_calls;
    bool m_offline = false;
    float m_safeLeft = 0.0f;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    bool m_taskRunning = false;
    platform::ui::ListenerId m_stateListener = 0;
};

} // namespace orvel::meta::main_screen::test
