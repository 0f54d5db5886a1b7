#pragma once
// The ranked panels' hand-over: listens once to the panel manager's next opening and closes the panel when
// that opening is the expected one (the level screen, the home panel); the listener goes in any case.
//
//   CloseWhenNextOpens(*Manager(), *this, "UI_Match3");
//
// Main thread only.

#include <string_view>

namespace orvel::ui {
class UIBase;
class UIManager;
} // namespace orvel::ui

namespace orvel::liveops::ranked_battle {

void CloseWhenNextOpens(ui::UIManager& manager, ui::UIBase& panel, std::string_view expected);

} // namespace orvel::liveops::ranked_battle
