/*
 * Shows one booster slot as locked, running on a time limit, or owned in some number, and lets the
 * player choose the booster for the level. RefreshItemStatus picks the state from the player data;
 * Update then keeps a time limit's text current and asks for a new state when it runs out. Changes
 * in the owned number arrive through a subscription that lives from Awake to OnDestroy. The choice
 * itself is the animator's "on" flag, which a click, a time limit or a finished fly animation can
 * change. PropId has to be set before Start, which uses it for the fly target and the icon.
 */
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::ui::level {

namespace {

using platform::ui::Animator;
using platform::ui::Text;

constexpr std::string_view kOn = "on";

} // namespace

int64_t UIMatch3StartPropWidget::GetCurPropLastTime(const ::Orvel::Match3::Config::PBItem& item) {
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    // Without player data or configs the result is 0, which Update treats as an expired limit. The
    // ui:: prefix reaches the free function, because the member of the same name hides it.
    return player != nullptr && configs != nullptr ? ui::GetCurPropLastTime(item, *player, *configs) : 0;
}

std::string UIMatch3StartPropWidget::ConvertTimeFormat(int64_t seconds, bool withzero) {
    // Without the ui:: prefix this call would find the member itself and recurse without end.
    return ui::ConvertTimeFormat(seconds, withzero);
}

// The seconds and the text come from one reading, so the caller's number and the shown time agree.
std::string UIMatch3StartPropWidget::GetCurPropTimeStr(const ::Orvel::Match3::Config::PBItem& item, int64_t& time) {
    time = GetCurPropLastTime(item);
    return ConvertTimeFormat(time, true);
}

void UIMatch3StartPropWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartPropWidget>("UIMatch3StartPropWidget", "UIWidget");
}

void UIMatch3StartPropWidget::InitUIRefs() {
    // The guard lets the lookups and the button binding run once, however often this is called.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Animator = GetUIRef<Animator>("Animator");
    m_LockGameObject = GetUIRef<platform::GameObject>("LockGameObject");
    m_CountGameObject = GetUIRef<platform::GameObject>("CountGameObject");
    m_NumLabel = GetUIRef<Text>("NumLabel");
    m_IconImage = GetUIRef<platform::GameObject>("IconImage");
    m_ZeroObject = GetUIRef<platform::GameObject>("ZeroObject");
    m_TimeObj = GetUIRef<platform::GameObject>("timeObj");
    m_TimeLabel = GetUIRef<Text>("timeLabel");
    m_AlwaysObj = GetUIRef<platform::GameObject>("alwaysObj");
    BindButton("Button", [this] { OnButtonClick(); });
}

void UIMatch3StartPropWidget::Awake() {
    UIWidget::Awake();
    if (player::PlayerData* player = UIServices::Player()) {
        // The callback captures this widget directly, so OnDestroy must reset the subscription
        // before the widget goes away.
        m_PropSubscription = player->OnPropChanged.Subscribe([this](int32_t id, int32_t num) { Refresh(id, num); });
    }
}

void UIMatch3StartPropWidget::Start() {
    // The start panel sets the id after creation, so the fly target and the icon wait for the first frame.
    if (FlyTarget* target = FlyTarget::AddFlyTarget(*GetGameObject(), static_cast<int>(PropId), nullptr)) {
        target->onFlyComplete = [this](int id) { OnFlyComplete(id); };
    }
    if (platform::GameObject* icon = m_IconImage.Get()) {
        if (auto* loader = icon->GetComponent<SpriteLoader>()) {
            loader->Load(static_cast<int32_t>(PropId));
        }
    }
    RefreshItemStatus();
}

void UIMatch3StartPropWidget::OnDestroy() {
    m_PropSubscription.Reset();
}

// The animator's flag decides while there is an animator; m_LocalOn stands in without one. SetIsOn
// writes both so the two agree.
bool UIMatch3StartPropWidget::IsOn() const {
    const Animator* animator = m_Animator.Get();
    return animator != nullptr ? animator->GetBool(kOn) : m_LocalOn;
}

void UIMatch3StartPropWidget::SetIsOn(bool on) {
    m_LocalOn = on;
    if (Animator* animator = m_Animator.Get()) {
        animator->SetBool(kOn, on);
    }
}

int32_t UIMatch3StartPropWidget::UnlockLevel() const {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->GetPropUnlockLevel(static_cast<int32_t>(PropId)) : 0;
}

bool UIMatch3StartPropWidget::IsLock() const {
    const player::PlayerData* player = UIServices::Player();
    // The unlock level itself is already open: with an unlock level of 12, level 11 is locked and
    // level 12 is not. Without player data nothing counts as locked.
    return player != nullptr && player->Level() < UnlockLevel();
}

