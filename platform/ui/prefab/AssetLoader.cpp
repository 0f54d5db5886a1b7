#include "platform/ui/prefab/AssetLoader.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/DecodedCache.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/widgets/Sprite.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace orvel::platform::ui {

struct AssetLoader::State {
    State(assets::AssetCatalog& c, size_t imageCacheBytes)
        : catalog(c), images(imageCacheBytes > 0 ? std::make_unique<assets::DecodedCache>(imageCacheBytes) : nullptr) {}
    assets::AssetCatalog& catalog;
    // Decoded images kept after their last release; null: none kept.
    std::unique_ptr<assets::DecodedCache> images;
    // Parsed objects by "<kind>:<address>" (sprites by key).
    std::unordered_map<std::string, std::weak_ptr<const void>> objects;
    std::unordered_set<std::string> reportedMissing;
    // Keys found without art: not looked up again (an atlas is not loaded again for each of them).
    std::unordered_set<std::string> missing;
    // The sprite index as read for the catalog entry of this hash.
    std::string indexSha;
    std::unordered_map<std::string, std::string> index;

    // Pictures made ahead (DecodeAhead).
    render::PictureDecoder* decoder = nullptr;
    // A prefab's picture addresses, for the catalog entry of this hash.
    struct PrefabPictures {
        std::string sha;
        std::vector<std::string> pictures;
    };
    std::unordered_map<std::string, PrefabPictures> prefabPictures;
    std::unordered_map<std::string, std::vector<std::string>> builtAlong;
    std::vector<std::pair<uint64_t, AssetLoader::PicturesAlong>> picturesAlong; // by token id
    uint64_t lastPicturesAlongId = 0;
    // Pictures posted to the decoder, with their file's bytes; those decoded wait for their upload.
    std::unordered_map<std::string, assets::AssetHandle> decoding;
    std::deque<render::PictureDecoder::Result> decoded;
    // Pictures a waited load took from the decoder at once: the other loads waiting for them complete in the
    // next upload.
    std::vector<std::string> uploadedEarly;
    // Loads that complete once their picture is uploaded (or could not be decoded), by picture.
    std::unordered_map<std::string, std::vector<std::function<void()>>> waiting;
    // Pictures made ahead (with their frame) until a prefab finds them, and those that could not be.
    std::unordered_map<std::string, std::pair<std::shared_ptr<const void>, int64_t>> madeAhead;
    std::unordered_set<std::string> failedAhead;
    // What a prefab's gate found in memory, each once, held while the gate waits and through the frame it opened
    // (its build); let go once the prefab is no longer asked for (built, or its build cancelled).
    struct HeldForBuild {
        std::vector<std::shared_ptr<const void>> objects;
        int64_t askedFrame = -1;
        bool ready = false;
    };
    std::unordered_map<std::string, HeldForBuild> heldForBuild;
    // Reused by each DecodeAhead, which allocates nothing while a gate waits.
    std::string askedAddress;
    std::string askedKey;
    int64_t uploadFrame = -1;
    size_t uploadedBytes = 0;
};

namespace {

// Abandons a load whose catalog dropped the completion of its bytes unrun (the catalog went first): callbacks
// that hold their own handle, as the UI's loaders' do, would otherwise keep the load alive for ever.
class AbandonUnlessFinished {
public:
    explicit AbandonUnlessFinished(std::shared_ptr<assets::detail::OperationBase> op) : m_op(std::move(op)) {}
    AbandonUnlessFinished(const AbandonUnlessFinished&) = delete;
    AbandonUnlessFinished& operator=(const AbandonUnlessFinished&) = delete;
    ~AbandonUnlessFinished() {
        if (!m_op->IsDone()) {
            m_op->Abandon();
        }
    }

private:
    std::shared_ptr<assets::detail::OperationBase> m_op;
};

using State = AssetLoader::State;

// Keeps an object's bytes in the catalog while the object lives.
struct Holder {
    std::shared_ptr<const void> object;
    assets::AssetHandle bytes;
    std::weak_ptr<State> state;
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        if (auto s = state.lock(); s && bytes.IsValid() && !bytes.IsReleased()) {
            s->catalog.Release(bytes);
        }
    }
};

template <class T> constexpr std::string_view KindName();
template <> constexpr std::string_view KindName<Sprite>() {
    return "Sprite";
}
template <> constexpr std::string_view KindName<SpriteAtlas>() {
    return "SpriteAtlas";
}
template <> constexpr std::string_view KindName<render::Texture2D>() {
    return "Texture2D";
}
template <> constexpr std::string_view KindName<SkeletonData>() {
    return "SkeletonData";
}
template <> constexpr std::string_view KindName<TextAsset>() {
    return "TextAsset";
}
template <> constexpr std::string_view KindName<PrefabAsset>() {
    return "PrefabAsset";
}

