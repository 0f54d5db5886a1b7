#pragma once
// A sprite: a rectangle of a named image, with the pivot and pixel density it is placed with. Sprites are
// shared values (SpritePtr); the image itself lives in the renderer under its name (the asset address it
// was loaded from). A sprite whose image is not loaded draws as the renderer's labelled placeholder.
//
//   SpritePtr coin = Sprite::Create("Item/Icon_Coin");                  // the whole image
//   SpritePtr chip = Sprite::Create("Atlas/Chips", {0, 0, 64, 64});     // a part of an atlas
//   image->SetSprite(coin);

#include "platform/ui/UIMath.h"

#include <memory>
#include <string>

namespace orvel::platform::ui {

struct Sprite {
    std::string name;    // the sprite's own name (an atlas entry); defaults to the image's last part
    std::string texture; // the image name
    // Pixels of the image, top-left origin; empty (0 x 0): the whole image.
    Rect rect;
    // 0..1 of the sprite's rectangle, bottom-left origin.
    Vector2 pivot{0.5f, 0.5f};
    // World units: a world sprite is (pixel size / pixelsPerUnit) units large.
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels: left, bottom, right, top.
    Vector4 border;

    static std::shared_ptr<const Sprite> Create(std::string texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.0f);
    // The pixel size: the rectangle's, or the loaded image's for a whole-image sprite ((0, 0) when unknown).
    Vector2 GetPixelSize() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace orvel::platform::ui
