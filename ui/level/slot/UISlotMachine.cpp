/*
 * Runs a slot machine that multiplies the diamond stake handed over at opening. actStatus drives
 * it: a timer enables play, a purchase or an owed spin leads to Draw, the network reply supplies
 * the multiplier, RollAnimation plays it and moves to CanGet, Reveal shows the product, and
 * ExitSequence closes the panel. Settling the reward happens in the draw's callback, apart from
 * the animations, which only display it. The purchase and draw callbacks hold an ObjectRef to the
 * panel, because it can be gone when they run.
 */
#include "ui/level/slot/UISlotMachine.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "sdk/GoogleSDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/time/TimeManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/screen/LevelPanelParams.h"
#include "ui/level/seams/LevelServices.h"

#include "PBCharge.pb.h"
#include "PBKxActivityOnedollar.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <random>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

namespace {

// Wraps the function in a type of its own, which is the key ContextSlot finds it by.
struct UISlotMachineVariantSourceSeam {
    std::function<int32_t(int32_t, int32_t)> value;
};
// Returns a reference, so SetVariantSource can assign through it. An empty function means no
// source is installed.
std::function<int32_t(int32_t, int32_t)>& VariantSource() {
    return platform::ContextSlot<UISlotMachineVariantSourceSeam>().value;
}

// Picks from a half-open range: low 1 and high 3 give 1 or 2. `high` must be greater than `low`,
// as the distribution needs a non-empty range. An installed source takes precedence and receives
// the same two bounds.
int32_t DrawVariant(int32_t low, int32_t high) {
    if (VariantSource()) {
        return VariantSource()(low, high);
    }
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(low, high - 1)(random);
}

// The preference's tick text; anything that does not read as a 64-bit integer is 0, and the value is kept
// inside the range of a date-time.
int64_t ReadTicks(const std::string& text) {
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The second test rejects trailing characters: "12x" parses 12 but stops before the end, so it
    // gives 0. Empty or overflowing text sets the error and also gives 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    // A negative number parses without error, so "-5" is raised to 0 here.
    return std::clamp<int64_t>(ticks, 0, platform::DateTime::MaxTicks);
}

player::PlayerData* Player() {
    return UIServices::Player();
}

} // namespace

UISlotMachine::UISlotMachine() = default;

void UISlotMachine::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISlotMachine>("UISlotMachine", "UIBase");
}

// Passing an empty function brings back the built-in random generator.
void UISlotMachine::SetVariantSource(std::function<int32_t(int32_t, int32_t)> source) {
    VariantSource() = std::move(source);
}

// Builds the trigger name for a multiplier. With `variant` excluding its upper bound, 3 gives
// "UI_SlotMachine_number003_1" or "_2", 4 can only give "UI_SlotMachine_number004_1", and 5 gives
// "UI_SlotMachine_number005" without a suffix. The names have to match the animator's triggers.
std::string UISlotMachine::ResultAnimationName(int32_t multiplier,
                                               const std::function<int32_t(int32_t, int32_t)>& variant) {
    switch (multiplier) {
    case 3:
        return fmt::format("UI_SlotMachine_number00{}_{}", 3, variant(1, 3));
    case 4:
        return fmt::format("UI_SlotMachine_number00{}_{}", 4, variant(1, 2));
    default:
        return fmt::format("UI_SlotMachine_number00{}", multiplier);
    }
}

