#pragma once
// Draws a DrawList with SDL2, into a window or into an offscreen software surface (headless: no display,
// no video driver needed), and saves frames as PNG.
//
//   auto renderer = Renderer::CreateHeadless(640, 360);          // or Renderer::CreateWindow({...})
//   renderer->LoadImage("UI/Icon_Coin", pngBytes);               // bytes from the asset catalog
//   renderer->BeginFrame(Color::Rgba(30, 30, 40));
//   renderer->Draw(list);
//   renderer->SaveScreenshot("shot.png");                        // before EndFrame for a window
//   renderer->EndFrame();                                        // presents; writes due screenshots
//
// With an engine, AttachToEngine does the per-frame part: it polls input in the Input phase and renders in
// the Render phase (see RenderHookOptions). Main thread only.

#include "platform/core/Engine.h"
#include "platform/render/BlendedCopies.h"
#include "platform/render/ChangedRegions.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/InputEvent.h"
#include "platform/render/OffscreenDrawer.h"
#include "platform/render/OffscreenPictures.h"
#include "platform/render/RenderMeshes.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/RenderTexts.h"
#include "platform/render/ScaledSprites.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WindowInput.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace orvel::platform::render {

struct WindowOptions {
    std::string title = "Orvel";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    // Force SDL's software renderer even when an accelerated one exists.
    bool software = false;
    bool vsync = true;
};

// Screenshots written by EndFrame: "<folder>/frame_<frameNumber, 6 digits>.png" every `everyFrames` frames
// (frame numbers count EndFrame calls from 1), plus any RequestScreenshot. Beside each picture of a frame
// whose first screen list was drawn, "<name>.txt" holds the texts that list drew, one line each (a text's
// own line breaks as "\n"), in draw order.
struct ScreenshotOptions {
    std::filesystem::path folder{};
    // 0: only on request.
    int64_t everyFrames = 0;
};

struct RenderHookOptions {
    // Fills the frame's draw list (already cleared) in the Render phase.
    std::function<void(DrawList&)> fill;
    // Receives the frame's input events in the Input phase (the UI's EventSystem). May be empty.
    std::function<void(std::span<const InputEvent>)> input{};
    // A Quit event ends Engine::Run (Engine::Quit) unless this is false.
    bool quitOnQuitEvent = true;
    Color clearColor = Color::Rgba(0, 0, 0);
};

// Removes the hooks it installed when destroyed; must not outlive the engine or the renderer.
class RenderHook {
public:
    RenderHook() = default;
    RenderHook(Engine& engine, FrameHookId inputHook, FrameHookId renderHook);
    RenderHook(RenderHook&& other) noexcept;
    RenderHook& operator=(RenderHook&& other) noexcept;
    ~RenderHook();
    void Reset();

private:
    Engine* m_engine = nullptr;
    FrameHookId m_inputHook = 0;
    FrameHookId m_renderHook = 0;
};

// Images: decoded files (LoadImage, the asset loader's textures) and raw-pixel textures (Texture2D::Apply
// uploads here: the first renderer made is the uploader until it goes) are kept by name in its TextureCache,
// within its TextureBudget; a sprite, mesh or raw image names the one it draws.
class Renderer final : public TextureUploader, public OffscreenDrawer, private RegionCanvas {
public:
    // --- creation ---
    // Null (with a logged reason) when no window can be opened, e.g. without a display.
    static std::unique_ptr<Renderer> CreateWindow(const WindowOptions& options);
    // Always works: software rendering into a surface of w x h pixels.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsHeadless() const { return m_window == nullptr; }
    // The drawable size in pixels (a window's may change when it is resized).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The size the game asks to render at (a reduced resolution). Recorded, not imposed: a desktop window
    // and a headless surface keep their own size, and the picture fills them. Until set, the drawable size.
    void SetRenderSize(int width, int height);
    SizeI RenderSize() const;

    // --- images ---
    // Decodes a PNG (or any format SDL2_image reads) and keeps it under `name`, replacing an image of the
    // same name. False, with one error line, when the bytes are not an image or one larger than
    // Texture2D::kMaxDecodedSide on a side: the name then draws as the labelled placeholder.
    bool LoadImage(std::string_view name, std::span<const std::byte> bytes);
    // Keeps width x height ARGB pixels under `name` (Texture2D::Apply), replacing an image of that name.
    void UploadPixels(std::string_view name, int width, int height, std::span<const uint32_t> argb,
                      FilterMode mode) override;
    bool FillPixels(std::string_view name, int width, int height, FilterMode mode, const PixelFill& fill) override;
    // Whether the image's pixels are in memory (a let-go image's are not).
    bool HasImage(std::string_view name) const;
    // Pixel size of a loaded image, let go or not, or 0 x 0 (an Image's native size).
    SizeF ImageSize(std::string_view name) const;
    void UnloadImage(std::string_view name) override;
    bool ReadImagePixels(std::string_view name, std::vector<uint32_t>& out) override;
    void SetImageReload(std::string_view name, TextureReload reload) override;
    // Bytes of the pixels of every image in memory (4 a pixel).
    size_t ImageBytes() const override;