// "kind:address" into `key`, its storage reused (the gate's per-frame look-ups allocate nothing).
const std::string& ObjectKeyInto(std::string& key, std::string_view kind, std::string_view address) {
    return key.assign(kind).append(":").append(address);
}

std::string ObjectKey(std::string_view kind, std::string_view address) {
    std::string key;
    ObjectKeyInto(key, kind, address);
    return key;
}

template <class T> std::shared_ptr<const T> Existing(State& state, const std::string& key) {
    auto it = state.objects.find(key);
    if (it == state.objects.end()) {
        return nullptr;
    }
    std::shared_ptr<const void> object = it->second.lock();
    if (!object) {
        state.objects.erase(it);
        return nullptr;
    }
    return std::static_pointer_cast<const T>(object);
}

// The image kept decoded for the address's current content, or null.
std::shared_ptr<const render::Texture2D> KeptImage(State& state, const std::string& address) {
    if (state.images == nullptr) {
        return nullptr;
    }
    const assets::CatalogEntry* entry = state.catalog.Find(address);
    return entry != nullptr ? state.images->Find<render::Texture2D>(*entry) : nullptr;
}

// Keeps an image just decoded from the address's current content, counted by its pixels (the renderer's
// copy it keeps alive; the file's bytes went after the decoding).
void KeepImage(State& state, const std::string& address, const std::shared_ptr<const render::Texture2D>& texture) {
    const assets::CatalogEntry* entry = state.catalog.Find(address);
    if (state.images == nullptr || entry == nullptr) {
        return;
    }
    const size_t pixelBytes =
        static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * sizeof(uint32_t);
    state.images->Store<render::Texture2D>(*entry, texture, pixelBytes);
}

// The shared object of `address`: the kept image, the existing one (the new bytes handle is given back), or `parse`d
// from the bytes, which it then keeps. Null with `error` when parsing fails.
template <class T, class Parse>
std::shared_ptr<const T> Share(State& state, const std::weak_ptr<State>& weak, const std::string& address,
                               assets::AssetHandle bytes, Parse&& parse, std::string& error) {
    const std::string key = ObjectKey(KindName<T>(), address);
    if constexpr (std::is_same_v<T, render::Texture2D>) {
        if (std::shared_ptr<const T> kept = KeptImage(state, address)) {
            state.catalog.Release(bytes);
            state.objects[key] = kept;
            return kept;
        }
    }
    if (std::shared_ptr<const T> existing = Existing<T>(state, key)) {
        state.catalog.Release(bytes);
        return existing;
    }
    std::shared_ptr<const T> parsed = parse(*bytes.Result(), error);
    if (!parsed) {
        state.catalog.Release(bytes);
        return nullptr;
    }
    auto holder = std::make_shared<Holder>();
    holder->object = parsed;
    holder->state = weak;
    if constexpr (std::is_same_v<T, render::Texture2D>) {
        // A decoded image needs its file no more.
        state.catalog.Release(bytes);
    } else {
        holder->bytes = std::move(bytes);
    }
    std::shared_ptr<const T> shared(holder, parsed.get());
    state.objects[key] = shared;
    if constexpr (std::is_same_v<T, render::Texture2D>) {
        KeepImage(state, address, shared);
    }
    return shared;
}

bool IsImageFile(std::string_view file) {
    for (std::string_view extension : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".webp"}) {
        if (file.size() > extension.size() && file.substr(file.size() - extension.size()) == extension) {
            return true;
        }
    }
    return false;
}

// Where the art of a sprite key is.
struct SpriteSource {
    bool found = false;
    bool image = false;
    std::string address; // the image, or the atlas
    std::string sprite;  // the sprite's name in the atlas
    std::string key;     // the full key ("A/B" also for a bare "B"): one sprite object for both
};

void RefreshIndex(State& state) {
    const assets::CatalogEntry* entry = state.catalog.Find(AssetLoader::kSpriteIndexAddress);
    const std::string sha = entry != nullptr ? entry->sha256 : std::string();
    if (sha == state.indexSha) {
        return;
    }
    state.indexSha = sha;
    state.index.clear();
    if (entry == nullptr) {
        return;
    }
    assets::AssetHandle handle = state.catalog.LoadAssetAsync(AssetLoader::kSpriteIndexAddress);
    const std::shared_ptr<const assets::Asset> asset = handle.WaitForCompletion();
    const nlohmann::json doc =
        asset != nullptr ? nlohmann::json::parse(asset->bytes, nullptr, false) : nlohmann::json();
    state.catalog.Release(handle);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        log::Error("[Assets] {} is not a sprite index: bare sprite names do not resolve",
                   AssetLoader::kSpriteIndexAddress);
        return;
    }
    for (const auto& [name, key] : doc["sprites"].items()) {
        if (key.is_string()) {
            state.index.emplace(name, key.get<std::string>());
        }
    }
}

