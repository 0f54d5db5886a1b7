#pragma once
// The slot machine "UI_SlotMachine" after a gold level won online: one spin, bought as store product 777,
// draws a multiplier on the game server ("brindle/getrandnum") and pays the level's diamonds (the stake)
// times that multiplier in all; a spin paid for but never drawn waits in the save (`SlotBuyTimes`) and is
// offered free the next time.
//
//   panels.Open("UI_SlotMachine", SlotMachineOpenParam{.Diamond = 120});   // the success settlement
//
// States: start (1.7 s) -> canOperate -> rolling -> CanGet -> reveal -> continue -> closed; a failed draw
// leaves UnLock, where only closing is possible. The owed spin is cleared only by a draw reply with code 0,
// so a network failure keeps it for the next panel; a spin without a user id in the save takes the error
// road (UnLock) instead of waiting on a request that is never sent. A draw's reply pays through
// LevelRewards::SettleSlotDraw even when the panel closed before it came. The pay and free buttons wait out
// `PaidTapGuard::kQuietSeconds` after an error prompt over them is closed. The panel makes the HUD's
// diamond button inert while it is open and restores it when it closes. When it has closed, the level is left
// (`UIMatch3.Exit`, start panel again) and the level-result page's pop-up queue runs once.
//
// The server alone decides the multiplier; it must bind each draw to a verified order of product 777 and
// credit the diamonds in its own record (the reply's user record is taken as it comes). Main thread only.

#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"

#include "platform/core/DateTime.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvel::Match3::Config {
class PBKxPay;
class PBKxActivityOnedollar;
} // namespace Orvel::Match3::Config
namespace pb {
class GetRandNumReply;
}
namespace orvel::platform::ui {
class Animator;
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

enum class OneDollerActStatus : int32_t { start = 0, canOperate = 1, UnLock = 2, rolling = 3, CanGet = 4 };

class UISlotMachine : public UIBase {
public:
    static constexpr std::string_view kClassName = "UISlotMachine";
    static constexpr int32_t kPayId = 777;
    // EPaymentSource.NoviceGiftPack.
    static constexpr int32_t kPaymentSource = 2;
    static constexpr std::string_view kAreYouSureKey = "UISlotMachine_areyousure";
    static constexpr std::string_view kNetErrorText = "net have err,please try agian";
    static constexpr std::string_view kReplyErrorText = "request have err:{0}";

    UISlotMachine();

    // --- life ---
    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;

    // --- buttons ---
    void OnPayBtnClick();
    void OnFreeBtnClick();
    void OnCloseBtnClick();
    void OngetRewardBtnClick();
    void OnContinueBtnClick();

    // --- what it shows ---
    int32_t Stake() const { return m_Diamond; }
    OneDollerActStatus Status() const { return actStatus; }
    int32_t RollResult() const { return actRollResult; }
    int32_t CloseBtnClickTimes() const { return m_CloseBtnClickTimes; }
    bool IsClosing() const { return closing; }
    // The result clip of a multiplier ("UI_SlotMachine_number003_1", ...); `variant` draws an integer in
    // [low, high).
    static std::string ResultAnimationName(int32_t multiplier, const std::function<int32_t(int32_t, int32_t)>& variant);
    // Draws the result clip's variant; replaceable for tests (the default: a uniform integer).
    static void SetVariantSource(std::function<int32_t(int32_t low, int32_t high)> source);

    static constexpr int32_t DiamondThreshold = 400;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void RefreshButtons();
    void SetStatus(OneDollerActStatus status);
    void Draw();
    // Shows a draw's answer; its pay is LevelRewards::SettleSlotDraw's, made before.
    void OnDrawAnswer(const ::pb::GetRandNumReply* reply, const std::string& error);
    void ShowErrorPrompt(const std::string& text);
    bool OwesSpin() const;
    platform::ui::Animator* EnabledAnimator();
    void Trigger(std::string_view name);
    platform::Routine OpenTimer();
    platform::Routine RollAnimation(int32_t num);
    platform::Routine Reveal();
    platform::Routine ExitSequence(bool forced);

    bool m_IsInit = false;
    int32_t m_Diamond = 0;
    OneDollerActStatus actStatus = OneDollerActStatus::start;
    int32_t actRollResult = 0;
    int32_t m_CloseBtnClickTimes = 0;
    platform::DateTime prevCloseTipsTime;
    bool closing = false;
    bool getreward = true;
    bool m_HudLocked = false;
    // The pay and free buttons take no tap for a moment after an error prompt over them is closed.
    PaidTapGuard m_paidTaps;
    const ::Orvel::Match3::Config::PBKxPay* pay = nullptr;
    const ::Orvel::Match3::Config::PBKxActivityOnedollar* actConfig = nullptr;
    platform::Subscription m_PurchaseCheckListener;

    platform::ObjectRef<platform::ui::Text> diamondNum, goldCount, match3DiamondNum, payTxt, PriceLabel;
    platform::ObjectRef<platform::ui::Button> payBtn, freebtn, closePack, getRewardBtn, continueBtn;
    platform::ObjectRef<platform::GameObject> turning, tips, threeFX, fourFX, fiveFX, superFX;
};

} // namespace orvel::ui::level
