/*
 * Records drawing calls as commands in one flat vector, with their strings, vertices, indices and
 * mask shapes appended to side buffers. A command refers to that data by offset and count, so the
 * buffers may grow and SortByKey or DropFront may move commands without breaking the link. Clear
 * empties commands and buffers together, and ranges taken before it must not be used afterwards.
 * The reading methods turn a range back into a view of the buffer, which holds only until that
 * buffer next changes.
 */
#include "platform/render/DrawList.h"

#include "platform/core/Check.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::render {

namespace {

// Rounds to the nearest step rather than truncating: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) {
    if (!(v > 0.0f)) { // also NaN
        return 0;
    }
    if (v >= 1.0f) {
        return 255;
    }
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

} // namespace

Color Color::FromFloats(float r, float g, float b, float a) {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::WithAlphaScaled(float factor) const {
    Color c = *this;
    // Goes through 0..1 and back: alpha 200 with factor 0.5 becomes 100. A factor above 1
    // saturates at 255 instead of wrapping.
    c.a = ToByte(static_cast<float>(a) / 255.0f * factor);
    return c;
}

RectF RectF::Intersect(const RectF& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + w, other.x + other.w);
    const float bottom = std::min(y + h, other.y + other.h);
    // Rects that only share an edge count as apart: {0,0,10,10} and {10,0,5,5} give {10,0,0,0}.
    // Returning zero sizes here keeps width and height from going negative.
    if (right <= left || bottom <= top) {
        return {left, top, 0.0f, 0.0f};
    }
    return {left, top, right - left, bottom - top};
}

void DrawList::Clear() {
    m_commands.clear();
    m_chars.clear();
    m_vertices.clear();
    m_indices.clear();
    m_masks.clear();
    // Without this, the last key of one frame would apply to the first commands of the next.
    m_sortKey = 0;
}

void DrawList::DropFront(size_t count) {
    // Only commands go; the buffers keep the dropped ones' data, so the remaining offsets stay
    // right.
    m_commands.erase(m_commands.begin(), m_commands.begin() + static_cast<std::ptrdiff_t>(std::min(count, Size())));
}

// The reference is good only until the next Add, which may reallocate the vector. AddChars grows a
// different buffer, so callers may use it while holding the reference.
DrawCommand& DrawList::Add(DrawCommandType type) {
    DrawCommand& command = m_commands.emplace_back();
    command.type = type;
    command.sortKey = m_sortKey;
    return command;
}

BufferRange DrawList::AddChars(std::string_view text) {
    BufferRange range{static_cast<uint32_t>(m_chars.size()), static_cast<uint32_t>(text.size())};
    m_chars.append(text);
    return range;
}

void DrawList::FillRect(const RectF& rect, Color color) {
    DrawCommand& command = Add(DrawCommandType::FillRect);
    command.rect = rect;
    command.color = color;
}

void DrawList::Sprite(const SpriteDraw& sprite) {
    DrawCommand& command = Add(DrawCommandType::Sprite);
    command.rect = sprite.rect;
    command.source = sprite.source;
    command.color = sprite.tint;
    command.rotation = sprite.rotation;
    command.flipX = sprite.flipX;
    command.flipY = sprite.flipY;
    command.name = AddChars(sprite.image);
    command.label = AddChars(sprite.label);
    command.effect = sprite.effect;
    command.effectMask = AddChars(sprite.effectMask);
}

void DrawList::Text(const TextDraw& text) {
    DrawCommand& command = Add(DrawCommandType::Text);
    command.rect = text.rect;
    command.color = text.color;
    command.name = AddChars(text.text);
    command.fontSize = text.fontSize;
    command.hAlign = text.hAlign;
    command.vAlign = text.vAlign;
    command.wrap = text.wrap;
    command.bold = text.bold;
}

