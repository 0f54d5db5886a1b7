/*
 * Builds sprites from an image name, from a raw texture or from an atlas document, and hands out
 * atlas sprites together with the page they need. Parse fills the page names and the sprites, and
 * SetPageLoader then sizes one cache slot per page, so it has to run after the pages are known.
 * GetSprite links the two by matching a sprite's texture name against the page names. The atlas
 * holds loaded pages only weakly in those slots; the sprites handed out own them.
 */
#include "platform/ui/widgets/Sprite.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/scene/UISystem.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace orvel::platform::ui {

// The name is taken before `texture` is moved from, so these steps can't be swapped.
// "Item/Icon_Coin" gives the name "Icon_Coin"; without a slash the name is the whole string.
std::shared_ptr<const Sprite> Sprite::Create(std::string texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    const size_t slash = texture.find_last_of('/');
    sprite->name = slash == std::string::npos ? texture : texture.substr(slash + 1);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const render::Texture2D> texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->Name();
    sprite->texture = texture->Name();
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->owner = std::move(texture);
    return sprite;
}

// A rectangle with either side at zero or below counts as the whole image, whose size comes from
// the current UI system.
Vector2 Sprite::GetPixelSize() const {
    if (rect.width > 0 && rect.height > 0) {
        return rect.Size();
    }
    const UISystem* ui = UISystem::Current();
    return ui != nullptr ? ui->GetImageSize(texture) : Vector2{};
}

// Setting a loader again forgets the loaded pages and the failures, so a page that failed is tried
// once more.
void SpriteAtlas::SetPageLoader(PageLoader loader) {
    m_pageLoader = std::move(loader);
    m_loaded.assign(m_pages.size(), {});
    m_failed.assign(m_pages.size(), false);
}

// A linear search in which the first of several equal names wins. With a loader, each successful
// call returns a new Sprite, so two results for one name differ as pointers.
SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    for (const SpritePtr& sprite : m_sprites) {
        if (sprite->name != name) {
            continue;
        }
        if (!m_pageLoader) {
            return sprite;
        }
        // A name not found gives m_pages.size(), which the next check catches before either cache
        // is indexed.
        const size_t page = static_cast<size_t>(
            std::find(m_pages.begin(), m_pages.end(), sprite->texture) - m_pages.begin());
        if (page >= m_pages.size() || m_failed[page]) {
            return sprite;
        }
        std::shared_ptr<const render::Texture2D> texture = m_loaded[page].lock();
        if (texture == nullptr) {
            texture = m_pageLoader(m_pages[page]);
            m_failed[page] = texture == nullptr;
            m_loaded[page] = texture;
        }
        if (texture == nullptr) {
            return sprite;
        }
        // A copy takes the page: an owner set on the atlas's own sprite would keep the page loaded
        // as long as the atlas.
        auto withPage = std::make_shared<Sprite>(*sprite);
        withPage->owner = std::move(texture);
        return withPage;
    }
    return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view json, std::string_view address, std::string& error) {
    // Exceptions are off: malformed JSON yields a discarded value, which is not an object and so
    // fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        error = fmt::format("atlas '{}': expected {{\"image\": ..., \"sprites\": [...]}}", address);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_image =
        doc.contains("image") && doc["image"].is_string() ? doc["image"].get<std::string>() : std::string(address);
    if (doc.contains("pages")) {
        if (!doc["pages"].is_array()) {
            error = fmt::format("atlas '{}': \"pages\" must be a list of image names", address);
            return nullptr;
        }
        for (const nlohmann::json& page : doc["pages"]) {
            if (!page.is_string()) {
                error = fmt::format("atlas '{}': \"pages\" must be a list of image names", address);
                return nullptr;
            }
            atlas->m_pages.push_back(page.get<std::string>());
        }
    }
    // There is at least one page from here on, so the default page 0 is valid for every sprite.
    if (atlas->m_pages.empty()) {
        atlas->m_pages.push_back(atlas->m_image);
    }
    const auto floats = [](const nlohmann::json& j, size_t n, float* out) {
        if (!j.is_array() || j.size() != n) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    };
    for (const nlohmann::json& s : doc["sprites"]) {
        float rect[4] = {0, 0, 0, 0};
        float pivot[2] = {0.5f, 0.5f};
        float border[4] = {0, 0, 0, 0};
        // The order matters: each key is known to exist before it is read. An absent pivot or
        // border keeps its default, but a malformed one rejects the whole atlas.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") ||
            !floats(s["rect"], 4, rect) || (s.contains("pivot") && !floats(s["pivot"], 2, pivot)) ||
            (s.contains("border") && !floats(s["border"], 4, border))) {
            error = fmt::format("atlas '{}': a sprite needs a \"name\" and a \"rect\" [x, y, w, h]", address);
            return nullptr;
        }
        // A missing or non-integer page means 0. The range is checked while signed: with two
        // pages, 0 and 1 pass, -1 and 2 fail.
        const int64_t page = s.contains("page") && s["page"].is_number_integer() ? s["page"].get<int64_t>() : 0;
        if (page < 0 || page >= static_cast<int64_t>(atlas->m_pages.size())) {
            error = fmt::format("atlas '{}': sprite page {} is not one of its {} pages", address, page,
                                atlas->m_pages.size());
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = s["name"].get<std::string>();
        sprite->texture = atlas->m_pages[static_cast<size_t>(page)];
        sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
        sprite->pivot = {pivot[0], pivot[1]};
        sprite->border = {border[0], border[1], border[2], border[3]};
        sprite->pixelsPerUnit =
            s.contains("pixelsPerUnit") && s["pixelsPerUnit"].is_number() ? s["pixelsPerUnit"].get<float>() : 100.0f;
        atlas->m_sprites.push_back(std::move(sprite));
    }
    return atlas;
}

} // namespace orvel::platform::ui