void UISlotMachine::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    diamondNum = GetUIRef<platform::ui::Text>("diamondNum");
    goldCount = GetUIRef<platform::ui::Text>("goldCount");
    match3DiamondNum = GetUIRef<platform::ui::Text>("match3DiamondNum");
    payTxt = GetUIRef<platform::ui::Text>("payTxt");
    PriceLabel = GetUIRef<platform::ui::Text>("PriceLabel");
    payBtn = GetUIRef<platform::ui::Button>("payBtn");
    freebtn = GetUIRef<platform::ui::Button>("freebtn");
    closePack = GetUIRef<platform::ui::Button>("closePack");
    getRewardBtn = GetUIRef<platform::ui::Button>("getRewardBtn");
    continueBtn = GetUIRef<platform::ui::Button>("continueBtn");
    turning = GetUIRef<platform::GameObject>("turning");
    tips = GetUIRef<platform::GameObject>("tips");
    threeFX = GetUIRef<platform::GameObject>("threeFX");
    fourFX = GetUIRef<platform::GameObject>("fourFX");
    fiveFX = GetUIRef<platform::GameObject>("fiveFX");
    superFX = GetUIRef<platform::GameObject>("superFX");
    // The spin's buttons are under the error prompt: they wait out the guard once it is closed.
    BindButton("payBtn", m_paidTaps.Guarded(*this, [this] { OnPayBtnClick(); }));
    BindButton("freebtn", m_paidTaps.Guarded(*this, [this] { OnFreeBtnClick(); }));
    BindButton("closePack", [this] { OnCloseBtnClick(); });
    BindButton("getRewardBtn", [this] { OngetRewardBtnClick(); });
    BindButton("continueBtn", [this] { OnContinueBtnClick(); });
}

// --- life ---

void UISlotMachine::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast yields null for an absent or differently typed parameter
    // instead of throwing; the stake is then 0.
    const auto* param = std::any_cast<SlotMachineOpenParam>(&Param());
    m_Diamond = param != nullptr ? param->Diamond : 0;
    m_CloseBtnClickTimes = 0;
    actStatus = OneDollerActStatus::start;
    actRollResult = 0;
    closing = false;
    // True means "continue" is blocked. Reveal clears it once the reward is shown.
    getreward = true;

    const platform::ObjectRef<UISlotMachine> self(this);
    // Only failed checks matter here: they bring up the error prompt. OnClose drops the
    // subscription.
    m_PurchaseCheckListener = sdk::PurchaseCheckResultEvent().Subscribe([self](bool verified) {
        UISlotMachine* panel = self.Get();
        if (panel == nullptr || verified) {
            return;
        }
        player::PlayerData* player = Player();
        panel->ShowErrorPrompt(player != nullptr ? player->GetLocalize("UI_Purchase_Fail", "Purchase failed.")
                                                 : std::string("Purchase failed."));
    });

    shell::ConfigManager* configs = UIServices::Configs();
    actConfig = configs != nullptr ? configs->Get<cfg::PBKxActivityOnedollar>() : nullptr;
    if (actConfig != nullptr && actConfig->configs_size() > 0) {
        // The table holds plain multipliers and the text shows them as percentages: 2 becomes 200.
        SetKeyWithVariables(payTxt, "OneDollarTips",
                            {{"from", actConfig->configs(0).min_magnification() * 100},
                             {"to", actConfig->configs(0).max_magnification() * 100}});
    }
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    // Null when the tables or the row are missing. The panel still opens, but OnPayBtnClick then
    // stops before the purchase and the price label is empty.
    pay = pays != nullptr ? schema::config::FindPay(*pays, kPayId) : nullptr;
    if (pay == nullptr) {
        log::Warning("[UISlotMachine] no pay row {}: the spin cannot be bought", kPayId);
    }

    const std::string stake = fmt::format("{}", m_Diamond);
    SetText(diamondNum, stake);
    SetText(goldCount, stake);
    SetText(match3DiamondNum, stake);
    // With no spin owed, the buttons keep their present state until the open timer sets the
    // status.
    if (OwesSpin()) {
        RefreshButtons();
    }
    platform::prefs::Preferences* prefs = LevelServices::Prefs();
    const int64_t ticks = ReadTicks(prefs != nullptr ? prefs->GetString(kAreYouSureKey, "0") : std::string("0"));
    prevCloseTipsTime = platform::DateTime(ticks, platform::DateTimeKind::Local);
    StartRoutine(OpenTimer());
    if (UIServices::MainScreen().IsPresent()) {
        LevelServices::Meta().SetDiamondButtonEnabled(false);
        // Records that this panel did the disabling, so OnClose undoes it exactly then, whether or
        // not the main screen is still present.
        m_HudLocked = true;
    }
    SetText(PriceLabel, pay != nullptr ? schema::config::GetPriceInfo(*pay) : std::string());
}

