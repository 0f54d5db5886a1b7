/*
 * Fills an item's icon and label from its config row, loading the one and formatting the other.
 */
#include "ui/framework/widgets/ItemSimpleView.h"

#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"

namespace orvel::ui {

void ItemSimpleView::SetData(int32_t itemId, int32_t count) {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* item = configs ? configs->GetItem(itemId) : nullptr;
    // Missing config tables and an unknown id both end here, before the icon or label is touched.
    if (item == nullptr) {
        return;
    }
    if (SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + item->icon());
    }
    if (platform::ui::Text* label = text.Get()) {
        // A validtime of 1 or more replaces the count, which is then not shown at all.
        label->SetText(item->validtime() < 1 ? platform::l10n::Format("x{0}", count)
                                             : ConvertTimeFormat(item->validtime(), false));
    }
}

} // namespace orvel::ui
