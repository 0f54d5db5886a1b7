#include "platform/render/RenderMeshes.h"

#include "platform/core/Log.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>

namespace orvel::platform::render {

using namespace detail;

namespace {

// Frames after a mesh picture was made in which another is made only for a mesh seen before.
constexpr int64_t kMeshPictureSettleFrames = 30;
// Parts of an image whose opacity is kept for the meshes that read them.
constexpr size_t kMeshPartsKept = 256;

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

RenderMeshes::RenderMeshes(SDL_Renderer* renderer, TextureCache& textures, std::vector<uint32_t>& scratch)
    : m_renderer(renderer), m_textures(textures), m_scratch(scratch) {}

void RenderMeshes::BeginFrame(int64_t keptAge) {
    m_pixels = 0;
    m_keptAge = keptAge;
    if (m_picture.texture != nullptr && m_keptAge - m_picture.lastUsedAge > kPictureKeepFrames) {
        ReleasePicture();
    }
}

void RenderMeshes::Release() {
    ReleasePicture();
}

void RenderMeshes::Draw(const DrawList& list, const DrawCommand& command, const MeshTarget& target) {
    std::span<const Vertex> vertices = list.Vertices(command.vertices);
    std::span<const int> indices = list.Indices(command.indices);
    if (vertices.empty()) {
        return;
    }
    if (indices.empty() && vertices.size() % 3 != 0) {
        log::Warning("[Render] mesh of {} vertices without indices is not whole triangles", vertices.size());
    }
    SDL_Texture* texture = nullptr;
    const Image* image = m_textures.Drawn(list.Chars(command.name), target.frame);
    if (image != nullptr) {
        const std::string_view mask = list.Chars(command.effectMask);
        texture = m_textures.EffectTexture(list.Chars(command.name), *image, command.effect, mask, nullptr,
                                           target.frame, m_scratch);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Geometry takes its alpha from the vertices: a cross-fade scales theirs.
        if (const float alpha = m_textures.EffectAlpha(command.effect, mask); alpha < 1.0f) {
            m_fadedVertices.assign(vertices.begin(), vertices.end());
            for (Vertex& v : m_fadedVertices) {
                v.color = v.color.WithAlphaScaled(alpha);
            }
            vertices = m_fadedVertices;
        }
        SDL_SetTextureBlendMode(texture, EffectBlendMode(command.effect));
        if (DrawPicture(*image, command, texture, vertices, indices, target)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    // The triangles that read only opaque texels are filled unblended, first: SDL's unblended filler writes
    // the same pixels there at about a third of the cost (a board under a camera shake is filled whole in
    // every frame of it).
    const bool opaqueFirst = m_software && image != nullptr && !indices.empty() &&
                             ComposesAlike(*image, command, vertices) &&
                             Split(*image, vertices, indices, m_split, m_rest);
    const auto fill = [&] {
        if (opaqueFirst) {
            FillUnblended(texture, vertices, m_split);
            if (!m_rest.empty()) {
                Fill(texture, vertices, m_rest);
            }
        } else {
            Fill(texture, vertices, indices);
        }
    };
    if (!target.regions.empty()) {
        // SDL fills a triangle's pixels inside the clip exactly as it fills them unclipped. Filling costs far
        // more a pixel than copying: each changed region is filled on its own, not the rect around them all.
        InEachRegion(m_renderer, target.regions, target.clip, [&](const FrameArea&) { fill(); });
    } else {
        fill();
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

bool RenderMeshes::ComposesAlike(const Image& image, const DrawCommand& command,
                                 std::span<const Vertex> vertices) const {
    if (EffectBlendMode(command.effect) != SDL_BLENDMODE_BLEND || command.effect.ReadsMask() || image.pixels.empty()) {
        return false;
    }
    return std::ranges::all_of(vertices, [](const Vertex& v) { return v.color.a == 255; });
}

bool RenderMeshes::ReadsOpaque(const Image& image, const Vertex& a, const Vertex& b, const Vertex& c) const {
    const auto width = static_cast<float>(image.width);
    const auto height = static_cast<float>(image.height);
    const float u0 = std::min({a.uv.x, b.uv.x, c.uv.x}) * width;
    const float v0 = std::min({a.uv.y, b.uv.y, c.uv.y}) * height;
    const float u1 = std::max({a.uv.x, b.uv.x, c.uv.x}) * width;
    const float v1 = std::max({a.uv.y, b.uv.y, c.uv.y}) * height;
    // At least the texel a point reads.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0)), 0, image.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0)), 0, image.height);
    const int x1 = std::clamp(std::max(static_cast<int>(std::ceil(u1)), x0 + 1), x0, image.width);
    const int y1 = std::clamp(std::max(static_cast<int>(std::ceil(v1)), y0 + 1), y0, image.height);
    const FrameArea part{x0, y0, x1 - x0, y1 - y0};
    if (image.meshPartsFor != image.version) {
        image.meshParts.clear();
        image.meshPartsFor = image.version;
    }
    for (const auto& [area, opaque] : image.meshParts) {
        if (SameArea(area, part)) {
            return opaque;
        }
    }
    const bool opaque = PartOpaque(image.pixels, image.width, image.height, part);
    if (image.meshParts.size() >= kMeshPartsKept) {
        image.meshParts.clear();
    }
    image.meshParts.emplace_back(part, opaque);
    return opaque;
}

bool RenderMeshes::Split(const Image& image, std::span<const Vertex> vertices, std::span<const int> indices,
                         std::vector<int>& picture, std::vector<int>& rest) const {
    picture.clear();
    rest.clear();
    const size_t corners = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
    const bool whole = TextureCache::IsOpaque(image);
    // Where each of the rest lies: a later triangle of the picture over one of them is not kept.
    std::vector<Box>& under = m_restBoxes;
    under.clear();
    // SDL copies two triangles in a row that share an edge as a rectangle (not as triangles): each part keeps
    // such a pair only where the mesh had it in a row too.
    struct Last {
        size_t at = 0;
        int corner[3] = {-1, -1, -1};
    };
    Last lastPicture;
    Last lastRest;
    const auto pairsAnew = [](const Last& last, size_t at, const int* corner) {
        if (last.corner[0] < 0 || last.at + 3 == at) {
            return false;
        }
        int shared = 0;
        for (size_t k = 0; k < 3; ++k) {
            shared += corner[k] == last.corner[0] || corner[k] == last.corner[1] || corner[k] == last.corner[2] ? 1 : 0;
        }
        return shared >= 2;
    };
    const auto note = [](Last& last, size_t at, const int* corner) {
        last.at = at;
        std::copy(corner, corner + 3, last.corner);
    };
    for (size_t i = 0; i < corners; i += 3) {
        int corner[3];
        for (size_t k = 0; k < 3; ++k) {
            corner[k] = indices.empty() ? static_cast<int>(i + k) : indices[i + k];
            if (corner[k] < 0 || static_cast<size_t>(corner[k]) >= vertices.size()) {
                return false;
            }
        }
        const Vertex& a = vertices[static_cast<size_t>(corner[0])];
        const Vertex& b = vertices[static_cast<size_t>(corner[1])];
        const Vertex& c = vertices[static_cast<size_t>(corner[2])];
        const Box box{
            std::min({a.position.x, b.position.x, c.position.x}), std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}), std::max({a.position.y, b.position.y, c.position.y})};
        if (whole || ReadsOpaque(image, a, b, c)) {
            // Triangles that only touch share no pixels: the filler gives an edge's pixels to one side.
            if (std::ranges::any_of(under, [&](const Box& u) {
                    return box.x0 < u.x1 && u.x0 < box.x1 && box.y0 < u.y1 && u.y0 < box.y1;
                })) {
                return false;
            }
            if (pairsAnew(lastPicture, i, corner)) {
                return false;
            }
            note(lastPicture, i, corner);
            picture.insert(picture.end(), corner, corner + 3);
        } else {
            if (pairsAnew(lastRest, i, corner)) {
                return false;
            }
            note(lastRest, i, corner);
            rest.insert(rest.end(), corner, corner + 3);
            under.push_back(box);
        }
    }
    return !picture.empty();
}

bool RenderMeshes::DrawPicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                               std::span<const Vertex> vertices, std::span<const int> indices,
                               const MeshTarget& target) {
    // Only onto the screen (its own or the frame base) of a software renderer, whose pixels are opaque: a
    // layer's may be transparent, and a copy keeps the alpha below where the filler writes an opaque one.
    if (!m_software || !target.opaqueScreen) {
        return false;
    }
    Picture& kept = m_picture;
    const FrameArea clip = OwnClip(target);
    const bool same = kept.texture != nullptr && kept.width == target.width && kept.height == target.height &&
                      kept.version == image.version && kept.effect == command.effect && SameArea(kept.clip, clip) &&
                      std::ranges::equal(kept.vertices, vertices) && std::ranges::equal(kept.indices, indices);
    if (!same) {
        if ((kept.texture != nullptr && kept.lastUsed == target.frame) || !ComposesAlike(image, command, vertices) ||
            !Split(image, vertices, indices, m_split, m_rest)) {
            return false; // the picture serves another mesh of this frame, or would not be the same
        }
        // A mesh seen for the first time is filled directly, and kept when it shows again unchanged: a few
        // changed regions fill far fewer pixels than the whole picture, and one that changes every frame
        // would cost a picture each time. In a whole frame a mesh is kept at once, unless one was a moment ago.
        const size_t hash = MeshHash(image.version, vertices, indices);
        const bool seenBefore = m_seen == hash && m_seenFrame < target.frame;
        const bool madeLately = m_madeFrame >= 0 && target.frame - m_madeFrame <= kMeshPictureSettleFrames;
        if ((!target.regions.empty() || madeLately) && !seenBefore) {
            m_seen = hash;
            m_seenFrame = target.frame;
            return false;
        }
        if (!MakePicture(image, command, texture, vertices, indices, clip, target)) {
            return false;
        }
    }
    kept.lastUsed = target.frame;
    kept.lastUsedAge = m_keptAge;
    const SDL_Rect bounds = ToSdl(kept.bounds);
    const auto copy = [&](const SDL_Rect& area) {
        if (SDL_Rect part{}; SDL_IntersectRect(&area, &bounds, &part) == SDL_TRUE) {
            SDL_RenderCopy(m_renderer, kept.texture, &part, &part);
        }
    };
    // The triangles that blend with what lies below are filled over it, as they would be over the ones kept.
    const auto fillRest = [&] {
        if (!kept.rest.empty()) {
            Fill(texture, vertices, kept.rest);
        }
    };
    if (!target.regions.empty()) {
        InEachRegion(m_renderer, target.regions, target.clip, [&](const FrameArea& area) {
            copy(ToSdl(area));
            fillRest();
        });
    } else {
        copy(bounds); // under the draw's own clip
        fillRest();
    }
    return true;
}

bool RenderMeshes::MakePicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                               std::span<const Vertex> vertices, std::span<const int> indices, const FrameArea& clip,
                               const MeshTarget& target) {
    Picture& kept = m_picture;
    const SDL_Rect around = MeshAround(vertices);
    const SDL_Rect within = ToSdl(clip);
    SDL_Rect bounds{};
    if (SDL_IntersectRect(&around, &within, &bounds) == SDL_FALSE) {
        return false;
    }
    if (kept.texture == nullptr || kept.width != target.width || kept.height != target.height) {
        ReleasePicture();
        if (!kept.Fit(m_renderer, target.width, target.height, SDL_BLENDMODE_BLEND)) {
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
    FillUnblended(texture, vertices, m_split);
    SDL_SetRenderTarget(m_renderer, target.base);
    SetOwnClip(m_renderer, target.clip);
    kept.version = image.version;
    kept.effect = command.effect;
    kept.vertices.assign(vertices.begin(), vertices.end());
    kept.indices.assign(indices.begin(), indices.end());
    kept.rest.assign(m_rest.begin(), m_rest.end());
    kept.bounds = {bounds.x, bounds.y, bounds.w, bounds.h};
    kept.clip = clip;
    m_madeFrame = target.frame;
    return true;
}

FrameArea RenderMeshes::OwnClip(const MeshTarget& target) {
    const SDL_Rect screen{0, 0, target.width, target.height};
    if (target.clip == nullptr) {
        return {0, 0, target.width, target.height};
    }
    const SDL_Rect own = ToSdlRounded(*target.clip);
    SDL_Rect inside{};
    SDL_IntersectRect(&own, &screen, &inside);
    return {inside.x, inside.y, inside.w, inside.h};
}

void RenderMeshes::ReleasePicture() {
    m_picture.Release();
    m_picture = {};
}

void RenderMeshes::FillUnblended(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Fill(texture, vertices, indices);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void RenderMeshes::Fill(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    SDL_Rect reach{};
    SDL_GetRendererOutputSize(m_renderer, &reach.w, &reach.h); // the target's size while one is set
    if (SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE) {
        SDL_RenderGetClipRect(m_renderer, &reach);
    }
    const SDL_Rect bounds = MeshAround(vertices, indices);
    if (SDL_Rect covered{}; SDL_IntersectRect(&bounds, &reach, &covered) == SDL_TRUE) {
        m_pixels += static_cast<size_t>(covered.w) * static_cast<size_t>(covered.h);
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

} // namespace orvel::platform::render