void UISlotMachine::OnClose() {
    m_PurchaseCheckListener.Reset();
    // The HUD's diamond button comes back with the panel gone (it would stay inert otherwise).
    if (m_HudLocked) {
        LevelServices::Meta().SetDiamondButtonEnabled(true);
        m_HudLocked = false;
    }
    UIBase::OnClose();
}

// Leaving the level waits until the panel has finished closing; the won page is popped after that.
void UISlotMachine::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    LevelPanelServices::LevelScreen().Exit(false, true);
    LevelPanelServices::Events().PopView(ILevelEvents::kPopWonPage);
}

// Pay and close taps are ignored in the `start` status, so this delay keeps both inert for the
// first 1.7 seconds.
platform::Routine UISlotMachine::OpenTimer() {
    co_await platform::Seconds{1.7};
    SetStatus(OneDollerActStatus::canOperate);
}

// --- state ---

bool UISlotMachine::OwesSpin() const {
    const player::PlayerData* player = Player();
    return player != nullptr && player->Data() != nullptr && player->Data()->slotbuytimes() > 0;
}

void UISlotMachine::SetStatus(OneDollerActStatus status) {
    actStatus = status;
    RefreshButtons();
}

// Derives button visibility from the status and the save. Pay and free exclude each other, since
// `owed` selects one of them.
void UISlotMachine::RefreshButtons() {
    // Relies on the declaration order of the enum: statuses up to canOperate offer a spin, later
    // ones hide both buttons. Reordering or inserting enumerators changes that, and OnFreeBtnClick
    // makes the same comparison.
    const bool operable = static_cast<int32_t>(actStatus) <= static_cast<int32_t>(OneDollerActStatus::canOperate);
    const bool owed = OwesSpin();
    SetActive(payBtn, operable && !owed);
    SetActive(freebtn, operable && owed);
    SetActive(getRewardBtn, actStatus == OneDollerActStatus::CanGet);
    SetActive(turning, actStatus == OneDollerActStatus::rolling);
}

// --- spins ---

void UISlotMachine::OnPayBtnClick() {
    if (actStatus != OneDollerActStatus::canOperate) {
        return;
    }
    SetActive(tips, false);
    if (pay == nullptr) {
        return;
    }
    const platform::ObjectRef<UISlotMachine> self(this);
    // The status is left alone while the store works; it changes to `rolling` only when a
    // successful purchase calls Draw.
    LevelPanelServices::Store().Purchase(
        pay->id(), pay->price(), pay->product_id(), kPaymentSource, [self](PurchaseResult result) {
            UISlotMachine* panel = self.Get();
            if (panel == nullptr) {
                // The spin stays owed in the save (the store layer marks it) for the next slot machine.
                return;
            }
            if (result.success) {
                shell::SoundSystem::Post("SE_UI_Buy_Diamond", panel->GetGameObject());
                panel->Draw();
                return;
            }
            shell::SoundSystem::Post("SE_UI_Buy_Fail", panel->GetGameObject());
            // The store may name its own failure text; an empty key falls back to the general one.
            panel->ShowErrorPrompt(Match3Text(result.failKey.empty() ? "UI_Purchase_Fail" : result.failKey));
        });
}

void UISlotMachine::OnFreeBtnClick() {
    // The owed spin stays in the save until its draw has succeeded.
    if (static_cast<int32_t>(actStatus) > static_cast<int32_t>(OneDollerActStatus::canOperate) || !OwesSpin()) {
        return;
    }
    Draw();
}

