// The renderer: layers, masks, off-screen drawing, read-back and screenshots.
#include "platform/render/Renderer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/render/DrawBrackets.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace orvel::platform::render {

using namespace detail;

// Slots in m_layers are reused by depth, so a slot's two textures are created on its first use and
// still hold old pixels on later ones. `maskList` is null for a plain layer, and the slot then
// takes no masks. Pairs with EndLayer, which reads the slot's settings back.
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
    // Narrowing the area is only right without a blur: a blur carries colour past the shapes and
    // past what was drawn, so a blurred layer keeps the whole frame as its area.
    if (layer.maskMode != MaskMode::None && BlurPixels(layer.blurRadius, layer.width, layer.height) <= 0) {
        // Seen only inside the shapes: their bounds; seen outside them: the bounds of what the layer draws.
        FrameArea drawn;
        // The command's position is its distance from the start of the list's own storage, so
        // `command` must be a reference into `maskList`. A copy of the command would give a
        // meaningless index.
        const auto index = static_cast<size_t>(&command - maskList->Commands().data());
        if (layer.maskMode == MaskMode::VisibleInside) {
            // No shape on the frame gives an empty area: nothing is cleared here, and EndLayer
            // returns before reading anything. When DrawnBounds below cannot tell how far the
            // drawing reaches, the area stays the whole layer.
            layer.area = MaskBounds(*maskList, layer.masks, layer.width, layer.height);
        } else if (DrawnBounds(
                       *maskList, index, layer.width, layer.height,
                       [&](BufferRange name) { return m_textures.Drawable(maskList->Chars(name)); }, drawn)) {
            layer.area = drawn;
        }
    }
    // The depth and the clip base go up before the check for missing textures, because EndLayer
    // takes both down whether or not the layer got its own target.
    ++m_layerDepth;
    m_clipBase.push_back(m_clips.size());
    if (layer.target == nullptr || layer.blurred == nullptr) {
        return; // drawn straight onto the parent instead
    }
    SDL_SetRenderTarget(m_renderer, layer.target);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    // A fill obeys the clip, so the parent's clip is lifted first; otherwise pixels from the
    // slot's last use would survive outside it. ApplyClip at the end brings the clip back for the
    // layer's own draws.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (layer.area.width == layer.width && layer.area.height == layer.height) {
        SDL_RenderClear(m_renderer);
    } else if (layer.area.width > 0 && layer.area.height > 0) {
        // Only the area is read back: clear that (a fill that writes, as the clear does).
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(m_renderer, &blend);
        // Blending transparent black would change nothing; without blending the zeros replace the
        // old pixels.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect area = ToSdl(layer.area);
        SDL_RenderFillRect(m_renderer, &area);
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    }
    ApplyClip();
}

