#include "platform/render/Renderer.h"

#include "platform/render/PngEncoder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvel::platform::render {

namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Text textures unused for this many frames are dropped (checked once a second at 60 fps).
constexpr int64_t kTextKeepFrames = 120;
constexpr int64_t kTextSweepFrames = 60;

SDL_FRect ToSdl(const RectF& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect ToSdl(const FrameArea& a) {
    return {a.x, a.y, a.width, a.height};
}

SDL_Rect ToSdlRounded(const RectF& r) {
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.w));
    const int bottom = static_cast<int>(std::lround(r.y + r.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// One pass of a box blur of radius r along rows (stride 1) or columns (stride = width), on premultiplied
// ARGB: a running sum per channel, edges clamped.
void BoxBlurPass(const uint32_t* src, uint32_t* dst, int length, int lines, int step, int lineStep, int r) {
    const int window = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        const uint32_t* in = src + static_cast<ptrdiff_t>(line) * lineStep;
        uint32_t* out = dst + static_cast<ptrdiff_t>(line) * lineStep;
        auto at = [&](int i) { return in[static_cast<ptrdiff_t>(std::clamp(i, 0, length - 1)) * step]; };
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            const uint32_t p = at(i);
            for (int c = 0; c < 4; ++c) {
                sum[c] += (p >> (c * 8)) & 0xFF;
            }
        }
        for (int i = 0; i < length; ++i) {
            uint32_t value = 0;
            for (int c = 0; c < 4; ++c) {
                value |= ((sum[c] + window / 2) / window) << (c * 8);
            }
            out[static_cast<ptrdiff_t>(i) * step] = value;
            const uint32_t leaving = at(i - r);
            const uint32_t entering = at(i + r + 1);
            for (int c = 0; c < 4; ++c) {
                sum[c] += ((entering >> (c * 8)) & 0xFF);
                sum[c] -= ((leaving >> (c * 8)) & 0xFF);
            }
        }
    }
}

// A layer holds premultiplied colour (blending onto a transparent target multiplies by alpha); blur it in
// that form, then turn it back into straight alpha for the ordinary blended copy.
// The pixels of a w x h layer whose centre lies inside a shape's rect: [x0, x1) x [y0, y1), or false.
bool ShapePixels(const RectF& rect, int width, int height, int& x0, int& x1, int& y0, int& y1) {
    const RectF area = rect.Intersect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    if (area.IsEmpty()) {
        return false;
    }
    x0 = std::max(static_cast<int>(std::ceil(area.x - 0.5f)), 0);
    x1 = std::min(static_cast<int>(std::ceil(area.x + area.w - 0.5f)), width);
    y0 = std::max(static_cast<int>(std::ceil(area.y - 0.5f)), 0);
    y1 = std::min(static_cast<int>(std::ceil(area.y + area.h - 0.5f)), height);
    return x0 < x1 && y0 < y1;
}

// The pixels that the commands of a layer (those after `begin`, up to its EndLayer) can draw on, a few pixels
// wide of their rects; false when one of them may reach further than its rect (a text, a sprite drawn as a
// labelled placeholder, a layer inside). Pixels outside stay transparent in the layer.
template <class HasImage>
bool DrawnBounds(const DrawList& list, size_t begin, int width, int height, HasImage hasImage, FrameArea& bounds) {
    float left = static_cast<float>(width);
    float top = static_cast<float>(height);
    float right = 0.0f;
    float bottom = 0.0f;
    const auto add = [&](float x0, float y0, float x1, float y1) {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    const std::span<const DrawCommand> commands = list.Commands();
    for (size_t i = begin + 1; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        const RectF& r = command.rect;
        switch (command.type) {
        case DrawCommandType::FillRect:
            add(r.x, r.y, r.x + r.w, r.y + r.h);
            break;
        case DrawCommandType::Sprite:
            if (!hasImage(command.name)) {
                return false;
            }
            if (command.rotation != 0.0f) {
                const float reach = std::hypot(r.w, r.h);
                add(r.x + r.w / 2 - reach, r.y + r.h / 2 - reach, r.x + r.w / 2 + reach, r.y + r.h / 2 + reach);
            } else {
                add(r.x, r.y, r.x + r.w, r.y + r.h);
            }
            break;
        case DrawCommandType::Mesh:
            for (const Vertex& v : list.Vertices(command.vertices)) {
                add(v.position.x, v.position.y, v.position.x, v.position.y);
            }
            break;
        case DrawCommandType::PushClip:
        case DrawCommandType::PopClip:
            break;
        case DrawCommandType::EndLayer: {
            constexpr float kMargin = 2.0f;
            const int x0 = std::max(0, static_cast<int>(std::floor(left - kMargin)));
            const int y0 = std::max(0, static_cast<int>(std::floor(top - kMargin)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(right + kMargin)));
            const int y1 = std::min(height, static_cast<int>(std::ceil(bottom + kMargin)));
            bounds = x0 < x1 && y0 < y1 ? FrameArea{x0, y0, x1 - x0, y1 - y0} : FrameArea{};
            return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
        }
        default:
            return false;
        }
    }
    return false;
}

// The box radius of a layer's blur, in pixels (0 or less: none).
int BlurPixels(float radius, int w, int h) {
    return std::min(static_cast<int>(std::lround(radius)), std::max(w, h));
}

void BlurAndUnpremultiply(std::vector<uint32_t>& pixels, std::vector<uint32_t>& scratch, int w, int h, float radius) {
    const int r = BlurPixels(radius, w, h);
    if (r > 0) {
        scratch.resize(pixels.size());
        // Three box passes each way come close to a gaussian.
        for (int pass = 0; pass < 3; ++pass) {
            BoxBlurPass(pixels.data(), scratch.data(), w, h, 1, w, r);
            BoxBlurPass(scratch.data(), pixels.data(), h, w, w, 1, r);
        }
    }
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 0) {
            p = 0;
            continue;
        }
        if (a == 255) {
            continue;
        }
        uint32_t value = a << 24;
        for (int c = 0; c < 3; ++c) {
            const uint32_t channel = (p >> (c * 8)) & 0xFF;
            value |= std::min<uint32_t>(255, (channel * 255 + a / 2) / a) << (c * 8);
        }
        p = value;
    }
}

