#pragma once
// A tip over the whole console canvas: its text in the middle of the screen, faded out over one second of
// game time, after which the page removes itself. Opened by the console for the engine's tips message, on a
// transparent background; several may show at once.
//
//   console.OnShowTips("Swap two pieces");   // Open<UICheatTipsContent>(std::make_shared<UICheatTipsContent>(...))

#include "debug/content/UICheatBaseContent.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>

namespace orvel::debug {

class UICheatTipsContent : public UICheatBaseContent {
public:
    static constexpr std::string_view kClassName = "UICheatTipsContent";
    static constexpr bool kTransparentPage = true;
    static constexpr float kShowSeconds = 1.0f;

    explicit UICheatTipsContent(std::string tips) : m_Tips(std::move(tips)) {}

    // Waits `seconds` of game time, then destroys the page object.
    platform::Routine DelayClose(float seconds);

protected:
    void OnInit() override;

private:
    const std::string m_Tips;
};

} // namespace orvel::debug
