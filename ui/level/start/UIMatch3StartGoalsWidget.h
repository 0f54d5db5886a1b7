#pragma once
// The goals of the start panel: up to four goal icons with the amounts needed (a first try), or with a
// check mark or a cross for each goal of the level just failed (a retry).
//
//   goals->InitPlay(*levelInfo);                     // "Num1".. show the amounts, "PlayTip" shows
//   goals->InitRetry(param.GoalChipIds, param.LeftNumbers);   // "Check1".. picture 1 done, 0 open
//
// A done goal still counts as open while the failed level is loaded and the goal it depends on is left.
// The slots' spacing is -340 with exactly two goals. Main thread only.

#include "ui/framework/UIWidget.h"

#include "PBLevelList.pb.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIMatch3StartGoalsWidget : public UIWidget {
public:
    static constexpr int kSlots = 4;

    void InitPlay(const ::Orvel::Match3::Config::PBLevelInfo& level);
    void InitRetry(const std::vector<int32_t>& goalChipIds, const std::vector<int32_t>& leftNumbers);
    void InitGoal(int index, const std::vector<int32_t>& goalChipIds, const std::vector<int32_t>* leftNumbers,
                  const std::vector<int32_t>* needNumbers);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void SetSpacing(size_t goals);

    bool m_IsInit = false;
    std::array<platform::ObjectRef<platform::GameObject>, kSlots> m_Icons;
    std::array<platform::ObjectRef<platform::GameObject>, kSlots> m_Checks;
    std::array<platform::ObjectRef<platform::ui::Text>, kSlots> m_Nums;
    platform::ObjectRef<platform::GameObject> m_PlayTip;
    platform::ObjectRef<platform::ui::Text> m_RetryTip;
    platform::ObjectRef<platform::GameObject> m_LayoutController;
};

} // namespace orvel::ui::level
