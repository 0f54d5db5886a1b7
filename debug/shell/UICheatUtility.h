#pragma once
// Builders of the debug console: the plain controls of UICheatWidgets, and on them a page bound to its content
// and the tabbed panel that carries the pages.
//
//   UICheatPanel* panel = UICheatUtility::CreatePanel(canvasObject);
//   RectTransform* page = UICheatUtility::CreateContent("活动时间", canvasObject, timerPage);

#include "debug/toolkit/UICheatWidgets.h"

#include <string>

namespace orvel::debug {

class UICheatBaseContent;
class UICheatPanel;

class UICheatUtility : public UICheatWidgets {
public:
    // A page named `name` stretched over parent, laid out as a column of rows; runs the content's OnInit.
    static RectTransform* CreateContent(const std::string& name, GameObject* parent, UICheatBaseContent& content);
    // The tabbed panel "CheatPanel" stretched over parent: tab column, page column, an "X" that hides it.
    static UICheatPanel* CreatePanel(GameObject* parent);
};

} // namespace orvel::debug
