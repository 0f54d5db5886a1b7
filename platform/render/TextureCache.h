#pragma once
// The images a Renderer draws, kept by name as SDL textures with their pixels: decoded files, raw pixels,
// their baked copies for effects that recolour or mask, and the budget that lets idle ones go (see
// TextureBudget). Owned by the Renderer; main thread only. `frame` is the renderer's BeginFrame count.

#include "platform/render/BlendEffect.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenDrawer.h"
#include "platform/render/ScaledSprites.h"
#include "platform/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

// The texture budget: images that can be made again (SetImageReload) and that no draw used for `idleFrames`
// frames are idle; while the idle ones' bytes exceed `bytes`, they are let go, the one drawn longest ago
// first. A draw of a let-go image makes it again first; when that fails it is one error line and the
// labelled placeholder from then on. With `countsScreen`, the screen's own pictures (every image that is not
// idle or cannot be made again) count against the same bytes: a screen that draws much keeps little of the
// screens before it. Once a full screen paints the whole frame opaque, the images drawn before it first did
// and by no draw since are idle at once: the screen they belong to is gone or under it (images uploaded and
// not drawn yet wait the idle frames).
struct TextureBudget {
    // The idle pictures kept, beyond what the screens draw.
    static constexpr size_t kDefaultBytes = size_t{64} << 20;
    // Three seconds at 60 frames a second.
    static constexpr int64_t kDefaultIdleFrames = 180;
    size_t bytes = kDefaultBytes;
    int64_t idleFrames = kDefaultIdleFrames;
    bool countsScreen = false;
};

class TextureCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // The pixels, for the effects that recolour them and for stretched copies: on the software renderer
        // the texture's own memory (a streaming texture's pixels stay where its lock found them), else `own`.
        std::span<const uint32_t> pixels{};
        std::vector<uint32_t> own{};
        // Changes with the pixels; unique across all images of the cache.
        uint64_t version = 0;
        // The frame of the last draw or upload.
        int64_t lastDrawn = 0;
        // A draw has used it (an upload ahead of its screen has not).
        bool drawn = false;
        // Where the pixels can be made again from; empty: they cannot, and the image is never let go.
        TextureReload reload{};
        // Whether every pixel is opaque, as found for the pixels of version `opaqueFor` (0: not looked yet).
        mutable uint64_t opaqueFor = 0;
        mutable bool opaque = false;
        // The same for the part `opaquePart` (whole pixels) last asked of the pixels of `opaquePartFor`.
        mutable FrameArea opaquePart{};
        mutable uint64_t opaquePartFor = 0;
        mutable bool partOpaque = false;
        // The same for each part a mesh's triangles read (a few dozen at most) of the pixels of
        // `meshPartsFor`.
        mutable std::vector<std::pair<FrameArea, bool>> meshParts{};
        mutable uint64_t meshPartsFor = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Streaming textures whose lock hands out their own pixels (the software renderer's): written in place,
    // the one copy of an image's pixels.
    void SetStreaming(bool streaming) { m_streaming = streaming; }
    // Destroys every texture (before the SDL renderer goes).
    void Release();

    // See Renderer's functions of the same names.
    bool Load(std::string_view name, std::span<const std::byte> bytes, int64_t frame);
    void Upload(std::string_view name, int width, int height, std::span<const uint32_t> argb, FilterMode mode,
                int64_t frame);
    bool Fill(std::string_view name, int width, int height, FilterMode mode, const TextureUploader::PixelFill& fill,
              int64_t frame);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    SizeF Size(std::string_view name) const;
    void Unload(std::string_view name);
    bool ReadPixels(std::string_view name, std::vector<uint32_t>& out, int64_t frame);
    void SetReload(std::string_view name, TextureReload reload);
    size_t Bytes() const;
    void SetBudget(TextureBudget budget) { m_budget = budget; }
    const TextureBudget& Budget() const { return m_budget; }
    bool IsLetGo(std::string_view name) const;
    void Restore(std::span<const std::string> names, int64_t frame);
    size_t BakedCopies() const;

    // The image of the name in memory, or null.
    const Image* Find(std::string_view name) const;
    // The image a draw uses: made again first when it was let go, and marked as drawn this frame.
    const Image* Drawn(std::string_view name, int64_t frame);
    // What a list's comparison reads of an image: its version, ~0 when it was let go, 0 without one. The
    // second form also marks it as drawn this frame (its pixels show), which keeps it from being let go.
    uint64_t Version(std::string_view name) const;
    uint64_t DrawnVersion(std::string_view name, int64_t frame);
    // Whether a draw of the name finds an image (in memory or let go).
    bool Drawable(std::string_view name) const { return Find(name) != nullptr || IsLetGo(name); }
    // Lets idle images go while their bytes exceed the budget.
    void KeepWithinBudget(int64_t frame);
    // The topmost unit painting the whole frame opaque draws this (a fill: no image); images no draw used
    // since it began are idle. NoFullScreen: none does.
    void NoteFullScreen(DrawCommandType type, std::string_view image, int64_t frame);
    void NoFullScreen() { m_fullScreenSince = -1; }

    // The texture that draws the part `region` (null: all) of `image` (named `name`) with the effect and its
    // mask image: the image's own texture (the effect only blends, or needs a mask that is not loaded), or a
    // baked copy of just that part (made in `scratch`).
    SDL_Texture* EffectTexture(std::string_view name, const Image& image, const BlendEffect& effect,
                               std::string_view mask, const SDL_Rect* region, int64_t frame,
                               std::vector<uint32_t>& scratch);
    // What the draw's alpha is multiplied by: the effect's cross-fade when its mask is not baked in.
    float EffectAlpha(const BlendEffect& effect, std::string_view mask) const;

    // Whether every pixel of the image is opaque (found once per version), or every pixel of its part `source`
    // (empty: all of it; the last part asked is remembered).
    static bool IsOpaque(const Image& image);
    static bool IsOpaque(const Image& image, const RectF& source);

private:
    // An image let go for the budget: what makes it again.
    struct LetGo {
        int width = 0;
        int height = 0;
        FilterMode mode = FilterMode::Bilinear;
        TextureReload reload;
    };
    // A part of an image recoloured or masked by an effect, remade when the image's or the mask's pixels
    // change. At most kBakedPerImage are kept per image; the one drawn longest ago makes way.
    struct Baked {
        SDL_Texture* texture = nullptr;
        BlendEffect effect{};
        ScaledSprites::Part region{};
        std::string mask{};
        uint64_t version = 0;
        uint64_t maskVersion = 0;
        int64_t lastUsed = 0;
    };
    static constexpr size_t kBakedPerImage = 6;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Brings a let-go image back; false (one error line, and the name forgotten) when that fails.
    bool Restore(std::string_view name, int64_t frame);

    SDL_Renderer* m_renderer;
    bool m_streaming = false;
    std::unordered_map<std::string, Image, StringHash, std::equal_to<>> m_images;
    std::unordered_map<std::string, LetGo, StringHash, std::equal_to<>> m_letGo;
    TextureBudget m_budget;
    std::vector<std::pair<int64_t, const std::string*>> m_idle; // KeepWithinBudget's, kept for its capacity
    // The full screen that paints the frame now (its command's type and image), and the frame it began;
    // -1: none does.
    std::string m_fullScreenImage;
    DrawCommandType m_fullScreenType = DrawCommandType::FillRect;
    int64_t m_fullScreenSince = -1;
    std::unordered_map<std::string, std::vector<Baked>, StringHash, std::equal_to<>> m_baked;
    // Counts changes of any image (each change's version).
    uint64_t m_imageChanges = 0;
};

} // namespace orvel::platform::render
