// The renderer: creation, the frame and its draw list, meshes, clips, input and the engine hooks.
#include "platform/render/Renderer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace orvel::platform::render {

using namespace detail;

namespace {

// A kept mesh picture not drawn for this many frames is let go (two seconds at 60 fps).
constexpr int64_t kMeshPictureKeepFrames = 120;
// Frames after a mesh picture was made in which another is made only for a mesh seen before.
constexpr int64_t kMeshPictureSettleFrames = 30;

} // namespace

// --- RenderHook ---

RenderHook::RenderHook(Engine& engine, FrameHookId inputHook, FrameHookId renderHook)
    : m_engine(&engine), m_inputHook(inputHook), m_renderHook(renderHook) {}

RenderHook::RenderHook(RenderHook&& other) noexcept
    : m_engine(other.m_engine), m_inputHook(other.m_inputHook), m_renderHook(other.m_renderHook) {
    other.m_engine = nullptr;
}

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

void RenderHook::Reset() {
    if (m_engine != nullptr) {
        m_engine->RemoveFrameHook(m_inputHook);
        m_engine->RemoveFrameHook(m_renderHook);
        m_engine = nullptr;
    }
}

// --- creation ---

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : m_window(window), m_renderer(renderer), m_surface(surface), m_width(width), m_height(height),
      m_fonts(FontLibrary::Default()), m_targets(std::make_unique<RenderTargets>(renderer)), m_scaled(renderer) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // A target texture draws exactly as the screen only on the software renderer and in the screen's format.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 format = m_surface != nullptr  ? m_surface->format->format
                          : m_window != nullptr ? SDL_GetWindowPixelFormat(m_window)
                                                : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    m_softwareTarget = software && format == kPixelFormat;
    m_keepsFrames = m_softwareTarget;
    m_targets->SetScreenHook([this](bool drawing) {
        SettleScreen();
        if (drawing) {
            m_regions.Forget(); // the screen shows more than the remembered list
        }
    });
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
    for (const ScreenPicture& target : {m_offscreen, m_steps}) {
        if (target.texture != nullptr) {
            SDL_DestroyTexture(target.texture);
        }
    }
    for (auto& [name, image] : m_images) {
        SDL_DestroyTexture(image.texture);
    }
    for (auto& [name, baked] : m_baked) {
        for (const Baked& b : baked) {
            SDL_DestroyTexture(b.texture);
        }
    }
    for (auto& [key, entry] : m_texts) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    m_glyphs.reset();
    ReleaseLayers();
    ReleaseFrameBase();
    ReleaseMeshPicture();
    ReleaseKeptPicture();
    m_scaled.Clear();
    m_targets.reset();
    SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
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

void Renderer::ReleaseFrameBase() {
    if (m_frameBase != nullptr) {
        SDL_DestroyTexture(m_frameBase);
        m_frameBase = nullptr;
    }
    m_regions.Forget();
}

void Renderer::SetRenderSize(int width, int height) {
    m_renderSize = width > 0 && height > 0 ? SizeI{width, height} : SizeI{};
}

SizeI Renderer::RenderSize() const {
    return m_renderSize.w > 0 ? m_renderSize : SizeI{m_width, m_height};
}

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
        ReleaseFrameBase();
    }
}

// --- images ---

void Renderer::BeginFrame(Color clear) {
    RefreshSize();
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clips.clear();
    m_clipBase.clear();
    m_layerDepth = 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_clearColor = clear;
    m_clearPending = true;
    if (!m_keepsFrames) {
        SettleScreen();
    }
    m_frameFresh = true;
    m_meshPixels = 0;
    ++m_frames;
    AgeKeptPictures();
    KeepWithinBudget();
}

void Renderer::AgeKeptPictures() {
    // A still screen goes on showing the pictures kept for it: they age only while it changes, so that a
    // small change after a while still finds them instead of making a whole stretched sprite or mesh again.
    if (m_lastRedrawn > 0) {
        ++m_keptAge;
    }
    m_scaled.BeginFrame(m_keptAge);
    if (m_meshPicture.texture != nullptr && m_keptAge - m_meshPicture.lastUsedAge > kMeshPictureKeepFrames) {
        ReleaseMeshPicture();
    }
}

void Renderer::SettleScreen() {
    if (!m_clearPending) {
        return;
    }
    m_clearPending = false;
    m_regions.Forget();
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderTarget(m_renderer, target);
    ApplyClip();
}

