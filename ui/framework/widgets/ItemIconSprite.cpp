/*
 * Turns an item id into an icon key and the key into a sprite set on the image.
 */
#include "ui/framework/widgets/ItemIconSprite.h"

#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::ui {

void SetSpriteByKey(platform::ui::Image& image, std::string_view key) {
    if (const platform::ui::UISystem* ui = platform::ui::UISystem::Current()) {
        image.SetSprite(ui->ResolveSprite(key));
    } else {
        // Without a running UI system the sprite is created from the key itself, so the image
        // still gets one.
        image.SetSprite(platform::ui::Sprite::Create(std::string(key)));
    }
}

bool SetItemIcon(platform::ui::Image& image, app::ConfigManager& configs, int32_t itemId, app::EIconSize size) {
    const std::optional<std::string> key = app::ItemIcon::Key(configs, itemId, size);
    if (!key) {
        return false;
    }
    SetSpriteByKey(image, *key);
    return true;
}

} // namespace orvel::ui
