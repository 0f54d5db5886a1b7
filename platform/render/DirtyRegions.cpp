/*
 * Finds where a draw list paints differently from the one before it, by comparing hashes instead
 * of pixels. CutUnits splits the list into units, each with bounds and a signature of what decides
 * its pixels. Update folds those signatures, in drawing order, into a hash for each tile they
 * reach and compares it with the last frame's; CollectRects joins the differing tiles into rects.
 * Tile hashes and unit signatures are carried to the next frame by swapping buffers, and the
 * queries speak of the latest Update. Bounds that are too large cost time, while bounds that are
 * too small would leave stale pixels.
 */
#include "platform/render/DirtyRegions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace orvel::platform::render {

namespace {

constexpr uint64_t kTileSeed = 0x6A09E667F3BCC909ull;

// One word into the running signature: cheap, order-dependent; Finish spreads every bit over the result.
uint64_t Mix(uint64_t h, uint64_t v) {
    // For a given v the step can be undone (the multiplier is odd), so two different signatures
    // stay different after taking the same word. A product carries bits upward alone; the shift
    // brings high ones back down.
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

uint64_t Finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

// Takes bits, not values: 0.0 and -0.0 differ here, which costs a needless redraw at worst, while
// a NaN of the same bits equals itself. Pair(1.0f, 0.0f) is 0x3F800000.
uint64_t Pair(float a, float b) {
    return uint64_t{std::bit_cast<uint32_t>(a)} | uint64_t{std::bit_cast<uint32_t>(b)} << 32;
}

uint64_t MixFloat(uint64_t h, float v) {
    return Mix(h, std::bit_cast<uint32_t>(v));
}

uint64_t MixRect(uint64_t h, const RectF& r) {
    return Mix(Mix(h, Pair(r.x, r.y)), Pair(r.w, r.h));
}

uint64_t MixArea(uint64_t h, const FrameArea& a) {
    const auto word = [](int low, int high) {
        return uint64_t{static_cast<uint32_t>(low)} | uint64_t{static_cast<uint32_t>(high)} << 32;
    };
    return Mix(Mix(h, word(a.x, a.y)), word(a.width, a.height));
}

// A block of 77 bytes goes in as 64 through the lanes, one word of 8, a tail of 5 padded with
// zeros, then the size. The size tells a text from the same text with a zero byte after it, and
// marks where one text ends: "ab", "c" is not mixed as "a", "bc" is.
uint64_t MixBytes(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t at = 0;
    if (size == 0) {
        return Mix(h, 0);
    }
    if (size >= 64) {
        // Four lanes side by side, so a long text (a hostile megabyte) is not one chain of multiplications.
        uint64_t lanes[4] = {h, h ^ 0x243F6A8885A308D3ull, h ^ 0x13198A2E03707344ull, h ^ 0xA4093822299F31D0ull};
        for (; at + 32 <= size; at += 32) {
            for (size_t lane = 0; lane < 4; ++lane) {
                uint64_t word = 0;
                std::memcpy(&word, bytes + at + lane * 8, 8);
                lanes[lane] = Mix(lanes[lane], word);
            }
        }
        h = Mix(Mix(Mix(Mix(h, lanes[0]), lanes[1]), lanes[2]), lanes[3]);
    }
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        h = Mix(h, word);
    }
    uint64_t tail = 0;
    if (at < size) {
        std::memcpy(&tail, bytes + at, size - at);
    }
    return Mix(Mix(h, tail), size);
}

uint64_t MixChars(uint64_t h, std::string_view text) {
    return MixBytes(h, text.data(), text.size());
}

uint64_t MixEffect(uint64_t h, const BlendEffect& e) {
    // Nine pairs carry the 18 floats, 72 of the 76 bytes, and the type goes in before them. A
    // field left out of the mix could change without the frame being redrawn.
    static_assert(sizeof(BlendEffect) == 76, "a new field of BlendEffect joins MixEffect");
    h = Mix(Mix(h, static_cast<uint64_t>(e.type)), Pair(e.hue, e.saturation));
    h = Mix(Mix(h, Pair(e.contrast, e.brightness)), Pair(e.reveal, e.toneLimits[0]));
    h = Mix(Mix(h, Pair(e.toneLimits[1], e.toneLimits[2])), Pair(e.toneLimits[3], e.shadows[0]));
    h = Mix(Mix(h, Pair(e.shadows[1], e.shadows[2])), Pair(e.midtones[0], e.midtones[1]));
    h = Mix(Mix(h, Pair(e.midtones[2], e.highlights[0])), Pair(e.highlights[1], e.highlights[2]));
    return h;
}

// Image versions, looked up once for a run of commands that read the same image.
class Versions {
public:
    explicit Versions(const DirtyRegions::ImageVersion& versionOf) : m_versionOf(versionOf) {}
    // An empty name gives 0 without touching the remembered one, so a run of sprites that share an
    // image and have no mask costs one lookup.
    uint64_t operator()(std::string_view name) {
        if (name.empty()) {
            return 0;
        }
        if (!m_looked || name != m_name) {
            m_name = name;
            m_version = m_versionOf(name);
            m_looked = true;
        }
        return m_version;
    }

private:
    const DirtyRegions::ImageVersion& m_versionOf;
    std::string_view m_name{};
    uint64_t m_version = 0;
    bool m_looked = false;
};

// Everything about the command that decides its pixels, its data and the images it reads included.
uint64_t MixCommand(uint64_t h, const DrawList& list, const DrawCommand& c, Versions& versionOf) {
    static_assert(sizeof(DrawCommand) == 196, "a new field of DrawCommand joins MixCommand");
    // Each field has its own bits: the type 0 to 7, the flags 8 to 11, the alignments from 16 and
    // 24, the mask mode from 32. This holds while the type and the alignments stay below 256.
    h = Mix(h, static_cast<uint64_t>(c.type) | uint64_t{c.flipX} << 8 | uint64_t{c.flipY} << 9 |
                   uint64_t{c.wrap} << 10 | uint64_t{c.bold} << 11 | static_cast<uint64_t>(c.hAlign) << 16 |
                   static_cast<uint64_t>(c.vAlign) << 24 | static_cast<uint64_t>(c.maskMode) << 32);
    const std::string_view name = list.Chars(c.name);
    // At x = 10.2 or 10.4 with a width of 50 the edges round to 10 and 60, so both give the same
    // signature. Version 0 stands for a missing image.
    if (c.type == DrawCommandType::Sprite && c.rotation == 0.0f && versionOf(name) != 0) {
        // Drawn over its rounded rect: a rect that moves or scales inside the same rounding (a slow pulse)
        // draws the same pixels. A missing image's placeholder is laid out in the rect itself.
        h = MixArea(h, RoundedPixels(c.rect));
    } else {
        h = MixRect(h, c.rect);
    }
    h = MixRect(h, c.source);
    h = Mix(h, uint64_t{c.color.r} | uint64_t{c.color.g} << 8 | uint64_t{c.color.b} << 16 | uint64_t{c.color.a} << 24);
    h = Mix(h, Pair(c.rotation, c.fontSize));
    h = Mix(h, Pair(c.blurRadius, c.alpha));
    if (!(c.effect == BlendEffect{})) {
        h = MixEffect(h, c.effect);
    }
    const std::string_view mask = list.Chars(c.effectMask);
    h = MixChars(MixChars(MixChars(h, name), list.Chars(c.label)), mask);
    const std::span<const Vertex> vertices = list.Vertices(c.vertices);
    const std::span<const int> indices = list.Indices(c.indices);
    h = MixBytes(MixBytes(h, vertices.data(), vertices.size_bytes()), indices.data(), indices.size_bytes());
    // A Text's name is the text itself, so it is not looked up as an image. The versions make a
    // command whose image was repainted count as changed though the command is the same.
    if (c.type == DrawCommandType::Sprite || c.type == DrawCommandType::Mesh) {
        h = Mix(h, versionOf(name));
        h = Mix(h, versionOf(mask));
    }
    for (const MaskShapeData& shape : list.Masks(c.masks)) {
        const std::string_view image = list.Chars(shape.image);
        h = MixChars(h, image);
        h = Mix(h, versionOf(image));
        h = MixFloat(MixRect(MixRect(h, shape.rect), shape.source), shape.alphaCutoff);
    }
    return h;
}

FrameArea Intersect(const FrameArea& a, const FrameArea& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return x0 < x1 && y0 < y1 ? FrameArea{x0, y0, x1 - x0, y1 - y0} : FrameArea{};
}

FrameArea Union(const FrameArea& a, const FrameArea& b) {
    // An empty area is passed over, since its corner at 0, 0 would otherwise stretch the result to
    // the top left of the frame.
    if (a.width <= 0 || a.height <= 0) {
        return b;
    }
    if (b.width <= 0 || b.height <= 0) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const FrameArea& a, const FrameArea& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The pixels of [left, right) x [top, bottom) widened by `margin` on every side, inside `frame`.
FrameArea Pixels(float left, float top, float right, float bottom, float margin, const FrameArea& frame) {
    // A NaN would pass through the clamp below, and casting it to int is undefined, so the whole
    // frame is taken instead.
    if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))) {
        return frame;
    }
    // Clamped as a float before the cast, so an edge at 1e30 cannot overflow an int. With a margin
    // of 2, edges 10.3 and 60.3 become 8 and 63 in a wide enough frame.
    const auto clamp = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    const int x0 = clamp(std::floor(left - margin), frame.width);
    const int y0 = clamp(std::floor(top - margin), frame.height);
    const int x1 = clamp(std::ceil(right + margin), frame.width);
    const int y1 = clamp(std::ceil(bottom + margin), frame.height);
    return x0 < x1 && y0 < y1 ? FrameArea{x0, y0, x1 - x0, y1 - y0} : FrameArea{};
}

