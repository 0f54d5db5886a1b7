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
#include <string_view>
#include <vector>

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

// Sprites cut from one image by name (an atlas). JSON form (the atlas asset):
//   { "image": "Atlas/Chips",                       // the image's name (default: the atlas's address)
//     "sprites": [ { "name": "red", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0],
//                    "pixelsPerUnit": 100 } ] }
// Rectangles are image pixels, top-left origin. The image itself is loaded into the renderer by whoever
// loads the atlas.
class SpriteAtlas {
public:
    const std::string& GetImage() const { return m_image; }
    // Null (and nothing logged) for an unknown name.
    SpritePtr GetSprite(std::string_view name) const;
    size_t GetSpriteCount() const { return m_sprites.size(); }

    // Null with `error` for a bad document; `address` is the default image name.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::string_view address, std::string& error);

private:
    std::string m_image;
    std::vector<SpritePtr> m_sprites;
};

} // namespace orvel::platform::ui
