#pragma once
// The winning-streak summary placed inside another panel's asset: the streak slots, the live viewer count of
// the current stage, the streak text and a button to the streak panel. Shown only while the streak activity
// runs (and hidden when it stops). When the stage has risen since it was last shown, the slots show the old
// stage for 1.25 s, then "ExchangeEffect" and the current count; the shown stage is recorded first, so the
// effect plays once per rise.
//
//   (in an asset) { "type": "UIWinningStreakOverview", "m_UIRefs": [ "LiveCount", "StreakText", ... ] }
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/streak/WinningStreakServices.h"

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIStreakRewards;

class UIWinningStreakOverview : public UIWidget {
public:
    static constexpr float kStageUpSeconds = 1.25f;

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    platform::Routine StageUp(int32_t previous);

    bool m_IsInit = false;
    platform::Subscription m_OnClose;
    platform::ObjectRef<platform::ui::Text> m_LiveCount;
    platform::ObjectRef<platform::ui::Text> m_StreakText;
    platform::ObjectRef<UIStreakRewards> m_Rewards;
    platform::ObjectRef<platform::GameObject> m_ExchangeEffect;
};

} // namespace orvel::ui::level