// Where a text can draw without laying it out: no glyph advances more than 1.5 font sizes a byte, no line is
// taller than two font sizes, and a wrapped line holds at least one byte (a glyph may be wider than the box).
FrameArea TextPixels(const DrawList& list, const DrawCommand& c, const FrameArea& frame) {
    const std::string_view text = list.Chars(c.name);
    if (text.empty() || c.color.a == 0) {
        return {};
    }
    const float size = std::max(c.fontSize, 1.0f);
    const auto bytes = static_cast<float>(text.size());
    // A wrapped text is bounded by its byte count alone: its line breaks are counted only when not wrapped.
    const auto breaks = c.wrap ? 0.0f : static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    // Ten bytes without a line break at size 20 get 300 x 40 unwrapped; wrapped in a box 200 wide
    // they get 240 x 440, room for a line per byte and one more. Characters of several bytes make
    // the estimate larger, not smaller.
    const float width = c.wrap ? std::max(c.rect.w, 0.0f) + 2.0f * size : bytes * 1.5f * size;
    const float height = (c.wrap ? bytes + 1.0f : breaks + 1.0f) * 2.0f * size;
    const RectF& r = c.rect;
    float left = r.x;
    if (c.hAlign == HAlign::Center) {
        left = r.x + (r.w - width) / 2.0f;
    } else if (c.hAlign == HAlign::Right) {
        left = r.x + r.w - width;
    }
    float top = r.y;
    if (c.vAlign == VAlign::Middle) {
        top = r.y + (r.h - height) / 2.0f;
    } else if (c.vAlign == VAlign::Bottom) {
        top = r.y + r.h - height;
    }
    return Pixels(left, top, left + std::max(width, r.w), top + std::max(height, r.h), size, frame);
}