SpriteSource Locate(State& state, std::string_view key) {
    SpriteSource source;
    if (const assets::CatalogEntry* entry = state.catalog.Find(key); entry != nullptr && IsImageFile(entry->file)) {
        source.found = true;
        source.image = true;
        source.address = std::string(key);
        source.key = std::string(key);
        return source;
    }
    std::string full(key);
    if (key.find('/') == std::string_view::npos) {
        RefreshIndex(state);
        auto it = state.index.find(full);
        if (it == state.index.end()) {
            return source;
        }
        full = it->second;
    }
    const size_t slash = full.find('/');
    if (slash == std::string::npos || full.find('/', slash + 1) != std::string::npos) {
        return source;
    }
    const std::string folder = full.substr(0, slash);
    std::string atlas = folder + "/" + folder;
    if (state.catalog.Find(atlas) == nullptr) {
        return source;
    }
    source.found = true;
    source.address = std::move(atlas);
    source.sprite = full.substr(slash + 1);
    source.key = std::move(full);
    return source;
}

// The atlas's sprite under `key`, keeping the atlas alive; null when the atlas has no such sprite.
std::shared_ptr<const Sprite> SpriteOfAtlas(State& state, const std::shared_ptr<const SpriteAtlas>& atlas,
                                            std::string_view key, std::string_view name) {
    const std::string objectKey = ObjectKey(KindName<Sprite>(), key);
    if (std::shared_ptr<const Sprite> existing = Existing<Sprite>(state, objectKey)) {
        return existing;
    }
    const SpritePtr inAtlas = atlas->GetSprite(name);
    if (inAtlas == nullptr) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(*inAtlas);
    // The atlas, and the page the atlas handed out with the sprite.
    sprite->owner = std::make_shared<const std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>>(
        atlas, inAtlas->owner);
    state.objects[objectKey] = std::shared_ptr<const Sprite>(sprite);
    return sprite;
}

std::unique_ptr<render::Texture2D> DecodeImage(const assets::Asset& asset, std::string& why) {
    return render::Texture2D::Decode(std::as_bytes(std::span(asset.bytes.data(), asset.bytes.size())), asset.address,
                                     why);
}

// The image's pixels read and decoded anew from the catalog (the renderer let its copy go).
render::TextureReload ReloadFromCatalog(const std::weak_ptr<State>& weak, const std::string& address) {
    return [weak, address](std::string& error) -> std::unique_ptr<render::Texture2D> {
        const std::shared_ptr<State> state = weak.lock();
        if (state == nullptr) {
            error = "the asset loader is gone";
            return nullptr;
        }
        assets::AssetHandle bytes = state->catalog.LoadAssetAsync(address);
        bytes.WaitForCompletion();
        std::unique_ptr<render::Texture2D> texture;
        if (bytes.Status() != assets::AsyncStatus::Succeeded || bytes.Result() == nullptr) {
            error = bytes.Error();
        } else {
            texture = DecodeImage(*bytes.Result(), error);
        }
        state->catalog.Release(bytes);
        return texture;
    };
}

std::shared_ptr<const render::Texture2D> ParseTexture(const std::weak_ptr<State>& weak, const assets::Asset& asset,
                                                      std::string& error) {
    // Drawn only: the renderer's copy is the one kept (read back should anything ask for the pixels), and
    // it may go while nothing draws it: its file makes it again.
    std::string why;
    std::unique_ptr<render::Texture2D> texture =
        render::Texture2D::DecodeReleased(std::as_bytes(std::span(asset.bytes.data(), asset.bytes.size())),
                                          asset.address, ReloadFromCatalog(weak, asset.address), why);
    if (texture == nullptr) {
        error = fmt::format("image {} is {}: drawn as a placeholder", asset.address, why);
        return nullptr;
    }
    return std::shared_ptr<const render::Texture2D>(std::move(texture));
}

int64_t FrameNow() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetTime().FrameCount() : 0;
}

// Uploads a picture the decoder made and shares it, made ahead until a load or a prefab claims it; one that did
// not decode is not tried ahead again (the build decodes it and logs why it cannot be).
void UploadMade(State& state, const std::weak_ptr<State>& weak, render::PictureDecoder::Result& result, int64_t frame) {
    auto bytes = state.decoding.find(result.name);
    if (bytes == state.decoding.end()) {
        return;
    }
    assets::AssetHandle handle = std::move(bytes->second);
    state.decoding.erase(bytes);
    if (result.texture == nullptr) {
        state.catalog.Release(handle);
        state.failedAhead.insert(result.name);
        return;
    }
    state.uploadedBytes +=
        static_cast<size_t>(result.texture->Width()) * static_cast<size_t>(result.texture->Height()) * sizeof(uint32_t);
    std::string error;
    std::shared_ptr<const render::Texture2D> texture = Share<render::Texture2D>(
        state, weak, result.name, std::move(handle),
        [&](const assets::Asset&, std::string&) {
            // As ParseTexture: only the renderer's copy is kept, and the file makes it again.
            result.texture->Apply(false);
            result.texture->ReleasePixels(ReloadFromCatalog(weak, result.name));
            return std::shared_ptr<const render::Texture2D>(std::move(result.texture));
        },
        error);
    if (texture != nullptr) {
        state.madeAhead[result.name] = {texture, frame};
    } else {
        state.failedAhead.insert(result.name);
    }
}