void DrawList::Mesh(const MeshDraw& mesh) {
    const auto vertexCount = static_cast<int64_t>(mesh.vertices.size());
    // Runs before Add, so a mesh that fails the check has put nothing in the list.
    for (int index : mesh.indices) {
        // A bad index would make SDL read outside the vertex array; drop the whole mesh instead.
        ORVEL_CHECK(index >= 0 && index < vertexCount, "mesh index {} outside {} vertices", index, vertexCount);
    }
    DrawCommand& command = Add(DrawCommandType::Mesh);
    command.name = AddChars(mesh.texture);
    command.effect = mesh.effect;
    command.effectMask = AddChars(mesh.effectMask);
    // The offset must be read before the insert. Indices stay relative to the mesh's own vertices:
    // four vertices stored after 100 others get offset 100 but keep indices 0 to 3.
    command.vertices = {static_cast<uint32_t>(m_vertices.size()), static_cast<uint32_t>(mesh.vertices.size())};
    m_vertices.insert(m_vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    command.indices = {static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(mesh.indices.size())};
    m_indices.insert(m_indices.end(), mesh.indices.begin(), mesh.indices.end());
}

// The rect is stored as given; nesting is neither intersected nor checked while recording.
void DrawList::PushClip(const RectF& rect) {
    Add(DrawCommandType::PushClip).rect = rect;
}

void DrawList::PopClip() {
    Add(DrawCommandType::PopClip);
}

void DrawList::BeginLayer(float blurRadius, float alpha) {
    DrawCommand& command = Add(DrawCommandType::BeginLayer);
    command.blurRadius = std::max(0.0f, blurRadius);
    command.alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void DrawList::EndLayer() {
    Add(DrawCommandType::EndLayer);
}

void DrawList::BeginMask(std::span<const MaskShape> shapes, MaskMode mode) {
    // Taken before the loop, so the range starts at this mask's first shape.
    const auto offset = static_cast<uint32_t>(m_masks.size());
    for (const MaskShape& shape : shapes) {
        m_masks.push_back({AddChars(shape.image), shape.rect, shape.source, shape.alphaCutoff});
    }
    DrawCommand& command = Add(DrawCommandType::BeginMask);
    command.masks = {offset, static_cast<uint32_t>(shapes.size())};
    command.maskMode = mode;
}

void DrawList::SortByKey() {
    // Sorting indices by (key, position) is a total order, so std::sort is stable here and, unlike
    // std::stable_sort, needs no temporary buffer of its own.
    m_order.resize(m_commands.size());
    for (uint32_t i = 0; i < m_order.size(); ++i) {
        m_order[i] = i;
    }
    // Keys 5, 0, 5 give the order 1, 0, 2.
    std::sort(m_order.begin(), m_order.end(), [this](uint32_t a, uint32_t b) {
        const int32_t ka = m_commands[a].sortKey;
        const int32_t kb = m_commands[b].sortKey;
        return ka != kb ? ka < kb : a < b;
    });
    m_sorted.clear();
    for (uint32_t i : m_order) {
        m_sorted.push_back(m_commands[i]);
    }
    // Swapping keeps both vectors' capacity for the next sort.
    m_commands.swap(m_sorted);
}

std::string_view DrawList::Chars(BufferRange range) const {
    // Widening to size_t keeps a large offset plus count from wrapping at 32 bits where size_t is
    // 64-bit.
    if (range.offset + static_cast<size_t>(range.count) > m_chars.size()) {
        return {};
    }
    return std::string_view(m_chars).substr(range.offset, range.count);
}

std::span<const Vertex> DrawList::Vertices(BufferRange range) const {
    if (range.offset + static_cast<size_t>(range.count) > m_vertices.size()) {
        return {};
    }
    return std::span<const Vertex>(m_vertices).subspan(range.offset, range.count);
}

std::span<const int> DrawList::Indices(BufferRange range) const {
    if (range.offset + static_cast<size_t>(range.count) > m_indices.size()) {
        return {};
    }
    return std::span<const int>(m_indices).subspan(range.offset, range.count);
}

// Each shape's image is itself a range, to be read with Chars.
std::span<const MaskShapeData> DrawList::Masks(BufferRange range) const {
    if (range.offset + static_cast<size_t>(range.count) > m_masks.size()) {
        return {};
    }
    return std::span<const MaskShapeData>(m_masks).subspan(range.offset, range.count);
}

} // namespace orvel::platform::render