// The pixels one drawing command can change (before its clip).
FrameArea CommandPixels(const DrawList& list, const DrawCommand& c, const FrameArea& frame) {
    constexpr float kMargin = 2.0f;
    const RectF& r = c.rect;
    switch (c.type) {
    case DrawCommandType::FillRect:
        return c.color.a == 0 ? FrameArea{} : Pixels(r.x, r.y, r.x + r.w, r.y + r.h, kMargin, frame);
    case DrawCommandType::Sprite: {
        // A missing image's placeholder keeps to the rect too: its label is clipped to it.
        if (r.IsEmpty() || c.color.a == 0) {
            return {};
        }
        if (c.rotation != 0.0f) {
            // A rect turned about its centre reaches half its diagonal; the whole one is taken.
            // For 30 x 40 that is 50 pixels each way.
            const float reach = std::hypot(r.w, r.h);
            const float cx = r.x + r.w / 2.0f;
            const float cy = r.y + r.h / 2.0f;
            return Pixels(cx - reach, cy - reach, cx + reach, cy + reach, kMargin, frame);
        }
        return Pixels(r.x, r.y, r.x + r.w, r.y + r.h, kMargin, frame);
    }
    case DrawCommandType::Text:
        return TextPixels(list, c, frame);
    case DrawCommandType::Mesh: {
        float left = INFINITY;
        float top = INFINITY;
        float right = -INFINITY;
        float bottom = -INFINITY;
        for (const Vertex& v : list.Vertices(c.vertices)) {
            left = std::min(left, v.position.x);
            top = std::min(top, v.position.y);
            right = std::max(right, v.position.x);
            bottom = std::max(bottom, v.position.y);
        }
        return left > right ? FrameArea{} : Pixels(left, top, right, bottom, kMargin, frame);
    }
    default:
        return {};
    }
}

} // namespace

