#pragma once
// A renderer's textured and coloured meshes (DrawList::AddMesh), drawn with SDL's triangle filler. On a
// software screen, a mesh drawn alike frame after frame is kept as a picture and copied from it one to one,
// and the triangles that read only opaque texels are filled without blending: both write the pixels a
// blended fill writes, at a fraction of its cost.
//
//   RenderMeshes meshes(sdlRenderer, textures, scratch);
//   meshes.SetSoftware(softwareTarget);                         // once the renderer knows what it draws into
//   meshes.BeginFrame(keptAge);                                 // once a frame
//   meshes.Draw(list, command, target);                         // a Mesh command, onto the current target
//   meshes.Release();                                           // before the SDL renderer goes
//
// Main thread only.

#include "platform/render/DrawList.h"
#include "platform/render/ScreenPicture.h"
#include "platform/render/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

// What a mesh drawn now needs of the renderer's frame.
struct MeshTarget {
    // Where drawing outside layers goes (null: the screen), set again after a picture is made.
    SDL_Texture* base = nullptr;
    // The screen's size.
    int width = 0;
    int height = 0;
    // The draw's own clip (absolute), null for none.
    const RectF* clip = nullptr;
    // While changed regions are drawn outside layers: each of them, filled on its own; else empty.
    std::span<const FrameArea> regions{};
    // Drawn onto the screen (its own or the frame base, not a layer or an offscreen target) over an opaque
    // clear colour: the pixels below are opaque.
    bool opaqueScreen = false;
    // BeginFrame calls so far.
    int64_t frame = 0;
};

class RenderMeshes {
public:
    // A kept picture not drawn for this many frames in which the screen changed is let go (two seconds at
    // 60 fps).
    static constexpr int64_t kPictureKeepFrames = 120;

    // `scratch` holds the pixels of effect textures baked for a draw (shared with the renderer's sprites).
    RenderMeshes(SDL_Renderer* renderer, TextureCache& textures, std::vector<uint32_t>& scratch);

    // Pictures are kept, and opaque triangles filled unblended, only on a software target in the screen's format.
    void SetSoftware(bool softwareTarget) { m_software = softwareTarget; }
    // A new frame: the pixels count starts over, and a picture not drawn for kPictureKeepFrames of the kept
    // pictures' age (frames in which the screen changed, counted by the renderer) is let go.
    void BeginFrame(int64_t keptAge);
    void Draw(const DrawList& list, const DrawCommand& command, const MeshTarget& target);
    // Pixels that the meshes drawn since BeginFrame could fill, on any target: the rect around each, inside
    // the clip it was drawn under (one drawn twice counts twice).
    size_t Pixels() const { return m_pixels; }
    // Lets the kept picture go (before the SDL renderer goes).
    void Release();

private:
    using Image = TextureCache::Image;
    struct Box {
        float x0, y0, x1, y1;
    };
    // A textured mesh that composes alike over anything (see ComposesAlike), filled once into a picture of
    // the screen's size and copied from it one to one while it stays the same: SDL's triangle filler costs far
    // more a pixel than a copy, and the copy writes the same pixels. Outside `bounds` the picture is stale.
    struct Picture : ScreenPicture {
        uint64_t version = 0;
        BlendEffect effect{};
        std::vector<Vertex> vertices{};
        std::vector<int> indices{};
        // The triangles of the mesh filled over the picture each time (see Split), as indices.
        std::vector<int> rest{};
        FrameArea bounds{};
        FrameArea clip{};
        int64_t lastUsed = 0;
        int64_t lastUsedAge = 0; // m_keptAge then
    };

    // The mesh's triangles onto the current target; counts the pixels they can reach under the clip.
    void Fill(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Triangles of opaque texels and opaque corners (see Split) filled without blending, which writes what
    // blending them writes; the texture blends again after.
    void FillUnblended(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Draws the mesh as a one to one copy of its kept picture (made first when needed); false when its pixels
    // may depend on what lies below, or when filling it directly is cheaper this time.
    bool DrawPicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                     std::span<const Vertex> vertices, std::span<const int> indices, const MeshTarget& target);
    bool MakePicture(const Image& image, const DrawCommand& command, SDL_Texture* texture,
                     std::span<const Vertex> vertices, std::span<const int> indices, const FrameArea& clip,
                     const MeshTarget& target);
    // Whether the mesh's opaque texels write the same pixels over whatever opaque pixels lie below: opaque
    // corners, blended as usual.
    bool ComposesAlike(const Image& image, const DrawCommand& command, std::span<const Vertex> vertices) const;
    // Splits the triangles (as indices, three a triangle) into those that read only opaque texels, for the
    // picture, and the rest, filled over it each time; false when none reads only opaque texels, one of
    // the rest lies under a later one of the picture (filled over the picture it would cover that one), or
    // a part would put two triangles that share an edge in a row where the mesh did not.
    bool Split(const Image& image, std::span<const Vertex> vertices, std::span<const int> indices,
               std::vector<int>& picture, std::vector<int>& rest) const;
    // Whether every texel of the part of the image the triangle reads (its texture coordinates' whole
    // texels) is opaque.
    bool ReadsOpaque(const Image& image, const Vertex& a, const Vertex& b, const Vertex& c) const;
    // The draw's own clip inside the screen, in whole pixels.
    static FrameArea OwnClip(const MeshTarget& target);
    void ReleasePicture();

    SDL_Renderer* m_renderer = nullptr;
    TextureCache& m_textures;
    std::vector<uint32_t>& m_scratch;
    bool m_software = false;
    size_t m_pixels = 0;
    // Frames in which the kept pictures aged (see BeginFrame).
    int64_t m_keptAge = 0;
    // A mesh's vertices with their alpha scaled by an effect's cross-fade.
    std::vector<Vertex> m_fadedVertices;
    Picture m_picture;
    // A mesh's split while it is looked at (see Split), and where each of its rest lies.
    std::vector<int> m_split;
    std::vector<int> m_rest;
    mutable std::vector<Box> m_restBoxes;
    // The last such mesh filled directly and the frame it was: one drawn again in a later frame earns a picture.
    size_t m_seen = 0;
    int64_t m_seenFrame = -1;
    // The frame a picture was last made.
    int64_t m_madeFrame = -1;
};

} // namespace orvel::platform::render
