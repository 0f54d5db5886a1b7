#pragma once
// A small panel that hands out one life, "UI_Match3BettingTakeIt": either button flies the heart, closes
// the panel after `flyDuration` seconds, and the close adds the life (unless unlimited lives run) and runs
// the level screen's next queued fail-quit command. Known to the panel manager by name only.

#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui::level {

class UIMatch3BettingTakeIt : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3BettingTakeIt";

    void TakeHeart();
    void OnClose() override;

    static void RegisterType();

    float flyDuration = 1.2f;

protected:
    void InitUIRefs() override;

private:
    platform::Routine FlyThenClose();

    bool m_IsInit = false;
    bool m_Taking = false;
};

} // namespace orvel::ui::level
