/*
 * A key is resolved through the sprite info table and takes one of two routes: a single sprite
 * loads through this loader's own handle, an atlas sprite through a SpriteAtlasLoader added to the
 * same object on first need, with this loader as its listener. Starting one route gives up the
 * other. Both end in the OnCompleted that takes a sprite, which applies colour, sprite, fade and
 * size to the image; LoadTexture2D enters there directly. m_LoadAsked records that content was
 * asked for, so that a late Awake does not hide it.
 */
#include "ui/framework/loaders/SpriteLoader.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "schema/OrderedMap.h"
#include "schema/config/SpriteInfoTable.h"
#include "shell/config/ConfigManager.h"

#include "PBChipDefs.pb.h"
#include "PBSpriteInfos.pb.h"

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
using platform::ui::Color;
using schema::config::SpriteSource;

void SpriteLoader::RegisterType() {
    using platform::ui::ComponentRegistry;
    // The atlas loader has no RegisterType of its own and is registered here.
    ComponentRegistry::Register<SpriteAtlasLoader>("SpriteAtlasLoader")
        .Field<bool>("m_WaitForCompletion", &SpriteAtlasLoader::m_WaitForCompletion);
    ComponentRegistry::Register<SpriteLoader>("SpriteLoader")
        .Field<bool>("m_WaitForCompletion", &SpriteLoader::m_WaitForCompletion)
        .Field("m_SetNativeSize", &SpriteLoader::m_SetNativeSize)
        .Field("resetColor", &SpriteLoader::resetColor)
        .Field("smoothAppear", &SpriteLoader::smoothAppear);
}

void SpriteLoader::Awake() {
    Init();
    // A loader on an inactive object may have been given its sprite already; it wakes only when shown.
    if (smoothAppear && !m_LoadAsked) {
        MakeTransparent();
    }
}

// Called from Load and Img as well as Awake, because a loader on an inactive object can be used
// before it wakes.
void SpriteLoader::Init() {
    if (m_Image.Get() == nullptr) {
        m_Image = GetComponent<platform::ui::Image>();
    }
}

platform::ui::Image* SpriteLoader::Img() {
    Init();
    return m_Image.Get();
}

void SpriteLoader::MakeTransparent() {
    if (platform::ui::Image* image = m_Image.Get()) {
        // A fade still running would raise the alpha again after it was set to 0.
        platform::ui::Tweens::Kill(image);
        image->SetColor(Color{1, 1, 1, 0});
    }
}

void SpriteLoader::Load(std::string_view key) {
    Init();
    m_LoadAsked = true;
    if (smoothAppear) {
        MakeTransparent();
    }
    shell::ConfigManager* configs = LoaderServices::Configs();
    const cfg::PBSpriteInfos* infos = configs != nullptr ? configs->Get<cfg::PBSpriteInfos>() : nullptr;
    if (infos == nullptr || !infos->infos().contains(std::string(key))) {
        return;
    }
    const SpriteSource source = schema::config::ResolveSprite(*infos, key);
    // A source that is neither an atlas nor a single sprite lets the atlas go and loads nothing.
    if (source.kind != SpriteSource::Kind::Atlas) {
        if (SpriteAtlasLoader* atlasLoader = m_SpriteAtlasLoader.Get()) {
            atlasLoader->Unload();
        }
        if (source.kind == SpriteSource::Kind::Single) {
            // Not Unload: that clears the image's colour, which a loader without resetColor must keep.
            m_Sprite.reset();
            LoadKey(key);
        }
        return;
    }
    SpriteAtlasLoader* atlasLoader = m_SpriteAtlasLoader.Get();
    if (atlasLoader == nullptr) {
        atlasLoader = GetGameObject()->AddComponent<SpriteAtlasLoader>();
        // The listener and the wait flag must be set before the first Load, which may complete
        // within the call. The flag is copied only here, so a later change on this loader does not
        // reach the atlas loader.
        atlasLoader->SetOnEvent(this);
        atlasLoader->m_WaitForCompletion = m_WaitForCompletion;
        m_SpriteAtlasLoader = atlasLoader;
    }
    // A single sprite still on its way would land over the atlas sprite.
    ReleaseHandle();
    // The key and sprite name must be stored before the atlas is asked for: an atlas already held
    // answers inside Load, and OnCompleted reads both. They also settle quick changes: if sprite A
    // and then B of the same atlas are asked for while it loads, its one completion shows B.
    m_Key = key;
    m_SpriteName = source.spriteName;
    atlasLoader->Load(source.address);
}

