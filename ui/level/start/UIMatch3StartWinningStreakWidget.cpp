/*
 * Draws the winning-streak bar and animates it when the stage differs from the one last shown. The
 * last shown stage is kept in the level events, outside this widget, and Init compares it with the
 * player's current streak. SetStage draws a resting state, while the routine moves only the fill
 * and the effect and leaves the rest to a closing SetStage.
 */
#include "ui/level/start/UIMatch3StartWinningStreakWidget.h"

#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

void UIMatch3StartWinningStreakWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartWinningStreakWidget>("UIMatch3StartWinningStreakWidget",
                                                                                "UIWidget");
}

void UIMatch3StartWinningStreakWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_BuffIcon = GetUIRef<platform::GameObject>("BuffIcon");
    m_BuffText = GetUIRef<platform::ui::Text>("BuffText");
    m_BuffBar = GetUIRef<platform::ui::Image>("BuffBar");
    m_Buffvfx = GetUIRef<platform::GameObject>("Buffvfx");
    const auto openStreakPanel = [] {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->Push("UI_WinningStreak");
        }
    };
    // Either button may be absent from the asset, so each is looked up before it is bound; both
    // open the same panel.
    for (const char* name : {"BuffIconButton", "BuffButton"}) {
        if (GetUIRef<platform::Object>(name) != nullptr) {
            BindButton(name, openStreakPanel);
        }
    }
}

void UIMatch3StartWinningStreakWidget::Awake() {
    UIWidget::Awake();
    // The bar's full width is kept here because PlaceVfx multiplies it by the fill; until then it
    // is 0 and the effect stays at x 0.
    if (auto* bar = platform::ui::RectTransform::Of(m_BuffBar.Get() ? m_BuffBar->GetGameObject() : nullptr)) {
        m_BarSize = bar->GetSizeDelta().x;
    }
}

float UIMatch3StartWinningStreakWidget::Fill() const {
    const platform::ui::Image* bar = m_BuffBar.Get();
    return bar != nullptr ? bar->GetFillAmount() : 0.0f;
}

void UIMatch3StartWinningStreakWidget::PlaceVfx(float fill) {
    if (auto* vfx = platform::ui::RectTransform::Of(m_Buffvfx.Get())) {
        vfx->SetAnchoredPosition({m_BarSize * fill, 0});
    }
}

void UIMatch3StartWinningStreakWidget::Init() {
    InitUIRefs();
    const player::PlayerData* player = UIServices::Player();
    const int32_t stage = player != nullptr ? player->GetWinningStreakNum() : 0;
    ILevelEvents& events = LevelPanelServices::Events();
    const int32_t previous = events.WinningStreakPrevStage();
    if (stage == previous) {
        SetStage(stage);
        return;
    }
    // The old stage must be drawn first, since the routine takes its starting fill from the bar.
    // Storing the new stage afterwards makes the next Init with the same streak draw it at once,
    // without animation.
    SetStage(previous);
    StartRoutine(PlayWinningStreakAnimation(stage));
    events.SetWinningStreakPrevStage(stage);
}

void UIMatch3StartWinningStreakWidget::SetStage(int32_t stage) {
    // Three stages fill the bar: stage 2 gives 2/3 and "2/3", while stage 5 is capped at a fill of
    // 1 and "3/3".
    const float fill = std::min(1.0f, static_cast<float>(stage) / 3.0f);
    if (platform::ui::Image* bar = m_BuffBar.Get()) {
        bar->SetFillAmount(fill);
    }
    PlaceVfx(fill);
    SetActive(m_Buffvfx, stage > 0);
    const int32_t shown = std::clamp(stage, 0, 3);
    ShowPicture(m_BuffIcon.Get(), shown);
    SetText(m_BuffText, fmt::format("{}/3", shown));
}

platform::Routine UIMatch3StartWinningStreakWidget::PlayWinningStreakAnimation(int32_t stage) {
    const float from = Fill();
    const float to = std::min(1.0f, static_cast<float>(stage) / 3.0f);
    SetActive(m_Buffvfx, true);
    double elapsed = 0;
    // Going from stage 1 to 2 with the default 0.5 s, the fill is halfway between 1/3 and 2/3, so
    // 0.5, after 0.25 s. A duration of 0 skips the loop and with it the division.
    while (elapsed < m_Duration) {
        co_await platform::NextFrame{};
        elapsed += GetTime().DeltaTime();
        const float t = std::clamp(static_cast<float>(elapsed / m_Duration), 0.0f, 1.0f);
        const float fill = from + t * (to - from);
        if (platform::ui::Image* bar = m_BuffBar.Get()) {
            bar->SetFillAmount(fill);
        }
        PlaceVfx(fill);
    }
    // Icon and text change only here, and the effect is hidden again if the new stage is 0.
    SetStage(stage);
}

} // namespace orvel::ui::level
