#pragma once
// Typed loads from the asset catalog: sprites, sprite atlases, textures, skeleton data, texts and prefabs
// by address, parsed once and shared.
//
//   AssetLoader loader(catalog);                     // after the renderer: textures upload as they load
//   LoadHandle<SpriteAtlas> chips = loader.Load<SpriteAtlas>("Match3Chips/Match3Chips");
//   co_await chips;                                  // a later frame (or chips.WaitForCompletion())
//   image->SetSprite(chips.Result()->GetSprite("Color1"));
//   loader.Release(chips);
//
//   SpritePtr icon = loader.ResolveSprite("Match3Chips/Color1");   // at once, for prefabs and rich text
//
// Sharing: every load of one address (and type) hands out the same parsed object. The object holds the
// catalog's bytes of its address while it lives; it goes, and the bytes with it, when the last handle is
// released and nobody keeps the object itself (a sprite keeps its atlas or texture, an atlas its pages).
// The game's loader also keeps the most recently used decoded images (textures and atlas pages) after their
// last release, so that the next panel showing them neither reads, decodes nor uploads them again. An image's
// pixels live once, in the renderer: the loader's texture gives its own up after the upload, and the file's
// bytes go once decoded; the renderer may let its copy go while nothing draws it (render::TextureBudget),
// and the next draw reads and decodes the file again. The cache is bounded, and a file changed
// by a content update is decoded anew (assets::DecodedCache):
//
//   AssetLoader loader(catalog, assets::DecodedCache::kDefaultBudget);
//
// Images are decoded with SDL2_image and applied (uploaded into the renderer, Texture2D::Apply) when they
// load. One that cannot be decoded, or that is larger than 8192 x 8192, is one error line: a texture load
// then fails, while an atlas still loads and the sprites of that page draw as labelled placeholders.
//
// Sprite keys: "A/B" is sprite B of the atlas "A/A" (the folder A of the art); a bare "B" is looked up in the
// builder's index of unique sprite names ("SpriteIndex"); the address of an image file is that whole
// image. ResolveSprite and FindSprite take a key "A/B" whose atlas lacks B (or is not there) by the bare name
// B (Load<Sprite> does not). ResolveSprite gives a key without art the labelled placeholder, with one warning
// per key.
// Main thread only; the loader must outlive its handles' completion (the objects may outlive it).

#include "platform/assets/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {
class AssetCatalog;
class DecodedCache;
} // namespace orvel::platform::assets
namespace orvel::platform::render {
class PictureDecoder;
class Texture2D;
} // namespace orvel::platform::render

namespace orvel::platform::ui {

struct Sprite;
class SpriteAtlas;
class SkeletonData;

// A text file of the catalog (a string table, a note).
struct TextAsset {
    std::string address;
    std::string text;
};

// A prefab document, checked to be a JSON object (AssetCatalog::InstantiateAsync builds prefabs).
struct PrefabAsset {
    std::string address;
    std::string bytes;
};

template <class T> using LoadHandle = assets::AsyncOperationHandle<std::shared_ptr<const T>>;

class AssetLoader {
public:
    static constexpr std::string_view kSpriteIndexAddress = "SpriteIndex";

    // What the loader and the objects it made share (defined in the source file).
    struct State;

    // imageCacheBytes: the budget of decoded images kept after their last release (their pixels' bytes);
    // 0: none are kept.
    explicit AssetLoader(assets::AssetCatalog& catalog, size_t imageCacheBytes = 0);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // T is Sprite, SpriteAtlas, render::Texture2D, SkeletonData, TextAsset or PrefabAsset. Completes in the
    // catalog's pump of a later frame (or at WaitForCompletion); fails with the reason for an unknown address
    // or an asset that is not a T.
    template <class T> LoadHandle<T> Load(std::string_view address);
    // Gives the handle's object back; false (logged) for a handle of another loader or one released before.
    bool Release(const assets::AsyncOperationHandleBase& handle);

    // --- sprite keys ---
    // The sprite at once; a key without art gives the placeholder sprite (one warning per key).
    std::shared_ptr<const Sprite> ResolveSprite(std::string_view key);
    // The sprite at once, or null when the key has no art (nothing logged). A key found without art stays
    // so for the loader's life.
    std::shared_ptr<const Sprite> FindSprite(std::string_view key);

    // --- pictures made ahead ---
    // The decoder whose threads decode pictures ahead (not owned; null: none, DecodeAhead is always ready).
    void SetPictureDecoder(render::PictureDecoder* decoder);
    // The pictures a prefab draws (the art of its sprite properties and of the prefabs it nests) decoded ahead
    // on the picture decoder's threads and uploaded a few megabytes a frame, so that building the prefab
    // decodes none of them. True once every one is in memory (or failed: the build then logs it as usual);
    // those in memory are held while the gate waits and through the frame that said so, and let go once the
    // prefab is no longer asked for (the next frame's DecodeAhead or UploadDecoded). Main thread; the catalog's
    // instantiate gate calls it.
    bool DecodeAhead(std::string_view prefabAddress);
    // Uploads the pictures decoded since (a few megabytes a frame) and completes the loads that waited for
    // them: with a decoder, a texture or image sprite not yet in memory is decoded on its threads and its load
    // completes in a later frame's call. Main thread, once a frame.
    void UploadDecoded();
    // A prefab whose build also builds another one (a component's Awake instantiates it): the first one's
    // DecodeAhead makes the other's pictures too.
    void AddBuiltAlong(std::string_view prefabAddress, std::string_view alongAddress);
    // Pictures a prefab's code loads while it is built (a figure dressed as the panel opens), by prefab address:
    // asked at each DecodeAhead, so that they follow what the screen shows then, and made ahead with the
    // prefab's own. Addresses the catalog does not list are left out. Asked every frame a gate waits: a
    // callback for other prefabs returns an empty list and builds nothing.
    using PicturesAlong = std::function<std::vector<std::string>(std::string_view prefabAddress)>;
    // Names one added callback. A plain value: one that is never removed stays for the loader's life. Remove
    // takes the callback out once; after the loader went it does nothing, so an owner that the loader does
    // not outlive may keep its token and remove it on its own way out.
    class PicturesAlongToken {
    public:
        void Remove();

    private:
        friend class AssetLoader;
        std::weak_ptr<State> m_state;
        uint64_t m_id = 0;
    };
    PicturesAlongToken AddPicturesAlong(PicturesAlong pictures);

    // The pictures and atlases held for prefabs whose gate waits or opened this frame.
    size_t HeldForBuildCount() const;
    // Parsed objects alive (shared ones count once), kept images included.
    size_t LiveObjectCount() const;
    // The kept images; null for a loader without an image cache.
    const assets::DecodedCache* ImageCache() const;

private:
    std::shared_ptr<const Sprite> FindSpriteArt(std::string_view key);
    // The picture addresses (images and atlas pages) of the prefab's sprites, found once per content (foundNow:
    // by this call).
    const std::vector<std::string>& PicturesOf(const std::string& prefabAddress, bool& foundNow);
    void TakeDecoded();

    std::shared_ptr<State> m_state;
};

} // namespace orvel::platform::ui
