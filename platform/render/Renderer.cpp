// The renderer: creation, the frame and its draw list, clips and the engine hooks (its changed regions, meshes
// and texts draw through classes of their own, the window's events turn into input in WindowInput).
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace orvel::platform::render {

using namespace detail;

// --- RenderHook ---

RenderHook::RenderHook(Engine& engine, FrameHookId inputHook, FrameHookId renderHook)
    : m_engine(&engine), m_inputHook(inputHook), m_renderHook(renderHook) {}

// The source loses its engine, so its destructor removes nothing and the hooks are removed once.
RenderHook::RenderHook(RenderHook&& other) noexcept
    : m_engine(other.m_engine), m_inputHook(other.m_inputHook), m_renderHook(other.m_renderHook) {
    other.m_engine = nullptr;
}

// Drops its own hooks before taking over the other's. Without the self check, Reset would clear
// the very values about to be copied.
RenderHook& RenderHook::operator=(RenderHook&& other) noexcept {
    if (this != &other) {
        Reset();
        m_engine = other.m_engine;
        m_inputHook = other.m_inputHook;
        m_renderHook = other.m_renderHook;
        other.m_engine = nullptr;
    }
    return *this;
}

RenderHook::~RenderHook() {
    Reset();
}

// A null m_engine marks an empty handle, which makes a second call harmless. The engine is held by
// plain pointer and must outlive the handle.
void RenderHook::Reset() {
    if (m_engine != nullptr) {
        m_engine->RemoveFrameHook(m_inputHook);
        m_engine->RemoveFrameHook(m_renderHook);
        m_engine->SetIdleWaiter({});
        m_engine = nullptr;
    }
}

// --- creation ---

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : m_window(window), m_renderer(renderer), m_surface(surface), m_offscreen(renderer), m_width(width),
      m_height(height), m_text(renderer, FontLibrary::Default()), m_textures(renderer),
      m_targets(std::make_unique<RenderTargets>(renderer)), m_meshes(renderer, m_textures, m_pixels),
      m_regions(renderer, m_textures, *this), m_scaled(renderer), m_copies(renderer), m_input(window, renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // A target texture draws exactly as the screen only on the software renderer and in the screen's format.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 format = m_surface != nullptr  ? m_surface->format->format
                          : m_window != nullptr ? SDL_GetWindowPixelFormat(m_window)
                                                : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // Both conditions are needed, and the parts below are told the result once, here. A headless
    // renderer meets them by construction: CreateHeadless makes a software renderer on a surface
    // of kPixelFormat.
    m_softwareTarget = software && format == kPixelFormat;
    m_regions.SetKeepsFrames(m_softwareTarget);
    m_text.BlendInPlace(m_softwareTarget, m_surface);
    m_copies.SetTarget(m_softwareTarget, m_surface);
    m_meshes.SetSoftware(m_softwareTarget);
    m_textures.SetStreaming(m_softwareTarget);
    // BeginFrame may leave the clear waiting. It has to happen before the screen is read here,
    // which would otherwise return the previous frame, and before it is drawn onto, as a later
    // clear would wipe that drawing.
    m_targets->SetScreenHook([this](bool drawing) {
        SettleScreen();
        if (drawing) {
            m_regions.Forget(); // the screen shows more than the remembered list
            m_screenChanged = true;
        }
    });
    // The first renderer alive takes these two global roles; a later one leaves them alone. The
    // destructor gives a role up just when this renderer holds it.
    if (Texture2D::GetUploader() == nullptr) {
        Texture2D::SetUploader(this);
    }
    if (OffscreenDrawer::Current() == nullptr) {
        OffscreenDrawer::SetCurrent(this);
    }
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const WindowOptions& options) {
    // The game installs its own SIGINT/SIGTERM handling; touches arrive as finger events only.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("[Render] no video: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 windowFlags = SDL_WINDOW_SHOWN;
    if (options.resizable) {
        windowFlags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), windowFlags);
    if (window == nullptr) {
        log::Error("[Render] cannot open a window: {}", SDL_GetError());
        // Each failure path undoes what came before it, in reverse order, so that every successful
        // init has its matching quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!options.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer = SDL_CreateRenderer(window, -1, flags);
        // Not fatal: the null renderer falls through to the software attempt below, which is also
        // the direct path when options.software is set.
        if (renderer == nullptr) {
            log::Warning("[Render] no accelerated renderer ({}), using software", SDL_GetError());
        }
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log::Error("[Render] cannot create a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log::Info("[Render] window {}x{} with the {} renderer", w, h, info.name != nullptr ? info.name : "?");
    SDL_StartTextInput();
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr, w, h));
}

