#pragma once
// A fail panel that keeps the winning streak in view: the live viewer count, the streak slots and the viewer
// chat of the current stage. From the fail road (`FailPanel`) it offers 5 more moves for `piece` diamonds
// (too few diamonds open the shop's extra-moves page); from the quit road (`QuitPanel`) it offers to go on
// playing. Give up runs the level screen's next fail-quit action. It gives up by itself when the streak
// activity stops.
//
//   manager.Push("UI_WinningStreakFail", std::any(UIWinningStreakFail::OpenParam{.from = QuitFrom::FailPanel,
//                                                                                 .piece = 900}));
//
// Opening posts "VO_UI_Winning_streak_OpenD", closing "VO_UI_Winning_streak_Close". Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/level/streak/WinningStreakServices.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIStreakRewards;
class WinningStreakTalkCtrl;

class UIWinningStreakFail : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIWinningStreakFail";
    static constexpr int32_t kAddSteps = 5;
    // `EPaymentSource.ExtraStep` of the shop.
    static constexpr int32_t kMallExtraStep = 4;

    enum class QuitFrom : int32_t { QuitPanel = 0, FailPanel = 1 };
    struct OpenParam {
        QuitFrom from = QuitFrom::FailPanel;
        bool quitContinue = false;
        // Diamonds to play on.
        int32_t piece = 0;
        // Passed on with the extra moves.
        std::vector<int32_t> packs{};
    };

    void OnOpen() override;
    void OnClose() override;
    void OnPlayOn();
    void OnContinue();
    void OnGiveup();

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_Done = false;
    platform::Subscription m_OnClose;
    OpenParam m_Param;
    platform::ObjectRef<platform::ui::Text> m_LiveCount;
    platform::ObjectRef<platform::ui::Text> m_PieceText;
    platform::ObjectRef<platform::GameObject> m_HideAddStep;
    platform::ObjectRef<platform::GameObject> m_HideTryagain;
    platform::ObjectRef<platform::GameObject> m_HideContinue;
    platform::ObjectRef<platform::GameObject> m_PlayOnButton;
    platform::ObjectRef<platform::GameObject> m_ContinueButton;
    platform::ObjectRef<WinningStreakTalkCtrl> m_TalkCtrl;
    platform::ObjectRef<UIStreakRewards> m_Rewards;
};

} // namespace orvel::ui::level
