#pragma once
// The main screen in the running program: its services over the panel manager, the connection, the player
// state, the story, the rooms, the UI's safe area and the make-up tool pool; and the level screens' way back
// to it (the main screen's level link, behind the limited room's, in the level screens' meta seam).
//
//   const MainScreenComposition mainScreen(services, meta, uiSystem, {[&](MainScreenServices& s) { ... }});
//   ... frames ...                                        // its services and the level link go with it
//
// The restart is the program's seam (a fresh login screen). Main thread only.

#include "meta/main_screen/main/MainScreenLevelLink.h"
#include "meta/story/seams/MainScreenServices.h"

#include <functional>
#include <vector>

namespace orvel::platform::ui {
class UISystem;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::composition {

class MetaComposition;

// What later subsystems add to the main screen's services, in order (the profile's grade frame, ...).
using MainScreenSeams = std::vector<std::function<void(meta::story::MainScreenServices&)>>;

class MainScreenComposition {
public:
    MainScreenComposition(shell::GameServices& services, MetaComposition& meta, platform::ui::UISystem& uiSystem,
                          MainScreenSeams seams = {});
    ~MainScreenComposition();
    MainScreenComposition(const MainScreenComposition&) = delete;
    MainScreenComposition& operator=(const MainScreenComposition&) = delete;

private:
    meta::main_screen::MainScreenLevelLink m_levelLink;
};

} // namespace orvel::meta::composition
