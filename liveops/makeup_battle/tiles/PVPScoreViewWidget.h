#pragma once
// The battle score a look would bring: the move difference as text ("+3", "-2") and one to four marks.
//
//   view->SetScoreView(mySteps - opponentSteps);   // 7: "+7", one mark; -6: "-6", four marks
//
// Registered in prefabs as "PVPScoreViewWidget" (`scores`: the four marks in order, `scoreText`). Main thread
// only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/prefab/UIRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::makeup_battle {

class PVPScoreViewWidget : public platform::Component {
public:
    static constexpr std::string_view kClassName = "PVPScoreViewWidget";
    static void RegisterType();

    // The battle's score of a move difference: 5 or more 1; 0 to 4 2; -5 to -1 3; -6 or less 4.
    static int BattleScore(int32_t step);
    // The difference as shown: a leading "+" from 0 up.
    static std::string StepText(int32_t step);

    void SetScoreView(int32_t step);
    int ShownMarks() const { return m_shown; }

    platform::ui::ObjectRefList scores;
    platform::ObjectRef<platform::ui::Text> scoreText;

private:
    int m_shown = 0;
};

} // namespace orvel::liveops::makeup_battle
