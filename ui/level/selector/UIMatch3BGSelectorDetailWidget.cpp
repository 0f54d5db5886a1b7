/*
 * Fills the detail area for the highlighted background. The picture is loaded for owned and locked
 * backgrounds alike; the unlock lines are then built by looking up each way id of the entry in the
 * PBItemGetWay table and copying the prototype line.
 */
#include "ui/level/selector/UIMatch3BGSelectorDetailWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/selector/UIMatch3BGSelectorUnlockWidget.h"

#include "PBItem.pb.h"

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

void UIMatch3BGSelectorDetailWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSelectorDetailWidget>("UIMatch3BGSelectorDetailWidget",
                                                                              "UIWidget");
}

void UIMatch3BGSelectorDetailWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_ConditionProto = GetUIRef<platform::GameObject>("ConditionProto");
    m_Img = GetUIRef<SpriteLoader>("Img");
}

void UIMatch3BGSelectorDetailWidget::RefreshUI(const Match3BgData& data) {
    InitUIRefs();
    RefreshLockCondition(data);
}

void UIMatch3BGSelectorDetailWidget::RefreshLockCondition(const Match3BgData& data) {
    InitUIRefs();
    platform::GameObject* proto = m_ConditionProto.Get();
    // Lines of the previously shown background are hidden before any early return, so switching to
    // an owned background leaves none behind.
    if (proto != nullptr && proto->GetParent() != nullptr) {
        UIHelper::HideAllChild(*proto->GetParent());
    }
    if (SpriteLoader* img = m_Img.Get(); img != nullptr && data.bgData != nullptr) {
        img->Load(std::string(UIMatch3BG::kPictureFolder) + data.bgData->picture());
    }
    if (data.item == nullptr || UIMatch3BG::HaveBG(*data.item) || proto == nullptr) {
        return;
    }
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* ways = configs != nullptr ? configs->Get<cfg::PBItemGetWay>() : nullptr;
    if (ways == nullptr) {
        return;
    }
    for (const int32_t id : data.way) {
        // Ids missing from the table are skipped: ways 3, 9, 5 with 9 unlisted give lines for 3
        // and 5, in that order.
        const auto found = ways->ways().find(id);
        if (found == ways->ways().end()) {
            continue;
        }
        const std::string& tipsKey = found->second.tipskey();
        // Set once and not reset by later refreshes. It is taken before the line is created, so it
        // is kept even if that creation fails.
        if (!m_FirstUnlockTipsKey) {
            m_FirstUnlockTipsKey = tipsKey;
        }
        platform::GameObject* line = UIHelper::ElemGenerator(*proto);
        auto* widget = line != nullptr ? line->GetComponent<UIMatch3BGSelectorUnlockWidget>() : nullptr;
        if (widget == nullptr) {
            if (line != nullptr) {
                platform::Destroy(line);
            }
            continue;
        }
        // Only the key is passed on; the line widget sets it on its label.
        widget->RefreshUI(tipsKey);
    }
}

} // namespace orvel::ui::level
