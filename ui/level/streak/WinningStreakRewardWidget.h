#pragma once
// One stage card of the winning-streak panel: "Mask" covers a stage not reached yet, "Check" and "LIVE" mark
// the current stage, whose card also runs the viewer chat ("TalkCtrl").
//
//   card->Init(/*stage=*/2, /*currentStage=*/2, &stageRow);   // no stage reached: currentStage 0, no row

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/streak/WinningStreakTalkCtrl.h"

#include "PBKxActivity.pb.h"

namespace orvel::ui::level {

class WinningStreakRewardWidget : public UIWidget {
public:
    void Init(int32_t stage, int32_t currentStage, const ::Orvel::Match3::Config::WinningStreakConfig* config);

    WinningStreakTalkCtrl* TalkCtrl() const { return m_TalkCtrl.Get(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> m_Mask;
    platform::ObjectRef<platform::GameObject> m_Check;
    platform::ObjectRef<platform::GameObject> m_LIVE;
    platform::ObjectRef<WinningStreakTalkCtrl> m_TalkCtrl;
};

} // namespace orvel::ui::level
