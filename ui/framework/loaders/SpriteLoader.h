#pragma once
// Shows a sprite in the image on its object, by sprite key: a key the sprite info table marks as an atlas
// sprite ("Guild/guild_badge_1") comes out of the atlas of its folder ("Guild/Guild") through a
// SpriteAtlasLoader it adds to its object; any other listed key is loaded as a sprite of its own.
//
//   auto* icon = object->GetComponent<SpriteLoader>();     // beside an Image
//   icon->Load("Item/diamond");                            // a later frame: shown, faded in over 0.1 s
//   icon->Load(11, EIconSize::Size90);                     // an item's icon; a booster id is an item id
//   icon->LoadGoal(chipId);                                // the chip's goal picture, or cleared
//
// A key the sprite info table does not list loads nothing (the image keeps its sprite). Showing several
// sprites of one atlas in turn keeps the atlas: the next one shows at once, without a new load. A new load
// replaces any sprite still on its way, and Unload clears the image (no sprite, transparent) and drops every
// load, so nothing shows up later. Main thread only.

#include "platform/ui/widgets/Sprite.h"
#include "shell/config/ItemIcon.h"
#include "ui/framework/loaders/ResLoaderBase.h"
#include "ui/framework/loaders/SpriteAtlasLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Image;
}

namespace orvel::ui {

class SpriteLoader : public ResLoaderBase<platform::ui::Sprite>, public SpriteAtlasLoader::IEvent {
public:
    using EIconSize = shell::EIconSize;

    static constexpr std::string_view kGoalFolder = "Match3Goals/";
    static constexpr float kFadeInSeconds = 0.1f;

    // Finds the image when it is not set yet.
    void Init();
    platform::ui::Image* Img();

    void Load(std::string_view key) override;
    void Load(int32_t itemId, EIconSize sizeType = EIconSize::Default);
    void LoadGoal(uint32_t chipId);
    // A texture made at run time, shown whole (pivot in the centre).
    void LoadTexture2D(std::shared_ptr<const platform::render::Texture2D> texture);
    void OnCompleted(std::shared_ptr<const platform::ui::Sprite> sprite);

    void Unload() override;
    bool IsLoadCompleted() const override;

    // SpriteAtlasLoader::IEvent
    void OnCompleted(std::shared_ptr<const platform::ui::SpriteAtlas> spriteAtlas) override;
    bool IsDestroyed() override;

    static bool IsSpritePackMode() { return true; }
    // Registers "SpriteLoader" and "SpriteAtlasLoader" with their prefab fields.
    static void RegisterType();

    const std::string& SpriteName() const { return m_SpriteName; }
    SpriteAtlasLoader* AtlasLoader() const { return m_SpriteAtlasLoader.Get(); }

    bool m_SetNativeSize = false;
    bool resetColor = true;
    bool smoothAppear = true;

protected:
    void Awake() override;
    void OnLoadCompleted(const Handle& handle) override;

private:
    void MakeTransparent();

    platform::ObjectRef<platform::ui::Image> m_Image;
    platform::ObjectRef<SpriteAtlasLoader> m_SpriteAtlasLoader;
    std::string m_SpriteName;
    std::shared_ptr<const platform::ui::Sprite> m_Sprite;
    // A load was asked for before the first activation: Awake leaves its transparency (or its shown sprite
    // fading in) alone.
    bool m_LoadAsked = false;
};

} // namespace orvel::ui
