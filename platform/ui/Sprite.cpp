/*
 * Builds shared sprites and works out their pixel size, asking the current UI system only when the
 * sprite has no rectangle of its own.
 */
#include "platform/ui/Sprite.h"

#include "platform/ui/UISystem.h"

namespace orvel::platform::ui {

std::shared_ptr<const Sprite> Sprite::Create(std::string texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    const size_t slash = texture.find_last_of('/');
    // The name is taken before the texture string is moved away; "Item/Icon_Coin" gives
    // "Icon_Coin".
    sprite->name = slash == std::string::npos ? texture : texture.substr(slash + 1);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vector2 Sprite::GetPixelSize() const {
    if (rect.width > 0 && rect.height > 0) {
        return rect.Size();
    }
    const UISystem* ui = UISystem::Current();
    return ui != nullptr ? ui->GetImageSize(texture) : Vector2{};
}

} // namespace orvel::platform::ui
