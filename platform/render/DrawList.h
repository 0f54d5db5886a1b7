#pragma once
// One frame of drawing as a flat list of commands, in the order they are drawn (later commands on top).
//
// The UI layer walks its canvases (sort order, sorting layers, orders in layer, child order) and emits in
// final order; the renderer then draws the list front to back without reordering:
//
//   DrawList& list = ...;                       // reused every frame: Clear() keeps its capacity
//   list.Clear();
//   list.FillRect({0, 0, 320, 80}, Color::Rgba(20, 20, 40, 200));
//   list.PushClip({10, 10, 300, 60});           // a scroll view's viewport
//   list.Sprite({.image = "Atlas/Chip_Red", .rect = {16, 16, 48, 48}});
//   list.Text({.text = "Play", .rect = {0, 0, 320, 80}, .fontSize = 24, .hAlign = HAlign::Center});
//   list.PopClip();
//   list.BeginMask(shapes, MaskMode::VisibleInside);   // kept only where the shapes cover
//   list.Sprite({.image = "Photo/Cell", .rect = {0, 0, 64, 64}});
//   list.EndLayer();
//
// Callers that find sorting easier afterwards may give commands a sort key (SetSortKey applies to the
// commands that follow) and call SortByKey(): a stable sort, so equal keys keep their emission order. A
// clip or layer bracket must carry the same key as its contents, or it will be sorted away from them.
//
// Strings, vertices and indices are copied into the list's own buffers, so a caller's temporaries may go
// away after emission; a cleared list reuses its buffers and does not allocate once warmed up.
//
// Coordinates are in render pixels: origin top left, y down.

#include "platform/render/BlendEffect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::render {