// Rounds the edges, not the size, so a rect that starts where another ends meets it with no gap:
// 0.4 to 10.6 gives pixels 0 to 11, and one from 10.6 starts at 11. A negative size gives an empty
// area.
FrameArea RoundedPixels(const RectF& rect) {
    const int left = static_cast<int>(std::lround(rect.x));
    const int top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.x + rect.w));
    const int bottom = static_cast<int>(std::lround(rect.y + rect.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The old hashes stay in place; the flag alone makes the next Update report the whole frame and
// SameUnits return 0 after it.
void DirtyRegions::Forget() {
    m_remembered = false;
}

size_t DirtyRegions::DirtyPixels() const {
    size_t pixels = 0;
    for (const FrameArea& r : m_rects) {
        pixels += static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    }
    return pixels;
}

bool DirtyRegions::Touches(const Unit& unit) const {
    // A cheap first test. It is not enough alone, as a unit can lie between two rects that
    // m_around spans.
    if (!Overlap(unit.bounds, m_around)) {
        return false;
    }
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const FrameArea& r) { return Overlap(unit.bounds, r); });
}

void DirtyRegions::Update(const DrawList& list, int width, int height, const ImageVersion& versionOf) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool resized = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    m_columns = (width + kTile - 1) / kTile;
    m_rows = (height + kTile - 1) / kTile;
    // Has to come before CutUnits, which clears and refills m_unitSignatures; the last list's
    // signatures would be lost for SameUnits.
    m_previousSignatures.swap(m_unitSignatures);
    m_comparable = m_remembered && !resized;
    CutUnits(list, versionOf);

    m_tiles.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), kTileSeed);
    for (size_t i = 0; i < m_units.size(); ++i) {
        const Unit& unit = m_units[i];
        // A clip draws nothing itself. Its effect is in the signatures of the commands drawn under
        // it, so a changed clip shows up there.
        if (unit.clip || unit.bounds.width <= 0 || unit.bounds.height <= 0) {
            continue;
        }
        const uint64_t signature = m_unitSignatures[i];
        const int c0 = unit.bounds.x / kTile;
        const int c1 = (unit.bounds.x + unit.bounds.width - 1) / kTile;
        const int r0 = unit.bounds.y / kTile;
        const int r1 = (unit.bounds.y + unit.bounds.height - 1) / kTile;
        for (int row = r0; row <= r1; ++row) {
            uint64_t* tiles = m_tiles.data() + static_cast<size_t>(row) * static_cast<size_t>(m_columns);
            for (int column = c0; column <= c1; ++column) {
                // A unit that moved changes both its old tiles, which lose its signature, and its
                // new ones, which gain it. Two overlapping units that swap places change the tiles
                // they share.
                tiles[column] = (tiles[column] ^ signature) * 0x100000001B3ull; // order counts
            }
        }
    }

    m_whole = !m_remembered || resized || m_previousTiles.size() != m_tiles.size();
    m_dirty.assign(m_tiles.size(), 1);
    if (!m_whole) {
        // If every tile differs m_whole stays true, and the frame is handled like one that has
        // nothing to compare with.
        m_whole = true;
        for (size_t t = 0; t < m_tiles.size(); ++t) {
            m_dirty[t] = m_tiles[t] != m_previousTiles[t] ? 1 : 0;
            m_whole = m_whole && m_dirty[t] != 0;
        }
    }
    CollectRects();
    m_previousTiles.swap(m_tiles);
    m_remembered = true;
}

