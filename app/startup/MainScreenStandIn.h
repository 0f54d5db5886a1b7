#pragma once
// What "UI_KxMain" shows until the main screen exists: the player's level, diamonds, stars and lives, a play
// button that opens the current level's start panel, and a restart button that returns to the login screen
// through the registry. It reads the player state each
// frame, so what the road loaded is what it shows.
//
// Log line the tests wait for: "[UI] main screen shown: level <n>, restart at <x> <y>, play at <x> <y>" (render pixels,
// origin top-left), once per opening, after the first frame that drew it.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::app {

class MainScreenStandIn : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxMain";

    void OnOpen() override;
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool m_IsInit = false;
    bool m_reported = false;
    platform::ObjectRef<platform::ui::Text> m_level;
    platform::ObjectRef<platform::ui::Text> m_diamonds;
    platform::ObjectRef<platform::ui::Text> m_stars;
    platform::ObjectRef<platform::ui::Text> m_lives;
};

} // namespace orvel::app
