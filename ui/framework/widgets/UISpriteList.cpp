/*
 * Loads a list of sprites from prefab keys, writes it back, and shows one of them on an image by
 * index or by name. Both SetSprite overloads end in Show, which alone changes the image.
 * ReadSpriteKeys and WriteSpriteKeys stand outside the class so that sprite lists of other
 * components share the same format.
 */
#include "ui/framework/widgets/UISpriteList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::ui {

namespace {

using platform::ui::Json;
using platform::ui::SpritePtr;

bool ReadSprites(UISpriteList& list, const Json& json, platform::ui::PropertyContext& context) {
    return ReadSpriteKeys(json, context, "m_Sprites", list.m_Sprites);
}

Json WriteSprites(const UISpriteList& list) {
    return WriteSpriteKeys(list.m_Sprites);
}

} // namespace

bool ReadSpriteKeys(const Json& json, platform::ui::PropertyContext& context, std::string_view field,
                    std::vector<SpritePtr>& sprites) {
    if (!json.is_array()) {
        context.Error(std::string(field) + ": not a list of sprite keys");
        return false;
    }
    // Sprites are collected in a local list and moved over at the end, so a bad key leaves the
    // caller's list unchanged.
    std::vector<SpritePtr> read;
    for (const Json& key : json) {
        if (!key.is_string()) {
            context.Error(std::string(field) + ": a key is not a string");
            return false;
        }
        // Without a running UI system there is nothing to resolve the key, so a sprite is created
        // from the key itself.
        const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
        read.push_back(ui != nullptr ? ui->ResolveSprite(key.get<std::string>())
                                     : platform::ui::Sprite::Create(key.get<std::string>()));
    }
    sprites = std::move(read);
    return true;
}

Json WriteSpriteKeys(const std::vector<SpritePtr>& sprites) {
    Json keys = Json::array();
    for (const SpritePtr& sprite : sprites) {
        // A null sprite still gets an entry; dropping it would shift the index of every sprite
        // after it.
        keys.push_back(sprite != nullptr ? sprite->texture : std::string());
    }
    return keys;
}

void UISpriteList::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISpriteList>("UISpriteList")
        .Custom("m_Sprites", ReadSprites, WriteSprites)
        .Field("m_Image", &UISpriteList::m_Image)
        .Field("m_SetNativeSize", &UISpriteList::m_SetNativeSize)
        .Copy([](const UISpriteList& from, UISpriteList& to) { to.m_Sprites = from.m_Sprites; });
}

void UISpriteList::Awake() {
    // An image assigned in the asset takes precedence over the one on this object.
    if (m_Image.Get() == nullptr) {
        m_Image = GetGameObject()->GetComponent<platform::ui::Image>();
    }
}

void UISpriteList::SetSprite(int index) {
    // Forgetting the name lets a later SetSprite by name apply again, even for the name shown
    // before this index call.
    m_LastName.clear();
    Show(index >= 0 && static_cast<size_t>(index) < m_Sprites.size() ? m_Sprites[static_cast<size_t>(index)]
                                                                     : SpritePtr{});
}

void UISpriteList::SetSprite(std::string_view name) {
    if (name == m_LastName) {
        return;
    }
    // The name is stored before the lookup, so repeating one that matched nothing is also skipped,
    // as is repeating a name after m_Sprites has changed.
    m_LastName = name;
    Show(GetSprite(name));
}

SpritePtr UISpriteList::GetSprite(std::string_view name) const {
    for (const SpritePtr& sprite : m_Sprites) {
        if (sprite != nullptr && sprite->name == name) {
            return sprite;
        }
    }
    return nullptr;
}

void UISpriteList::Show(SpritePtr sprite) {
    platform::ui::Image* image = m_Image.Get();
    if (image == nullptr) {
        return;
    }
    // Tested before std::move, after which `sprite` no longer tells whether there was one. Without
    // a sprite the image keeps its size.
    const bool shown = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    if (m_SetNativeSize && shown) {
        image->SetNativeSize();
    }
}

} // namespace orvel::ui
