/*
 * Keeps a flag and the active state of one bound object in step; the object is not touched until
 * SetShow is first called.
 */
#include "ui/level/rank/Match3StartGiftPageDotWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/PanelText.h"

namespace orvel::ui::level {

void Match3StartGiftPageDotWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<Match3StartGiftPageDotWidget>("Match3StartGiftPageDotWidget")
        .Field("enable", &Match3StartGiftPageDotWidget::enable);
}

void Match3StartGiftPageDotWidget::SetShow(bool show) {
    _show = show;
    SetActive(enable, show);
}

} // namespace orvel::ui::level
