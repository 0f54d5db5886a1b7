/*
 * Leads the player from a won level to what comes next through a few flags: clicked, complete,
 * leaving. OnOpen copies the win's numbers and decides whether any event has something to show; if
 * none has, the panel is complete at once. Otherwise Settlement starts the currency counters and a
 * routine that fills the collect row and side column, until ShowNext marks the panel complete. The
 * player's data already holds the rewards, so the counters replay a change from the old amount to
 * the current one. The next level and the meta game are the two ways out, and m_Leaving lets only
 * the first one chosen run.
 */
#include "ui/level/win/UIWelldonePanel.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/UIWelldoneActivityColumn.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UICollectProgressWidget.h"
#include "ui/level/win/UIWelldonePropWidget.h"
#include "ui/level/win/UIWelldownCollectIcon.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace {

using match3::ELevelType;
using platform::GameObject;
using platform::ui::Text;

constexpr std::string_view kRewardSFX = "SE_UI_GetReward";
constexpr int32_t kInfinityMoneyItem = 32;

// Enables the animator before setting the trigger, because a disabled animator does not advance
// and the transition would not be seen. An unbound reference makes this a no-op.
void Trigger(const platform::ObjectRef<platform::ui::Animator>& animator, std::string_view trigger) {
    if (platform::ui::Animator* target = animator.Get()) {
        target->SetEnabled(true);
        target->SetTrigger(trigger);
    }
}

// Weight 0 removes what layer 1 adds to the pose. Both ways out call this before they leave.
void LayerOneOff(const platform::ObjectRef<platform::ui::Animator>& animator) {
    if (platform::ui::Animator* target = animator.Get()) {
        target->SetLayerWeight(1, 0.0f);
    }
}

// Passes null through, so an unbound reference's Get() can be handed over without a check at each
// call.
GameObject* ObjectOf(platform::Component* component) {
    return component != nullptr ? component->GetGameObject() : nullptr;
}

} // namespace

// One event shared by all instances, created on the first call. Listeners therefore outlive a
// single panel and hear the closing of later ones too, until they unsubscribe.
platform::ui::UIEvent<>& UIWelldonePanel::OnClosed() {
    static platform::ui::UIEvent<> event;
    return event;
}

// Constructor and destructor are defined here because m_Activities is a unique_ptr to a type the
// header only forward-declares; deleting it needs the complete type, which this file includes.
UIWelldonePanel::UIWelldonePanel() = default;
UIWelldonePanel::~UIWelldonePanel() = default;

void UIWelldonePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWelldonePanel>("UIWelldonePanel", "UIBase");
}

void UIWelldonePanel::InitUIRefs() {
    // A second run would bind both buttons again and replace the activity column, losing the one
    // that OnOpen subscribed.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_StarText = GetUIRef<Text>("StarText");
    m_DiamondText = GetUIRef<Text>("DiamondText");
    m_Money = GetUIRef<GameObject>("money");
    m_MoneyText = GetUIRef<Text>("moneyText");
    m_InfiniteNumberText = GetUIRef<Text>("InfiniteNumberText");
    m_InfinityReward = GetUIRef<UIWelldonePropWidget>("InfinityReward");
    m_LimitedRoomToken = GetUIRef<UIWelldonePropWidget>("limitedRoomToken");
    m_MoneyFlyer = GetUIRef<UIWelldonePropWidget>("MoneyFlyer");
    m_DiamondFlyer = GetUIRef<UIWelldonePropWidget>("DiamondFlyer");
    m_MakeUpMoneyFlyer = GetUIRef<UIWelldonePropWidget>("MakeUpMoneyFlyer");
    m_PanelAnima = GetUIRef<platform::ui::Animator>("panelAnima");
    m_StarGameObject = GetUIRef<GameObject>("StarGameObject");
    m_DiamondGameObject = GetUIRef<GameObject>("DiamondGameObject");
    m_RewardIconRoot = GetUIRef<GameObject>("RewardIconRoot");
    m_Star1Vfx = GetUIRef<GameObject>("Star1Vfx");
    m_TapToContinue = GetUIRef<GameObject>("TapToContinue");
    m_TapToSkip = GetUIRef<GameObject>("tapToSkip");
    m_GoToNextLevel = GetUIRef<GameObject>("goToNextLevel");
    m_NextLevelButton = GetUIRef<GameObject>("NextLevelButton");
    m_TapToContinueText = GetUIRef<Text>("TapToContinueText");
    m_TitleText = GetUIRef<Text>("TitleText");
    m_Currency = GetUIRef<GameObject>("Currency");
    m_ActivitiesRoot = GetUIRef<GameObject>("ActivitiesRoot");
    m_GuildUI = GetUIRef<GameObject>("GuildUI");
    m_CollectProgress = GetUIRef<UICollectProgressWidget>("CollectProgress");
    m_CollectIcon = GetUIRef<UIWelldownCollectIcon>("CollectIcon");
    m_CollectRewardLayout = GetUIRef<UIWelldownCollectRewardLayoutWidget>("CollectRewardLayout");
    BindButton("skipBtn", [this] { Settlement(); });
    BindButton("NextLevelButton", [this] { OnNextLevelButtonClick(); });
    m_Activities = std::make_unique<UIWelldoneActivityColumn>(*this);
}

