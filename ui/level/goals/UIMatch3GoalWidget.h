#pragma once
// One goal slot of the level screen: the goal's icon, the count left, the pop of a collected piece and the
// completion tick. Children bound by name: "GoalLoader" (UIMatch3GoalLoader), "Number" (text), "Animator",
// "Complete" (the tick, may be absent).
//
//   widget->Init(*engineConfig, chipId, 12);   // icon of the chip's goal_res, number 12, trigger "open"
//   widget->UpdateNumber(11);
//   widget->OnCollectGoal();                   // the icon's collect animation, else "open" again
//   widget->OnGoalComplete();                  // tick shown, number hidden, "close", "SE_UI_Collect_Ok"

#include "ui/framework/UIWidget.h"

#include <cstdint>

namespace orvel::match3 {
class ConfigBase;
}
namespace orvel::platform::ui {
class Animator;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3GoalLoader;

class UIMatch3GoalWidget : public UIWidget {
public:
    static constexpr const char* kNumberColour = "#402E47";

    void Init(const match3::ConfigBase& config, uint32_t chipId, int32_t number);
    void UpdateNumber(int32_t number);
    void OnCollectGoal();
    void OnGoalComplete();

    UIMatch3GoalLoader* GoalLoader() const { return m_GoalLoader; }
    platform::ui::Text* Number() const { return m_Number; }
    platform::ui::Animator* Animator() const { return m_Animator; }
    platform::ui::Image* Complete() const { return m_Complete; }

    static void RegisterType();

    // Set in the asset; may be absent.
    platform::ObjectRef<platform::ui::Image> bg;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    UIMatch3GoalLoader* m_GoalLoader = nullptr;
    platform::ui::Text* m_Number = nullptr;
    platform::ui::Animator* m_Animator = nullptr;
    platform::ui::Image* m_Complete = nullptr;
};

} // namespace orvel::ui::level
