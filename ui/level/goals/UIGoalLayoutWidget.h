#pragma once
// Up to three goals of a level-list row in a row of icons and numbers: children "GoalIcon1".."GoalIcon3"
// (sprite loaders) and "GoalNum1".."GoalNum3" (texts).
//
//   layout->InitGoals(info.goals());    // a fourth goal and later ones are not shown
//
// A slot without a goal hides its icon; a chip without a goal icon leaves the icon as it was.

#include "ui/framework/UIWidget.h"

#include "PBLevelList.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

class UIGoalLayoutWidget : public UIWidget {
public:
    using Goal = ::Orvel::Match3::Config::PBLevelInfo::Goal;

    void InitGoals(const google::protobuf::RepeatedPtrField<Goal>& goals);
    void InitGoal(SpriteLoader* iconLoader, platform::ui::Text* numLabel, const Goal* goal);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    SpriteLoader* m_Icons[3] = {};
    platform::ui::Text* m_Numbers[3] = {};
};

} // namespace orvel::ui::level
