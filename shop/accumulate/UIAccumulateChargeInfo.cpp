/*
 * Opens the explanation panel, filling the price text and loading the picture named by the info
 * config on every open.
 */
#include "shop/accumulate/UIAccumulateChargeInfo.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/accumulate/AccumulateChargePanel.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::shop::accumulate {

void UIAccumulateChargeInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAccumulateChargeInfo>("UIAccumulateChargeInfo", "UIBase");
}

void UIAccumulateChargeInfo::InitUIRefs() {
    // The references are fetched and the close button bound once per instance.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_desc = GetUIRef<platform::ui::Text>("desc");
    m_rewardpic = GetUIRef<ui::SpriteLoader>("rewardpic");
    BindButton("CloseButton", [this] { Close(); });
}

void UIAccumulateChargeInfo::OnOpen() {
    UIBase::OnOpen();
    AccumulateChargePanel::SetPriceText(m_desc.Get(), "UI_AccumulateCharge_InfoDesc");
    player::PlayerData* player = ui::UIServices::Player();
    AccumulateChargeControler* charge = player != nullptr ? AccumulateChargeControler::Of(*player) : nullptr;
    const cfg::PBExhaustedChargeInfo* info = charge != nullptr ? charge->GetInfoConfig() : nullptr;
    // The picture needs both a config row and a bound loader. If either is missing, m_picture
    // keeps its value, so Picture() names only what was handed to the loader.
    if (info != nullptr && m_rewardpic.Get() != nullptr) {
        m_picture = info->showpicture();
        m_rewardpic.Get()->Load(m_picture);
    }
}

} // namespace orvel::shop::accumulate