    // --- texture budget ---
    void SetTextureBudget(TextureBudget budget);
    const TextureBudget& GetTextureBudget() const { return m_textures.Budget(); }
    // Whether the image was let go for the budget and is made again when drawn.
    bool IsImageLetGo(std::string_view name) const;
    // Makes let-go images again now, as a draw would (behind a loading screen, before what it covers shows).
    void RestoreImages(std::span<const std::string> names);

    // --- frames ---
    void BeginFrame(Color clear = Color::Rgba(0, 0, 0));
    // On a software renderer the screen keeps its pixels from one frame to the next: the first Draw after
    // BeginFrame draws again only the regions where its list draws differently from the previous frame's first
    // list (see ChangedRegions; the images a command reads and the clear colour count), and the rest keeps
    // its pixels. The frame's pixels are the same as a clear and a full draw. A frame whose screen shows more than
    // that list (a later list drawn over it) is drawn whole the next time.
    void Draw(const DrawList& list);
    // Pixels that the last such Draw drew again (the whole frame when it drew everything, 0 when nothing
    // changed); the frame's size on other renderers.
    size_t RedrawnPixels() const { return m_lastRedrawn; }
    // Of the last such Draw's units (see ChangedRegions), how many were left out: hidden under a later one
    // that paints the whole frame opaque, or copied from the kept picture of the frame after them.
    size_t UndrawnUnits() const { return m_regions.Undrawn(); }
    // Pixels that the meshes drawn since BeginFrame could fill, on any target: the rect around each, inside
    // the clip it was drawn under (one drawn twice counts twice).
    size_t MeshPixels() const { return m_meshes.Pixels(); }
    // Stretched copies of image parts kept for sprites drawn at one size frame after frame (software only).
    size_t StretchedCopies() const { return m_scaled.Count(); }
    // Baked copies of image parts kept for effects that recolour or mask (see BlendEffect), over all images.
    size_t BakedCopies() const;
    // Translucent or tinted one to one copies blended straight into the target's pixels (software only).
    size_t CopiesBlendedInPlace() const { return m_copies.Count(); }
    // Writes the current frame as PNG; false on failure (logged). For a window, call it between Draw and
    // EndFrame (after presenting, a window's back buffer is undefined); headless, at any time.
    bool SaveScreenshot(const std::filesystem::path& path);
    // The current frame as ARGB8888 pixels (0xAARRGGBB), row by row; empty on failure. Same timing rule as
    // SaveScreenshot.
    std::vector<uint32_t> ReadPixels();
    // The current frame copied into `into` (resized to the frame); false on failure. Same timing rule.
    bool CaptureScreen(Texture2D& into);
    // Saved by the next EndFrame into the screenshot folder (or the current folder without one).
    void RequestScreenshot(std::string fileName);
    void SetScreenshotOptions(ScreenshotOptions options);
    // Writes due screenshots, then presents (a window) and counts the frame.
    void EndFrame();
    int64_t FrameCount() const { return m_frameCount; }
    // A list drawn into an offscreen target of the frame's size and read back (see OffscreenDrawer); the
    // screen's frame is not touched. Blurred layers inside the list are made at the renderer's own size.
    bool DrawOffscreen(const DrawList& list, int frameWidth, int frameHeight, Color clear, const FrameArea& area,
                       std::span<uint32_t> out) override;
    // Its parts go into a target of their own, kept between the calls.
    OffscreenStep DrawOffscreenStep(OffscreenSteps& steps, size_t pixelBudget, std::span<uint32_t> out) override;
    // The offscreen targets kept (each the frame's size): one that no draw used for kOffscreenIdleFrames frames
    // is let go at the next BeginFrame (a draw spread over frames then starts over).
    static constexpr int64_t kOffscreenIdleFrames = OffscreenPictures::kIdleFrames;
    size_t OffscreenTargets() const;