void Renderer::Draw(const DrawList& list) {
    // Only the screen's first list of a frame: offscreen lists and later lists draw over other pictures.
    const bool first = m_frameFresh && m_baseTarget == nullptr;
    if (first) {
        m_frameFresh = false;
        KeepFrameTexts(list);
        m_lastRedrawn = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    }
    if (first && m_clearPending && m_clips.empty()) {
        DrawChangedRegions(list);
    } else {
        if (m_baseTarget == nullptr) {
            SettleScreen();
            m_regions.Forget(); // the screen shows more than the remembered list
        }
        DrawCommands(list, 0, list.Size());
    }
    EndOpenBrackets();
}

void Renderer::DrawChangedRegions(const DrawList& list) {
    m_clearPending = false;
    if (!(m_regionsClear == m_clearColor)) {
        m_regions.Forget();
        m_regionsClear = m_clearColor;
    }
    // An image's version, and the mark that keeps it from being let go while its pixels show.
    m_regions.Update(list, m_width, m_height, [this](std::string_view name) -> uint64_t {
        if (auto it = m_images.find(name); it != m_images.end()) {
            it->second.lastDrawn = m_frames;
            return it->second.version;
        }
        return IsImageLetGo(name) ? ~uint64_t{0} : 0;
    });
    const std::span<const FrameArea> rects = m_regions.Rects();
    m_lastRedrawn = m_regions.DirtyPixels();
    // Units under the last one that paints the whole frame opaque are not drawn; the frame as it stands after
    // that one and the units over it that stay the same is kept as a picture.
    const size_t cover = CoveringUnit(list);
    const size_t same = m_regions.SameUnits(cover, m_keptUnder.lastCover);
    m_keptUnder.lastCover = cover;
    const KeptPicture* picture = KeptPictureFor(same);
    const size_t kept = picture != nullptr ? picture->units : 0;
    m_keptUnder.undrawn = 0;
    if (rects.empty()) {
        return;
    }
    if ((!m_regions.Whole() || cover + same > 0) && m_frameBase == nullptr) {
        m_frameBase = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        if (m_frameBase == nullptr) {
            log::Error("[Render] cannot create the frame base, drawing whole frames: {}", SDL_GetError());
            m_keepsFrames = false;
        } else {
            SDL_SetTextureBlendMode(m_frameBase, SDL_BLENDMODE_NONE);
        }
    }
    if (m_regions.Whole() || m_frameBase == nullptr) {
        m_lastRedrawn = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        if (m_frameBase != nullptr && cover + same > 0) {
            DrawOverKeptPicture(list, cover, same, picture);
            return;
        }
        SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(m_renderer);
        DrawCommands(list, 0, list.Size());
        if (!m_keepsFrames) {
            m_regions.Forget();
        }
        return;
    }
    // Inside the regions only the units that reach them draw; what they draw outside is never copied.
    m_baseTarget = m_frameBase;
    SDL_SetRenderTarget(m_renderer, m_frameBase);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    for (const FrameArea& area : rects) {
        const SDL_Rect rect = ToSdl(area);
        if (picture != nullptr) {
            SDL_RenderCopy(m_renderer, picture->texture, &rect, &rect);
        } else {
            SDL_RenderFillRect(m_renderer, &rect);
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_regionClip = m_regions.Around();
    m_regionClipOn = true;
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    const size_t first = kept > 0 ? cover + kept : cover;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].clip || (i >= first && m_regions.Touches(units[i]))) {
            DrawCommands(list, units[i].begin, units[i].end);
        }
    }
    m_keptUnder.undrawn = first;
    m_regionClipOn = false;
    EndOpenBrackets();
    m_baseTarget = nullptr;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    for (const FrameArea& area : rects) {
        const SDL_Rect rect = ToSdl(area);
        SDL_RenderCopy(m_renderer, m_frameBase, &rect, &rect);
    }
    ApplyClip();
}

bool Renderer::IsOpaque(const Image& image) const {
    if (image.opaqueFor != image.version) {
        image.opaque = !image.pixels.empty() &&
                       std::ranges::all_of(image.pixels, [](uint32_t argb) { return (argb >> 24) == 0xFFu; });
        image.opaqueFor = image.version;
    }
    return image.opaque;
}