size_t DirtyRegions::SameUnits(size_t first, size_t previousFirst) const {
    if (!m_comparable) {
        return 0;
    }
    // Old signatures A B C D and new ones X A B E, compared from 0 and from 1, give 2: A and B
    // match, C and E do not. Separate starts let units be added below without ending the match.
    size_t same = 0;
    while (first + same < m_unitSignatures.size() && previousFirst + same < m_previousSignatures.size() &&
           m_unitSignatures[first + same] == m_previousSignatures[previousFirst + same]) {
        ++same;
    }
    return same;
}

// A unit is a clip push or pop outside layers, an outermost layer or mask up to its end, or a
// single drawing command. m_units and m_unitSignatures grow together, one entry each, as do floats
// and m_clips, which share one depth.
void DirtyRegions::CutUnits(const DrawList& list, const ImageVersion& imageVersion) {
    const FrameArea frame{0, 0, m_width, m_height};
    Versions versionOf(imageVersion);
    m_units.clear();
    m_unitSignatures.clear();
    m_clips.clear();
    // The renderer's clip stack keeps float rects; a clip that rounds to nothing while its rect is not empty
    // leaves an earlier clip in force, so it bounds nothing here.
    std::vector<RectF>& floats = m_floatClips;
    floats.clear();
    m_clipBases.clear();
    const std::span<const DrawCommand> commands = list.Commands();
    // The open layer unit: where it began, the clip depth at its begin, and how deep the layers are.
    size_t layerDepth = 0;
    size_t layerClipBase = 0;
    Unit layer{};
    uint64_t layerSignature = 0;
    std::vector<size_t>& clipBases = m_clipBases;
    const auto currentClip = [&]() { return m_clips.empty() ? frame : m_clips.back(); };
    // The innermost clip is already cut to its outer ones in PushClip, so hashing the last is
    // enough.
    const auto clipSignature = [&](uint64_t h) { return floats.empty() ? Mix(h, 1) : MixRect(h, floats.back()); };
    const auto clippedAway = [&]() { return !floats.empty() && floats.back().IsEmpty(); };
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const auto index = static_cast<uint32_t>(i);
        switch (c.type) {
        case DrawCommandType::PushClip: {
            const RectF rect = floats.empty() ? c.rect : floats.back().Intersect(c.rect);
            floats.push_back(rect);
            const int x0 = static_cast<int>(std::lround(rect.x));
            const int y0 = static_cast<int>(std::lround(rect.y));
            const int x1 = static_cast<int>(std::lround(rect.x + rect.w));
            const int y1 = static_cast<int>(std::lround(rect.y + rect.h));
            const FrameArea pixels = x1 > x0 && y1 > y0 ? FrameArea{x0, y0, x1 - x0, y1 - y0} : FrameArea{};
            // A clip from x 10.1 to 10.4 rounds to no pixels yet is not empty, so the current area
            // stays. An empty clip gives an empty area, and clippedAway drops what is drawn under
            // it.
            m_clips.push_back(pixels.width > 0 || rect.IsEmpty() ? Intersect(currentClip(), pixels) : currentClip());
            if (layerDepth == 0) {
                m_units.push_back({index, index + 1, {}, true});
                m_unitSignatures.push_back(Finish(MixRect(Mix(0, 2), c.rect)));
            } else {
                layerSignature = Mix(layerSignature, 2);
                layerSignature = MixRect(layerSignature, c.rect);
            }
            continue;
        }
        case DrawCommandType::PopClip: {
            // Clips pushed before the innermost open layer are out of reach: with two pushed, then
            // a layer, a pop leaves both.
            const size_t base = clipBases.empty() ? 0 : clipBases.back();
            if (floats.size() > base) {
                floats.pop_back();
                m_clips.pop_back();
            }
            if (layerDepth == 0) {
                m_units.push_back({index, index + 1, {}, true});
                m_unitSignatures.push_back(Finish(Mix(0, 3)));
            } else {
                layerSignature = Mix(layerSignature, 3);
            }
            continue;
        }
        case DrawCommandType::BeginLayer:
        case DrawCommandType::BeginMask: {
            if (layerDepth == 0) {
                layer = {index, index + 1, {}, false};
                layerSignature = clipSignature(0);
                layerClipBase = floats.size();
            }
            // A blur can spread past what the layer's commands paint, so the whole clip counts as
            // reached.
            if (c.blurRadius > 0.0f) {
                layer.bounds = Union(layer.bounds, currentClip());
            }
            layerSignature = MixCommand(layerSignature, list, c, versionOf);
            clipBases.push_back(floats.size());
            ++layerDepth;
            continue;
        }
        case DrawCommandType::EndLayer:
            if (layerDepth == 0) {
                m_units.push_back({index, index + 1, {}, true}); // a stray end: ignored when drawn
                m_unitSignatures.push_back(Finish(Mix(0, 7)));
                continue;
            }
            floats.resize(clipBases.back());
            m_clips.resize(clipBases.back());
            clipBases.pop_back();
            layerSignature = Mix(layerSignature, 7);
            // Inner layers count as part of the outermost one: a change inside one changes the
            // single signature, and so the tiles the whole unit reaches.
            if (--layerDepth == 0) {
                floats.resize(layerClipBase);
                m_clips.resize(layerClipBase);
                layer.end = index + 1;
                m_units.push_back(layer);
                m_unitSignatures.push_back(Finish(layerSignature));
            }
            continue;
        default:
            break;
        }
        const FrameArea pixels = clippedAway() ? FrameArea{} : Intersect(CommandPixels(list, c, frame), currentClip());
        if (layerDepth > 0) {
            layer.bounds = Union(layer.bounds, pixels);
            layerSignature = MixCommand(clipSignature(layerSignature), list, c, versionOf);
            continue;
        }
        m_units.push_back({index, index + 1, pixels, false});
        m_unitSignatures.push_back(Finish(MixCommand(clipSignature(0), list, c, versionOf)));
    }
    if (layerDepth > 0) {
        // Closed by the renderer at the end of the list.
        layer.end = static_cast<uint32_t>(commands.size());
        m_units.push_back(layer);
        m_unitSignatures.push_back(Finish(layerSignature));
    }
}

