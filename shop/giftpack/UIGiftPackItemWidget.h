#pragma once
// The item cell of the gift-pack panels (novice pack, new-level and birthday gift): the item's icon, and its
// count, or for a timed item (a `validTime` above 0) how long it lasts in place of the count.
//
//   cell->Init(itemId, count, shell::EIconSize::Size190);
//
// Children by name: "IconLoader" (SpriteLoader), "NumberLabel" and "TimeLabel" (texts, each shown with its
// parent). Main thread only.

#include "platform/core/ObjectRef.h"
#include "shell/config/ItemIcon.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::shop::giftpack {

class UIGiftPackItemWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIGiftPackItemWidget";

    void Init(int32_t itemId, int32_t count, shell::EIconSize size);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> m_IconLoader;
    platform::ObjectRef<platform::ui::Text> m_NumberLabel;
    platform::ObjectRef<platform::ui::Text> m_TimeLabel;
};

} // namespace orvel::shop::giftpack
