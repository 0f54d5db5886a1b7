/*
 * Registers the stage background's widget type and, through one shared entry point, the gift-pack
 * panels and widgets, so that prefabs can create them by class name.
 */
#include "shop/giftpack/UILadderGiftPackBGWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "shop/giftpack/UIGiftPackItemWidget.h"
#include "shop/giftpack/UIKxGiftPack.h"
#include "shop/giftpack/UIKxGiftPack2.h"
#include "shop/giftpack/UIKxGiftPackIcon.h"
#include "shop/giftpack/UIStageGiftPack.h"
#include "shop/giftpack/UITriggerGiftPack.h"
#include "shop/giftpack/UIWeekLoopBundle.h"

#include <string>

namespace orvel::shop::giftpack {

void UILadderGiftPackBGWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILadderGiftPackBGWidget>(std::string(kClassName), "UIWidget");
}

void RegisterGiftPackTypes() {
    // The initializer of a function-local static runs once, so repeated calls register nothing
    // twice. A new gift-pack type that prefabs use needs its own line here.
    static const bool registered = [] {
        UIGiftPackItemWidget::RegisterType();
        UIKxGiftPack::RegisterType();
        UIKxGiftPack2::RegisterType();
        UIKxGiftPackIcon::RegisterType();
        UILadderGiftPackBGWidget::RegisterType();
        UIStageGiftPack::RegisterType();
        UITriggerGiftPack::RegisterType();
        UIWeekLoopBundle::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::shop::giftpack