// The software renderer draws straight into the surface. The new Renderer owns both and frees the
// surface after the SDL renderer.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        // Only out of memory gets here; there is no safe way on without a target.
        log::Error("[Render] cannot create a {}x{} software renderer: {}", width, height, SDL_GetError());
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, surface, width, height));
}

Renderer::~Renderer() {
    if (Texture2D::GetUploader() == this) {
        Texture2D::SetUploader(nullptr);
    }
    if (OffscreenDrawer::Current() == this) {
        OffscreenDrawer::SetCurrent(nullptr);
    }
    // SDL_DestroyRenderer also destroys the textures that belong to the renderer, so everything
    // that holds some lets go first. Done later, those releases would touch textures that no
    // longer exist.
    m_textures.Release();
    m_text.Release();
    ReleaseLayers();
    m_regions.Release();
    m_meshes.Release();
    m_scaled.Clear();
    m_offscreen.Clear();
    m_targets.reset();
    SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
    // The video subsystem is left just when there is a window, because CreateHeadless never starts
    // it.
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::ReleaseLayers() {
    for (Layer& layer : m_layers) {
        if (layer.target != nullptr) {
            SDL_DestroyTexture(layer.target);
        }
        if (layer.blurred != nullptr) {
            SDL_DestroyTexture(layer.blurred);
        }
    }
    m_layers.clear();
}

// Unless both sizes are positive the request is dropped as a whole: 540 x 0 makes RenderSize
// return the drawable size again.
void Renderer::SetRenderSize(int width, int height) {
    m_renderSize = width > 0 && height > 0 ? SizeI{width, height} : SizeI{};
}

SizeI Renderer::RenderSize() const {
    return m_renderSize.w > 0 ? m_renderSize : SizeI{m_width, m_height};
}

// Each side is the larger of the two sizes: a 540 x 960 window with a 1080 x 1920 render size
// gives 1080 x 1920. The clip points into m_clips, so the result is good until the next push or
// pop and is made anew for each text.
TextFrame Renderer::CurrentTextFrame() const {
    const SizeI size = RenderSize();
    return {std::max(m_width, size.w), std::max(m_height, size.h), m_clips.empty() ? nullptr : &m_clips.back(),
            m_frameCount};
}

MeshTarget Renderer::CurrentMeshTarget() const {
    MeshTarget target;
    target.base = m_baseTarget;
    target.width = m_width;
    target.height = m_height;
    target.clip = m_clips.empty() ? nullptr : &m_clips.back();
    // The changed regions are areas of the screen, so a mesh drawn inside a layer does not get
    // them.
    if (m_regions.Drawing() && m_layerDepth == 0) {
        target.regions = m_regions.Rects();
    }
    target.opaqueScreen = m_layerDepth == 0 && !DrawingOffscreen() && m_clearColor.a == 255;
    target.frame = m_frames;
    return target;
}

// Headless, the size is fixed and nothing happens. On a change of the window's drawable size the
// layers and the frame base are let go.
void Renderer::RefreshSize() {
    int w = m_width;
    int h = m_height;
    if (m_window != nullptr) {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    if (w != m_width || h != m_height) {
        m_width = w;
        m_height = h;
        ReleaseLayers();
        m_regions.ReleaseFrameBase();
    }
}

// --- images ---

void Renderer::BeginFrame(Color clear) {
    // Comes first, so that a resize has taken effect before anything of this frame is drawn.
    RefreshSize();
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clips.clear();
    m_clipBase.clear();
    m_layerDepth = 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_clearColor = clear;
    // The clear is just noted. Either SettleScreen does it, or Draw hands the colour to m_regions
    // along with the first list, so a renderer that keeps frames need not wipe pixels it can
    // reuse.
    m_clearPending = true;
    m_screenChanged = false;
    // Without kept frames there is nothing to reuse, so the clear happens now. It sets
    // m_screenChanged, so it has to follow the reset above.
    if (!m_regions.KeepsFrames()) {
        SettleScreen();
    }
    m_frameFresh = true;
    // Counts frames begun and is the clock for pictures and meshes. m_frameCount is a separate
    // clock for texts and screenshots: it moves in EndFrame and also for frames that RenderFrame
    // skips.
    ++m_frames;
    AgeKeptPictures();
    m_offscreen.LetIdleGo(m_frames);
    m_textures.KeepWithinBudget(m_frames);
}

void Renderer::AgeKeptPictures() {
    // A still screen goes on showing the pictures kept for it: they age only while it changes, so that a
    // small change after a while still finds them instead of making a whole stretched sprite or mesh again.
    if (m_lastRedrawn > 0) {
        ++m_keptAge;
    }
    // Both get m_keptAge instead of the frame number. While m_lastRedrawn is 0 it stands still, so
    // 300 unchanged frames age the kept pictures by nothing.
    m_scaled.BeginFrame(m_keptAge);
    m_meshes.BeginFrame(m_keptAge);
}

// Does the waiting clear at most once per BeginFrame; further calls return at once. It may run
// while another target is current, so the clear goes to the screen and the target and clip are
// then put back.
void Renderer::SettleScreen() {
    if (!m_clearPending) {
        return;
    }
    m_clearPending = false;
    m_regions.Forget();
    m_screenChanged = true;
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderTarget(m_renderer, target);
    ApplyClip();
}

// The first screen list of a frame goes to m_regions, which may redraw just what changed. Later
// lists go on top of the picture in full, and so does a first list that finds the clear already
// done.
void Renderer::Draw(const DrawList& list) {
    // Only the screen's first list of a frame: offscreen lists and later lists draw over other pictures.
    const bool first = m_frameFresh && m_baseTarget == nullptr;
    if (first) {
        m_frameFresh = false;
        KeepFrameTexts(list);
        // Assumes a full redraw, 518400 pixels at 540 x 960. The regional path below replaces this
        // with the number it returns.
        m_lastRedrawn = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    }
    if (first && m_clearPending && m_clips.empty()) {
        // m_regions.Draw takes over the clear by getting its colour. Were the flag left set,
        // SettleScreen in EndFrame would wipe the finished frame.
        m_clearPending = false;
        m_lastRedrawn = m_regions.Draw(list, {m_width, m_height}, m_clearColor, m_frames);
    } else {
        // A list for an offscreen target skips this, as it changes nothing on the screen. For the
        // screen, the clear has to land below the list.
        if (m_baseTarget == nullptr) {
            SettleScreen();
            m_regions.Forget(); // the screen shows more than the remembered list
            m_screenChanged = true;
        }
        DrawCommands(list, 0, list.Size());
    }
    EndOpenBrackets();
}

// Runs the commands from begin up to, but not including, end. Clips, layers and masks are handled
// even when the current clip is empty, because their closing commands follow later and must find a
// match.
void Renderer::DrawCommands(const DrawList& list, size_t begin, size_t end) {
    for (const DrawCommand& command : list.Commands().subspan(begin, end - begin)) {
        const bool clippedAway = !m_clips.empty() && m_clips.back().IsEmpty();
        switch (command.type) {
        case DrawCommandType::FillRect:
            if (!clippedAway && command.color.a > 0) {
                // Regions apply to the screen itself, not to the inside of a layer. When the clip
                // leaves nothing of the region, the fill is skipped.
                const bool regional = m_regions.Drawing() && m_layerDepth == 0;
                if (regional && !ClipToRegion()) {
                    break;
                }
                const SDL_FRect rect = ToSdl(command.rect);
                // An opaque colour blends to itself; the plain fill writes the same pixels without the
                // per-pixel blend.
                const bool opaque = command.color.a == 255;
                if (opaque) {
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                }
                SDL_SetRenderDrawColor(m_renderer, command.color.r, command.color.g, command.color.b, command.color.a);
                SDL_RenderFillRectF(m_renderer, &rect);
                if (opaque) {
                    // BeginFrame sets blending once for the whole frame, so an opaque fill has to
                    // restore it for the draws that follow.
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                }
                if (regional) {
                    // ClipToRegion narrowed the SDL clip for this fill; this brings back the
                    // list's own clip.
                    ApplyClip();
                }
            }
            break;
        case DrawCommandType::Sprite:
            if (!clippedAway) {
                DrawSprite(list, command);
            }
            break;
        case DrawCommandType::Text:
            if (!clippedAway) {
                m_text.Draw(list.Chars(command.name), command, CurrentTextFrame());
            }
            break;
        case DrawCommandType::Mesh:
            if (!clippedAway) {
                m_meshes.Draw(list, command, CurrentMeshTarget());
            }
            break;
        case DrawCommandType::PushClip:
            PushClip(command.rect);
            break;
        case DrawCommandType::PopClip:
            PopClip();
            break;
        case DrawCommandType::BeginLayer:
            BeginLayer(command);
            break;
        case DrawCommandType::EndLayer:
            EndLayer();
            break;
        case DrawCommandType::BeginMask:
            // A mask opens as a layer that also gets the list, and the same EndLayer command
            // closes it.
            BeginLayer(command, &list);
            break;
        }
    }
}

// Closes whatever a list left open, so that the next list starts without its layers and clips. An
// unbalanced list is logged but still drawn.
void Renderer::EndOpenBrackets() {
    if (m_layerDepth > 0 || !m_clips.empty()) {
        log::Warning("[Render] draw list ended with {} open layer(s) and {} open clip(s)", m_layerDepth,
                     m_clips.size());
    }
    while (m_layerDepth > 0) {
        EndLayer();
    }
    m_clips.clear();
    ApplyClip();
}

// --- clips ---

void Renderer::PushClip(const RectF& rect) {
    RectF clip = rect;
    if (!m_clips.empty()) {
        // A nested clip can shrink the outer one but not reach beyond it: 0 to 100 met with 50 to
        // 150 leaves 50 to 100 on each axis. An empty result is pushed too, so that its pop still
        // matches.
        clip = m_clips.back().Intersect(rect);
    }
    m_clips.push_back(clip);
    ApplyClip();
}

void Renderer::PopClip() {
    // Clips up to the base cannot be popped: with a base of 2 and 2 clips open, the pop is refused
    // and the outer clips stay.
    const size_t base = m_clipBase.empty() ? 0 : m_clipBase.back();
    if (m_clips.size() <= base) {
        log::Warning("[Render] clip pop without a matching push, ignored");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    SetOwnClip(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
}

bool Renderer::ClipToRegion(const FrameArea& area) {
    return ClipInside(m_renderer, area, m_clips.empty() ? nullptr : &m_clips.back());
}

// --- layers ---

void Renderer::EndFrame() {
    // A frame in which nothing was drawn still has to show its clear colour.
    SettleScreen();
    ++m_frameCount;
    // The count was just raised, so it starts at 1: with everyFrames at 60 the first file is
    // frame_000060.png. Shots are taken before the present, after which the back buffer's content
    // can no longer be relied on.
    if (m_screenshots.everyFrames > 0 && m_frameCount % m_screenshots.everyFrames == 0) {
        SaveFrameShot(m_screenshots.folder / fmt::format("frame_{:06}.png", m_frameCount));
    }
    for (const std::string& name : m_requestedShots) {
        SaveFrameShot(m_screenshots.folder / name);
    }
    m_requestedShots.clear();
    m_frameTexts.clear();
    m_frameTextsKept = false;
    // A window's pixels stay on the screen until it presents again: a frame that drew nothing new leaves them.
    m_presented = m_window == nullptr || m_screenChanged || m_presentDue;
    // m_presentDue forces a present although no pixel changed, as asked for by PollInputEvents.
    // Headless, m_presented is true for each frame that gets here.
    if (m_presented) {
        SDL_RenderPresent(m_renderer);
        m_presentDue = false;
    }
    m_text.EvictUnused(m_frameCount);
}

// --- engine ---

RenderHook Renderer::AttachToEngine(Engine& engine, RenderHookOptions options) {
    // Both hooks use the same options, so they share ownership, and the options live until the
    // last hook is gone. The lambdas also keep this and the engine by reference, so the returned
    // handle must go before either of them.
    auto shared = std::make_shared<RenderHookOptions>(std::move(options));
    const FrameHookId input = engine.AddFrameHook(FramePhase::Input, [this, shared, &engine] {
        PollInputEvents(m_frameEvents);
        if (shared->quitOnQuitEvent) {
            // Quit is acted on here, but the event stays in the list and still reaches the input
            // callback.
            for (const InputEvent& event : m_frameEvents) {
                if (event.type == InputEventType::Quit) {
                    engine.Quit();
                }
            }
        }
        if (shared->input) {
            shared->input(m_frameEvents);
        }
    });
    const FrameHookId render = engine.AddFrameHook(FramePhase::Render, [this, shared, &engine] {
        if (!RenderFrame(*shared) && m_window != nullptr) {
            engine.MarkFrameStill();
        }
    });
    if (m_window != nullptr) {
        engine.SetIdleWaiter([](double seconds) {
            // Rounded up: a timer due in 0.4 ms is not waited for by spinning.
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(seconds * 1000.0))));
        });
    }
    return RenderHook(engine, input, render);
}

// Returns whether a frame was presented. While the window does not draw, the list is not even
// filled and no frame is counted.
bool Renderer::RenderFrame(const RenderHookOptions& options) {
    if (!WindowDraws()) {
        m_presented = false;
        return false;
    }
    m_frameList.Clear();
    if (options.fill) {
        options.fill(m_frameList);
    }
    // A renderer that draws whole frames skips a frame that would draw the same pixels: its window goes on
    // showing them.
    if (m_window != nullptr && !m_regions.KeepsFrames()) {
        // SameAsPresented also stores the new list, so it stands first, where a changed colour
        // cannot skip it. m_clearColor is still the previous frame's, as BeginFrame comes later.
        const bool same = SameAsPresented(m_frameList) && options.clearColor == m_clearColor;
        if (same && !m_presentDue && !ScreenshotDue()) {
            m_presented = false;
            // A skipped frame still counts, so texts go on ageing while the window stands still.
            ++m_frameCount;
            m_text.EvictUnused(m_frameCount);
            return false;
        }
    }
    BeginFrame(options.clearColor);
    Draw(m_frameList);
    EndFrame();
    return m_presented;
}

bool Renderer::SameAsPresented(const DrawList& list) {
    // Compares the list with the remembered one and takes its place. The version of each named
    // picture goes in as well, so new pixels under an old name count as a change.
    m_presentedList.Update(list, m_width, m_height, [this](std::string_view name) { return m_textures.Version(name); });
    return m_presentedList.Rects().empty();
}

// --- input ---

std::vector<InputEvent> Renderer::PollInputEvents() {
    std::vector<InputEvent> events;
    PollInputEvents(events);
    return events;
}

void Renderer::PollInputEvents(std::vector<InputEvent>& events) {
    const WindowInput::Changes changes = m_input.Poll(events, {m_width, m_height});
    if (changes.resized) {
        RefreshSize();
    }
    if (changes.presentDue) {
        m_presentDue = true;
    }
    if (changes.drawsAgain) {
        // With the remembered list gone, the next frame does not pass for the same one and is
        // drawn in full.
        m_presentedList.Forget();
    }
}

void Renderer::SetTextInputActive(bool active) {
    m_input.SetTextActive(active);
}

} // namespace orvel::platform::render