// With the raycaster off, pointer events reach neither OnPointerClick nor the panel's buttons, so
// this one switch blocks every tap during a show that must not be interrupted.
void UIWelldonePanel::SetTouch(bool enabled) {
    if (auto* raycaster = GetGameObject()->GetComponent<platform::ui::GraphicRaycaster>()) {
        raycaster->SetEnabled(enabled);
    }
}

void UIWelldonePanel::OnOpen() {
    UIBase::OnOpen();
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    screen.SetRewardRootActive(false);
    m_HasClicked = false;
    // The pointer form of any_cast gives null for an empty or differently typed param instead of
    // throwing. The panel then logs the error and carries on with a default OpenParam.
    const auto* param = std::any_cast<OpenParam>(&UIBase::Param());
    if (param == nullptr) {
        platform::log::Error("[UIWelldonePanel] opened without its OpenParam");
    }
    m_OpenParam = param != nullptr ? *param : OpenParam{};
    const player::PlayerData* player = UIServices::Player();
    m_CanSkipAnimation = player != nullptr && player->CanSkipLevelCompleteAnimation();
    m_IsComplete = false;
    if (m_Activities) {
        m_Activities->Subscribe();
    }

    SetText(m_StarText, fmt::format("{}", m_OpenParam.Star));
    // The text shows the sum of all three sources: 10 for the level, 5 extra and 3 for surplus
    // steps give 18.
    m_TotalDiamond = m_OpenParam.Diamond + m_OpenParam.extraDiamond + m_OpenParam.SurplusStepsDiamond;
    SetText(m_DiamondText, fmt::format("{}", m_TotalDiamond));
    SetActive(m_Money, m_OpenParam.LimitedRoomTokenNumber > 0);
    SetText(m_MoneyText, fmt::format("{}", m_OpenParam.LimitedRoomTokenNumber));
    SetText(m_InfiniteNumberText, "1");

    const bool infinity = m_OpenParam.LevelType == ELevelType::Infinity;
    if (UIWelldonePropWidget* counter = m_InfinityReward.Get()) {
        SetActive(counter->flyer, infinity);
    }
    // The infinite reward's count stands beside its flyer, not in it: outside an infinite level the top bar
    // would show a lone "1".
    SetActive(ObjectOf(m_InfiniteNumberText.Get()), infinity);
    SetActive(m_DiamondGameObject, !infinity);
    SetActive(m_StarGameObject, m_OpenParam.LevelType == ELevelType::Main);
    SetActive(m_Star1Vfx, false);
    SetActive(m_Currency, false);
    SetActive(m_ActivitiesRoot, false);
    SetActive(m_GuildUI, false);

    // Decides the whole flow of the panel: an open collect event, a side column for this level
    // type or battle pass points are each enough to require a settlement before leaving.
    const ILevelEvents& events = LevelPanelServices::Events();
    m_HasActivities = events.IsCollectOpen() || events.HasActivityColumn(m_OpenParam.LevelType) ||
                      m_OpenParam.BattlepassRewardNum > 0;
    if (m_HasActivities) {
        SetActive(m_NextLevelButton, false);
    } else {
        SetActive(m_TapToContinue, false);
        SetActive(m_TapToSkip, false);
        SetTouch(true);
        // Nothing to settle, so the panel is marked complete right here and the first tap goes
        // straight to DelayCloseEvent.
        ShowNext();
    }
    shell::SoundSystem::Post(kRewardSFX, platform::ObjectRef<GameObject>(GetGameObject()));
    // A win opened with IsSkip settles without waiting for a tap, and Settlement then picks the
    // short routine.
    if (m_OpenParam.IsSkip && m_HasActivities) {
        Settlement();
    }
}