// A picture on its way from the decoder, needed at once: taken from the decoder (decoded here if no thread had
// started it, waited for if one had) and uploaded, so that it is decoded once. False when none is on its way.
bool TakeDecodingNow(State& state, const std::weak_ptr<State>& weak, const std::string& picture) {
    if (state.decoder == nullptr || state.decoding.count(picture) == 0) {
        return false;
    }
    std::optional<render::PictureDecoder::Result> result;
    if (auto taken = std::ranges::find(state.decoded, picture, &render::PictureDecoder::Result::name);
        taken != state.decoded.end()) {
        result = std::move(*taken);
        state.decoded.erase(taken);
    } else {
        result = state.decoder->TakeNow(picture);
    }
    if (!result) {
        return false;
    }
    UploadMade(state, weak, *result, FrameNow());
    if (state.waiting.count(picture) != 0) {
        state.uploadedEarly.push_back(picture);
    }
    return true;
}

// A texture at once (an atlas page): the shared one, or decoded now. Null (logged) when it cannot be had.
std::shared_ptr<const render::Texture2D> TextureNow(State& state, const std::weak_ptr<State>& weak,
                                                    const std::string& address) {
    const std::string key = ObjectKey(KindName<render::Texture2D>(), address);
    if (std::shared_ptr<const render::Texture2D> kept = KeptImage(state, address)) {
        state.objects[key] = kept;
        return kept;
    }
    if (std::shared_ptr<const render::Texture2D> existing = Existing<render::Texture2D>(state, key)) {
        return existing;
    }
    if (TakeDecodingNow(state, weak, address)) {
        if (std::shared_ptr<const render::Texture2D> made = Existing<render::Texture2D>(state, key)) {
            return made;
        }
    }
    assets::AssetHandle bytes = state.catalog.LoadAssetAsync(address);
    bytes.WaitForCompletion();
    if (bytes.Status() != assets::AsyncStatus::Succeeded || bytes.Result() == nullptr) {
        state.catalog.Release(bytes);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const render::Texture2D> texture =
        Share<render::Texture2D>(
            state, weak, address, std::move(bytes),
            [&](const assets::Asset& a, std::string& e) { return ParseTexture(weak, a, e); }, error);
    if (texture == nullptr) {
        log::Error("[Assets] {}", error);
    }
    return texture;
}

std::shared_ptr<const Sprite> MakeSprite(State& state, const std::weak_ptr<State>& weak, const SpriteSource& source,
                                         const std::string& key, assets::AssetHandle bytes, std::string& error);

template <class T>
std::shared_ptr<const T> ParseAsset(State& state, const std::weak_ptr<State>& weak, const assets::Asset& asset,
                                    std::string& error) {
    if constexpr (std::is_same_v<T, render::Texture2D>) {
        return ParseTexture(weak, asset, error);
    } else if constexpr (std::is_same_v<T, TextAsset>) {
        return std::make_shared<const TextAsset>(TextAsset{asset.address, asset.bytes});
    } else if constexpr (std::is_same_v<T, PrefabAsset>) {
        const nlohmann::json doc = nlohmann::json::parse(asset.bytes, nullptr, false);
        if (!doc.is_object()) {
            error = "not a prefab (a JSON object)";
            return nullptr;
        }
        return std::make_shared<const PrefabAsset>(PrefabAsset{asset.address, asset.bytes});
    } else if constexpr (std::is_same_v<T, SkeletonData>) {
        const nlohmann::json doc = nlohmann::json::parse(asset.bytes, nullptr, false);
        if (doc.is_discarded()) {
            error = "not JSON skeleton data";
            return nullptr;
        }
        return SkeletonData::FromJson(doc, error);
    } else {
        static_assert(std::is_same_v<T, SpriteAtlas>);
        std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Parse(asset.bytes, asset.address, error);
        if (atlas == nullptr) {
            return nullptr;
        }
        // Each page when a sprite of it is first asked for. A page that does not decode is logged once and
        // left out: its sprites draw as placeholders.
        (void)state;
        atlas->SetPageLoader([weak](const std::string& page) -> std::shared_ptr<const render::Texture2D> {
            const std::shared_ptr<State> alive = weak.lock();
            return alive != nullptr ? TextureNow(*alive, weak, page) : nullptr;
        });
        return atlas;
    }
}

std::shared_ptr<const Sprite> MakeSprite(State& state, const std::weak_ptr<State>& weak, const SpriteSource& source,
                                         const std::string& key, assets::AssetHandle bytes, std::string& error) {
    if (!source.found) {
        state.catalog.Release(bytes);
        error = "no art";
        return nullptr;
    }
    if (source.image) {
        std::shared_ptr<const render::Texture2D> texture =
            Share<render::Texture2D>(
                state, weak, source.address, std::move(bytes),
                [&](const assets::Asset& a, std::string& e) { return ParseTexture(weak, a, e); }, error);
        if (texture == nullptr) {
            return nullptr;
        }
        const std::string objectKey = ObjectKey(KindName<Sprite>(), key);
        if (std::shared_ptr<const Sprite> existing = Existing<Sprite>(state, objectKey)) {
            return existing;
        }
        auto sprite = std::make_shared<Sprite>(*Sprite::FromTexture(texture));
        sprite->name = key.substr(key.find_last_of('/') + 1);
        state.objects[objectKey] = std::shared_ptr<const Sprite>(sprite);
        return sprite;
    }
    std::shared_ptr<const SpriteAtlas> atlas = Share<SpriteAtlas>(
        state, weak, source.address, std::move(bytes),
        [&](const assets::Asset& a, std::string& e) { return ParseAsset<SpriteAtlas>(state, weak, a, e); }, error);
    if (atlas == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const Sprite> sprite = SpriteOfAtlas(state, atlas, source.key, source.sprite);
    if (sprite == nullptr) {
        error = fmt::format("the atlas {} has no sprite \"{}\"", source.address, source.sprite);
    }
    return sprite;
}

// The sprite of a located key at once; null when it has no art.
std::shared_ptr<const Sprite> SpriteAt(AssetLoader& loader, State& state, const SpriteSource& source,
                                       std::string_view key) {
    if (!source.found) {
        return nullptr;
    }
    if (source.image) {
        LoadHandle<Sprite> handle = loader.Load<Sprite>(key);
        std::shared_ptr<const Sprite> sprite = handle.WaitForCompletion();
        loader.Release(handle);
        return sprite;
    }
    LoadHandle<SpriteAtlas> atlas = loader.Load<SpriteAtlas>(source.address);
    std::shared_ptr<const SpriteAtlas> loaded = atlas.WaitForCompletion();
    loader.Release(atlas);
    return loaded != nullptr ? SpriteOfAtlas(state, loaded, source.key, source.sprite) : nullptr;
}

// Posts the picture's bytes to the decoder's threads; false when they cannot be read.
bool PostDecode(State& state, const std::string& picture) {
    assets::AssetHandle bytes = state.catalog.LoadAssetAsync(picture);
    const std::shared_ptr<const assets::Asset> asset = bytes.WaitForCompletion();
    if (asset == nullptr) {
        state.catalog.Release(bytes);
        return false;
    }
    state.decoder->Post(picture, std::shared_ptr<const std::string>(asset, &asset->bytes));
    state.decoding.emplace(picture, std::move(bytes));
    return true;
}

// Holds the object for the prefab's build, once however often its gate finds it.
void HoldForBuild(State::HeldForBuild& held, const std::shared_ptr<const void>& object) {
    if (std::ranges::find(held.objects, object) == held.objects.end()) {
        held.objects.push_back(object);
    }
}

// Lets go of what the prefabs no longer asked for held: one that opened in an earlier frame was built, one not
// asked since the frame before is no longer waited for (its build was cancelled).
void LetGoOfBuilds(State& state, int64_t frame) {
    std::erase_if(state.heldForBuild, [&](const auto& entry) {
        const State::HeldForBuild& held = entry.second;
        return held.ready ? held.askedFrame < frame : held.askedFrame + 1 < frame;
    });
}

// Posts the picture to the decoder's threads, unless it is in memory already or could not be decoded there
// before; `then` runs once it is uploaded (or failed). False: decode it now, as without a decoder.
bool DecodeOnThread(State& state, const std::string& picture, std::function<void()> then) {
    if (state.decoder == nullptr || state.failedAhead.count(picture) != 0 || KeptImage(state, picture) != nullptr ||
        Existing<render::Texture2D>(state, ObjectKey(KindName<render::Texture2D>(), picture)) != nullptr) {
        return false;
    }
    if (state.decoding.count(picture) == 0 && !PostDecode(state, picture)) {
        return false;
    }
    state.waiting[picture].push_back(std::move(then));
    return true;
}

} // namespace

AssetLoader::AssetLoader(assets::AssetCatalog& catalog, size_t imageCacheBytes)
    : m_state(std::make_shared<State>(catalog, imageCacheBytes)) {}

AssetLoader::~AssetLoader() {
    // The kept images give their bytes back to the catalog while the loader's state is still there.
    if (m_state->images != nullptr) {
        m_state->images->Clear();
    }
}

const assets::DecodedCache* AssetLoader::ImageCache() const {
    return m_state->images.get();
}

template <class T> LoadHandle<T> AssetLoader::Load(std::string_view address) {
    auto op = std::make_shared<assets::detail::Operation<std::shared_ptr<const T>>>();
    op->owner = this;
    std::string inner(address);
    SpriteSource source;
    if constexpr (std::is_same_v<T, Sprite>) {
        source = Locate(*m_state, address);
        if (source.found) {
            inner = source.address;
        }
    }
    assets::AssetHandle bytes = m_state->catalog.LoadAssetAsync(inner);
    std::weak_ptr<State> weak = m_state;
    auto abandon = std::make_shared<AbandonUnlessFinished>(op);
    // Runs once: when the bytes are there, or after the picture thread made the image (the image then shared).
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
    auto finish = std::make_shared<std::function<void()>>([weak, op, abandon, bytes, key = std::string(address),
                                                           source]() mutable {
        ORVEL_WARNINGS_END
        if (op->IsDone()) {
            return;
        }
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            op->Finish(assets::AsyncStatus::Failed, "the asset loader is gone");
            return;
        }
        if (op->released || bytes.Status() != assets::AsyncStatus::Succeeded || bytes.Result() == nullptr) {
            const std::string why = op->released ? std::string("released before it completed") : bytes.Error();
            state->catalog.Release(bytes);
            op->Finish(assets::AsyncStatus::Failed, why);
            return;
        }
        std::string error;
        std::shared_ptr<const T> object;
        if constexpr (std::is_same_v<T, Sprite>) {
            object = MakeSprite(*state, weak, source, key, std::move(bytes), error);
        } else {
            object = Share<T>(
                *state, weak, key, std::move(bytes),
                [&](const assets::Asset& a, std::string& e) { return ParseAsset<T>(*state, weak, a, e); }, error);
        }
        if (object == nullptr) {
            log::Error("[Assets] {} \"{}\": {}", KindName<T>(), key, error);
            op->Finish(assets::AsyncStatus::Failed, error);
            return;
        }
        op->result = std::move(object);
        op->Finish(assets::AsyncStatus::Succeeded);
    });
    // Not owning: the operation holds this, and the completion holds the operation.
    const bool picture =
        std::is_same_v<T, render::Texture2D> || (std::is_same_v<T, Sprite> && source.found && source.image);
    op->completeNow = [bytes, weak, picture, address = inner,
                       pending = std::weak_ptr<std::function<void()>>(finish)]() mutable {
        bytes.WaitForCompletion();
        if (const std::shared_ptr<std::function<void()>> complete = pending.lock()) {
            // A picture still on the decoder's way is taken from it, not decoded a second time.
            if (const std::shared_ptr<State> state = weak.lock(); state != nullptr && picture) {
                TakeDecodingNow(*state, weak, address);
            }
            (*complete)();
        }
    };
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
    bytes.OnCompleted([weak, op, bytes, finish, source, picture = inner]() {
        ORVEL_WARNINGS_END
        if constexpr (std::is_same_v<T, render::Texture2D> || std::is_same_v<T, Sprite>) {
            const std::shared_ptr<State> state = weak.lock();
            const bool image = std::is_same_v<T, render::Texture2D> || (source.found && source.image);
            if (state != nullptr && image && !op->released && bytes.Status() == assets::AsyncStatus::Succeeded &&
                DecodeOnThread(*state, picture, [finish] { (*finish)(); })) {
                return;
            }
        }
        (*finish)();
    });
    return LoadHandle<T>(op);
}