// The states are tested in a fixed order: lock, then time limit, then owned number, so a locked
// booster shows its lock even if a limit is running. m_HasPropItem is cleared first and set again
// only for a time limit, which stops Update from ticking in the other states.
void UIMatch3StartPropWidget::RefreshItemStatus() {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    m_HasPropItem = false;
    if (IsLock()) {
        SetActive(m_LockGameObject, true);
        SetActive(m_CountGameObject, false);
        SetActive(m_ZeroObject, false);
        SetActive(m_AlwaysObj, false);
        SetActive(m_TimeObj, false);
        return;
    }
    if (const auto* limit = player->HaveCurItemLimit(static_cast<int32_t>(PropId))) {
        m_PropItem = *limit;
        m_HasPropItem = true;
        const int64_t left = GetCurPropLastTime(m_PropItem);
        SetText(m_TimeLabel, ConvertTimeFormat(left, true));
        // The text is refreshed each second with an hour or less left, otherwise each minute: 3600
        // seconds gives 1, 3601 gives 60.
        m_BeginOffsetTime = left <= 3600 ? 1 : 60;
        m_Timer = 0;
        SetActive(m_AlwaysObj, true);
        SetActive(m_TimeObj, true);
        SetActive(m_CountGameObject, false);
        SetActive(m_LockGameObject, false);
        SetActive(m_ZeroObject, false);
        // A booster on a time limit is always chosen, and OnButtonClick ignores presses while the
        // limit runs.
        SetIsOn(true);
        return;
    }
    const int32_t count = player->GetProp(static_cast<int32_t>(PropId));
    if (playAnimation) {
        // Cleared before the routine starts, so the count-up plays once and later refreshes write
        // the number directly.
        playAnimation = false;
        StartRoutine(CountUp(count));
    } else {
        SetText(m_NumLabel, fmt::format("{}", count));
    }
    SetActive(m_LockGameObject, false);
    SetActive(m_TimeObj, false);
    SetActive(m_AlwaysObj, false);
    SetActive(m_ZeroObject, count < 1);
    SetActive(m_CountGameObject, count > 0);
}

// A restored choice: the count runs up from 0 over 1.5 s (in-out cubic), with thousands separators.
platform::Routine UIMatch3StartPropWidget::CountUp(int32_t count) {
    constexpr double kSeconds = 1.5;
    double elapsed = 0;
    while (true) {
        // With a count of 40, 0.375 s gives t = 0.25, an eased value of 0.0625 and a shown 3; 0.75
        // s gives 0.5 and 20. Clamping t to 1 makes the last value exactly the count.
        const double t = std::min(1.0, elapsed / kSeconds);
        const double eased = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        SetText(m_NumLabel, platform::l10n::Format("{0:N0}", static_cast<int64_t>(std::lround(eased * count))));
        // Tested after the text is written, so the final number is on screen before the routine
        // ends.
        if (t >= 1.0) {
            co_return;
        }
        co_await platform::NextFrame{};
        elapsed += GetTime().DeltaTime();
    }
}

void UIMatch3StartPropWidget::Update() {
    if (!m_HasPropItem) {
        return;
    }
    if (m_Timer > static_cast<double>(m_BeginOffsetTime)) {
        const int64_t left = GetCurPropLastTime(m_PropItem);
        if (left > 0) {
            SetText(m_TimeLabel, ConvertTimeFormat(left, true));
        } else {
            RefreshItemStatus();
            // The limit had switched the booster on, and the owned-number path of
            // RefreshItemStatus leaves that flag alone, so it is settled here: with 3 owned the
            // booster stays chosen, with 0 it is switched off.
            const player::PlayerData* player = UIServices::Player();
            SetIsOn(player != nullptr && player->GetProp(static_cast<int32_t>(PropId)) > 0);
        }
        m_Timer = 0;
    }
    m_Timer += GetTime().DeltaTime();
}

// The event covers all boosters, so other ids are ignored. This updates the number and its marks
// only; the lock and the on flag stay as they are.
void UIMatch3StartPropWidget::Refresh(int32_t id, int32_t num) {
    if (id != static_cast<int32_t>(PropId)) {
        return;
    }
    SetText(m_NumLabel, fmt::format("{}", num));
    SetActive(m_ZeroObject, num < 1);
    SetActive(m_CountGameObject, num > 0);
}

void UIMatch3StartPropWidget::OnFlyComplete(int32_t) {
    const player::PlayerData* player = UIServices::Player();
    // The number is read from the player data, not taken from the fly animation, so the label
    // shows what is really owned.
    Refresh(static_cast<int32_t>(PropId), player != nullptr ? player->GetProp(static_cast<int32_t>(PropId)) : 0);
    // The widget is passed as a parameter and not captured: a coroutine copies its parameters into
    // its frame, while captures stay in the temporary lambda, which is gone by the time the wait
    // ends. After 0.3 s the press acts like the player's own, so a booster that is off and owned
    // gets chosen.
    StartRoutine([](UIMatch3StartPropWidget* self) -> platform::Routine {
        co_await platform::Seconds{0.3};
        self->OnButtonClick();
    }(this));
}

// No booster is spent here; a click only changes the choice. Switching off is tested before the
// owned number, so a chosen booster can be cleared even when none is left, and the purchase panel
// opens only for one that is off.
void UIMatch3StartPropWidget::OnButtonClick() {
    if (m_HasPropItem) {
        return;
    }
    const platform::ObjectRef<platform::GameObject> self(GetGameObject());
    if (IsLock()) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            // Each booster has its own text key: PropId 2 gives "Match3_Booster_Unlock_2", filled
            // with the unlock level.
            const std::string key = fmt::format("Match3_Booster_Unlock_{}", static_cast<int32_t>(PropId));
            manager->ShowTip(Match3TextOf(key, UnlockLevel()));
        }
        if (Animator* animator = m_Animator.Get()) {
            animator->SetTrigger("click_lock");
        }
        shell::SoundSystem::Post("SE_UI_Unlock", self);
        return;
    }
    const player::PlayerData* player = UIServices::Player();
    if (IsOn()) {
        SetIsOn(false);
    } else if (player == nullptr || player->GetProp(static_cast<int32_t>(PropId)) < 1) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->Push<UIMatch3ItemPurchasePanel>(PropId);
        }
    } else {
        SetIsOn(true);
    }
    shell::SoundSystem::Post("SE_UI_Button", self);
}

} // namespace orvel::ui::level
