/*
 * Shows the player's lives, the countdown to the next or to full recovery, and the time left on an
 * unlimited-life item, which replaces the life count while it runs. Player events and OnEnable
 * come in through UpdateText and UpdateLimitLifeStatus, which do nothing while AutoSync is off;
 * Update holds back the countdown in the same way. PlayNumberAnimation goes past these gates and
 * brings the whole widget up to date. m_propItem links the parts: it decides between count and
 * item time, and it affects the plus sign and the countdown frame.
 */
#include "meta/main_screen/hud/UILifeWidget.h"

#include "meta/main_screen/entries/EntryViewHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/TextFit.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FindDescendant.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"

#include <fmt/format.h>

namespace orvel::meta::main_screen {

namespace {

constexpr int64_t kHourSeconds = 3600;

// Searches the scene's roots in order and returns the first match, or null. Awake needs it for
// "bg02", which is looked up in the whole scene and not just below this widget.
platform::GameObject* FindInScene(platform::Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (platform::GameObject* found = ui::FindDescendant(scene.GetRoot(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// A missing child gives an empty reference, which the callers test before use.
template <class T> platform::ObjectRef<T> ChildComponent(platform::GameObject* self, std::string_view name) {
    platform::GameObject* child = ui::FindDescendant(self, name);
    return child != nullptr ? platform::ObjectRef<T>(child->GetComponent<T>()) : platform::ObjectRef<T>();
}

using ui::SetActive;

// Lets a widget component be passed where its object is meant; null is ignored, so optional
// children need no check at the call.
template <class T> void SetActive(T* component, bool active) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(active);
    }
}

// "hh\:mm\:ss": the hours of the day, minutes and whole seconds, the fraction cut off.
std::string CountdownText(platform::TimeSpan left) {
    return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
}

} // namespace

void UILifeWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILifeWidget>("UILifeWidget")
        .Field("showTotalTime", &UILifeWidget::showTotalTime)
        .Field("timeConflict", &UILifeWidget::timeConflict);
}

void UILifeWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    platform::GameObject* self = GetGameObject();
    LifeText = ChildComponent<platform::ui::Text>(self, "LifeText");
    if (platform::ui::Text* text = LifeText.Get()) {
        // Remembers the size from the prefab before FitCount first changes it; later fits start
        // from this value.
        m_countFontSize = text->GetFontSize();
    }
    TimeText = ChildComponent<platform::ui::Text>(self, "TimeText");
    PlusGameObject = ui::FindDescendant(self, "PlusGameObject");
    LimitTimeText = ChildComponent<platform::ui::Text>(self, "LimitTimeText");
    LimitObj = ui::FindDescendant(self, "LimitObj");
}

void UILifeWidget::Awake() {
    InitUIRefs();
    _button = GetGameObject()->GetComponent<platform::ui::Button>();
    _plus = FindInScene(GetGameObject()->GetScene(), "bg02");
    m_player = ui::UIServices::Player();
    if (LifeText.Get() != nullptr && m_player != nullptr) {
        // The event reports later changes only, so the present life count is drawn once here.
        UpdateText(m_player->Life());
        m_lifeListener = m_player->OnLifeChanged.Subscribe([this](int32_t life) { UpdateText(life); });
        m_limitListener = m_player->OnLimitLiftValid.Subscribe([this] { UpdateLimitLifeStatus(); });
    }
    if (platform::ui::UISystem* system = platform::ui::UISystem::Current()) {
        m_localization = system->GetLocalization();
    }
    if (m_localization != nullptr) {
        // A locale change leaves the seconds as they are, so the redraw has to be forced or the
        // "Full" text would stay in the old language.
        m_localeListener = m_localization->SubscribeLocaleChanged([this](const auto&) { RefreshText(true); });
    }
}

void UILifeWidget::OnEnable() {
    UpdateLimitLifeStatus();
}

void UILifeWidget::Update() {
    // While AutoSync is off the countdown stands still, and so does the item timer that
    // RefreshText advances.
    if (ui::AnimateRewardProcess::AutoSync()) {
        RefreshText(false);
    }
}

void UILifeWidget::OnDestroy() {
    m_lifeListener.Reset();
    m_limitListener.Reset();
    m_player = nullptr;
    if (m_localization != nullptr) {
        // This listener is a plain id and must be handed back to the localization it came from;
        // the handler captures this.
        m_localization->UnsubscribeLocaleChanged(m_localeListener);
        m_localization = nullptr;
    }
}

void UILifeWidget::UpdateText(int32_t life) {
    // With AutoSync off the change is dropped here, and PlayNumberAnimation later reads the life
    // count afresh.
    if (ui::AnimateRewardProcess::AutoSync()) {
        OnUpdateLif(life);
    }
}

void UILifeWidget::OnUpdateLif(int32_t life) {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return;
    }
    const int32_t cap = player->MaxRecoveryLife();
    if (platform::ui::Text* text = LifeText.Get()) {
        // Lives past the cap (gifts, packs) read as a count: "50/5" left the box under the plus button.
        text->SetText(life > cap ? std::to_string(life) : fmt::format("{}/{}", life, cap));
        // Fitted after each text change, because "12/15" needs more width than "5/5".
        FitCount(*text);
    }
    // The plus sign goes away when lives are past the cap and the share count is 3, or while an
    // unlimited-life item runs. With a cap of 5, 6 lives and 3 shares hide it; 5 lives and 3
    // shares do not.
    const bool sharesUsed = life > cap && player->GetHasShareTimes() == 3;
    SetActive(PlusGameObject.Get(), !(sharesUsed || m_propItem != nullptr));
}