// Takes the layer's pixels to the CPU, masks and blurs them there, uploads them to the streaming
// texture and lays that over the parent. The parent is the layer one level down, or m_baseTarget
// at the bottom.
void Renderer::EndLayer() {
    if (m_layerDepth == 0) {
        log::Warning("[Render] layer end without a matching begin, ignored");
        return;
    }
    // Clips pushed inside the layer sit above the recorded base. Dropping the leftovers keeps them
    // from cutting the parent's later draws, while the parent's own clips stay.
    if (m_clips.size() > m_clipBase.back()) {
        log::Warning("[Render] {} clip(s) left open inside a layer", m_clips.size() - m_clipBase.back());
        m_clips.resize(m_clipBase.back());
    }
    m_clipBase.pop_back();
    // Lowered before indexing: m_layerDepth now names the slot being closed, and m_layerDepth - 1
    // its parent.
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
    // Rows are packed to the area's width, not the layer's, so the mask, the blur and the upload
    // must use the same area.
    m_pixels.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Reads from the current target, so it has to come before the switch back to the parent.
    const bool read = SDL_RenderReadPixels(m_renderer, &area, kPixelFormat, m_pixels.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(m_renderer, m_layerDepth == 0 ? m_baseTarget : m_layers[m_layerDepth - 1].target);
    ApplyClip();
    if (!read) {
        log::Error("[Render] cannot read a layer back: {}", SDL_GetError());
        return;
    }
    // The mask comes before the blur so that the cut edge is softened along with the drawing.
    if (maskMode != MaskMode::None && maskList != nullptr) {
        ApplyMask(*maskList, layer.masks, maskMode, layer.width, layer.height, layer.area);
    }
    // Needed even with no blur, since the copy below multiplies by alpha itself. Half-transparent
    // red is read back as alpha 128, red 128; the division restores red to 255. Copied as it was,
    // it would add only about 64 of red instead of 128.
    BlurAndUnpremultiply(m_pixels, m_blurScratch, area.w, area.h, layer.blurRadius);
    SDL_UpdateTexture(layer.blurred, &area, m_pixels.data(), area.w * 4);
    // The alpha is expected in 0 to 1: 0.5 becomes 127.5 and rounds to 128.
    SDL_SetTextureAlphaMod(layer.blurred, static_cast<Uint8>(std::lround(layer.alpha * 255.0f)));
    // ApplyClip cannot express an empty clip through SDL, so the copy is skipped here instead.
    if (!(!m_clips.empty() && m_clips.back().IsEmpty())) {
        SDL_RenderCopy(m_renderer, layer.blurred, &area, &area);
    }
}

// The smallest area around the shapes' pixels. The edges start inside out (left at the width,
// right at 0), so with no shape on the frame left < right fails and the area is empty. Shapes over
// columns 10 to 29 and 50 to 59 give left 10 and width 50, the gap included.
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

// Marks the pixels covered by at least one shape in m_maskCoverage, then clears those of m_pixels
// on the wrong side. Both buffers are indexed from the area's corner, while shapes are placed in
// layer coordinates. `mode` must not be None, which would be taken as visible outside.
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
        const Image* image = m_textures.Drawn(list.Chars(shape.image), m_frames);
        // Without an image whose pixels are at hand the shape counts as a solid rectangle; with
        // one, the image's alpha decides pixel by pixel.
        const bool sampled = image != nullptr && !image->pixels.empty();
        RectF source = shape.source;
        if (image != nullptr && source.IsEmpty()) {
            source = {0.0f, 0.0f, static_cast<float>(image->width), static_cast<float>(image->height)};
        }
        // The test below is strictly greater: a cutoff of 0.5 becomes 127, so alpha 128 covers and
        // 127 does not. A cutoff of 0 still leaves out fully transparent pixels, and a cutoff of 1
        // lets nothing cover.
        const auto cutoff = static_cast<uint32_t>(std::clamp(shape.alphaCutoff, 0.0f, 1.0f) * 255.0f);
        // The image column of each pixel column: the same for every row.
        m_maskColumns.clear();
        if (sampled) {
            for (int x = x0; x < x1; ++x) {
                // Sampled at the pixel's centre. For a rect at x 10, 20 wide, showing a source 40
                // wide from 0, column 10 gives u = 0.025 and image column 1, and column 29 gives
                // 0.975 and column 39. The clamp holds a source that runs past the image to its
                // edge.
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
            const uint32_t* imageRow =
                image->pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(image->width);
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
            // The pixels are still premultiplied, so colour goes to zero together with alpha and
            // nothing bleeds into the blur.
            m_pixels[i] = 0;
        }
    }
}

// --- offscreen ---

namespace {

// The pixels of the frame a command reaches (a layer: the whole frame, which it clears and lays over).
size_t FramePixels(const DrawList& list, const DrawCommand& command, int frameWidth, int frameHeight) {
    RectF rect = command.rect;
    switch (command.type) {
    case DrawCommandType::FillRect:
    case DrawCommandType::Sprite:
    case DrawCommandType::Text:
        break;
    case DrawCommandType::Mesh: {
        const std::span<const Vertex> vertices = list.Vertices(command.vertices);
        if (vertices.empty()) {
            return 0;
        }
        const SDL_Rect around = MeshAround(vertices);
        rect = {static_cast<float>(around.x), static_cast<float>(around.y), static_cast<float>(around.w),
                static_cast<float>(around.h)};
        break;
    }
    case DrawCommandType::BeginLayer:
    case DrawCommandType::BeginMask:
        return static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight);
    default:
        return 0;
    }
    const float width = std::min(rect.x + rect.w, static_cast<float>(frameWidth)) - std::max(rect.x, 0.0f);
    const float height = std::min(rect.y + rect.h, static_cast<float>(frameHeight)) - std::max(rect.y, 0.0f);
    // Both sides are tested before multiplying, since two negative ones would give a positive
    // product. A rect from -10 to 30 across and 5 to 25 down in a 100x100 frame counts 30 x 20 =
    // 600. This is an estimate: a sprite's rotation is not considered.
    return width > 0.0f && height > 0.0f ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}

