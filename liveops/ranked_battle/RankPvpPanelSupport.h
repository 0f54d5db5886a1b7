#pragma once
// What the ranked panels share: the hand-over, which listens once to the panel manager's next opening and
// closes the panel when that opening is the expected one (the level screen, the home panel; the listener
// goes in any case), and a button's input by its object.
//
//   CloseWhenNextOpens(*Manager(), *this, "UI_Match3");
//   SetButtonInput(ui::RefObject(*this, "BlackBtn"), false);
//
// Main thread only.

#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::ui {
class UIBase;
class UIManager;
} // namespace orvel::ui

namespace orvel::liveops::ranked_battle {

void CloseWhenNextOpens(ui::UIManager& manager, ui::UIBase& panel, std::string_view expected);
// Whether the button on the object takes input; nothing without a button.
void SetButtonInput(platform::GameObject* object, bool input);

} // namespace orvel::liveops::ranked_battle