bool Renderer::IsOpaque(const Image& image, const RectF& source) const {
    if (source.IsEmpty()) {
        return IsOpaque(image);
    }
    const int x0 = std::clamp(static_cast<int>(std::floor(source.x)), 0, image.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(source.y)), 0, image.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(source.x + source.w)), x0, image.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(source.y + source.h)), y0, image.height);
    const FrameArea part{x0, y0, x1 - x0, y1 - y0};
    const FrameArea& last = image.opaquePart;
    if (image.opaquePartFor != image.version || last.x != part.x || last.y != part.y || last.width != part.width ||
        last.height != part.height) {
        bool opaque = part.width > 0 && part.height > 0 &&
                      image.pixels.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        for (int y = y0; opaque && y < y1; ++y) {
            const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
            opaque = std::all_of(row + x0, row + x1, [](uint32_t argb) { return (argb >> 24) == 0xFFu; });
        }
        image.opaquePart = part;
        image.opaquePartFor = image.version;
        image.partOpaque = opaque;
    }
    return image.partOpaque;
}

bool Renderer::CoversFrame(const DrawList& list, const DirtyRegions::Unit& unit) const {
    const FrameArea& b = unit.bounds;
    if (unit.clip || unit.end != unit.begin + 1 || b.x != 0 || b.y != 0 || b.width != m_width || b.height != m_height) {
        return false;
    }
    const DrawCommand& c = list.Commands()[unit.begin];
    const auto covers = [&](float left, float top, float right, float bottom) {
        return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(m_width) &&
               bottom >= static_cast<float>(m_height);
    };
    if (c.type == DrawCommandType::FillRect) {
        return c.color.a == 255 && covers(c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h);
    }
    const Image* image = FindImage(list.Chars(c.name));
    if (image == nullptr || EffectBlendMode(c.effect) != SDL_BLENDMODE_BLEND || c.effect.ReadsMask() ||
        EffectAlpha(c.effect, list.Chars(c.effectMask)) < 1.0f ||
        !IsOpaque(*image, c.type == DrawCommandType::Sprite ? c.source : RectF{})) {
        return false;
    }
    if (c.type == DrawCommandType::Sprite) {
        // A whole opaque image (or all of one part of it) stretched over the frame.
        const FrameArea dest = RoundedPixels(c.rect);
        return c.color.a == 255 && c.rotation == 0.0f && dest.x <= 0 && dest.y <= 0 && dest.x + dest.width >= m_width &&
               dest.y + dest.height >= m_height;
    }
    if (c.type != DrawCommandType::Mesh) {
        return false;
    }
    // An upright quad around the frame, of opaque corners: its two triangles fill every pixel.
    const std::span<const Vertex> v = list.Vertices(c.vertices);
    const std::span<const int> indices = list.Indices(c.indices);
    constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || !std::ranges::equal(indices, kQuad)) {
        return false;
    }
    float left = v[0].position.x;
    float top = v[0].position.y;
    float right = left;
    float bottom = top;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        const Vec2 q = v[(i + 1) % 4].position;
        if ((p.x != q.x && p.y != q.y) || v[i].color.a != 255) {
            return false;
        }
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return covers(left, top, right, bottom);
}

size_t Renderer::CoveringUnit(const DrawList& list) const {
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    for (size_t i = units.size(); i-- > 1;) {
        if (CoversFrame(list, units[i])) {
            return i;
        }
    }
    return 0;
}

const Renderer::KeptPicture* Renderer::KeptPictureFor(size_t same) {
    const KeptPicture* best = nullptr;
    for (KeptPicture& kept : m_keptUnder.pictures) {
        if (kept.units > 0 &&
            (kept.width != m_width || kept.height != m_height || !(kept.clear == m_clearColor) || same < kept.units)) {
            kept.units = 0;
        }
        if (kept.units > 0 && (best == nullptr || kept.units > best->units)) {
            best = &kept;
        }
    }
    return best;
}

void Renderer::ReplayClips(const DrawList& list, size_t units) {
    const std::span<const DirtyRegions::Unit> all = m_regions.Units();
    for (size_t i = 0; i < units && i < all.size(); ++i) {
        if (all[i].clip) {
            DrawCommands(list, all[i].begin, all[i].end);
        }
    }
}

