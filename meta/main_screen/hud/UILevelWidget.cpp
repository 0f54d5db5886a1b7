/*
 * Shows the caption of the player's current level and a badge with the buff's remaining time.
 * Start binds the children, draws the caption and subscribes to level changes; OnEnable draws it
 * again after that. The badge is polled in Update instead, and ShowBuffSeconds drops calls whose
 * second count has not changed. OnDestroy ends the level subscription and the caption's locale
 * subscription.
 */
#include "meta/main_screen/hud/UILevelWidget.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <vector>

namespace orvel::meta::main_screen {

void UILevelWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILevelWidget>("UILevelWidget", "UIWidget");
}

// The keys are string literals, so the string_view in the result stays valid after the call. The
// bonus level carries no number, and UpdateText then passes neither a variable nor an argument.
UILevelWidget::Caption UILevelWidget::CaptionOf(const player::PlayerData& player) {
    switch (player.GetLevelType()) {
    case match3::ELevelType::Infinity:
        return {"UI_InfinityLevel", player.InfinityLevel()};
    case match3::ELevelType::Gold:
        return {"UI_BonusLevel", std::nullopt};
    default:
        return {"UI_Level", player.Level()};
    }
}

void UILevelWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Text = GetUIRef<platform::ui::Text>("Text");
    X2 = GetUIRef<platform::GameObject>("X2");
    X2LeftTime = GetUIRef<platform::ui::Text>("X2LeftTime");
}

void UILevelWidget::Start() {
    InitUIRefs();
    m_Started = true;
    player::PlayerData* player = ui::UIServices::Player();
    // Without a text or player data no subscription is made here; a later OnEnable still draws the
    // caption once both exist.
    if (Text.Get() == nullptr || player == nullptr) {
        return;
    }
    UpdateText();
    m_Subscribed = player;
    m_LevelSubscription = player->OnLevelChanged.Subscribe([this] { UpdateText(); });
}

void UILevelWidget::OnEnable() {
    // An enable that comes before Start is skipped, since Start binds the children and draws the
    // caption itself.
    if (m_Started) {
        UpdateText();
    }
}

void UILevelWidget::OnDestroy() {
    m_LevelSubscription.Reset();
    m_Subscribed = nullptr;
    m_Caption.Release();
}

void UILevelWidget::UpdateText() {
    const player::PlayerData* player = ui::UIServices::Player();
    if (Text.Get() == nullptr || player == nullptr) {
        return;
    }
    const Caption caption = CaptionOf(*player);
    platform::l10n::LocalizedString label(std::string(kTable), std::string(caption.key));
    std::vector<platform::l10n::FormatArg> args;
    // The number goes in twice: level 12 fills an entry written with {level} and one written with
    // {0}.
    if (caption.level) {
        label.SetVariable("level", *caption.level);
        args.emplace_back(*caption.level);
    }
    m_Caption.Show(Text.Get(), std::move(label), std::move(args));
}

void UILevelWidget::Update() {
    player::PlayerData* player = ui::UIServices::Player();
    const auto* buff = player != nullptr ? player->HaveCurItemLimit(kBuffItem) : nullptr;
    // No player or no running buff counts as 0 seconds, which hides the badge.
    ShowBuffSeconds(buff != nullptr ? ui::level::UIMatch3StartPropWidget::GetCurPropLastTime(*buff) : 0);
}

void UILevelWidget::ShowBuffSeconds(int64_t seconds) {
    // m_LastSeconds starts at -1, so a first call with 0 still passes and hides a badge that the
    // prefab left on.
    if (seconds == m_LastSeconds) {
        return;
    }
    m_LastSeconds = seconds;
    platform::GameObject* badge = X2.Get();
    if (seconds < 1) {
        if (badge != nullptr) {
            badge->SetActive(false);
        }
        return;
    }
    if (badge != nullptr) {
        badge->SetActive(true);
    }
    if (platform::ui::Text* time = X2LeftTime.Get()) {
        time->SetText(ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(seconds, true));
    }
}

} // namespace orvel::meta::main_screen