    // --- input ---
    // Drains the window's events (nothing headless). The second form reuses the caller's vector.
    std::vector<InputEvent> PollInputEvents();
    void PollInputEvents(std::vector<InputEvent>& events);
    // Whether typing produces Text events (an InputField has focus). On by default.
    void SetTextInputActive(bool active);

    // --- engine ---
    // Input phase: PollInputEvents, Quit handling, options.input. Render phase: clear the frame list,
    // options.fill, BeginFrame, Draw, EndFrame. A window also idles the engine (Engine::SetIdleWaiter: it waits
    // for the window's next event) and marks its still frames: one whose list draws as the last one did presents
    // nothing, and while the window is hidden or has lost the focus nothing is drawn at all.
    RenderHook AttachToEngine(Engine& engine, RenderHookOptions options);
    // Whether the last EndFrame presented the frame (a window presents only what changed; headless, always).
    bool Presented() const { return m_presented; }
    // Whether a window draws: shown and not left unfocused (always headless).
    bool WindowDraws() const { return m_input.Draws(); }
    // The list AttachToEngine fills each frame.
    DrawList& FrameList() { return m_frameList; }

    FontLibrary& Fonts() { return m_text.Fonts(); }
    // Texts draw as glyph quads from one atlas (the default), or each rendered into a texture of its own
    // (also where the atlas cannot hold a text's glyphs). Switching forgets the texts drawn so far.
    void SetTextFromAtlas(bool fromAtlas) { m_text.SetFromAtlas(fromAtlas); }
    // Null until a text drew from it.
    const GlyphAtlas* Glyphs() const { return m_text.Glyphs(); }
    // Texts kept that hold a texture of their own (drawn without the atlas).
    size_t TextTextures() const { return m_text.Textures(); }