template LoadHandle<Sprite> AssetLoader::Load<Sprite>(std::string_view);
template LoadHandle<SpriteAtlas> AssetLoader::Load<SpriteAtlas>(std::string_view);
template LoadHandle<render::Texture2D> AssetLoader::Load<render::Texture2D>(std::string_view);
template LoadHandle<SkeletonData> AssetLoader::Load<SkeletonData>(std::string_view);
template LoadHandle<TextAsset> AssetLoader::Load<TextAsset>(std::string_view);
template LoadHandle<PrefabAsset> AssetLoader::Load<PrefabAsset>(std::string_view);

bool AssetLoader::Release(const assets::AsyncOperationHandleBase& handle) {
    const std::shared_ptr<assets::detail::OperationBase>& op = handle.Operation();
    if (!op || op->owner != this) {
        log::Error("[Assets] Release: the handle is not one of this asset loader");
        return false;
    }
    if (op->released) {
        log::Warning("[Assets] Release: the handle was already released");
        return false;
    }
    op->released = true;
    op->ClearResult();
    return true;
}

std::shared_ptr<const Sprite> AssetLoader::FindSprite(std::string_view key) {
    if (m_state->missing.count(std::string(key)) != 0) {
        return nullptr;
    }
    std::shared_ptr<const Sprite> sprite = FindSpriteArt(key);
    if (sprite == nullptr) {
        m_state->missing.emplace(key);
    }
    return sprite;
}