// The end of the part of `list` drawn from `begin`: at least one command, then more while their pixels stay
// within the budget; a part ends only where no clip or layer is open (stray closes count as the renderer
// takes them: ignored).
size_t PartEnd(const DrawList& list, size_t begin, size_t pixelBudget, int frameWidth, int frameHeight) {
    const std::span<const DrawCommand> commands = list.Commands();
    size_t pixels = 0;
    DrawBrackets open;
    size_t at = begin;
    for (; at < commands.size(); ++at) {
        const DrawCommand& command = commands[at];
        const size_t reached = FramePixels(list, command, frameWidth, frameHeight);
        // With a budget of 100 and commands of 60, 30 and 50 pixels, the part ends before the
        // third. The `at > begin` test lets a single command over the budget through, so each call
        // makes progress, and an open clip or layer carries the part past the budget until it
        // closes.
        if (at > begin && open.None() && pixels + reached > pixelBudget) {
            break;
        }
        pixels += reached;
        open.Step(command);
    }
    return at;
}

} // namespace

// Checked before drawing because the read-back writes area.width x area.height packed pixels into
// `out`; a larger `out` is accepted.
bool Renderer::FitsOffscreen(int frameWidth, int frameHeight, const FrameArea& area, std::span<uint32_t> out) const {
    if (frameWidth < 1 || frameHeight < 1 || area.width < 1 || area.height < 1 || area.x < 0 || area.y < 0 ||
        area.x + area.width > frameWidth || area.y + area.height > frameHeight ||
        out.size() < static_cast<size_t>(area.width) * static_cast<size_t>(area.height)) {
        log::Error("[Render] offscreen draw: area {},{} {}x{} is not inside a {}x{} frame", area.x, area.y, area.width,
                   area.height, frameWidth, frameHeight);
        return false;
    }
    return true;
}

// Draws the commands from `begin` up to `end` onto a target that keeps its pixels between parts.
// Only a part starting at 0 clears, and only one reaching the list's end fills `out`. The caller's
// target and clips are put back on success and failure alike.
bool Renderer::DrawOffscreenPart(SDL_Texture* target, const DrawList& list, size_t begin, size_t end, Color clear,
                                 const FrameArea& area, std::span<uint32_t> out) {
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    const std::vector<RectF> clips = std::move(m_clips);
    m_clips.clear();
    // Layers closed at the bottom level return to m_baseTarget, so it has to name this picture
    // before the commands run.
    m_baseTarget = target;
    SDL_SetRenderTarget(m_renderer, target);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (begin == 0) {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(m_renderer);
    }
    DrawCommands(list, begin, end);
    bool read = true;
    if (end == list.Size()) {
        // Only the last part can have brackets open here, since PartEnd stops earlier ones where
        // none is.
        EndOpenBrackets();
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        read = SDL_RenderReadPixels(m_renderer, &rect, kPixelFormat, out.data(), area.width * 4) == 0;
    }
    m_baseTarget = nullptr;
    SDL_SetRenderTarget(m_renderer, previous);
    m_clips = clips;
    ApplyClip();
    if (!read) {
        log::Error("[Render] cannot read an offscreen picture back: {}", SDL_GetError());
    }
    return read;
}

size_t Renderer::OffscreenTargets() const {
    return m_offscreen.Count();
}

bool Renderer::DrawOffscreen(const DrawList& list, int frameWidth, int frameHeight, Color clear, const FrameArea& area,
                             std::span<uint32_t> out) {
    if (!FitsOffscreen(frameWidth, frameHeight, area, out)) {
        return false;
    }
    SDL_Texture* target = m_offscreen.Fit(OffscreenPictures::Kind::Whole, frameWidth, frameHeight, m_frames);
    return target != nullptr && DrawOffscreenPart(target, list, 0, list.Size(), clear, area, out);
}