void UILifeWidget::FitCount(platform::ui::Text& text) const {
    const auto* rect = platform::ui::RectTransform::Of(text.GetGameObject());
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    // Without a recorded font size there is no upper bound to fit from, so the text is left alone.
    if (m_countFontSize > 0) {
        platform::ui::FitFontSizeToWidth(text, m_countFontSize, kMinCountFontSize, width);
    }
}

void UILifeWidget::UpdateLimitLifeStatus() {
    if (ui::AnimateRewardProcess::AutoSync()) {
        OnUpdateLimiteLifeStatus();
    }
}

void UILifeWidget::SetFrameActive(bool active) {
    if (platform::ui::Text* text = TimeText.Get()) {
        // The frame has no reference of its own: it is the parent object of TimeText.
        SetActive(text->GetGameObject()->GetParent(), active);
    }
}

const ::Orvel::Match3::Config::PBItem* UILifeWidget::FindUnlimitedLifeEntry() const {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* items = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBItems>() : nullptr;
    if (items == nullptr) {
        return nullptr;
    }
    const ::Orvel::Match3::Config::PBItem* entry = nullptr;
    for (const auto& row : items->items()) {
        const auto& item = row.value();
        // The scan does not stop at a match, so the last fitting row wins. The result points into
        // the config table and is null when the configs or such a row are absent.
        if (item.type() == 2 && item.subtype() == 3 && item.validtime() < 0) {
            entry = &item;
        }
    }
    return entry;
}

void UILifeWidget::OnUpdateLimiteLifeStatus() {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return;
    }
    const int32_t life = player->Life();
    const int32_t cap = player->MaxRecoveryLife();
    // Read again before anything below, since the frame rule here and the plus rule in OnUpdateLif
    // both depend on m_propItem.
    m_propItem = player->HaveCurItemLimit(kLimitLifeItem);
    SetFrameActive(life <= cap && (!timeConflict || m_propItem == nullptr));
    // The countdown's own rule (no frame without a pending life) applies again at its next run.
    m_LastSeconds = -1;
    if (m_propItem == nullptr) {
        SetActive(LimitTimeText.Get(), false);
        SetActive(LimitObj.Get(), false);
        SetActive(LifeText.Get(), true);
        // Redraws the count that was hidden while the item ran; OnUpdateLif also decides the plus
        // sign anew, now without an item.
        UpdateText(player->Life());
        return;
    }
    const ::Orvel::Match3::Config::PBItem* entry = FindUnlimitedLifeEntry();
    m_beginOffsetTime = 0;
    m_timer = 0.0;
    if (platform::ui::Text* text = LimitTimeText.Get()) {
        if (entry != nullptr) {
            text->SetText(ui::GetCurPropTimeStr(*entry, *player, *ui::UIServices::Configs(), m_beginOffsetTime));
        }
        // Without a config entry there is no time to format, so the text is hidden instead of
        // showing an old value.
        SetActive(text, entry != nullptr);
    }
    // The field changes its role here: GetCurPropTimeStr left a time in seconds in it, and from
    // now on it holds the refresh interval. 3600 or less gives a refresh about every second, 3601
    // or more about every 60 seconds.
    m_beginOffsetTime = m_beginOffsetTime < kHourSeconds + 1 ? 1 : 60;
    SetActive(LimitObj.Get(), true);
    SetActive(LifeText.Get(), false);
    // Hidden last, so that the plus sign stays off while the item runs.
    SetActive(PlusGameObject.Get(), false);
}

