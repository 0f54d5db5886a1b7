#pragma once
// The console's function settings tab: the debug switch that stops tutorials from starting of their own
// accord (saved with the player), and a tutorial started by id. The list searched is every tutorial of the
// tables, the booster tutorials first, so a tutorial already done can be run again; the first with the id
// wins. A tutorial started hands the screen over: the console panel closes.
//
//   controller.Register("功能设置", std::make_shared<UICheatFunctionSetting>(&uiManager, [this] { Close(); }));

#include "debug/content/UICheatBaseContent.h"

#include "PBTutorialDef.pb.h"

#include <functional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::story::tasks {
class UITutorialController;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::debug {

class UICheatFunctionSetting : public UICheatBaseContent {
public:
    // Where the page finds the player, the tables and the story's tutorials, and how it closes the console.
    struct Sources {
        std::function<player::PlayerData*()> player;
        std::function<shell::ConfigManager*()> configs;
        std::function<meta::story::tasks::UITutorialController*()> tutorials;
        std::function<void()> close;
    };

    // Defaults: the UI services' player and configs, the tutorials installed in `panels`.
    UICheatFunctionSetting(ui::UIManager* panels, std::function<void()> close);
    explicit UICheatFunctionSetting(Sources sources);

    // The id typed in the second row; kept while the page lives.
    int tutorialId = 0;

    void OnToggleSkipTutorial(bool skip);
    // The booster tutorials, then the main tutorial table.
    ::Orvel::Match3::Config::PBTutorialList GetTutorialList() const;
    // Starts the tutorial of `tutorialId` and closes the console; false (the console stays) when no
    // tutorial has that id or the tutorials would not start it.
    bool OnExecuteTutorial();

protected:
    void OnInit() override;

private:
    Sources m_Sources;
};

} // namespace orvel::debug