// Called again with the same `steps` until it returns Done; `out` is filled only then.
// `steps.next` carries the progress, so the list must not change between calls. A call after Done,
// with the picture still held, draws nothing and reads it again.
OffscreenStep Renderer::DrawOffscreenStep(OffscreenSteps& steps, size_t pixelBudget, std::span<uint32_t> out) {
    if (!FitsOffscreen(steps.frameWidth, steps.frameHeight, steps.area, out)) {
        return OffscreenStep::Failed;
    }
    constexpr auto kSteps = OffscreenPictures::Kind::Steps;
    if (steps.next > steps.list.Size() || !m_offscreen.Holds(kSteps, steps.frameWidth, steps.frameHeight)) {
        steps.next = 0; // nothing of it is kept (another frame size came between): drawn from the start
    }
    SDL_Texture* target = m_offscreen.Fit(kSteps, steps.frameWidth, steps.frameHeight, m_frames);
    if (target == nullptr) {
        return OffscreenStep::Failed;
    }
    const size_t end = PartEnd(steps.list, steps.next, pixelBudget, steps.frameWidth, steps.frameHeight);
    if (!DrawOffscreenPart(target, steps.list, steps.next, end, steps.clear, steps.area, out)) {
        // After a failure the picture may be half drawn, so the next call starts over with the
        // clear.
        steps.next = 0;
        return OffscreenStep::Failed;
    }
    steps.next = end;
    return end == steps.list.Size() ? OffscreenStep::Done : OffscreenStep::More;
}

// --- screenshots ---

bool Renderer::ReadFrameInto(void* pixels, int pitch, uint32_t format) {
    SettleScreen();
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    // The null target is the screen, so the frame is read even when called with a texture as the
    // target. That target and the clip are set again afterwards.
    SDL_SetRenderTarget(m_renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, format, pixels, pitch) == 0;
    SDL_SetRenderTarget(m_renderer, target);
    ApplyClip();
    if (!ok) {
        log::Error("[Render] cannot read the frame: {}", SDL_GetError());
    }
    return ok;
}

// An empty vector means the read failed; CaptureScreen relies on that.
std::vector<uint32_t> Renderer::ReadPixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    if (!ReadFrameInto(pixels.data(), m_width * 4, kPixelFormat)) {
        pixels.clear();
    }
    return pixels;
}

// The frame is read first, so a failed read leaves `into` as it was. It is reinitialized only when
// its size differs from the frame's.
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
    // Read straight into the surface, in the byte order the PNG writer takes as it is (no copy of the frame
    // on the way).
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        log::Error("[Render] screenshot {}: {}", path.string(), SDL_GetError());
        return false;
    }
    bool ok = ReadFrameInto(shot->pixels, shot->pitch, SDL_PIXELFORMAT_RGBA32);
    // A frame is opaque; a window's back buffer may carry any alpha.
    for (int row = 0; ok && row < m_height; ++row) {
        // Rows are stepped by the pitch, which may be wider than the pixels. RGBA32 fixes the
        // order of the bytes, so alpha is the fourth one on either endianness.
        auto* pixels = reinterpret_cast<uint8_t*>(shot->pixels) + static_cast<ptrdiff_t>(row) * shot->pitch;
        for (int x = 0; x < m_width; ++x) {
            pixels[x * 4 + 3] = 0xFF;
        }
    }
    std::string png;
    ok = ok && EncodePng(shot, png);
    // Freed before `ok` is looked at, so a failed read or encoding does not leak the surface.
    SDL_FreeSurface(shot);
    if (!ok) {
        log::Error("[Render] screenshot {} not encoded: {}", path.string(), SDL_GetError());
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) {
        // The error code form does not throw. A folder that could not be made shows up as the
        // failed write below.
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

// True for a queued request or on the regular interval. With everyFrames at 10 it is due at an
// m_frameCount of 9, 19 and 29; the test for more than 0 also guards the remainder against a zero
// divisor.
bool Renderer::ScreenshotDue() const {
    return !m_requestedShots.empty() ||
           (m_screenshots.everyFrames > 0 && (m_frameCount + 1) % m_screenshots.everyFrames == 0);
}

// Copies the list's visible texts when a shot is due, for SaveFrameShot to write later.
// m_frameTextsKept tells a frame without texts from one whose texts were not collected.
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
        // Each line break becomes a backslash and an n, so one text takes one line of the file.
        // The search resumes two characters on, past what was just put in.
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
            text.replace(at, 1, "\\n");
        }
        m_frameTexts.push_back(std::move(text));
    }
}

// The texts are written only after the picture was saved, so no text file is written for a failed
// shot. A frame that kept no texts of its own still gets an empty file if they were collected.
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
    // Changes the copy, so `path` still names the picture in the message: shot.png gets its texts
    // in shot.txt beside it.
    if (!WriteFileAtomic(texts.replace_extension(".txt"), lines)) {
        log::Error("[Render] the texts of screenshot {} not written", path.string());
    }
}

} // namespace orvel::platform::render