std::shared_ptr<const Sprite> AssetLoader::FindSpriteArt(std::string_view key) {
    if (std::shared_ptr<const Sprite> sprite = SpriteAt(*this, *m_state, Locate(*m_state, key), key)) {
        return sprite;
    }
    // "A/B" whose atlas lacks B, or is not there: B by its unique bare name.
    const size_t slash = key.find('/');
    if (slash == std::string_view::npos || key.find('/', slash + 1) != std::string_view::npos) {
        return nullptr;
    }
    const std::string_view bare = key.substr(slash + 1);
    const SpriteSource source = Locate(*m_state, bare);
    if (source.key == key) {
        return nullptr;
    }
    return SpriteAt(*this, *m_state, source, bare);
}

std::shared_ptr<const Sprite> AssetLoader::ResolveSprite(std::string_view key) {
    if (std::shared_ptr<const Sprite> sprite = FindSprite(key)) {
        return sprite;
    }
    if (m_state->reportedMissing.emplace(key).second) {
        log::Warning("[UI] no art for the sprite \"{}\": drawn as a placeholder", assets::Printable(key));
    }
    return Sprite::Create(std::string(key));
}

// --- pictures made ahead ---

namespace {

// The uploads of pictures made ahead in one frame: a few megabytes of pixels, at least one picture.
constexpr size_t kUploadBytesPerFrame = size_t{6} << 20;
// Nested prefabs followed, at most.
constexpr size_t kMaxPrefabs = 128;
// Pictures decoded ahead and not yet uploaded, at most: each is held twice until its upload (the decoded pixels
// and the renderer's), so only a few at a time.
constexpr size_t kMaxInFlight = 1;
// Pictures made ahead that no prefab came for are let go after this many frames.
constexpr int64_t kUnclaimedFrames = 300;

// Every string of a sprite property ("sprite", "...Sprite") and of a nested prefab ("prefab") in the document.
void CollectNames(const nlohmann::json& node, std::vector<std::string>& sprites, std::vector<std::string>& prefabs) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectNames(item, sprites, prefabs);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    for (const auto& [name, value] : node.items()) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            const bool sprite = name == "sprite" || (name.size() > 6 && name.ends_with("Sprite"));
            if (!text.empty() && sprite) {
                sprites.push_back(text);
            } else if (!text.empty() && name == "prefab") {
                prefabs.push_back(text);
            }
        } else {
            CollectNames(value, sprites, prefabs);
        }
    }
}

} // namespace