// How a texture blends for an effect (Additive and Multiply; the rest blend as usual).
SDL_BlendMode EffectBlendMode(const BlendEffect& effect) {
    switch (effect.type) {
    case BlendEffectType::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendEffectType::Multiply:
        return SDL_BLENDMODE_MUL;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

// A sprite's tint, fade and blend onto the texture that draws it.
// `alpha` multiplies the tint's alpha (an effect's cross-fade).
void ApplyTint(SDL_Texture* texture, const DrawCommand& command, float alpha) {
    SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(texture, command.color.WithAlphaScaled(alpha).a);
    SDL_SetTextureBlendMode(texture, EffectBlendMode(command.effect));
}

std::string_view LastSegment(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

Key MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_TAB:
        return Key::Tab;
    default:
        return Key::Unknown;
    }
}

int LowestButton(Uint32 state) {
    for (int button = 1; button <= 5; ++button) {
        if ((state & SDL_BUTTON(button)) != 0) {
            return button;
        }
    }
    return 0;
}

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
    if (m_offscreen != nullptr) {
        SDL_DestroyTexture(m_offscreen);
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
    ReleaseLayers();
    ReleaseFrameBase();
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
    m_keptCommands = 0;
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

bool Renderer::LoadImage(std::string_view name, std::span<const std::byte> bytes) {
    std::string error;
    const std::unique_ptr<Texture2D> decoded = Texture2D::Decode(bytes, std::string(name), error);
    if (decoded == nullptr) {
        log::Error("[Render] image {} is {}: drawn as a placeholder", name, error);
        UnloadImage(name);
        return false;
    }
    UploadPixels(name, decoded->Width(), decoded->Height(), decoded->GetPixels(), decoded->GetFilterMode());
    return HasImage(name);
}

void Renderer::UploadPixels(std::string_view name, int width, int height, std::span<const uint32_t> argb,
                            FilterMode mode) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log::Error("[Render] image {}: {} pixels do not make {} x {}", name, argb.size(), width, height);
        return;
    }
    auto it = m_images.find(name);
    if (it == m_images.end() || it->second.width != width || it->second.height != height) {
        UnloadImage(name);
        // Streaming on the software renderer, whose lock hands out the texture's own pixels (see below); a GPU
        // renderer's streaming texture would keep a second copy in memory.
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, kPixelFormat,
                              m_softwareTarget ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) {
            log::Error("[Render] image {} cannot become a texture: {}", name, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = m_images.emplace(std::string(name), Image{texture, width, height}).first;
    }
    Image& image = it->second;
    SDL_SetTextureScaleMode(image.texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    void* locked = nullptr;
    int pitch = 0;
    const size_t row = static_cast<size_t>(width) * sizeof(uint32_t);
    if (m_softwareTarget && SDL_LockTexture(image.texture, nullptr, &locked, &pitch) == 0) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch,
                        argb.data() + static_cast<size_t>(y) * width, row);
        }
        SDL_UnlockTexture(image.texture);
    } else {
        SDL_UpdateTexture(image.texture, nullptr, argb.data(), width * 4);
    }
    // The software renderer's streaming texture is a surface whose pixels stay put: they are the one copy.
    if (m_softwareTarget && locked != nullptr && static_cast<size_t>(pitch) == row) {
        std::vector<uint32_t>().swap(image.own);
        image.pixels = {static_cast<const uint32_t*>(locked), argb.size()};
    } else {
        image.own.assign(argb.begin(), argb.end());
        image.pixels = image.own;
    }
    image.version = ++m_imageChanges;
    image.lastDrawn = m_frames;
    // New pixels: whatever made the old ones does not make these.
    image.reload = {};
}

bool Renderer::ReadImagePixels(std::string_view name, std::vector<uint32_t>& out) {
    if (IsImageLetGo(name)) {
        Restore(name);
    }
    const Image* image = FindImage(name);
    if (image == nullptr) {
        return false;
    }
    out.assign(image->pixels.begin(), image->pixels.end());
    return true;
}

void Renderer::SetImageReload(std::string_view name, TextureReload reload) {
    if (auto it = m_images.find(name); it != m_images.end()) {
        it->second.reload = std::move(reload);
    }
}

void Renderer::SetTextureBudget(TextureBudget budget) {
    m_budget = budget;
}

bool Renderer::IsImageLetGo(std::string_view name) const {
    return m_letGo.find(name) != m_letGo.end();
}

void Renderer::RestoreImages(std::span<const std::string> names) {
    for (const std::string& name : names) {
        if (IsImageLetGo(name)) {
            Restore(name);
        }
    }
}

bool Renderer::Restore(std::string_view name) {
    auto found = m_letGo.find(name);
    if (found == m_letGo.end()) {
        return false;
    }
    const std::string key(name); // `name` may be the map's own key
    LetGo letGo = std::move(found->second);
    m_letGo.erase(found);
    std::string error;
    std::unique_ptr<Texture2D> made = letGo.reload ? letGo.reload(error) : nullptr;
    if (made != nullptr && (made->Width() != letGo.width || made->Height() != letGo.height)) {
        error = fmt::format("{} x {} pixels where it had {} x {}", made->Width(), made->Height(), letGo.width,
                            letGo.height);
        made.reset();
    }
    if (made == nullptr) {
        log::Error("[Render] image {} cannot be loaded again ({}): drawn as a placeholder", key,
                   error.empty() ? "no source" : error);
        return false;
    }
    UploadPixels(key, letGo.width, letGo.height, made->GetPixels(), letGo.mode);
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        return false;
    }
    it->second.reload = std::move(letGo.reload);
    return true;
}

