/*
 * Shows the difficulty tag: its background, its reward multiplier and the time left of the
 * double-reward buff. Init stores the level type and mode, then works out the picture and
 * multiplier from the mode and the buff. Update polls the buff every frame and, once no time is
 * left, runs Init again with the stored values, so both paths share one calculation.
 */
#include "ui/level/start/UIMatch3StartTagWidget.h"

#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/quit/UIMatch3Config.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

namespace orvel::ui::level {

void UIMatch3StartTagWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartTagWidget>("UIMatch3StartTagWidget", "UIWidget");
}

void UIMatch3StartTagWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Background = GetUIRef<platform::GameObject>("Background");
    m_DiamondText = GetUIRef<platform::ui::Text>("DiamondText");
    m_RewardText = GetUIRef<platform::ui::Text>("RewardText");
    m_Diamond = GetUIRef<platform::GameObject>("Diamond");
    m_X2Object = GetUIRef<platform::GameObject>("X2");
    m_X2LeftTime = GetUIRef<platform::ui::Text>("X2LeftTime");
}

void UIMatch3StartTagWidget::Init(match3::ELevelType levelType, int32_t levelMode) {
    InitUIRefs();
    m_LevelType = levelType;
    m_LevelMode = levelMode;
    m_IsInitData = true;
    m_X2 = 1;
    int sprite = 0;
    switch (levelMode) {
    case 4:
        m_X2 = 2;
        break;
    case 2:
        sprite = 2;
        m_X2 = 3;
        break;
    case 1:
        sprite = 1;
        m_X2 = 2;
        break;
    default:
        break;
    }
    player::PlayerData* player = UIServices::Player();
    // The buff doubles whatever the mode gave and puts background 0 back: mode 2 starts with
    // sprite 2 and x3, and ends with sprite 0 and "x6".
    if (player != nullptr && player->HaveCurItemLimit(kBuffx2Item) != nullptr) {
        sprite = 0;
        m_X2 *= 2;
    }
    ShowPicture(m_Background.Get(), sprite);
    auto* rect = platform::ui::RectTransform::Of(m_Background.Get());
    if (levelMode == 4) {
        SetActive(m_Diamond, false);
        if (rect != nullptr) {
            // Only the height changes, 180 without the diamond row and 230 with it; the authored
            // width is kept.
            rect->SetSizeDelta({rect->GetSizeDelta().x, 180});
        }
    } else {
        SetActive(m_Diamond, true);
        SetText(m_DiamondText,
                fmt::format("+{}", UIMatch3Config::GetLevelDiamondReward(static_cast<match3::ELevelMode>(levelMode))));
        if (rect != nullptr) {
            rect->SetSizeDelta({rect->GetSizeDelta().x, 230});
        }
    }
    SetText(m_RewardText, fmt::format("x{}", m_X2));
}

void UIMatch3StartTagWidget::Update() {
    player::PlayerData* player = UIServices::Player();
    const auto* buff = player != nullptr ? player->HaveCurItemLimit(kBuffx2Item) : nullptr;
    const int64_t seconds = buff != nullptr ? UIMatch3StartPropWidget::GetCurPropLastTime(*buff) : 0;
    // m_LastSeconds starts at -1, so a first frame with 0 seconds still gets past this check and
    // hides the X2 object.
    if (seconds == m_LastSeconds) {
        return;
    }
    m_LastSeconds = seconds;
    if (seconds > 0) {
        SetActive(m_X2Object, true);
        SetText(m_X2LeftTime, UIMatch3StartPropWidget::ConvertTimeFormat(seconds, true));
    } else {
        SetActive(m_X2Object, false);
        // Update can run before Init has supplied a mode; without this flag it would draw the tag
        // from the default members.
        if (m_IsInitData) {
            Init(m_LevelType, m_LevelMode);
        }
    }
}

} // namespace orvel::ui::level