void UISlotMachine::Draw() {
    // Set before the request goes out, so pay and close taps are refused while the answer is
    // pending.
    SetStatus(OneDollerActStatus::rolling);
    const player::PlayerData* player = Player();
    if (player == nullptr || player->UserId().empty()) {
        // The request layer sends nothing without a user id and answers neither way.
        log::Warning("[UISlotMachine] no user id in the save: the draw is not sent");
        // Takes the ordinary failure path by hand. Without it the panel would stay in `rolling`,
        // where the close button is refused.
        OnDrawAnswer(nullptr, std::string(kNetErrorText));
        return;
    }
    const platform::ObjectRef<UISlotMachine> self(this);
    // The stake is copied into the callback, so the payout can be worked out after the panel is
    // gone.
    LevelServices::Network().GetRandNum([self, stake = m_Diamond](const ::pb::GetRandNumReply* reply,
                                                                  const std::string& error) {
        // The draw pays whether or not the panel is still there to show it.
        player::PlayerData* owner = Player();
        // Settled before the panel is looked up, so payment does not depend on it. The player is
        // fetched again here, and a null reply or player pays nothing.
        const bool paid = reply != nullptr && owner != nullptr && LevelRewards::SettleSlotDraw(*owner, *reply, stake);
        if (UISlotMachine* panel = self.Get()) {
            panel->OnDrawAnswer(reply, error);
        } else if (paid) {
            log::Info("[UISlotMachine] the draw answered after the panel closed: paid {}", reply->num());
        } else {
            log::Warning("[UISlotMachine] the draw answered after the panel closed: nothing paid");
        }
    });
}

// Handles three outcomes: no reply at all, a reply with a non-zero code, and a result to play.
// Both failures show a prompt and leave `rolling`; only code 0 starts the animation.
void UISlotMachine::OnDrawAnswer(const ::pb::GetRandNumReply* reply, const std::string& error) {
    if (reply == nullptr) {
        log::Warning("[UISlotMachine] draw failed: {}", error);
        ShowErrorPrompt(std::string(kNetErrorText));
        SetStatus(OneDollerActStatus::UnLock);
        return;
    }
    const int32_t code = reply->commonreply().code();
    if (code != 0) {
        log::Warning("[UISlotMachine] draw refused: code {}", code);
        ShowErrorPrompt(platform::l10n::Format(kReplyErrorText, code));
        SetStatus(OneDollerActStatus::UnLock);
        return;
    }
    StartRoutine(RollAnimation(reply->num()));
}

// --- animations ---

platform::ui::Animator* UISlotMachine::EnabledAnimator() {
    platform::ui::Animator* animator = GetComponent<platform::ui::Animator>();
    if (animator != nullptr) {
        animator->SetEnabled(true);
    }
    return animator;
}

void UISlotMachine::Trigger(std::string_view name) {
    if (platform::ui::Animator* animator = EnabledAnimator()) {
        animator->SetTrigger(name);
    }
}

platform::Routine UISlotMachine::RollAnimation(int32_t num) {
    log::Info("结果:{}", num);
    actRollResult = num;
    Trigger("machine");
    co_await platform::Seconds{0.2};
    shell::SoundSystem::Post("SE_Slot_Full", GetGameObject());
    co_await platform::Seconds{0.4};
    const std::string clip = ResultAnimationName(num, DrawVariant);
    Trigger(clip);
    log::Info("动画名称:{}", clip);
    co_await platform::Seconds{3.3};
    // Each result lights its own effect and turns the others off; a result of 2 lights none. The
    // extra superFX follows later, for 5 alone.
    SetActive(threeFX, num == 3);
    SetActive(fourFX, num == 4);
    SetActive(fiveFX, num == 5);
    Trigger("multiple");
    EnabledAnimator();
    co_await platform::Seconds{0.5};
    SetActive(superFX, num == 5);
    // Comes last, so the reward button appears only after the whole sequence has played.
    SetStatus(OneDollerActStatus::CanGet);
}

void UISlotMachine::OngetRewardBtnClick() {
    if (actStatus != OneDollerActStatus::CanGet) {
        return;
    }
    StartRoutine(Reveal());
}

platform::Routine UISlotMachine::Reveal() {
    Trigger("getreward");
    co_await platform::Seconds{1.6};
    // Widened before multiplying: a stake of 1,000,000,000 times 5 is 5,000,000,000, beyond 32
    // bits. This sets only the label.
    SetText(goldCount, fmt::format("{}", static_cast<int64_t>(m_Diamond) * actRollResult));
    getreward = false;
}