// Straight (not premultiplied) 8-bit colour.
struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static constexpr Color Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return {r, g, b, a}; }
    // From 0..1 floats (the UI's colour form); values outside are clamped.
    static Color FromFloats(float r, float g, float b, float a = 1.0f);
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    // The same colour with its alpha multiplied by `factor` (0..1): a CanvasGroup's alpha.
    Color WithAlphaScaled(float factor) const;

    friend bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool IsEmpty() const { return w <= 0.0f || h <= 0.0f; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // The overlap of two rects (empty when they do not overlap).
    RectF Intersect(const RectF& other) const;
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct SizeF {
    float w = 0.0f;
    float h = 0.0f;
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

// Whole pixels.
struct SizeI {
    int w = 0;
    int h = 0;
    friend bool operator==(const SizeI&, const SizeI&) = default;
};

enum class HAlign : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    friend bool operator==(const Vec4&, const Vec4&) = default;
};

// One mesh vertex: position in render pixels, colour, texture coordinates 0..1 (ignored without texture),
// and a second texture channel that the drawing does not read: it travels with the mesh for the components
// that put data there (a blend factor), zero unless the canvas asks for it.
struct Vertex {
    Vec2 position{};
    Color color{};
    Vec2 uv{};
    Vec4 uv1{};
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// --- what callers emit ---

struct SpriteDraw {
    // The image's name in the renderer's image cache (the asset address it was loaded under). When no
    // image of this name is loaded, a placeholder is drawn: the rect filled with the tint (grey for a
    // white tint), an outline, and `label` (or the last segment of `image`) centred inside.
    std::string_view image{};
    RectF rect{};
    // Source rect in image pixels; empty means the whole image.
    RectF source{};
    Color tint = Color::White();
    // Degrees clockwise about the rect's centre.
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    std::string_view label{};
    // A material's built-in effect (see BlendEffect), and the image it reads as its mask (Reveal, Masked;
    // stretched over the drawn part of the image).
    BlendEffect effect{};
    std::string_view effectMask{};
};

struct TextDraw {
    // UTF-8, already in display order: characters are drawn left to right exactly as given, with no
    // bidirectional reordering here (right-to-left text arrives reordered by the game's own helpers).
    std::string_view text{};
    // The box the text is aligned in. Text may overflow it; clip with PushClip when it must not.
    RectF rect{};
    float fontSize = 16.0f;
    Color color = Color::Black();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Wrap at spaces (or inside a word too long for a line) to the rect's width. '\n' always breaks.
    bool wrap = false;
    bool bold = false;
};

struct MeshDraw {
    std::span<const Vertex> vertices{};
    // Triangles, three indices each; empty means the vertices are taken three at a time.
    std::span<const int> indices{};
    // Image name as for sprites; empty or not loaded means vertex colours only.
    std::string_view texture{};
    // As for sprites; a mask stretches over the whole texture.
    BlendEffect effect{};
    std::string_view effectMask{};
};

// --- what the renderer reads ---

enum class DrawCommandType : uint8_t {
    FillRect = 0,
    Sprite = 1,
    Text = 2,
    Mesh = 3,
    PushClip = 4,
    PopClip = 5,
    // Drawing between BeginLayer and EndLayer goes into an offscreen target the size of the frame, which
    // EndLayer composites onto what lies below, blurred by the Begin's radius and faded by its alpha.
    BeginLayer = 6,
    EndLayer = 7,
    // A layer (closed by EndLayer) whose pixels are kept only inside, or only outside, the union of its
    // mask shapes (see MaskShape) when it is composited.
    BeginMask = 8,
};

// Which pixels of a mask layer are kept.
enum class MaskMode : uint8_t { None = 0, VisibleInside = 1, VisibleOutside = 2 };

// One shape of a mask: a sprite's pixels whose alpha is above the cutoff (an image not loaded covers its
// whole rect). No rotation: the rect is the shape's screen-aligned box.
struct MaskShape {
    std::string_view image{};
    RectF rect{};
    // Image pixels, top-left origin; empty: the whole image.
    RectF source{};
    float alphaCutoff = 0.0f;
};

// A range in one of the list's buffers.
struct BufferRange {
    uint32_t offset = 0;
    uint32_t count = 0;
    friend bool operator==(const BufferRange&, const BufferRange&) = default;
};

// What the list keeps of a mask shape.
struct MaskShapeData {
    BufferRange image{};
    RectF rect{};
    RectF source{};
    float alphaCutoff = 0.0f;
};

// Plain data; fields a command's type does not use keep their defaults.
struct DrawCommand {
    DrawCommandType type = DrawCommandType::FillRect;
    int32_t sortKey = 0;
    RectF rect{};                 // FillRect, Sprite, Text box, PushClip
    Color color{};                // FillRect colour, Sprite tint, Text colour
    RectF source{};               // Sprite
    float rotation = 0.0f;        // Sprite
    bool flipX = false;           // Sprite
    bool flipY = false;           // Sprite
    BufferRange name{};           // Sprite image, Mesh texture, Text string (in Chars())
    BufferRange label{};          // Sprite placeholder label (in Chars())
    float fontSize = 0.0f;        // Text
    HAlign hAlign = HAlign::Left; // Text
    VAlign vAlign = VAlign::Top;  // Text
    bool wrap = false;            // Text
    bool bold = false;            // Text
    BufferRange vertices{};       // Mesh
    BufferRange indices{};        // Mesh
    float blurRadius = 0.0f;      // BeginLayer, in pixels; 0 = no blur
    float alpha = 1.0f;           // BeginLayer
    BlendEffect effect{};         // Sprite, Mesh
    BufferRange effectMask{};     // Sprite, Mesh: the effect's mask image (in Chars())
    // BeginMask: its shapes (in Masks()) and which side of them is kept.
    BufferRange masks{};
    MaskMode maskMode = MaskMode::None;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

class DrawList {
public:
    // --- building ---
    void Clear();
    // Sort key for the commands emitted after this call (default 0).
    void SetSortKey(int32_t key) { m_sortKey = key; }

    void FillRect(const RectF& rect, Color color);
    void Sprite(const SpriteDraw& sprite);
    void Text(const TextDraw& text);
    void Mesh(const MeshDraw& mesh);
    // Clips are nested: each one is intersected with the one around it. Pops must match pushes; the
    // renderer logs and ignores a stray pop and drops clips left open at the end of the list.
    void PushClip(const RectF& rect);
    void PopClip();
    void BeginLayer(float blurRadius, float alpha = 1.0f);
    void EndLayer();
    // Drawing up to the matching EndLayer is kept inside (or outside) the union of the shapes.
    void BeginMask(std::span<const MaskShape> shapes, MaskMode mode);

    // Stable sort of the commands by sort key.
    void SortByKey();
    // Leaves out the first `count` commands (all of them when there are fewer); the rest keep their order
    // and their data.
    void DropFront(size_t count);

    // --- reading ---
    std::span<const DrawCommand> Commands() const { return m_commands; }
    size_t Size() const { return m_commands.size(); }
    bool IsEmpty() const { return m_commands.empty(); }
    std::string_view Chars(BufferRange range) const;
    std::span<const Vertex> Vertices(BufferRange range) const;
    std::span<const int> Indices(BufferRange range) const;
    std::span<const MaskShapeData> Masks(BufferRange range) const;

private:
    BufferRange AddChars(std::string_view text);
    DrawCommand& Add(DrawCommandType type);

    std::vector<DrawCommand> m_commands;
    std::string m_chars;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<MaskShapeData> m_masks;
    int32_t m_sortKey = 0;
    // Scratch for SortByKey, kept to reuse its capacity.
    std::vector<uint32_t> m_order;
    std::vector<DrawCommand> m_sorted;
};

} // namespace orvel::platform::render