    // Offscreen targets on this renderer (see RenderTargets); they go with it.
    RenderTargets& Targets() { return *m_targets; }

private:
    using Image = TextureCache::Image;
    struct Layer {
        SDL_Texture* target = nullptr;
        SDL_Texture* blurred = nullptr;
        int width = 0;
        int height = 0;
        float blurRadius = 0.0f;
        float alpha = 1.0f;
        // A mask layer's shapes (in the list being drawn) and which side of them is kept.
        const DrawList* maskList = nullptr;
        BufferRange masks{};
        MaskMode maskMode = MaskMode::None;
        // The pixels the layer can show: all of it, or the bounds of the shapes of an unblurred layer seen
        // only inside them (outside them it ends transparent, which its copy onto the parent leaves as it is).
        FrameArea area{};
    };

    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);

    // Commands [begin, end) of the list, onto the current target.
    void DrawCommands(const DrawList& list, size_t begin, size_t end) override;
    void SetBaseTarget(SDL_Texture* target) override { m_baseTarget = target; }
    // Clears the screen when BeginFrame's clear has not been done yet (before anything else shows it).
    void SettleScreen();
    // Sets the clip of a draw that writes each of its pixels from its own alone (a fill, a one to one copy, a
    // mesh's triangles) to its own clip inside `area` (the rect around the regions being drawn again, or one
    // of them); false when that leaves nothing. Other draws keep their own clip: SDL samples a stretched copy
    // differently once it is clipped.
    bool ClipToRegion(const FrameArea& area);
    bool ClipToRegion() { return ClipToRegion(m_regions.Around()); }
    // Ages the kept pictures (stretched sprites, the mesh picture) by a frame unless the screen stood still.
    void AgeKeptPictures();
    // A screenshot is taken at this frame's EndFrame.
    bool ScreenshotDue() const;
    // Notes the texts of the frame's first screen list when a screenshot is due.
    void KeepFrameTexts(const DrawList& list);
    // The picture, and the frame's texts beside it.
    void SaveFrameShot(const std::filesystem::path& path);
    void DrawSprite(const DrawList& list, const DrawCommand& command);
    // The kept stretched copy of `source` (null: the whole image) at the size of `dest`, when blitting it
    // one to one blends the same pixels as SDL's scaled copy, and its pixels; null otherwise.
    SDL_Texture* ScaledCopy(const Image& image, const SDL_Rect* source, const SDL_Rect& dest,
                            std::span<const uint32_t>& pixels);
    // Whether the part stretched to `dest` and blitted one to one blends the pixels of SDL's scaled copy.
    bool StretchesAlike(const Image& image, const SDL_Rect& part, const SDL_Rect& dest) const;
    void DrawPlaceholder(const DrawList& list, const DrawCommand& command);
    // What a text drawn now needs of the frame.
    TextFrame CurrentTextFrame() const;
    // What a mesh drawn now needs of the frame.
    MeshTarget CurrentMeshTarget() const;
    void PushClip(const RectF& rect);
    void PopClip();
    void ApplyClip() override;
    // The current frame's pixels in `format`, rows `pitch` bytes apart; false (logged) on failure.
    bool ReadFrameInto(void* pixels, int pitch, uint32_t format);
    // A layer; a mask layer when `maskList` is given (the list the command is read from).
    void BeginLayer(const DrawCommand& command, const DrawList* maskList = nullptr);
    void EndLayer();
    // The layer pixels whose centre lies inside one of the shapes, as a bounding rect (empty when none).
    FrameArea MaskBounds(const DrawList& list, BufferRange masks, int width, int height) const;
    // Clears the pixels of m_pixels (the `area` of a width x height layer, read back) on the side of the shapes
    // that is not kept.
    void ApplyMask(const DrawList& list, BufferRange masks, MaskMode mode, int width, int height, const FrameArea& area);
    void EndOpenBrackets() override;
    bool FitsOffscreen(int frameWidth, int frameHeight, const FrameArea& area, std::span<uint32_t> out) const;
    // While DrawOffscreen or a step of it draws (the base target is neither the screen nor the frame base).
    bool DrawingOffscreen() const { return m_baseTarget != nullptr && m_baseTarget != m_regions.FrameBase(); }
    // Commands [begin, end) of `list` drawn into `target` (cleared first when begin is 0); at the list's end
    // the brackets left open are closed and `area` is read into `out`.
    bool DrawOffscreenPart(SDL_Texture* target, const DrawList& list, size_t begin, size_t end, Color clear,
                           const FrameArea& area, std::span<uint32_t> out);
    void RefreshSize();
    void ReleaseLayers();
    // The render hook's frame; false when it showed nothing new (nothing drawn or nothing presented).
    bool RenderFrame(const RenderHookOptions& options);
    // Whether the list draws as the last one presented did (renderers that do not keep their frames).
    bool SameAsPresented(const DrawList& list);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // headless target
    // Where drawing outside layers goes: null (the screen), the frame base while changed regions are drawn,
    // or DrawOffscreen's target while it runs.
    SDL_Texture* m_baseTarget = nullptr;
    OffscreenPictures m_offscreen; // DrawOffscreen's targets
    int m_width = 0;
    int m_height = 0;
    SizeI m_renderSize; // 0 x 0: none asked
    RenderTexts m_text;
    TextureCache m_textures;
    std::unique_ptr<RenderTargets> m_targets;

    // Clip stack of absolute rects (already intersected), per layer depth.
    std::vector<RectF> m_clips;
    std::vector<size_t> m_clipBase;
    std::vector<Layer> m_layers;
    size_t m_layerDepth = 0;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_blurScratch;
    std::vector<uint8_t> m_maskCoverage;
    std::vector<int> m_maskColumns; // ApplyMask's image column per pixel column
    RenderMeshes m_meshes;

    // Software drawing into the screen's own format: target textures and one-to-one copies of stretched
    // parts draw exactly as the screen would, and the screen keeps its pixels (see Draw).
    bool m_softwareTarget = false;
    bool m_frameFresh = false;
    // BeginFrame's clear, left to the first list (which knows what it draws again) or to SettleScreen.
    bool m_clearPending = false;
    Color m_clearColor{};
    ChangedRegions m_regions;
    size_t m_lastRedrawn = 0;
    // BeginFrame calls, for the stretched copies' ageing.
    int64_t m_frames = 0;
    // Frames in which the kept pictures aged: those after a frame that drew pixels again.
    int64_t m_keptAge = 0;
    ScaledSprites m_scaled;
    BlendedCopies m_copies;

    // Whether this frame drew on the screen, whether the next one must present whatever it draws (the window
    // was shown again, exposed or resized), and whether the last EndFrame presented.
    bool m_screenChanged = true;
    bool m_presentDue = true;
    bool m_presented = false;
    // The last list presented, for renderers that draw whole frames.
    DirtyRegions m_presentedList;

    ScreenshotOptions m_screenshots;
    std::vector<std::string> m_requestedShots;
    // The texts of this frame's first screen list, kept while a screenshot of the frame is due.
    std::vector<std::string> m_frameTexts;
    bool m_frameTextsKept = false;
    int64_t m_frameCount = 0;
    DrawList m_frameList;
    std::vector<InputEvent> m_frameEvents;
    WindowInput m_input;
};

} // namespace orvel::platform::render