void SpriteLoader::Load(int32_t itemId, EIconSize sizeType) {
    shell::ConfigManager* configs = LoaderServices::Configs();
    if (configs == nullptr) {
        return;
    }
    // An item without an icon key leaves the current sprite in place, unlike LoadGoal, which
    // unloads when it finds no chip.
    if (const std::optional<std::string> key = shell::ItemIcon::Key(*configs, itemId, sizeType)) {
        Load(*key);
    }
}

// Missing configs, a missing chip table and an unknown chip id all end in the same null chip, and
// so in an empty image.
void SpriteLoader::LoadGoal(uint32_t chipId) {
    shell::ConfigManager* configs = LoaderServices::Configs();
    const cfg::PBChipDefs* chips = configs != nullptr ? configs->Get<cfg::PBChipDefs>() : nullptr;
    const cfg::PBChip* chip = chips != nullptr ? schema::OrderedMapView(chips->chips()).Find(chipId) : nullptr;
    if (chip == nullptr) {
        Unload();
        return;
    }
    Load(std::string(kGoalFolder) + chip->goal_res());
}

// Completes within the call. A null texture takes the same path and removes the sprite from the
// image.
void SpriteLoader::LoadTexture2D(std::shared_ptr<const platform::render::Texture2D> texture) {
    m_Sprite = texture ? platform::ui::Sprite::FromTexture(std::move(texture)) : nullptr;
    OnCompleted(m_Sprite);
}

// The order matters. The old tween is stopped first so that it cannot overwrite the new colour,
// and smoothAppear comes after resetColor, so with both set the image starts white at alpha 0 and
// fades to 1. With neither set the colour is left untouched.
void SpriteLoader::OnCompleted(std::shared_ptr<const platform::ui::Sprite> sprite) {
    m_LoadAsked = true;
    platform::ui::Image* image = Img();
    if (image == nullptr) {
        return;
    }
    platform::ui::Tweens::Kill(image);
    if (resetColor) {
        image->SetColor(Color{1, 1, 1, 1});
    }
    image->SetSprite(std::move(sprite));
    if (smoothAppear) {
        image->SetColor(Color{1, 1, 1, 0});
        platform::ui::Tweens::DOFade(image, 1.0f, kFadeInSeconds);
    }
    // Comes after SetSprite, because the size is taken from the new sprite.
    if (m_SetNativeSize) {
        image->SetNativeSize();
    }
}

void SpriteLoader::OnLoadCompleted(const Handle& handle) {
    OnCompleted(handle.Result());
}

// A null atlas, from a failed load, skips the search by key and clears the image's sprite.
void SpriteLoader::OnCompleted(std::shared_ptr<const platform::ui::SpriteAtlas> spriteAtlas) {
    std::shared_ptr<const platform::ui::Sprite> sprite =
        spriteAtlas != nullptr ? spriteAtlas->GetSprite(m_SpriteName) : nullptr;
    // A folder's atlas that lacks the sprite: the art packed elsewhere under the same bare name (the
    // boosters' icons are the level screen's booster art), as the asset loader resolves keys.
    if (sprite == nullptr && spriteAtlas != nullptr) {
        if (platform::ui::AssetLoader* loader = LoaderServices::Current().loader) {
            sprite = loader->FindSprite(m_Key);
        }
    }
    OnCompleted(std::move(sprite));
}

// Lets the atlas loader drop an atlas that arrives when this component is already marked for
// destruction.
bool SpriteLoader::IsDestroyed() {
    return IsDestroyPending();
}

// The atlas loader's key tells which route is in use: Load unloads the atlas loader, and so
// empties its key, before a single sprite is loaded.
bool SpriteLoader::IsLoadCompleted() const {
    // The atlas loader answers while it holds the atlas of the sprite shown.
    if (const SpriteAtlasLoader* atlasLoader = m_SpriteAtlasLoader.Get(); atlasLoader && !atlasLoader->Key().empty()) {
        return atlasLoader->IsLoadCompleted();
    }
    return ResLoaderBase::IsLoadCompleted();
}

void SpriteLoader::Unload() {
    // Uses m_Image, not Img(), so that unloading, which also runs on destruction, does not look
    // the component up.
    if (platform::ui::Image* image = m_Image.Get()) {
        platform::ui::Tweens::Kill(image);
        image->SetSprite(nullptr);
        image->SetColor(Color{0, 0, 0, 0});
    }
    m_Sprite.reset();
    // An atlas sprite still on its way must not show after the image was cleared.
    if (SpriteAtlasLoader* atlasLoader = m_SpriteAtlasLoader.Get()) {
        atlasLoader->Unload();
    }
    ResLoaderBase::Unload();
}

} // namespace orvel::ui