void Renderer::DrawOverKeptPicture(const DrawList& list, size_t cover, size_t same, const KeptPicture* kept) {
    const std::span<const DirtyRegions::Unit> units = m_regions.Units();
    const auto commandOf = [&](size_t unit) { return unit < units.size() ? units[unit].begin : list.Size(); };
    m_baseTarget = m_frameBase;
    SDL_SetRenderTarget(m_renderer, m_frameBase);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const size_t from = kept != nullptr ? kept->units : 0;
    size_t drawn = cover + from;
    if (kept != nullptr) {
        SDL_RenderCopy(m_renderer, kept->texture, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(m_renderer);
    }
    ReplayClips(list, drawn);
    m_keptUnder.undrawn = drawn;
    // What stood the same since the last frame is likely to stand in the next: kept once drawn, in place of
    // a picture let go, else of the one of fewer units.
    if (same > from) {
        DrawCommands(list, commandOf(drawn), commandOf(cover + same));
        drawn = cover + same;
        KeptPicture* into = nullptr;
        for (KeptPicture& candidate : m_keptUnder.pictures) {
            if (candidate.units == 0) {
                into = &candidate;
                break;
            }
        }
        KeptPicture(&pictures)[2] = m_keptUnder.pictures;
        if (into == nullptr) {
            into = pictures[0].units < pictures[1].units ? &pictures[0] : &pictures[1];
        }
        into->units = 0;
        if (FitScreenPicture(*into, SDL_BLENDMODE_NONE)) {
            SDL_SetRenderTarget(m_renderer, into->texture);
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_frameBase, nullptr, nullptr);
            SDL_SetRenderTarget(m_renderer, m_frameBase);
            ApplyClip();
            into->units = same;
            into->clear = m_clearColor;
        }
    }
    DrawCommands(list, commandOf(drawn), list.Size());
    EndOpenBrackets();
    m_baseTarget = nullptr;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_frameBase, nullptr, nullptr);
    ApplyClip();
}

bool Renderer::FitScreenPicture(ScreenPicture& picture, int blendMode) {
    return FitTarget(picture, m_width, m_height, blendMode);
}

bool Renderer::FitTarget(ScreenPicture& picture, int width, int height, int blendMode) {
    if (picture.texture != nullptr && picture.width == width && picture.height == height) {
        return true;
    }
    if (picture.texture != nullptr) {
        SDL_DestroyTexture(picture.texture);
    }
    picture.texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    picture.width = width;
    picture.height = height;
    if (picture.texture != nullptr) {
        SDL_SetTextureBlendMode(picture.texture, static_cast<SDL_BlendMode>(blendMode));
    }
    return picture.texture != nullptr;
}

void Renderer::ReleaseKeptPicture() {
    for (const KeptPicture& kept : m_keptUnder.pictures) {
        if (kept.texture != nullptr) {
            SDL_DestroyTexture(kept.texture);
        }
    }
    m_keptUnder = {};
}