void DirtyRegions::CollectRects() {
    m_rects.clear();
    m_around = {};
    if (m_whole) {
        m_rects.push_back({0, 0, m_width, m_height});
        m_around = m_rects.back();
        return;
    }
    // Runs of dirty tiles along each row, joined with the run of the same columns in the row above.
    bool overflow = false;
    for (int row = 0; row < m_rows; ++row) {
        const uint8_t* dirty = m_dirty.data() + static_cast<size_t>(row) * static_cast<size_t>(m_columns);
        for (int column = 0; column < m_columns;) {
            if (dirty[column] == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < m_columns && dirty[column] != 0) {
                ++column;
            }
            // In tiles while collecting.
            const FrameArea run{start, row, column - start, 1};
            // Taken before the limit is tested, so m_around also holds runs that found no place in
            // m_rects; after an overflow it replaces them all.
            m_around = Union(m_around, run);
            auto above = std::find_if(m_rects.begin(), m_rects.end(), [&](const FrameArea& r) {
                return r.x == run.x && r.width == run.width && r.y + r.height == row;
            });
            // Dirty columns 2 and 3 in rows 5 and 6 become one rect {2, 5, 2, 2}; a row 7 with
            // columns 2 to 4 starts another.
            if (above != m_rects.end()) {
                ++above->height;
            } else if (m_rects.size() < kMaxRects) {
                m_rects.push_back(run);
            } else {
                overflow = true;
            }
        }
    }
    if (overflow) {
        m_rects.assign(1, m_around);
    }
    const auto toPixels = [&](FrameArea& r) {
        // The far edges are worked out first, while r still counts tiles; the last column and row
        // are cut to the frame.
        const int x1 = std::min((r.x + r.width) * kTile, m_width);
        const int y1 = std::min((r.y + r.height) * kTile, m_height);
        r.x *= kTile;
        r.y *= kTile;
        r.width = x1 - r.x;
        r.height = y1 - r.y;
    };
    for (FrameArea& r : m_rects) {
        toPixels(r);
    }
    if (!m_rects.empty()) {
        toPixels(m_around);
    }
}

} // namespace orvel::platform::render
