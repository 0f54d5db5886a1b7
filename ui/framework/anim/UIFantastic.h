#pragma once
// A panel that only plays its open and close animations: as soon as its opening has finished it closes
// itself. Taps on it do nothing; it binds no children.
//
//   ui.Open("UI_Fantastic");   // opens, plays, closes
//
// Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui {

class UIFantastic : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIFantastic";
    static constexpr std::string_view kUIName = "UI_Fantastic";

    void OnOpenCompleted() override;
    static void RegisterType();

private:
    bool m_IsInit = false;
};

} // namespace orvel::ui