bool Renderer::ClipToRegion(const FrameArea& area) {
    SDL_Rect clip = ToSdl(area);
    if (!m_clips.empty()) {
        const SDL_Rect own = ToSdlRounded(m_clips.back());
        if (own.w <= 0 || own.h <= 0) {
            return true; // SDL keeps the clip in force (see ApplyClip)
        }
        SDL_Rect both{};
        if (SDL_IntersectRect(&clip, &own, &both) == SDL_FALSE) {
            return false;
        }
        clip = both;
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
    return true;
}

void Renderer::DrawCommands(const DrawList& list, size_t begin, size_t end) {
    for (const DrawCommand& command : list.Commands().subspan(begin, end - begin)) {
        const bool clippedAway = !m_clips.empty() && m_clips.back().IsEmpty();
        switch (command.type) {
        case DrawCommandType::FillRect:
            if (!clippedAway && command.color.a > 0) {
                const bool regional = m_regionClipOn && m_layerDepth == 0;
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
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                }
                if (regional) {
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
                DrawText(list.Chars(command.name), command);
            }
            break;
        case DrawCommandType::Mesh:
            if (!clippedAway) {
                DrawMesh(list, command);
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
            BeginLayer(command, &list);
            break;
        }
    }
}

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

namespace {

bool SameArea(const FrameArea& a, const FrameArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

size_t MeshHash(uint64_t version, std::span<const Vertex> vertices, std::span<const int> indices) {
    const auto bytes = [](auto span) {
        return std::string_view(reinterpret_cast<const char*>(span.data()), span.size_bytes());
    };
    const std::hash<std::string_view> hash;
    return hash(bytes(vertices)) ^ (hash(bytes(indices)) * 31) ^ std::hash<uint64_t>{}(version);
}

} // namespace

void Renderer::DrawMesh(const DrawList& list, const DrawCommand& command) {
    std::span<const Vertex> vertices = list.Vertices(command.vertices);
    std::span<const int> indices = list.Indices(command.indices);
    if (vertices.empty()) {
        return;
    }
    if (indices.empty() && vertices.size() % 3 != 0) {
        log::Warning("[Render] mesh of {} vertices without indices is not whole triangles", vertices.size());
    }
    SDL_Texture* texture = nullptr;
    if (const Image* image = DrawnImage(list.Chars(command.name)); image != nullptr) {
        const std::string_view mask = list.Chars(command.effectMask);
        texture = EffectTexture(list.Chars(command.name), *image, command.effect, mask, nullptr);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Geometry takes its alpha from the vertices: a cross-fade scales theirs.
        if (const float alpha = EffectAlpha(command.effect, mask); alpha < 1.0f) {
            m_fadedVertices.assign(vertices.begin(), vertices.end());
            for (Vertex& v : m_fadedVertices) {
                v.color = v.color.WithAlphaScaled(alpha);
            }
            vertices = m_fadedVertices;
        }
        SDL_SetTextureBlendMode(texture, EffectBlendMode(command.effect));
        if (DrawMeshPicture(*image, command, texture, vertices, indices)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    if (m_regionClipOn && m_layerDepth == 0) {
        // SDL fills a triangle's pixels inside the clip exactly as it fills them unclipped. Filling costs far
        // more a pixel than copying: each changed region is filled on its own, not the rect around them all.
        InEachRegion([&](const FrameArea&) { RenderGeometry(texture, vertices, indices); });
    } else {
        RenderGeometry(texture, vertices, indices);
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

bool Renderer::ComposesAlike(const Image& image, const DrawCommand& command, std::span<const Vertex> vertices) const {
    if (EffectBlendMode(command.effect) != SDL_BLENDMODE_BLEND || command.effect.ReadsMask() || image.pixels.empty()) {
        return false;
    }
    return IsOpaque(image) && std::ranges::all_of(vertices, [](const Vertex& v) { return v.color.a == 255; });
}

bool Renderer::DrawMeshPicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                               std::span<const Vertex> vertices, std::span<const int> indices) {
    // Only onto the screen (its own or the frame base) of a software renderer, whose pixels are opaque: a
    // layer's may be transparent, and a copy keeps the alpha below where the filler writes an opaque one.
    if (!m_softwareTarget || m_layerDepth > 0 || (m_baseTarget != nullptr && m_baseTarget != m_frameBase) ||
        m_clearColor.a != 255) {
        return false;
    }
    MeshPicture& kept = m_meshPicture;
    const FrameArea clip = OwnClip();
    const bool same = kept.texture != nullptr && kept.width == m_width && kept.height == m_height &&
                      kept.version == image.version && kept.effect == command.effect && SameArea(kept.clip, clip) &&
                      std::ranges::equal(kept.vertices, vertices) && std::ranges::equal(kept.indices, indices);
    if (!same) {
        if ((kept.texture != nullptr && kept.lastUsed == m_frames) || !ComposesAlike(image, command, vertices)) {
            return false; // the picture serves another mesh of this frame, or would not be the same
        }
        // A mesh seen for the first time is filled directly, and kept when it shows again unchanged: a few
        // changed regions fill far fewer pixels than the whole picture, and one that changes every frame
        // would cost a picture each time. In a whole frame a mesh is kept at once, unless one was a moment ago.
        const size_t hash = MeshHash(image.version, vertices, indices);
        const bool seenBefore = m_meshSeen == hash && m_meshSeenFrame < m_frames;
        const bool madeLately = m_meshMadeFrame >= 0 && m_frames - m_meshMadeFrame <= kMeshPictureSettleFrames;
        if ((m_regionClipOn || madeLately) && !seenBefore) {
            m_meshSeen = hash;
            m_meshSeenFrame = m_frames;
            return false;
        }
        if (!MakeMeshPicture(image, command, texture, vertices, indices, clip)) {
            return false;
        }
    }
    kept.lastUsed = m_frames;
    kept.lastUsedAge = m_keptAge;
    const SDL_Rect bounds = ToSdl(kept.bounds);
    const auto copy = [&](const SDL_Rect& area) {
        if (SDL_Rect part{}; SDL_IntersectRect(&area, &bounds, &part) == SDL_TRUE) {
            SDL_RenderCopy(m_renderer, kept.texture, &part, &part);
        }
    };
    if (m_regionClipOn) {
        InEachRegion([&](const FrameArea& area) { copy(ToSdl(area)); });
    } else {
        copy(bounds); // under the draw's own clip
    }
    return true;
}

bool Renderer::MakeMeshPicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                               std::span<const Vertex> vertices, std::span<const int> indices, const FrameArea& clip) {
    MeshPicture& kept = m_meshPicture;
    const SDL_Rect around = MeshAround(vertices);
    const SDL_Rect within = ToSdl(clip);
    SDL_Rect bounds{};
    if (SDL_IntersectRect(&around, &within, &bounds) == SDL_FALSE) {
        return false;
    }
    if (kept.texture == nullptr || kept.width != m_width || kept.height != m_height) {
        ReleaseMeshPicture();
        if (!FitScreenPicture(kept, SDL_BLENDMODE_BLEND)) {
            log::Warning("[Render] cannot keep a mesh as a picture, filling it each time: {}", SDL_GetError());
            return false;
        }
    }
    // Transparent where no triangle fills: the copy leaves those pixels as they are. Filled under the draw's
    // own clip, as a direct fill would be (SDL draws an upright textured quad as a stretched copy).
    SDL_SetRenderTarget(m_renderer, kept.texture);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &bounds);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(m_renderer, &within);
    RenderGeometry(texture, vertices, indices);
    SDL_SetRenderTarget(m_renderer, m_baseTarget);
    ApplyClip();
    kept.version = image.version;
    kept.effect = command.effect;
    kept.vertices.assign(vertices.begin(), vertices.end());
    kept.indices.assign(indices.begin(), indices.end());
    kept.bounds = {bounds.x, bounds.y, bounds.w, bounds.h};
    kept.clip = clip;
    m_meshMadeFrame = m_frames;
    return true;
}

FrameArea Renderer::OwnClip() const {
    const SDL_Rect screen{0, 0, m_width, m_height};
    if (m_clips.empty()) {
        return {0, 0, m_width, m_height};
    }
    const SDL_Rect own = ToSdlRounded(m_clips.back());
    SDL_Rect inside{};
    SDL_IntersectRect(&own, &screen, &inside);
    return {inside.x, inside.y, inside.w, inside.h};
}

void Renderer::ReleaseMeshPicture() {
    if (m_meshPicture.texture != nullptr) {
        SDL_DestroyTexture(m_meshPicture.texture);
    }
    m_meshPicture = {};
}

void Renderer::RenderGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    SDL_Rect reach{};
    SDL_GetRendererOutputSize(m_renderer, &reach.w, &reach.h); // the target's size while one is set
    if (SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE) {
        SDL_RenderGetClipRect(m_renderer, &reach);
    }
    const SDL_Rect bounds = MeshAround(vertices);
    if (SDL_Rect covered{}; SDL_IntersectRect(&bounds, &reach, &covered) == SDL_TRUE) {
        m_meshPixels += static_cast<size_t>(covered.w) * static_cast<size_t>(covered.h);
    }
    static_assert(sizeof(Color) == sizeof(SDL_Color));
    const int stride = static_cast<int>(sizeof(Vertex));
    const int indexCount = indices.empty() ? 0 : static_cast<int>(indices.size());
    const int vertexCount =
        indices.empty() ? static_cast<int>(vertices.size() / 3 * 3) : static_cast<int>(vertices.size());
    SDL_RenderGeometryRaw(m_renderer, texture, &vertices[0].position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, &vertices[0].uv.x, stride,
                          vertexCount, indices.empty() ? nullptr : indices.data(), indexCount, sizeof(int));
}

// --- clips ---

void Renderer::PushClip(const RectF& rect) {
    RectF clip = rect;
    if (!m_clips.empty()) {
        clip = m_clips.back().Intersect(rect);
    }
    m_clips.push_back(clip);
    ApplyClip();
}

void Renderer::PopClip() {
    const size_t base = m_clipBase.empty() ? 0 : m_clipBase.back();
    if (m_clips.size() <= base) {
        log::Warning("[Render] clip pop without a matching push, ignored");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // An empty rect would switch SDL's clipping off, so draws are skipped instead while the clip is empty.
    const SDL_Rect rect = ToSdlRounded(m_clips.back());
    if (rect.w > 0 && rect.h > 0) {
        SDL_RenderSetClipRect(m_renderer, &rect);
    }
}

// --- layers ---

void Renderer::EndFrame() {
    SettleScreen();
    ++m_frameCount;
    if (m_screenshots.everyFrames > 0 && m_frameCount % m_screenshots.everyFrames == 0) {
        SaveFrameShot(m_screenshots.folder / fmt::format("frame_{:06}.png", m_frameCount));
    }
    for (const std::string& name : m_requestedShots) {
        SaveFrameShot(m_screenshots.folder / name);
    }
    m_requestedShots.clear();
    m_frameTexts.clear();
    m_frameTextsKept = false;
    SDL_RenderPresent(m_renderer);
    if (m_frameCount % kTextSweepFrames == 0) {
        EvictUnusedText();
    }
}

// --- input ---

std::vector<InputEvent> Renderer::PollInputEvents() {
    std::vector<InputEvent> events;
    PollInputEvents(events);
    return events;
}

void Renderer::PollInputEvents(std::vector<InputEvent>& events) {
    events.clear();
    if (m_window == nullptr) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        InputEvent event;
        event.timestampMs = e.common.timestamp;
        switch (e.type) {
        case SDL_QUIT:
            event.type = InputEventType::Quit;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                RefreshSize();
                continue;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.type = InputEventType::Focus;
                event.active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                event.type = InputEventType::Pause;
                event.active = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                break;
            default:
                continue;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            event.type = InputEventType::Pause;
            event.active = e.type == SDL_APP_WILLENTERBACKGROUND;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            event.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            event.x = static_cast<float>(e.button.x);
            event.y = static_cast<float>(e.button.y);
            event.button = e.button.button;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            event.type = InputEventType::PointerMove;
            event.x = static_cast<float>(e.motion.x);
            event.y = static_cast<float>(e.motion.y);
            event.button = LowestButton(e.motion.state);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            int mx = 0;
            int my = 0;
            SDL_GetMouseState(&mx, &my);
            event.type = InputEventType::Wheel;
            event.x = static_cast<float>(mx);
            event.y = static_cast<float>(my);
            event.wheelX = e.wheel.preciseX;
            event.wheelY = e.wheel.preciseY;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
            auto it = m_fingerIds.find(finger);
            if (it == m_fingerIds.end()) {
                if (e.type != SDL_FINGERDOWN) {
                    continue; // motion or lift of a touch that started before the window had focus
                }
                // The lowest id no live finger has.
                int id = 0;
                while (std::any_of(m_fingerIds.begin(), m_fingerIds.end(),
                                   [id](const auto& entry) { return entry.second == id; })) {
                    ++id;
                }
                it = m_fingerIds.emplace(finger, id).first;
            }
            event.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                         : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                  : InputEventType::PointerMove;
            event.pointerId = it->second;
            event.x = e.tfinger.x * static_cast<float>(m_width);
            event.y = e.tfinger.y * static_cast<float>(m_height);
            event.button = 1;
            if (e.type == SDL_FINGERUP) {
                m_fingerIds.erase(it);
            }
            break;
        }
        case SDL_TEXTINPUT:
            event.type = InputEventType::Text;
            event.text = e.text.text;
            break;
        case SDL_KEYDOWN:
            event.type = InputEventType::KeyDown;
            event.key = MapKey(e.key.keysym.sym);
            if (event.key == Key::Unknown) {
                continue;
            }
            break;
        default:
            continue;
        }
        events.push_back(std::move(event));
    }
}

void Renderer::SetTextInputActive(bool active) {
    if (m_window == nullptr) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// --- engine ---

RenderHook Renderer::AttachToEngine(Engine& engine, RenderHookOptions options) {
    auto shared = std::make_shared<RenderHookOptions>(std::move(options));
    const FrameHookId input = engine.AddFrameHook(FramePhase::Input, [this, shared, &engine] {
        PollInputEvents(m_frameEvents);
        if (shared->quitOnQuitEvent) {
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
    const FrameHookId render = engine.AddFrameHook(FramePhase::Render, [this, shared] {
        m_frameList.Clear();
        if (shared->fill) {
            shared->fill(m_frameList);
        }
        BeginFrame(shared->clearColor);
        Draw(m_frameList);
        EndFrame();
    });
    return RenderHook(engine, input, render);
}

} // namespace orvel::platform::render