// What a tap means depends on the state: without activities it leaves, the first one settles, one
// after completion leaves, and one in between cuts the show short if the player may skip.
// Otherwise it is ignored.
void UIWelldonePanel::OnPointerClick() {
    if (m_Leaving) {
        return;
    }
    if (!m_HasActivities) {
        LayerOneOff(m_PanelAnima);
        DelayCloseEvent();
    } else if (!m_HasClicked) {
        Settlement();
    } else if (m_IsComplete) {
        DelayCloseEvent();
    } else if (m_CanSkipAnimation) {
        // The settlement routine may still be waiting; left running, it would go through
        // CollectAndActivities a second time beside the skip routine.
        StopAllRoutines();
        m_OpenParam.IsSkip = true;
        m_IsComplete = true;
        StartRoutine(PlaySkipProcess());
    }
}

void UIWelldonePanel::Settlement() {
    m_HasClicked = true;
    // Both a tap and the skip button lead here, and a repeat would restart the counters and start
    // a second routine.
    if (m_IsGetLevelRewards) {
        return;
    }
    m_IsGetLevelRewards = true;
    SetActive(m_Currency, true);
    SetActive(m_MakeUpMoneyFlyer, false);
    const player::PlayerData* player = UIServices::Player();
    const bool infinity = m_OpenParam.LevelType == ELevelType::Infinity;
    if (UIWelldonePropWidget* counter = m_InfinityReward.Get()) {
        SetActive(counter->GetGameObject(), !infinity);
        if (infinity && player != nullptr) {
            const int32_t owned = player->GetProp(kInfinityMoneyItem);
            counter->PlayAnimation(true, owned - 1, owned, true);
        }
    }
    if (player != nullptr) {
        if (UIWelldonePropWidget* token = m_LimitedRoomToken.Get();
            token != nullptr && m_OpenParam.LimitedRoomTokenNumber > 0) {
            // The tokens are already owned, so the start value is found by subtraction: owning 120
            // after winning 20 counts from 100 to 120. The other counters work the same way.
            const int32_t owned = player->GetProp(m_OpenParam.LimitedRoomTokenId);
            token->PlayAnimation(true, owned - m_OpenParam.LimitedRoomTokenNumber, owned, true);
        }
        if (UIWelldonePropWidget* diamonds = m_DiamondFlyer.Get(); diamonds != nullptr && m_OpenParam.Diamond > 0) {
            diamonds->PlayAnimation(true, player->Diamond() - m_OpenParam.Diamond - m_OpenParam.SurplusStepsDiamond,
                                    player->Diamond(), true);
        }
        if (UIWelldonePropWidget* stars = m_MoneyFlyer.Get(); stars != nullptr && m_OpenParam.Star > 0) {
            stars->PlayAnimation(true, player->Star() - m_OpenParam.Star, player->Star(), true);
        }
    }
    SetActive(m_TapToContinue, false);
    // The hint appears only if a tap during the show would really take the skip branch of
    // OnPointerClick.
    SetActive(m_TapToSkip, m_CanSkipAnimation && m_HasActivities);
    if (infinity) {
        Trigger(m_PanelAnima, "show");
        shell::SoundSystem::Post("SE_UI_Battle_Result_Fly");
    } else {
        SetActive(m_TitleText, true);
        SetActive(m_Star1Vfx, true);
        Trigger(m_PanelAnima, "showClose");
    }
    if (m_OpenParam.IsSkip && m_HasActivities) {
        SetActive(m_RewardIconRoot, false);
    }
    StartRoutine(m_OpenParam.IsSkip ? PlaySkipProcess() : OnPlayCollectProgressAni());
}

bool UIWelldonePanel::CollectCounts() const {
    // A claim that reached the last stage leaves the row complete: its show still plays.
    if (m_OpenParam.Collect.Points > 0) {
        return true;
    }
    // Without claimed points the row is shown only while the event is open, covers this level and
    // still has stages to fill.
    const ILevelEvents& events = LevelPanelServices::Events();
    return events.IsCollectOpen() && events.CollectOpenLevel() && !events.CollectAllCompleted();
}

