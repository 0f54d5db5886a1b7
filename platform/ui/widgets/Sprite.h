#pragma once
// A sprite: a rectangle of a named image, with the pivot and pixel density it is placed with. Sprites are
// shared values (SpritePtr); the image itself lives in the renderer under its name (the asset address it
// was loaded from). A sprite whose image is not loaded draws as the renderer's labelled placeholder.
//
//   SpritePtr coin = Sprite::Create("Item/Icon_Coin");                  // the whole image
//   SpritePtr chip = Sprite::Create("Atlas/Chips", {0, 0, 64, 64});     // a part of an atlas
//   image->SetSprite(coin);

#include "platform/ui/layout/UIMath.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {
class Texture2D;
}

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
    // What must live as long as the sprite: the atlas it was cut from, or the texture it covers.
    std::shared_ptr<const void> owner;

    static std::shared_ptr<const Sprite> Create(std::string texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.0f);
    // The whole of a raw-pixel texture, pivot in the centre; the sprite keeps the texture alive.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const render::Texture2D> texture);
    // The pixel size: the rectangle's, or the loaded image's for a whole-image sprite ((0, 0) when unknown).
    Vector2 GetPixelSize() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites cut from one image by name (an atlas). JSON form (the atlas asset; the content builder writes it):
//   { "image": "Atlas/Chips",                       // the image's name (default: the atlas's address)
//     "pages": ["Chips/Chips_page0", ...],          // optional: several images; "page" picks one per sprite
//     "sprites": [ { "name": "red", "rect": [0, 0, 64, 64], "page": 0, "pivot": [0.5, 0.5],
//                    "border": [0, 0, 0, 0], "pixelsPerUnit": 100 } ] }
// Rectangles are image pixels, top-left origin. The images themselves are loaded into the renderer by
// whoever loads the atlas: kept in the atlas (SetPages), or each page when a sprite of it is first asked for
// (SetPageLoader; the asset loader's way), so that a screen showing one sprite of a page loads that page
// only, and a page lives while a sprite cut from it does.
class SpriteAtlas {
public:
    using PageLoader = std::function<std::shared_ptr<const render::Texture2D>(const std::string& page)>;

    const std::string& GetImage() const { return m_image; }
    const std::vector<std::string>& GetPages() const { return m_pages; }
    // Keeps the page textures as long as the atlas lives.
    void SetPages(std::vector<std::shared_ptr<const render::Texture2D>> textures) { m_textures = std::move(textures); }
    // Loads a page when GetSprite first hands out one of its sprites; null from the loader: the page's
    // sprites draw as placeholders (the loader logs why, once: the page is not asked for again).
    void SetPageLoader(PageLoader loader);
    // Every sprite, in document order (without their pages: GetSprite keeps a sprite's page).
    const std::vector<SpritePtr>& GetSprites() const { return m_sprites; }
    // Null (and nothing logged) for an unknown name. With a page loader, the sprite keeps its page alive.
    SpritePtr GetSprite(std::string_view name) const;
    size_t GetSpriteCount() const { return m_sprites.size(); }

    // Null with `error` for a bad document; `address` is the default image name.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::string_view address, std::string& error);

private:
    std::string m_image;
    std::vector<std::string> m_pages;
    std::vector<SpritePtr> m_sprites;
    std::vector<std::shared_ptr<const render::Texture2D>> m_textures;
    PageLoader m_pageLoader;
    // Per page: the texture while a sprite keeps it, and whether loading it failed.
    mutable std::vector<std::weak_ptr<const render::Texture2D>> m_loaded;
    mutable std::vector<bool> m_failed;
};

} // namespace orvel::platform::ui