void UISlotMachine::OnContinueBtnClick() {
    if (getreward) {
        return;
    }
    // Raised again at once, so a second tap cannot start another exit sequence.
    getreward = true;
    SetActive(tips, false);
    StartRoutine(ExitSequence(false));
}

// Closes after 0.8 + 1.0 seconds when forced and 1.0 + 1.0 otherwise. The pause before Close
// leaves time for the main screen's diamond animation, if that screen is present.
platform::Routine UISlotMachine::ExitSequence(bool forced) {
    if (forced) {
        Trigger("forceClose");
        co_await platform::Seconds{0.8};
    } else {
        Trigger("UI_SlotMachine_fly");
        co_await platform::Seconds{1.0};
    }
    if (UIServices::MainScreen().IsPresent()) {
        UIServices::MainScreen().PlayAnimateText(EUIMainIcon::Diamond);
    }
    co_await platform::Seconds{1.0};
    Close();
}

// --- closing ---

void UISlotMachine::OnCloseBtnClick() {
    // `closing` stops further taps once a forced exit has begun; during `rolling` the player has
    // to wait for the result.
    if (closing || actStatus == OneDollerActStatus::start || actStatus == OneDollerActStatus::rolling) {
        return;
    }
    ++m_CloseBtnClickTimes;
    // A stake above the threshold gets the hint on the first tap of each opening, whatever the
    // day, and the day is not stored. The second tap makes the count 2 and goes on to the exit.
    if (m_CloseBtnClickTimes == 1 && m_Diamond > DiamondThreshold) {
        SetActive(tips, true);
        return;
    }
    player::PlayerData* player = Player();
    const platform::DateTime now =
        player != nullptr ? player->LocalTimeNow().LocalDateTimeNow() : LevelServices::Clock().Now();
    // Zero ticks means no usable stored time. Otherwise calendar days are compared, not 24 hours:
    // a hint at 23:50 no longer counts at 00:10.
    const bool hintedToday = prevCloseTipsTime.Ticks() != 0 && prevCloseTipsTime.Date().Ticks() == now.Date().Ticks();
    // For a stake at or below the threshold, the first tap shows the hint and stores the time.
    // After that, a second tap, or the first tap of another opening that day, leaves directly, as
    // does a tap when the reward is ready.
    if (actStatus == OneDollerActStatus::CanGet || m_CloseBtnClickTimes != 1 || hintedToday) {
        SetActive(tips, false);
        closing = true;
        StartRoutine(ExitSequence(true));
        return;
    }
    SetActive(tips, true);
    prevCloseTipsTime = now;
    if (platform::prefs::Preferences* prefs = LevelServices::Prefs()) {
        // Stored in whole seconds converted to ticks, the unit ReadTicks expects at the next
        // opening. Without a player, the fraction of a second in `now` is dropped.
        const int64_t seconds = player != nullptr ? player->LocalTimeNow().LocalTimeNow()
                                                  : now.Ticks() / shell::TimeManager::kTicksPerSecond;
        prefs->SetString(kAreYouSureKey, fmt::format("{}", shell::TimeManager::SecondsToTicks(seconds)));
    }
}

// --- prompts ---

void UISlotMachine::ShowErrorPrompt(const std::string& text) {
    UIManager* panels = LevelServices::Panels();
    if (panels == nullptr) {
        log::Warning("[UISlotMachine] {}", text);
        return;
    }
    // Opened over the slot machine, which stays as it is underneath.
    const platform::ObjectRef<UISlotMachine> self(this);
    panels->Open<CommonPromptPanel>(CommonPromptPanel::OpenParam{.Content = text, .callback = [self] {
                                                                     if (UISlotMachine* panel = self.Get()) {
                                                                         // Arms the tap guard when the prompt calls back,
                                                                         // using the panel's time then, not the time the
                                                                         // prompt was opened.
                                                                         panel->m_paidTaps.Arm(panel->GetTime());
                                                                     }
                                                                 }});
}

} // namespace orvel::ui::level