void UILifeWidget::RefreshText(bool forceUpdate) {
    player::PlayerData* player = ui::UIServices::Player();
    if (TimeText.Get() != nullptr && player != nullptr) {
        const platform::TimeSpan left = showTotalTime ? player->GetTotalRecoverTime() : player->GetLeftRecoverTime();
        const int64_t ticks = left.Ticks();
        // Rounds up to whole seconds: 1.2 s gives 2, exactly 2 s gives 2, and zero or less gives
        // 0. The number serves to notice a change; the shown text is made from the time itself. It
        // is not negative, so a stored -1 forces a redraw.
        const int64_t secs =
            ticks <= 0 ? 0 : (ticks + platform::TimeSpan::TicksPerSecond - 1) / platform::TimeSpan::TicksPerSecond;
        if (forceUpdate || secs != m_LastSeconds) {
            m_LastSeconds = secs;
            TimeText->SetText(ticks > 0 ? CountdownText(left) : player->GetLocalize(kFullKey, "Full"));
            // The frame needs time left, lives not above the cap and, with timeConflict set, no
            // unlimited-life item. When counting to the next life it also needs fewer lives than
            // kFrameLifeLimit; showTotalTime lifts that last condition.
            SetFrameActive(ticks > 0 && (showTotalTime || player->Life() < kFrameLifeLimit) &&
                           player->Life() <= player->MaxRecoveryLife() && (!timeConflict || m_propItem == nullptr));
        }
    }
    // Runs even when the countdown text did not change, because it adds up frame time.
    UpdateUnLimitItemTime();
}

void UILifeWidget::UpdateUnLimitItemTime() {
    player::PlayerData* player = ui::UIServices::Player();
    // The item is looked up again only after more than the interval has passed, not in each frame.
    if (m_propItem != nullptr && player != nullptr && m_timer > static_cast<double>(m_beginOffsetTime)) {
        // The item may have run out since the last look, so the pointer is fetched anew. Null
        // leads to UpdateLimitLifeStatus, which brings the life count back.
        m_propItem = player->HaveCurItemLimit(kLimitLifeItem);
        if (m_propItem != nullptr) {
            if (platform::ui::Text* text = LimitTimeText.Get()) {
                if (const ::Orvel::Match3::Config::PBItem* entry = FindUnlimitedLifeEntry()) {
                    // Takes the time that the call reports and drops it, so the interval in
                    // m_beginOffsetTime is not overwritten.
                    int64_t seconds = 0;
                    text->SetText(ui::GetCurPropTimeStr(*entry, *player, *ui::UIServices::Configs(), seconds));
                }
            }
        } else {
            UpdateLimitLifeStatus();
        }
        m_timer = 0.0;
    }
    m_timer += GetTime().DeltaTime();
}

void UILifeWidget::PlayNumberAnimation() {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        OnUpdateLif(player->Life());
    }
    // Comes after the life count because it may hide that text and the plus sign again. It also
    // sets m_LastSeconds to -1, so the unforced RefreshText below still redraws the countdown.
    OnUpdateLimiteLifeStatus();
    RefreshText(false);
}

void UILifeWidget::EnableLifeWidget(bool interactable, bool displayPlus) {
    if (platform::ui::Button* button = _button.Get()) {
        button->SetInteractable(interactable);
    }
    // This is the "bg02" object found in the scene, not the PlusGameObject child that OnUpdateLif
    // switches, so the two are controlled separately.
    SetActive(_plus.Get(), displayPlus);
}

} // namespace orvel::meta::main_screen