void Renderer::KeepWithinBudget() {
    m_idle.clear();
    size_t idleBytes = 0;
    for (const auto& [name, image] : m_images) {
        if (image.reload && m_frames - image.lastDrawn >= m_budget.idleFrames) {
            m_idle.emplace_back(image.lastDrawn, &name);
            idleBytes += image.pixels.size_bytes();
        }
    }
    if (idleBytes > m_budget.bytes) {
        // Drawn longest ago first; by name among those of one frame, so that every run lets the same go.
        std::sort(m_idle.begin(), m_idle.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        for (const auto& [lastDrawn, namePtr] : m_idle) {
            if (idleBytes <= m_budget.bytes) {
                break;
            }
            const std::string name = *namePtr;
            Image& image = m_images.find(name)->second;
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(image.texture, &mode);
            LetGo letGo{image.width, image.height,
                        mode == SDL_ScaleModeNearest ? FilterMode::Point : FilterMode::Bilinear, std::move(image.reload)};
            idleBytes -= image.pixels.size_bytes();
            UnloadImage(name);
            m_letGo.emplace(name, std::move(letGo));
        }
    }
    m_idle.clear();
}

void Renderer::MarkDrawn(const DrawList& list, size_t begin, size_t end) {
    const auto mark = [&](std::string_view name) {
        if (auto it = name.empty() ? m_images.end() : m_images.find(name); it != m_images.end()) {
            it->second.lastDrawn = m_frames;
        }
    };
    for (const DrawCommand& command : list.Commands().subspan(begin, end - begin)) {
        if (command.type == DrawCommandType::Sprite || command.type == DrawCommandType::Mesh) {
            mark(list.Chars(command.name));
            mark(list.Chars(command.effectMask));
        } else if (command.type == DrawCommandType::BeginMask) {
            for (const MaskShapeData& shape : list.Masks(command.masks)) {
                mark(list.Chars(shape.image));
            }
        }
    }
}

size_t Renderer::ImageBytes() const {
    size_t bytes = 0;
    for (const auto& [name, image] : m_images) {
        bytes += image.pixels.size_bytes();
    }
    return bytes;
}

const Renderer::Image* Renderer::FindImage(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : &it->second;
}

const Renderer::Image* Renderer::DrawnImage(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    if (it == m_images.end()) {
        if (!IsImageLetGo(name) || !Restore(name)) {
            return nullptr;
        }
        it = m_images.find(name);
    }
    it->second.lastDrawn = m_frames;
    return &it->second;
}

bool Renderer::Drawable(std::string_view name) const {
    return FindImage(name) != nullptr || IsImageLetGo(name);
}

bool Renderer::HasImage(std::string_view name) const {
    return FindImage(name) != nullptr;
}

SizeF Renderer::ImageSize(std::string_view name) const {
    if (const Image* image = FindImage(name)) {
        return {static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    auto letGo = m_letGo.find(name);
    return letGo == m_letGo.end() ? SizeF{}
                                  : SizeF{static_cast<float>(letGo->second.width), static_cast<float>(letGo->second.height)};
}

void Renderer::UnloadImage(std::string_view name) {
    if (auto letGo = m_letGo.find(name); letGo != m_letGo.end()) {
        m_letGo.erase(letGo);
    }
    auto it = m_images.find(name);
    if (it != m_images.end()) {
        SDL_DestroyTexture(it->second.texture);
        m_images.erase(it);
        ++m_imageChanges;
    }
    if (auto baked = m_baked.find(name); baked != m_baked.end()) {
        for (const Baked& b : baked->second) {
            SDL_DestroyTexture(b.texture);
        }
        m_baked.erase(baked);
    }
}

size_t Renderer::BakedCopies() const {
    size_t count = 0;
    for (const auto& [name, baked] : m_baked) {
        count += baked.size();
    }
    return count;
}

float Renderer::EffectAlpha(const BlendEffect& effect, std::string_view mask) const {
    return effect.ReadsMask() && FindImage(mask) == nullptr ? effect.UnmaskedAlpha() : 1.0f;
}

SDL_Texture* Renderer::EffectTexture(std::string_view name, const Image& image, const BlendEffect& effect,
                                     std::string_view maskName, const SDL_Rect* region) {
    const Image* mask = effect.ReadsMask() ? DrawnImage(maskName) : nullptr;
    if (!effect.Recolors() && mask == nullptr) {
        return image.texture;
    }
    ScaledSprites::Part part{0, 0, image.width, image.height};
    if (region != nullptr) {
        const int x0 = std::clamp(region->x, 0, image.width);
        const int y0 = std::clamp(region->y, 0, image.height);
        const int x1 = std::clamp(region->x + region->w, 0, image.width);
        const int y1 = std::clamp(region->y + region->h, 0, image.height);
        part = {x0, y0, x1 - x0, y1 - y0};
    }
    if (part.w <= 0 || part.h <= 0) {
        return image.texture;
    }
    if (mask == nullptr) {
        maskName = {};
    }
    auto it = m_baked.find(name);
    if (it == m_baked.end()) {
        it = m_baked.emplace(std::string(name), std::vector<Baked>{}).first;
    }
    std::vector<Baked>& baked = it->second;
    auto found = std::find_if(baked.begin(), baked.end(), [&](const Baked& b) {
        return b.effect == effect && b.region == part && b.mask == maskName;
    });
    if (found == baked.end()) {
        if (baked.size() >= kBakedPerImage) {
            // An animated parameter (a reveal running) bakes a new copy per value: the oldest makes way.
            found = std::min_element(baked.begin(), baked.end(),
                                     [](const Baked& a, const Baked& b) { return a.lastUsed < b.lastUsed; });
            if (found->region.w != part.w || found->region.h != part.h) {
                SDL_DestroyTexture(found->texture);
                found->texture = nullptr;
            }
        } else {
            found = baked.insert(baked.end(), Baked{});
        }
        if (found->texture == nullptr) {
            found->texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
            if (found->texture == nullptr) {
                log::Error("[Render] image {} cannot take an effect: {}", name, SDL_GetError());
                baked.erase(found);
                return image.texture;
            }
            SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
        }
        found->effect = effect;
        found->region = part;
        found->mask.assign(maskName);
        found->version = image.version - 1;
    }
    found->lastUsed = m_frames;
    const uint64_t maskVersion = mask != nullptr ? mask->version : 0;
    if (found->version != image.version || found->maskVersion != maskVersion) {
        m_pixels.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
        for (int row = 0; row < part.h; ++row) {
            const auto from = image.pixels.begin() + static_cast<ptrdiff_t>(part.y + row) * image.width + part.x;
            std::copy(from, from + part.w, m_pixels.begin() + static_cast<ptrdiff_t>(row) * part.w);
        }
        RecolorPixels(effect, m_pixels);
        if (mask != nullptr) {
            MaskPixels(effect, m_pixels, part.w, part.h, mask->pixels, mask->width, mask->height);
        }
        SDL_UpdateTexture(found->texture, nullptr, m_pixels.data(), part.w * 4);
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(image.texture, &mode);
        SDL_SetTextureScaleMode(found->texture, mode);
        found->version = image.version;
        found->maskVersion = maskVersion;
    }
    return found->texture;
}

// --- frames ---

void Renderer::BeginFrame(Color clear) {
    RefreshSize();
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clips.clear();
    m_clipBase.clear();
    m_layerDepth = 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    m_clearColor = clear;
    m_frameFresh = true;
    m_scaled.BeginFrame(++m_frames);
    KeepWithinBudget();
}

void Renderer::Draw(const DrawList& list) {
    // Only the screen's first list of a frame: offscreen lists and later lists draw over other pictures.
    const bool first = m_frameFresh && m_baseTarget == nullptr;
    const bool keep = first && m_keepsFrames && m_clips.empty();
    if (first) {
        m_frameFresh = false;
        KeepFrameTexts(list);
    }
    const size_t begin = keep ? DrawKeptCommands(list) : 0;
    if (first) {
        m_lastKept = begin;
        MarkDrawn(list, 0, begin);
    }
    DrawCommands(list, begin, list.Size());
    EndOpenBrackets();
    if (keep) {
        m_prefix.Remember(list);
        m_prefixImages = m_imageChanges;
        m_prefixClear = m_clearColor;
    }
}

size_t Renderer::DrawKeptCommands(const DrawList& list) {
    const bool changed = m_prefixImages != m_imageChanges || !(m_prefixClear == m_clearColor);
    const size_t stable = m_prefix.Compare(list, changed);
    if (m_keptCommands > stable) {
        m_keptCommands = 0; // the kept picture holds commands this frame does not repeat
    }
    if (stable == 0) {
        return 0;
    }
    if (m_frameBase == nullptr) {
        m_frameBase = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        if (m_frameBase == nullptr) {
            log::Error("[Render] cannot create the frame base: {}", SDL_GetError());
            m_keepsFrames = false;
            return 0;
        }
        SDL_SetTextureBlendMode(m_frameBase, SDL_BLENDMODE_NONE);
        m_keptCommands = 0;
    }
    if (m_keptCommands < stable) {
        m_baseTarget = m_frameBase;
        SDL_SetRenderTarget(m_renderer, m_frameBase);
        if (m_keptCommands == 0) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
            SDL_RenderClear(m_renderer);
        }
        ApplyClip();
        DrawCommands(list, m_keptCommands, stable);
        m_keptCommands = stable;
        m_baseTarget = nullptr;
        SDL_SetRenderTarget(m_renderer, nullptr);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_frameBase, nullptr, nullptr);
    ApplyClip();
    return stable;
}

void Renderer::DrawCommands(const DrawList& list, size_t begin, size_t end) {
    for (const DrawCommand& command : list.Commands().subspan(begin, end - begin)) {
        const bool clippedAway = !m_clips.empty() && m_clips.back().IsEmpty();
        switch (command.type) {
        case DrawCommandType::FillRect:
            if (!clippedAway && command.color.a > 0) {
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

void Renderer::DrawSprite(const DrawList& list, const DrawCommand& command) {
    const Image* image = DrawnImage(list.Chars(command.name));
    if (image == nullptr) {
        DrawPlaceholder(list, command);
        return;
    }
    if (command.rect.IsEmpty() || command.color.a == 0) {
        return;
    }
    SDL_Rect source{};
    const SDL_Rect* sourcePtr = nullptr;
    if (!command.source.IsEmpty()) {
        source = ToSdlRounded(command.source);
        sourcePtr = &source;
    }
    const std::string_view mask = list.Chars(command.effectMask);
    SDL_Texture* texture = EffectTexture(list.Chars(command.name), *image, command.effect, mask, sourcePtr);
    if (texture != image->texture) {
        sourcePtr = nullptr; // the baked copy is just the drawn part
    }
    const float alpha = EffectAlpha(command.effect, mask);
    if (command.color.WithAlphaScaled(alpha).a == 0) {
        return;
    }
    ApplyTint(texture, command, alpha);
    SDL_FRect dest = ToSdl(command.rect);
    if (command.rotation == 0.0f) {
        // Edges on whole pixels, rounded the same way for every sprite: the pieces of a nine-slice (and any
        // two sprites that touch) meet without a seam at any scale.
        const SDL_Rect snapped = ToSdlRounded(command.rect);
        dest = {static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(snapped.w),
                static_cast<float>(snapped.h)};
    }
    int flip = SDL_FLIP_NONE;
    if (command.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (command.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    if (command.rotation == 0.0f && flip == SDL_FLIP_NONE && scaleMode != SDL_ScaleModeNearest) {
        // The plain copy blends the same pixels as the turning copy at no angle, without making and
        // filling two scratch surfaces per sprite; a kept stretched copy spares it the stretching too.
        const SDL_Rect whole{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                             static_cast<int>(dest.h)};
        SDL_Texture* scaled = texture == image->texture ? ScaledCopy(*image, sourcePtr, whole) : nullptr;
        if (scaled != nullptr) {
            ApplyTint(scaled, command, alpha);
            SDL_RenderCopy(m_renderer, scaled, nullptr, &whole);
        } else {
            SDL_RenderCopyF(m_renderer, texture, sourcePtr, &dest);
        }
    } else {
        SDL_RenderCopyExF(m_renderer, texture, sourcePtr, &dest, command.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::ScaledCopy(const Image& image, const SDL_Rect* source, const SDL_Rect& dest) {
    const SDL_Rect part = source != nullptr ? *source : SDL_Rect{0, 0, image.width, image.height};
    if (!m_softwareTarget || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > image.width ||
        part.y + part.h > image.height || dest.w <= 0 || dest.h <= 0 || (dest.w == part.w && dest.h == part.h)) {
        return nullptr;
    }
    if (!m_clips.empty()) {
        // SDL clips a scaled copy before stretching, which samples the part differently: only a sprite the
        // clip leaves whole may take the stretched copy.
        const SDL_Rect clip = ToSdlRounded(m_clips.back());
        if (dest.x < clip.x || dest.y < clip.y || dest.x + dest.w > clip.x + clip.w ||
            dest.y + dest.h > clip.y + clip.h) {
            return nullptr;
        }
    }
    return m_scaled.Find({image.texture, image.version, image.pixels, image.width, image.height},
                         {part.x, part.y, part.w, part.h}, dest.w, dest.h);
}

void Renderer::DrawPlaceholder(const DrawList& list, const DrawCommand& command) {
    const RectF& r = command.rect;
    if (r.IsEmpty() || command.color.a == 0) {
        return;
    }
    Color fill = command.color;
    if (fill.r == 255 && fill.g == 255 && fill.b == 255) {
        fill = Color::Rgba(150, 150, 160, fill.a);
    }
    const Color edge = Color::Rgba(fill.r / 2, fill.g / 2, fill.b / 2, fill.a);

    // The shape turns with the sprite; the label stays upright so it can be read.
    const float radians = command.rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float cx = r.x + r.w / 2.0f;
    const float cy = r.y + r.h / 2.0f;
    SDL_Vertex corners[4];
    const float offsets[4][2] = {{-r.w / 2, -r.h / 2}, {r.w / 2, -r.h / 2}, {r.w / 2, r.h / 2}, {-r.w / 2, r.h / 2}};
    SDL_FPoint outline[5];
    for (int i = 0; i < 4; ++i) {
        const float x = cx + offsets[i][0] * c - offsets[i][1] * s;
        const float y = cy + offsets[i][0] * s + offsets[i][1] * c;
        corners[i] = SDL_Vertex{{x, y}, {fill.r, fill.g, fill.b, fill.a}, {0, 0}};
        outline[i] = {x, y};
    }
    outline[4] = outline[0];
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, corners, 4, indices, 6);
    SDL_SetRenderDrawColor(m_renderer, edge.r, edge.g, edge.b, edge.a);
    SDL_RenderDrawLinesF(m_renderer, outline, 5);

    std::string_view label = list.Chars(command.label);
    if (label.empty()) {
        label = LastSegment(list.Chars(command.name));
    }
    if (label.empty()) {
        return;
    }
    // Dark text on light fills, light text on dark ones.
    const int luminance = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    DrawCommand text;
    text.type = DrawCommandType::Text;
    text.rect = r;
    text.color = luminance > 140 ? Color::Rgba(20, 20, 20, fill.a) : Color::Rgba(245, 245, 245, fill.a);
    text.fontSize = std::clamp(r.h * 0.22f, 8.0f, 18.0f);
    text.hAlign = HAlign::Center;
    text.vAlign = VAlign::Middle;
    text.wrap = true;
    PushClip(r);
    if (!m_clips.back().IsEmpty()) {
        DrawText(label, text);
    }
    PopClip();
}

size_t Renderer::TextKeyHash::operator()(const TextKey& key) const {
    size_t h = std::hash<std::string>{}(key.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.pixelSize));
    mix(static_cast<size_t>(key.bold));
    mix(static_cast<size_t>(key.hAlign));
    mix(static_cast<size_t>(key.wrapWidth + 1));
    mix(static_cast<size_t>(key.boxLines + 1));
    mix(static_cast<size_t>(key.firstLine));
    mix(static_cast<size_t>(key.lineCount + 1));
    return h;
}

const Renderer::TextEntry* Renderer::TextTexture(std::string_view text, const DrawCommand& command) {
    m_lookupKey.text.assign(text);
    m_lookupKey.pixelSize = FontLibrary::PixelSize(command.fontSize);
    m_lookupKey.bold = command.bold;
    m_lookupKey.hAlign = command.hAlign;
    m_lookupKey.wrapWidth = command.wrap ? std::max(1, static_cast<int>(std::lround(command.rect.w))) : -1;
    m_lookupKey.firstLine = 0;
    m_lookupKey.lineCount = -1;
    // No line is laid out past what fills the box, or a screen where the text may overflow its box (a word of
    // a megabyte wraps to a screenful), nor an unwrapped line past a screen's width beyond the box.
    const float boxLineHeight = m_fonts.LineHeight(command.fontSize, command.bold);
    const float boxHeight = std::max(command.rect.h, static_cast<float>(std::max(m_height, RenderSize().h)));
    m_lookupKey.boxLines = -1;
    if (boxHeight > 0.0f && boxLineHeight > 0.0f) { // false for NaN
        m_lookupKey.boxLines = static_cast<int>(
            std::min(std::ceil(static_cast<double>(boxHeight) / boxLineHeight), static_cast<double>(INT32_MAX - 1)));
        m_lookupKey.boxLines = std::max(1, m_lookupKey.boxLines);
    }
    if (auto it = m_texts.find(m_lookupKey); it != m_texts.end()) {
        it->second.lastUsedFrame = m_frameCount;
        return it->second.tall ? TallTextLines(text, command, it->second) : &it->second;
    }

    const float wrapWidth = command.wrap ? static_cast<float>(m_lookupKey.wrapWidth) : 0.0f;
    LayoutBounds bounds;
    if (m_lookupKey.boxLines > 0) {
        bounds.maxLines = static_cast<size_t>(m_lookupKey.boxLines);
    }
    bounds.cutWidth = std::max(0.0f, command.rect.w) + static_cast<float>(std::max(m_width, RenderSize().w));
    m_fonts.Layout(text, command.fontSize, wrapWidth, command.bold, m_layout, bounds);
    const int lineHeight = static_cast<int>(std::lround(m_layout.lineHeight));
    TextEntry entry;
    if (static_cast<int64_t>(lineHeight) * static_cast<int64_t>(m_layout.lines.size()) >
        static_cast<int64_t>(kTallTextScreens) * std::max(m_height, RenderSize().h)) {
        entry.tall = true;
        entry.lines = m_layout.lines;
        entry.lineHeight = lineHeight;
        entry.blockHeight = lineHeight * static_cast<int>(m_layout.lines.size());
        entry.width = static_cast<int>(std::ceil(m_layout.size.w));
    } else {
        entry = RenderLines(text, command, m_layout.lines, lineHeight, 0);
    }
    entry.lastUsedFrame = m_frameCount;
    auto [it, inserted] = m_texts.emplace(m_lookupKey, std::move(entry));
    return it->second.tall ? TallTextLines(text, command, it->second) : &it->second;
}

const Renderer::TextEntry* Renderer::TallTextLines(std::string_view text, const DrawCommand& command,
                                                   const TextEntry& tall) {
    const RectF& r = command.rect;
    float top = r.y;
    if (command.vAlign == VAlign::Middle) {
        top = r.y + (r.h - static_cast<float>(tall.blockHeight)) / 2.0f;
    } else if (command.vAlign == VAlign::Bottom) {
        top = r.y + r.h - static_cast<float>(tall.blockHeight);
    }
    top = std::floor(top + 0.5f);
    float shownTop = 0.0f;
    float shownBottom = static_cast<float>(std::max(m_height, RenderSize().h));
    if (!m_clips.empty()) {
        shownTop = m_clips.back().y;
        shownBottom = m_clips.back().y + m_clips.back().h;
    }
    const int count = static_cast<int>(tall.lines.size());
    const float lineHeight = static_cast<float>(std::max(1, tall.lineHeight));
    const int first = std::clamp(static_cast<int>(std::floor((shownTop - top) / lineHeight)), 0, count);
    const int last = std::clamp(static_cast<int>(std::ceil((shownBottom - top) / lineHeight)), first, count);
    if (first == last) {
        return nullptr;
    }
    m_lookupKey.firstLine = first;
    m_lookupKey.lineCount = last - first;
    if (auto it = m_texts.find(m_lookupKey); it != m_texts.end()) {
        it->second.lastUsedFrame = m_frameCount;
        return &it->second;
    }
    const std::span<const TextLine> shown(tall.lines.data() + first, static_cast<size_t>(last - first));
    TextEntry entry = RenderLines(text, command, shown, tall.lineHeight, tall.width);
    entry.width = tall.width;
    entry.blockHeight = tall.blockHeight;
    entry.top = first * tall.lineHeight;
    entry.lastUsedFrame = m_frameCount;
    auto [it, inserted] = m_texts.emplace(m_lookupKey, std::move(entry));
    return &it->second;
}

Renderer::TextEntry Renderer::RenderLines(std::string_view text, const DrawCommand& command,
                                          std::span<const TextLine> lines, int lineHeight, int blockWidth) {
    TextEntry entry;
    TTF_Font* font = m_fonts.Font(command.fontSize, command.bold);
    int width = blockWidth;
    std::vector<SDL_Surface*> rendered;
    rendered.reserve(lines.size());
    for (const TextLine& l : lines) {
        SDL_Surface* line = nullptr;
        if (font != nullptr && l.length > 0) {
            line = m_fonts.RenderLine(text.substr(l.begin, l.length), command.fontSize, command.bold);
        }
        if (line != nullptr && blockWidth == 0) {
            width = std::max(width, line->w);
        }
        rendered.push_back(line);
    }
    const int height = lineHeight * static_cast<int>(rendered.size());
    entry.blockHeight = height;
    if (width > 0 && height > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
        if (block != nullptr) {
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* line = rendered[i];
                if (line == nullptr) {
                    continue;
                }
                int x = 0;
                if (command.hAlign == HAlign::Center) {
                    x = (width - line->w) / 2;
                } else if (command.hAlign == HAlign::Right) {
                    x = width - line->w;
                }
                // Lines never overlap, so copying (not blending) keeps the glyphs' own coverage.
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, static_cast<int>(i) * lineHeight, line->w, line->h};
                SDL_BlitSurface(line, nullptr, block, &at);
            }
            entry.texture = SDL_CreateTextureFromSurface(m_renderer, block);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.width = width;
                entry.height = height;
            }
            SDL_FreeSurface(block);
        }
    }
    for (SDL_Surface* line : rendered) {
        if (line != nullptr) {
            SDL_FreeSurface(line);
        }
    }
    return entry;
}

void Renderer::DrawText(std::string_view text, const DrawCommand& command) {
    if (text.empty() || command.color.a == 0) {
        return;
    }
    const TextEntry* entry = TextTexture(text, command);
    if (entry == nullptr || entry->texture == nullptr) {
        return;
    }
    const RectF& r = command.rect;
    float x = r.x;
    if (command.hAlign == HAlign::Center) {
        x = r.x + (r.w - static_cast<float>(entry->width)) / 2.0f;
    } else if (command.hAlign == HAlign::Right) {
        x = r.x + r.w - static_cast<float>(entry->width);
    }
    float y = r.y;
    if (command.vAlign == VAlign::Middle) {
        y = r.y + (r.h - static_cast<float>(entry->blockHeight)) / 2.0f;
    } else if (command.vAlign == VAlign::Bottom) {
        y = r.y + r.h - static_cast<float>(entry->blockHeight);
    }
    // Whole pixels keep glyphs crisp.
    const SDL_Rect dest{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)) + entry->top,
                        entry->width, entry->height};
    SDL_SetTextureColorMod(entry->texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(entry->texture, command.color.a);
    SDL_RenderCopy(m_renderer, entry->texture, nullptr, &dest);
}

void Renderer::EvictUnusedText() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frameCount - it->second.lastUsedFrame > kTextKeepFrames) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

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
    }
    static_assert(sizeof(Color) == sizeof(SDL_Color));
    const int stride = static_cast<int>(sizeof(Vertex));
    const int indexCount = indices.empty() ? 0 : static_cast<int>(indices.size());
    const int vertexCount =
        indices.empty() ? static_cast<int>(vertices.size() / 3 * 3) : static_cast<int>(vertices.size());
    SDL_RenderGeometryRaw(m_renderer, texture, &vertices[0].position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, &vertices[0].uv.x, stride,
                          vertexCount, indices.empty() ? nullptr : indices.data(), indexCount, sizeof(int));
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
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

void Renderer::BeginLayer(const DrawCommand& command, const DrawList* maskList) {
    if (m_layerDepth >= m_layers.size()) {
        m_layers.emplace_back();
    }
    Layer& layer = m_layers[m_layerDepth];
    if (layer.target == nullptr) {
        layer.target = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
        layer.blurred = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
        layer.width = m_width;
        layer.height = m_height;
        if (layer.target == nullptr || layer.blurred == nullptr) {
            log::Error("[Render] cannot create a layer target: {}", SDL_GetError());
        }
        if (layer.blurred != nullptr) {
            SDL_SetTextureBlendMode(layer.blurred, SDL_BLENDMODE_BLEND);
        }
    }
    layer.blurRadius = command.blurRadius;
    layer.alpha = command.alpha;
    layer.maskList = maskList;
    layer.masks = maskList != nullptr ? command.masks : BufferRange{};
    layer.maskMode = maskList != nullptr ? command.maskMode : MaskMode::None;
    layer.area = {0, 0, layer.width, layer.height};
    if (layer.maskMode != MaskMode::None && BlurPixels(layer.blurRadius, layer.width, layer.height) <= 0) {
        // Seen only inside the shapes: their bounds; seen outside them: the bounds of what the layer draws.
        FrameArea drawn;
        const auto index = static_cast<size_t>(&command - maskList->Commands().data());
        if (layer.maskMode == MaskMode::VisibleInside) {
            layer.area = MaskBounds(*maskList, layer.masks, layer.width, layer.height);
        } else if (DrawnBounds(
                       *maskList, index, layer.width, layer.height,
                       [&](BufferRange name) { return Drawable(maskList->Chars(name)); }, drawn)) {
            layer.area = drawn;
        }
    }
    ++m_layerDepth;
    m_clipBase.push_back(m_clips.size());
    if (layer.target == nullptr || layer.blurred == nullptr) {
        return; // drawn straight onto the parent instead
    }
    SDL_SetRenderTarget(m_renderer, layer.target);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (layer.area.width == layer.width && layer.area.height == layer.height) {
        SDL_RenderClear(m_renderer);
    } else if (layer.area.width > 0 && layer.area.height > 0) {
        // Only the area is read back: clear that (a fill that writes, as the clear does).
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(m_renderer, &blend);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect area = ToSdl(layer.area);
        SDL_RenderFillRect(m_renderer, &area);
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    }
    ApplyClip();
}

void Renderer::EndLayer() {
    if (m_layerDepth == 0) {
        log::Warning("[Render] layer end without a matching begin, ignored");
        return;
    }
    if (m_clips.size() > m_clipBase.back()) {
        log::Warning("[Render] {} clip(s) left open inside a layer", m_clips.size() - m_clipBase.back());
        m_clips.resize(m_clipBase.back());
    }
    m_clipBase.pop_back();
    --m_layerDepth;
    Layer& layer = m_layers[m_layerDepth];
    if (layer.target == nullptr || layer.blurred == nullptr) {
        ApplyClip();
        return;
    }
    const SDL_Rect area = ToSdl(layer.area);
    const DrawList* maskList = layer.maskList;
    const MaskMode maskMode = layer.maskMode;
    layer.maskMode = MaskMode::None;
    layer.maskList = nullptr;
    if (area.w <= 0 || area.h <= 0) {
        SDL_SetRenderTarget(m_renderer, m_layerDepth == 0 ? m_baseTarget : m_layers[m_layerDepth - 1].target);
        ApplyClip();
        return; // nothing shows
    }
    m_pixels.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const bool read = SDL_RenderReadPixels(m_renderer, &area, kPixelFormat, m_pixels.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(m_renderer, m_layerDepth == 0 ? m_baseTarget : m_layers[m_layerDepth - 1].target);
    ApplyClip();
    if (!read) {
        log::Error("[Render] cannot read a layer back: {}", SDL_GetError());
        return;
    }
    if (maskMode != MaskMode::None && maskList != nullptr) {
        ApplyMask(*maskList, layer.masks, maskMode, layer.width, layer.height, layer.area);
    }
    BlurAndUnpremultiply(m_pixels, m_blurScratch, area.w, area.h, layer.blurRadius);
    SDL_UpdateTexture(layer.blurred, &area, m_pixels.data(), area.w * 4);
    SDL_SetTextureAlphaMod(layer.blurred, static_cast<Uint8>(std::lround(layer.alpha * 255.0f)));
    if (!(!m_clips.empty() && m_clips.back().IsEmpty())) {
        SDL_RenderCopy(m_renderer, layer.blurred, &area, &area);
    }
}

FrameArea Renderer::MaskBounds(const DrawList& list, BufferRange masks, int width, int height) const {
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    for (const MaskShapeData& shape : list.Masks(masks)) {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (ShapePixels(shape.rect, width, height, x0, x1, y0, y1)) {
            left = std::min(left, x0);
            right = std::max(right, x1);
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
        }
    }
    return left < right && top < bottom ? FrameArea{left, top, right - left, bottom - top} : FrameArea{};
}

void Renderer::ApplyMask(const DrawList& list, BufferRange masks, MaskMode mode, int width, int height,
                         const FrameArea& area) {
    const auto stride = static_cast<size_t>(area.width);
    m_maskCoverage.assign(stride * static_cast<size_t>(area.height), 0);
    for (const MaskShapeData& shape : list.Masks(masks)) {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (!ShapePixels(shape.rect, width, height, x0, x1, y0, y1)) {
            continue;
        }
        x0 = std::max(x0, area.x);
        x1 = std::min(x1, area.x + area.width);
        y0 = std::max(y0, area.y);
        y1 = std::min(y1, area.y + area.height);
        const Image* image = DrawnImage(list.Chars(shape.image));
        const bool sampled = image != nullptr && !image->pixels.empty();
        RectF source = shape.source;
        if (image != nullptr && source.IsEmpty()) {
            source = {0.0f, 0.0f, static_cast<float>(image->width), static_cast<float>(image->height)};
        }
        const auto cutoff = static_cast<uint32_t>(std::clamp(shape.alphaCutoff, 0.0f, 1.0f) * 255.0f);
        // The image column of each pixel column: the same for every row.
        m_maskColumns.clear();
        if (sampled) {
            for (int x = x0; x < x1; ++x) {
                const float u = (static_cast<float>(x) + 0.5f - shape.rect.x) / shape.rect.w;
                m_maskColumns.push_back(std::clamp(static_cast<int>(source.x + u * source.w), 0, image->width - 1));
            }
        }
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = m_maskCoverage.data() + static_cast<size_t>(y - area.y) * stride;
            if (!sampled) {
                std::fill(row + (x0 - area.x), row + (x1 - area.x), uint8_t{1});
                continue;
            }
            const float v = (static_cast<float>(y) + 0.5f - shape.rect.y) / shape.rect.h;
            const int sy = std::clamp(static_cast<int>(source.y + v * source.h), 0, image->height - 1);
            const uint32_t* imageRow = image->pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(image->width);
            for (int x = x0; x < x1; ++x) {
                if ((imageRow[m_maskColumns[static_cast<size_t>(x - x0)]] >> 24) > cutoff) {
                    row[x - area.x] = 1;
                }
            }
        }
    }
    const uint8_t keep = mode == MaskMode::VisibleInside ? 1 : 0;
    for (size_t i = 0; i < m_maskCoverage.size() && i < m_pixels.size(); ++i) {
        if (m_maskCoverage[i] != keep) {
            m_pixels[i] = 0;
        }
    }
}

// --- offscreen ---

bool Renderer::DrawOffscreen(const DrawList& list, int frameWidth, int frameHeight, Color clear, const FrameArea& area,
                             std::span<uint32_t> out) {
    if (frameWidth < 1 || frameHeight < 1 || area.width < 1 || area.height < 1 || area.x < 0 || area.y < 0 ||
        area.x + area.width > frameWidth || area.y + area.height > frameHeight ||
        out.size() < static_cast<size_t>(area.width) * static_cast<size_t>(area.height)) {
        log::Error("[Render] offscreen draw: area {},{} {}x{} is not inside a {}x{} frame", area.x, area.y, area.width,
                   area.height, frameWidth, frameHeight);
        return false;
    }
    if (m_offscreen == nullptr || m_offscreenWidth != frameWidth || m_offscreenHeight != frameHeight) {
        if (m_offscreen != nullptr) {
            SDL_DestroyTexture(m_offscreen);
        }
        m_offscreen = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, frameWidth, frameHeight);
        m_offscreenWidth = frameWidth;
        m_offscreenHeight = frameHeight;
        if (m_offscreen == nullptr) {
            log::Error("[Render] cannot create an offscreen target: {}", SDL_GetError());
            return false;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    const std::vector<RectF> clips = std::move(m_clips);
    m_clips.clear();
    m_baseTarget = m_offscreen;
    SDL_SetRenderTarget(m_renderer, m_offscreen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    Draw(list);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    const bool read = SDL_RenderReadPixels(m_renderer, &rect, kPixelFormat, out.data(), area.width * 4) == 0;
    m_baseTarget = nullptr;
    SDL_SetRenderTarget(m_renderer, previous);
    m_clips = clips;
    ApplyClip();
    if (!read) {
        log::Error("[Render] cannot read an offscreen picture back: {}", SDL_GetError());
    }
    return read;
}

// --- screenshots ---

std::vector<uint32_t> Renderer::ReadPixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, kPixelFormat, pixels.data(), m_width * 4) == 0;
    SDL_SetRenderTarget(m_renderer, target);
    ApplyClip();
    if (!ok) {
        log::Error("[Render] cannot read the frame: {}", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool Renderer::CaptureScreen(Texture2D& into) {
    const std::vector<uint32_t> pixels = ReadPixels();
    if (pixels.empty()) {
        return false;
    }
    if (into.Width() != m_width || into.Height() != m_height) {
        into.Reinitialize(m_width, m_height);
    }
    return into.SetPixels(pixels);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, kPixelFormat);
    if (shot == nullptr) {
        log::Error("[Render] screenshot {}: {}", path.string(), SDL_GetError());
        return false;
    }
    std::vector<uint32_t> pixels = ReadPixels();
    // A frame is opaque; a window's back buffer may carry any alpha.
    for (uint32_t& p : pixels) {
        p |= 0xFF000000u;
    }
    bool ok = !pixels.empty();
    for (int row = 0; ok && row < m_height; ++row) {
        std::memcpy(static_cast<char*>(shot->pixels) + static_cast<ptrdiff_t>(row) * shot->pitch,
                    pixels.data() + static_cast<size_t>(row) * m_width, static_cast<size_t>(m_width) * 4);
    }
    std::string png;
    ok = ok && EncodePng(shot, png);
    SDL_FreeSurface(shot);
    if (!ok) {
        log::Error("[Render] screenshot {} not encoded: {}", path.string(), SDL_GetError());
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (!WriteFileAtomic(path, png)) {
        log::Error("[Render] screenshot {} not written", path.string());
        return false;
    }
    return true;
}

void Renderer::RequestScreenshot(std::string fileName) {
    m_requestedShots.push_back(std::move(fileName));
}

void Renderer::SetScreenshotOptions(ScreenshotOptions options) {
    m_screenshots = std::move(options);
}

bool Renderer::ScreenshotDue() const {
    return !m_requestedShots.empty() ||
           (m_screenshots.everyFrames > 0 && (m_frameCount + 1) % m_screenshots.everyFrames == 0);
}

void Renderer::KeepFrameTexts(const DrawList& list) {
    m_frameTexts.clear();
    m_frameTextsKept = ScreenshotDue();
    if (!m_frameTextsKept) {
        return;
    }
    for (const DrawCommand& command : list.Commands()) {
        if (command.type != DrawCommandType::Text || command.color.a == 0) {
            continue;
        }
        std::string text(list.Chars(command.name));
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
            text.replace(at, 1, "\\n");
        }
        m_frameTexts.push_back(std::move(text));
    }
}

void Renderer::SaveFrameShot(const std::filesystem::path& path) {
    if (!SaveScreenshot(path) || !m_frameTextsKept) {
        return;
    }
    std::string lines;
    for (const std::string& text : m_frameTexts) {
        lines += text;
        lines += '\n';
    }
    std::filesystem::path texts = path;
    if (!WriteFileAtomic(texts.replace_extension(".txt"), lines)) {
        log::Error("[Render] the texts of screenshot {} not written", path.string());
    }
}

void Renderer::EndFrame() {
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