// Fills the side column and the collect row first and fires "openSide" last, so the animation
// opens on finished content.
void UIWelldonePanel::CollectCheck() {
    if (m_Activities && m_Activities->RefreshInitActivity(m_OpenParam)) {
        SetActive(m_ActivitiesRoot, true);
    }
    if (CollectCounts()) {
        SetActive(m_CollectProgress, true);
        if (m_CollectProgress.Get() != nullptr) {
            // A claimed win's bar starts from before its claim.
            if (m_OpenParam.Collect.Points > 0) {
                m_CollectProgress->Init(m_OpenParam.Collect.StartStage, m_OpenParam.Collect.StartNum);
            } else {
                m_CollectProgress->Init();
            }
        }
        if (m_CollectIcon.Get() != nullptr) {
            m_CollectIcon->Init(m_OpenParam.CollectId, m_OpenParam.CollectNum, m_OpenParam.LevelMode,
                                m_OpenParam.Collect.Buffx2);
        }
    } else {
        SetActive(m_CollectProgress, false);
    }
    Trigger(m_PanelAnima, "openSide");
}

// Common end of the normal and the skip routine. With claimed points, completion is left to
// OnCollectFinished; otherwise ShowNext is called here. normalRoad is only handed on, to tell the
// callback which routine it came from.
platform::Routine UIWelldonePanel::CollectAndActivities(bool normalRoad) {
    CollectCheck();
    co_await platform::Seconds{0.3};
    if (m_OpenParam.Collect.Points > 0 && m_CollectProgress.Get() != nullptr) {
        SetActive(m_TapToContinue, false);
        SetActive(m_TapToSkip, false);
        // Stays off until OnCollectFinished, so a tap can neither leave nor restart the show while
        // the points fly.
        SetTouch(false);
        // Runs on the progress widget and is not awaited: the panel waits just one second before
        // refreshing the activities, while the bar may still be moving. The callback holds an
        // ObjectRef instead of a raw pointer, since the panel may be gone when it fires.
        m_CollectProgress->StartRoutine(m_CollectProgress->Play(
            m_CollectIcon.Get(), m_OpenParam.Collect,
            [self = platform::ObjectRef<UIWelldonePanel>(this), normalRoad](UICollectProgressWidget::Rewards rewards) {
                if (UIWelldonePanel* panel = self.Get()) {
                    panel->OnCollectFinished(std::move(rewards), normalRoad);
                }
            },
            false));
        co_await platform::Seconds{1.0};
    } else {
        ShowNext();
        SetActive(m_TapToContinue, false);
        SetActive(m_TapToSkip, false);
        SetTouch(true);
    }
    if (m_Activities) {
        m_Activities->RefreshAllActivities(m_OpenParam);
    }
}

platform::Routine UIWelldonePanel::OnPlayCollectProgressAni() {
    // Leaves the counters time to finish: they wait 1 s and count for 0.5 s, so they are done
    // about a second before this ends.
    co_await platform::Seconds{2.5};
    if (!m_HasActivities) {
        DelayCloseEvent();
        co_return;
    }
    co_await CollectAndActivities(true);
}

platform::Routine UIWelldonePanel::PlaySkipProcess() {
    SetActive(m_RewardIconRoot, false);
    // Cleared so that a later tap cannot start the skip a second time.
    m_CanSkipAnimation = false;
    SetActive(m_TapToContinue, false);
    SetActive(m_TapToSkip, false);
    SetTouch(false);
    if (!m_HasActivities) {
        DelayCloseEvent();
        co_return;
    }
    co_await CollectAndActivities(false);
}

void UIWelldonePanel::OnCollectFinished(std::vector<RewardRecord> rewards, bool normalRoad) {
    // Has to come before the move below, after which the content of rewards can no longer be
    // relied on.
    SetKey(m_TapToContinueText, rewards.empty() ? "UI_Tap_Continue" : "UI_Getthereward");
    // Kept beyond this call: GoToNextLevelProcess flies these rewards to the counters on the way
    // out.
    m_CollectRewardItems = std::move(rewards);
    if (!m_CollectRewardItems.empty()) {
        OnShowRewardProgress();
    }
    ShowNext();
    if (normalRoad) {
        SetActive(m_TapToContinue, false);
    }
    SetActive(m_TapToSkip, false);
    SetTouch(true);
}

void UIWelldonePanel::OnShowRewardProgress() {
    SetActive(m_Currency, false);
    SetKey(m_TapToContinueText, "UI_Taptoreturn");
    Trigger(m_PanelAnima, "youGot");
    SetKey(m_TitleText, LevelPanelServices::Events().CollectId() == kHeartCollectId ? "UI_collectReward_redheart"
                                                                                    : "UI_collectReward2_propeller");
    if (m_CollectRewardLayout.Get() != nullptr) {
        m_CollectRewardLayout->Init(m_CollectRewardItems);
    }
}

