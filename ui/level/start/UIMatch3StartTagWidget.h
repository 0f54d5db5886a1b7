#pragma once
// The difficulty tag of the start panel: the background by mode, the reward multiplier (x2 hard, x3 super
// hard, doubled again while the double-reward buff runs), the mode's diamond reward and the buff's time
// left. It redraws only when the buff's whole seconds change; when the buff ends it falls back to the
// mode's multiplier. Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "ui/framework/UIWidget.h"

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIMatch3StartTagWidget : public UIWidget {
public:
    static constexpr int32_t kBuffx2Item = 80;

    void Init(match3::ELevelType levelType, int32_t levelMode);
    int32_t Multiplier() const { return m_X2; }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    bool m_IsInit = false;
    match3::ELevelType m_LevelType = match3::ELevelType::Main;
    int32_t m_LevelMode = 0;
    bool m_IsInitData = false;
    int32_t m_X2 = 1;
    int64_t m_LastSeconds = -1;
    platform::ObjectRef<platform::GameObject> m_Background;
    platform::ObjectRef<platform::ui::Text> m_DiamondText;
    platform::ObjectRef<platform::ui::Text> m_RewardText;
    platform::ObjectRef<platform::GameObject> m_Diamond;
    platform::ObjectRef<platform::GameObject> m_X2Object;
    platform::ObjectRef<platform::ui::Text> m_X2LeftTime;
};

} // namespace orvel::ui::level
