/*
 * Fills one stage row from the accumulated-charge controller and lets the player claim the stage
 * or go to the mall. SetData binds the widgets, picks the stage config by index, writes the
 * progress text, rebuilds the icons and ends in RefreshStatus. RefreshStatus reads the claimed
 * mark and score afresh on each call, so the row keeps no copy of that state. A claim goes through
 * the controller first, then the row is redrawn, then the pop-up opens. Both clicks need the
 * manager from SetManager to open anything.
 */
#include "shop/accumulate/AccumulateChargeRewardItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/mall/UIKxMall.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <fmt/format.h>

namespace orvel::shop::accumulate {

using ui::IsActive;
using ui::SetActive;

namespace {

// Looked up on each call instead of being held, so the row follows the current player; null while
// there is no player.
AccumulateChargeControler* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? AccumulateChargeControler::Of(*player) : nullptr;
}

} // namespace

void AccumulateChargeRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<AccumulateChargeRewardItem>("AccumulateChargeRewardItem", "UIWidget");
}

void AccumulateChargeRewardItem::InitUIRefs() {
    // SetData calls this every time, so the flag keeps the buttons from being bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_valueText = GetUIRef<platform::ui::Text>("valueText");
    for (auto& [name, object] : {std::pair{"goButton", &m_goButton}, {"claimButton", &m_claimButton}}) {
        // The button's whole GameObject is kept, since RefreshStatus shows and hides objects. A
        // button that is not found leaves its reference as it was.
        if (auto* button = GetUIRef<platform::ui::Button>(name)) {
            *object = button->GetGameObject();
        }
    }
    m_finished = GetUIRef<platform::GameObject>("finished");
    m_itemData = GetUIRef<ui::UIPropWidet>("itemData");
    // The prop widget serves as a template for the icons and stays hidden itself.
    SetActive(m_itemData, false);
    BindButton("goButton", [this] { OnGoClick(); });
    BindButton("claimButton", [this] { OnClaimClick(); });
}

// With a stage at 300 points, a score of 450 gives plain "300", while 120 gives 120 inside the
// colour and bold tags.
std::string AccumulateChargeRewardItem::ProgressValue(int32_t score, int32_t point) {
    return score >= point ? std::to_string(point) : fmt::format("<color=#E53F06><b>{}</b></color>", score);
}

void AccumulateChargeRewardItem::SetData(int index) {
    InitUIRefs();
    m_itemindex = index;
    AccumulateChargeControler* charge = Controller();
    m_chargeConfig = charge != nullptr ? charge->GetContentListConfigByIndex(index) : nullptr;
    // Past this check charge is non-null too, because a config can come only from it.
    if (m_chargeConfig == nullptr) {
        return;
    }
    const int32_t point = m_chargeConfig->point();
    ui::SetText(m_valueText,
                ui::Match3TextOf("UI_AccumulateCharge_Progress", ProgressValue(charge->Scores(), point), point));
    // Icons of the previous stage go first, so calling SetData again on the same row does not pile
    // them up. The Get check skips icons already gone.
    for (const auto& icon : m_icons) {
        if (ui::UIPropWidet* cell = icon.Get()) {
            platform::Destroy(cell->GetGameObject());
        }
    }
    m_icons.clear();
    if (ui::UIPropWidet* templ = m_itemData.Get()) {
        for (const ::pb::Reward& reward : m_chargeConfig->rewards()) {
            // Each copy goes under the template's own parent, and is switched on below because the
            // template is inactive.
            platform::GameObject* copy =
                platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
            auto* cell = copy != nullptr ? copy->GetComponent<ui::UIPropWidet>() : nullptr;
            if (cell == nullptr) {
                continue;
            }
            copy->SetActive(true);
            cell->RefreshUI(reward.id(), std::to_string(reward.num()), {});
            m_icons.emplace_back(cell);
        }
    }
    RefreshStatus();
}

void AccumulateChargeRewardItem::RefreshStatus() {
    AccumulateChargeControler* charge = Controller();
    if (charge == nullptr || m_chargeConfig == nullptr) {
        return;
    }
    // Exactly one of the three objects ends up shown. For a 300-point stage, unclaimed at 299
    // shows go, unclaimed at 300 shows claim, and claimed shows finished whatever the score.
    const bool claimed = charge->IsTaken(m_itemindex);
    const bool reached = charge->Scores() >= m_chargeConfig->point();
    SetActive(m_goButton, !claimed && !reached);
    SetActive(m_claimButton, !claimed && reached);
    SetActive(m_finished, claimed);
}

void AccumulateChargeRewardItem::OnGoClick() {
    if (m_manager != nullptr) {
        m_manager->Push(UIKxMall::kUIName, UIKxMall::OpenParam{.Source = sdk::EPaymentSource::None});
    }
}

void AccumulateChargeRewardItem::OnClaimClick() {
    AccumulateChargeControler* charge = Controller();
    if (charge == nullptr) {
        return;
    }
    // The mark and the rewards are one save: a second press, or a restart after a stop, grants nothing.
    std::optional<std::vector<AccumulateChargeControler::Reward>> rewards = charge->ClaimStage(m_itemindex);
    // Runs whether or not the claim succeeded, so the buttons match the controller's state before
    // the pop-up covers the row.
    RefreshStatus();
    platform::log::Info("[UI] accumulated purchase stage {} {}", m_itemindex, rewards ? "claimed" : "not claimable");
    // Without a manager only the pop-up is dropped; the claim above has already been made.
    if (!rewards || m_manager == nullptr) {
        return;
    }
    ui::CommonRewardPopPanel::OpenParam param;
    param.Rewards = std::move(*rewards);
    m_manager->Open(ui::CommonRewardPopPanel::kUIName, param);
}

bool AccumulateChargeRewardItem::GoShown() const {
    return IsActive(m_goButton);
}
bool AccumulateChargeRewardItem::ClaimShown() const {
    return IsActive(m_claimButton);
}
bool AccumulateChargeRewardItem::FinishedShown() const {
    return IsActive(m_finished);
}

std::string AccumulateChargeRewardItem::ValueText() const {
    const platform::ui::Text* text = m_valueText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

std::vector<ui::UIPropWidet*> AccumulateChargeRewardItem::Icons() const {
    std::vector<ui::UIPropWidet*> icons;
    for (const auto& icon : m_icons) {
        // Icons whose object has gone are left out, so the result can be shorter than m_icons.
        if (ui::UIPropWidet* cell = icon.Get()) {
            icons.push_back(cell);
        }
    }
    return icons;
}

} // namespace orvel::shop::accumulate
