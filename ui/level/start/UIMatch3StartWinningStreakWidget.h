#pragma once
// The winning-streak bar of the start panel: three stages, shown instead of the goals while the streak
// reward runs. A stage not shown before runs the bar up to it over 0.5 s, once. Main thread only.

#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3StartWinningStreakWidget : public UIWidget {
public:
    void Init();
    void SetStage(int32_t stage);
    platform::Routine PlayWinningStreakAnimation(int32_t stage);
    float Fill() const;

    static void RegisterType();

    float m_Duration = 0.5f;

protected:
    void Awake() override;
    void InitUIRefs() override;

private:
    void PlaceVfx(float fill);

    bool m_IsInit = false;
    float m_BarSize = 0;
    platform::ObjectRef<platform::GameObject> m_BuffIcon;
    platform::ObjectRef<platform::ui::Text> m_BuffText;
    platform::ObjectRef<platform::ui::Image> m_BuffBar;
    platform::ObjectRef<platform::GameObject> m_Buffvfx;
};

} // namespace orvel::ui::level