void UIWelldonePanel::ShowNext() {
    SetActive(m_GoToNextLevel, true);
    SetActive(m_NextLevelButton, true);
    if (platform::ui::Animator* animator = m_PanelAnima.Get()) {
        animator->Play("UI_WelldonePanel_home_open", 1);
    }
    m_IsComplete = true;
}

// The two ways out run on the panel's parent (the UI root), so that closing the panel cannot cut them off.
void UIWelldonePanel::DelayCloseEvent() {
    if (m_Leaving) {
        return;
    }
    m_Leaving = true;
    // Without a parent the routine falls back to the panel's own object.
    GameObject* host = GetGameObject()->GetParent() != nullptr ? GetGameObject()->GetParent() : GetGameObject();
    host->StartRoutine(GoToNextLevelProcess());
}

platform::Routine UIWelldonePanel::GoToNextLevelProcess() {
    // Taken before the first wait and checked again after the last one, because the panel may have
    // been destroyed by then.
    const platform::ObjectRef<UIWelldonePanel> self(this);
    SetActive(m_CollectProgress, false);
    LayerOneOff(m_PanelAnima);
    SetTouch(false);
    LevelPanelServices::LevelScreen().SetRewardRootActive(false);
    // Only collect rewards still have to fly; with none, the next level's entry follows directly.
    if (!m_CollectRewardItems.empty() && m_CollectRewardLayout.Get() != nullptr) {
        SetActive(m_Currency, true);
        SetActive(ObjectOf(m_InfinityReward.Get()), false);
        SetActive(ObjectOf(m_LimitedRoomToken.Get()), false);
        SetActive(ObjectOf(m_MoneyFlyer.Get()), false);
        const int32_t d = m_CollectRewardLayout->GetItemNum(kDiamondItem);
        const int32_t m = m_CollectRewardLayout->GetItemNum(kMakeUpMoneyItem);
        if (const player::PlayerData* player = UIServices::Player()) {
            if (m_DiamondFlyer.Get() != nullptr) {
                // With d at 0 the counter is hidden and nothing counts; with d at 5 and 25 owned
                // it runs from 20 to 25.
                m_DiamondFlyer->PlayAnimation(d > 0, player->Diamond() - d, player->Diamond(), true);
            }
            if (m_MakeUpMoneyFlyer.Get() != nullptr) {
                SetActive(ObjectOf(m_MakeUpMoneyFlyer.Get()), m > 0);
                m_MakeUpMoneyFlyer->PlayAnimation(m > 0, player->MakeUpMoney() - m, player->MakeUpMoney(), true);
            }
        }
        co_await m_CollectRewardLayout->PlayFly();
    }
    UIMatch3StartPanel::Enter();
    LevelPanelServices::Events().PopView(ILevelEvents::kPopWonPage);
    // The panel closes one frame after the start panel has been entered, not before it.
    co_await platform::NextFrame{};
    if (UIWelldonePanel* panel = self.Get()) {
        panel->Close();
    }
}

void UIWelldonePanel::OnNextLevelButtonClick() {
    if (m_Leaving) {
        return;
    }
    m_Leaving = true;
    LayerOneOff(m_PanelAnima);
    LevelPanelServices::LevelScreen().SetRewardRootActive(false);
    GameObject* host = GetGameObject()->GetParent() != nullptr ? GetGameObject()->GetParent() : GetGameObject();
    // The lambda captures nothing and takes the reference as a parameter, because parameters are
    // copied into the coroutine's frame, while captures would die with the temporary lambda at the
    // first wait.
    host->StartRoutine([](platform::ObjectRef<UIWelldonePanel> self) -> platform::Routine {
        ILevelScreen& screen = LevelPanelServices::LevelScreen();
        screen.Close();
        if (UIWelldonePanel* panel = self.Get()) {
            panel->Close();
        }
        co_await platform::Seconds{0.84};
        // The level screen is asked for again instead of reusing the reference from before the
        // wait.
        LevelPanelServices::LevelScreen().BackMeta();
        LevelPanelServices::Events().PopView(ILevelEvents::kPopWonPage);
    }(platform::ObjectRef<UIWelldonePanel>(this)));
}

void UIWelldonePanel::OnClose() {
    UIBase::OnClose();
    // Listeners run before IsClosed is set, so they still read it as false.
    OnClosed().Invoke();
    IsClosed = true;
}

void UIWelldonePanel::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    if (m_Activities) {
        // Pairs with the Subscribe in OnOpen.
        m_Activities->Unsubscribe();
        m_Activities->Release();
    }
}

} // namespace orvel::ui::level
