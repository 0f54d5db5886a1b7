/*
 * Fills one gift cell with an item's icon and a single caption: the count, or how long the item
 * lasts. The item's config row picks the caption, and the parent objects of the two captions are
 * switched opposite ways, so a cell filled again with another kind of item changes over.
 */
#include "shop/giftpack/UIGiftPackItemWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include "PBItem.pb.h"

#include <fmt/format.h>

namespace orvel::shop::giftpack {

void UIGiftPackItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGiftPackItemWidget>(std::string(kClassName), "UIWidget");
}

void UIGiftPackItemWidget::InitUIRefs() {
    // Init runs this on each fill, so the lookups by name are done on the first call only.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_IconLoader = GetUIRef<ui::SpriteLoader>("IconLoader");
    m_NumberLabel = GetUIRef<platform::ui::Text>("NumberLabel");
    m_TimeLabel = GetUIRef<platform::ui::Text>("TimeLabel");
}

void UIGiftPackItemWidget::Init(int32_t itemId, int32_t count, shell::EIconSize size) {
    InitUIRefs();
    if (ui::SpriteLoader* icon = m_IconLoader.Get()) {
        icon->Load(itemId, size);
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    // Without a config service or a row for the id the item counts as untimed and shows its count.
    const bool timed = item != nullptr && item->validtime() > 0;
    platform::ui::Text* time = m_TimeLabel.Get();
    platform::ui::Text* number = m_NumberLabel.Get();
    ui::SetActive(time != nullptr ? time->GetGameObject()->GetParent() : nullptr, timed);
    ui::SetActive(number != nullptr ? number->GetGameObject()->GetParent() : nullptr, !timed);
    if (timed) {
        ui::SetText(m_TimeLabel, ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(item->validtime(), false));
    } else {
        ui::SetText(m_NumberLabel, fmt::format("{}", count));
    }
}

} // namespace orvel::shop::giftpack