void AssetLoader::SetPictureDecoder(render::PictureDecoder* decoder) {
    m_state->decoder = decoder;
}

void AssetLoader::AddBuiltAlong(std::string_view prefabAddress, std::string_view alongAddress) {
    m_state->builtAlong[std::string(prefabAddress)].emplace_back(alongAddress);
    m_state->prefabPictures.erase(std::string(prefabAddress));
}

AssetLoader::PicturesAlongToken AssetLoader::AddPicturesAlong(PicturesAlong pictures) {
    PicturesAlongToken token;
    if (pictures) {
        token.m_state = m_state;
        token.m_id = ++m_state->lastPicturesAlongId;
        m_state->picturesAlong.emplace_back(token.m_id, std::move(pictures));
    }
    return token;
}

void AssetLoader::PicturesAlongToken::Remove() {
    if (const std::shared_ptr<State> state = m_state.lock()) {
        std::erase_if(state->picturesAlong, [this](const auto& along) { return along.first == m_id; });
    }
    m_state.reset();
}

const std::vector<std::string>& AssetLoader::PicturesOf(const std::string& prefabAddress, bool& foundNow) {
    State& state = *m_state;
    const assets::CatalogEntry* root = state.catalog.Find(prefabAddress);
    State::PrefabPictures& found = state.prefabPictures[prefabAddress];
    const std::string sha = root != nullptr ? root->sha256 : std::string();
    foundNow = !(found.sha == sha && !sha.empty());
    if (!foundNow) {
        return found.pictures;
    }
    found = {sha, {}};
    std::vector<std::string> sprites;
    std::vector<std::string> prefabs{prefabAddress};
    if (auto along = state.builtAlong.find(prefabAddress); along != state.builtAlong.end()) {
        prefabs.insert(prefabs.end(), along->second.begin(), along->second.end());
    }
    std::unordered_set<std::string> visited;
    for (size_t i = 0; i < prefabs.size() && i < kMaxPrefabs; ++i) {
        if (!visited.insert(prefabs[i]).second || state.catalog.Find(prefabs[i]) == nullptr) {
            continue;
        }
        assets::AssetHandle bytes = state.catalog.LoadAssetAsync(prefabs[i]);
        const std::shared_ptr<const assets::Asset> asset = bytes.WaitForCompletion();
        if (asset != nullptr) {
            CollectNames(nlohmann::json::parse(asset->bytes, nullptr, false), sprites, prefabs);
        }
        state.catalog.Release(bytes);
    }
    std::unordered_set<std::string> seen;
    for (const std::string& key : sprites) {
        if (state.missing.count(key) != 0) {
            continue;
        }
        const SpriteSource source = Locate(state, key);
        std::string picture;
        if (source.found && source.image) {
            picture = source.address;
        } else if (source.found) {
            LoadHandle<SpriteAtlas> atlas = Load<SpriteAtlas>(source.address);
            const std::shared_ptr<const SpriteAtlas> loaded = atlas.WaitForCompletion();
            Release(atlas);
            if (loaded != nullptr) {
                for (const SpritePtr& sprite : loaded->GetSprites()) {
                    if (sprite->name == source.sprite) {
                        picture = sprite->texture;
                        break;
                    }
                }
                // Parsed once: held with the pictures for the build.
                HoldForBuild(state.heldForBuild[prefabAddress], loaded);
            }
        }
        if (!picture.empty() && state.catalog.Find(picture) != nullptr && seen.insert(picture).second) {
            found.pictures.push_back(std::move(picture));
        }
    }
    return found.pictures;
}

