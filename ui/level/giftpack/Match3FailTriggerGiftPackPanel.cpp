/*
 * Shows a gift pack and counts its configured duration down on screen. Init fills the fields and
 * sets the duration, and Update lowers it about once a second. When the time runs out, Update
 * clears canBuy, which turns a tap on the button from a purchase into a tip.
 */
#include "ui/level/giftpack/Match3FailTriggerGiftPackPanel.h"

#include "platform/core/Time.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"

#include <fmt/format.h>

namespace orvel::ui::level {

std::string Match3FailTriggerGiftPackPanel::FormatTime(float seconds) {
    const int64_t whole = static_cast<int64_t>(seconds) % 3600;
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void Match3FailTriggerGiftPackPanel::InitUIRefs() {
    // Sampled before the base call, which shares m_IsInit and may change it.
    const bool first = !m_IsInit;
    Match3BaseGiftPackPanel::InitUIRefs();
    if (first) {
        m_TimeLabel = GetUIRef<platform::ui::Text>("timeLabel");
        m_GreyBtn = GetUIRef<platform::GameObject>("greyBtn");
    }
}

void Match3FailTriggerGiftPackPanel::Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) {
    if (!Store(pack, std::move(onBuy), std::move(onBuyFail))) {
        return;
    }
    ShowProduct(kDiscount | kPrice | kDiamonds | kMoves | kFirstItemX | kPackName, AddSteps);
    ShowAccumulateCharge();
    duration = static_cast<float>(pack->config.duration());
    SetActive(m_GreyBtn, false);
    if (duration > 0) {
        SetText(m_TimeLabel, FormatTime(duration));
    }
    OnMatchBackGround();
}

void Match3FailTriggerGiftPackPanel::Update() {
    if (duration <= 0) {
        return;
    }
    timer += GetTime().DeltaTime();
    if (timer >= 1.0f) {
        // Subtracts the time really gathered, not a flat second, so long frames add no drift: 10
        // less 1.25 leaves 8.75, shown as "00:08".
        duration -= timer;
        timer = 0;
        SetText(m_TimeLabel, FormatTime(duration));
    }
    if (duration < 0) {
        canBuy = false;
        SetActive(m_GreyBtn, true);
        // Zero makes the next Update return early, so the ending runs once.
        duration = 0;
        std::string ended = Match3Text("UI_Activity_countdown_ends_des");
        // A lookup that gives back the key itself falls back to the fixed text.
        SetText(m_TimeLabel, ended == "UI_Activity_countdown_ends_des" ? std::string("Finished") : ended);
    }
}

void Match3FailTriggerGiftPackPanel::OnGetButtonClick() {
    if (canBuy) {
        OnBuyGiftPack();
        return;
    }
    if (UIManager* manager = LevelPanelServices::Manager()) {
        manager->ShowTip(Match3Text("UI_Activity_insideGift_des3"));
    }
}

} // namespace orvel::ui::level