void AssetLoader::TakeDecoded() {
    State& state = *m_state;
    for (render::PictureDecoder::Result& result : state.decoder->TakeDone()) {
        state.decoded.push_back(std::move(result));
    }
    const int64_t frame = FrameNow();
    if (state.uploadFrame != frame) {
        state.uploadFrame = frame;
        state.uploadedBytes = 0;
    }
    const std::weak_ptr<State> weak = m_state;
    std::vector<std::function<void()>> done;
    std::vector<std::string> loaded;
    const auto wake = [&](const std::string& picture) {
        if (auto waiting = state.waiting.find(picture); waiting != state.waiting.end()) {
            std::move(waiting->second.begin(), waiting->second.end(), std::back_inserter(done));
            state.waiting.erase(waiting);
            loaded.push_back(picture);
        }
    };
    for (const std::string& picture : state.uploadedEarly) {
        wake(picture);
    }
    state.uploadedEarly.clear();
    while (!state.decoded.empty() && (state.uploadedBytes < kUploadBytesPerFrame || state.uploadedBytes == 0)) {
        render::PictureDecoder::Result result = std::move(state.decoded.front());
        state.decoded.pop_front();
        wake(result.name);
        UploadMade(state, weak, result, frame);
    }
    // The loads complete after the uploads: a callback may load again, or release what it had.
    for (std::function<void()>& then : done) {
        then();
    }
    // Their loads hold them now.
    for (const std::string& name : loaded) {
        state.madeAhead.erase(name);
    }
}

void AssetLoader::UploadDecoded() {
    LetGoOfBuilds(*m_state, FrameNow());
    if (m_state->decoder != nullptr) {
        TakeDecoded();
    }
}

bool AssetLoader::DecodeAhead(std::string_view prefabAddress) {
    State& state = *m_state;
    if (state.decoder == nullptr) {
        return true;
    }
    const int64_t frame = FrameNow();
    LetGoOfBuilds(state, frame);
    TakeDecoded();
    // What no prefab came for (its build was cancelled) goes after a few seconds.
    std::erase_if(state.madeAhead, [&](const auto& entry) { return entry.second.second + kUnclaimedFrames < frame; });
    // The frame that reads the prefabs and their atlases for the list does not build it as well.
    const std::string& address = state.askedAddress.assign(prefabAddress);
    bool listed = false;
    const std::vector<std::string>& own = PicturesOf(address, listed);
    State::HeldForBuild& held = state.heldForBuild[address];
    held.askedFrame = frame;
    bool ready = !listed;
    const auto make = [&](const std::string& picture) {
        std::shared_ptr<const render::Texture2D> texture = KeptImage(state, picture);
        if (texture == nullptr) {
            texture = Existing<render::Texture2D>(
                state, ObjectKeyInto(state.askedKey, KindName<render::Texture2D>(), picture));
        }
        if (texture != nullptr) {
            HoldForBuild(held, texture);
            state.madeAhead.erase(picture);
        } else if (state.decoding.count(picture) != 0) {
            ready = false;
        } else if (state.failedAhead.count(picture) == 0) {
            if (state.decoding.size() >= kMaxInFlight) {
                ready = false;
            } else if (PostDecode(state, picture)) {
                ready = false;
            }
        }
    };
    for (const std::string& picture : own) {
        make(picture);
    }
    for (const auto& [id, along] : state.picturesAlong) {
        for (const std::string& picture : along(prefabAddress)) {
            if (state.catalog.Find(picture) != nullptr && std::ranges::find(own, picture) == own.end()) {
                make(picture);
            }
        }
    }
    held.ready = ready;
    return ready;
}

size_t AssetLoader::HeldForBuildCount() const {
    size_t count = 0;
    for (const auto& [address, held] : m_state->heldForBuild) {
        count += held.objects.size();
    }
    return count;
}

size_t AssetLoader::LiveObjectCount() const {
    size_t count = 0;
    for (const auto& [key, object] : m_state->objects) {
        count += object.expired() ? 0 : 1;
    }
    return count;
}

} // namespace orvel::platform::ui
