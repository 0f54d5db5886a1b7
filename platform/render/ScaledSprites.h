#pragma once
// Stretched copies of image parts for the software renderer. SDL stretches a part anew for every scaled,
// blended copy (a scratch surface per sprite); a sprite drawn at the same size frame after frame takes its
// stretched copy from here instead and is blitted one to one, which blends exactly the same pixels:
//
//   ScaledSprites scaled(sdlRenderer);
//   scaled.BeginFrame(frame);                               // ages and drops unused copies
//   SDL_Texture* copy = scaled.Find({texture, version, pixels, width, height}, {0, 0, 128, 128}, 58, 58);
//   if (copy != nullptr) { /* SDL_RenderCopy(renderer, copy, nullptr, &dest) with the sprite's tint */ }
//
// A part and size is stretched once it is asked for in two frames (a size that changes every frame, as in
// an animation, costs nothing here). Every part and size asked for once is remembered (up to kCandidates of
// them), so that a screen of hundreds of sprites has its copies from its second frame on. Copies unused
// for a while go, and the whole set stays under a pixel budget, least recently used first. Looking up a
// kept copy does not allocate. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

class ScaledSprites {
public:
    // A rectangle of image pixels.
    struct Part {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        friend bool operator==(const Part&, const Part&) = default;
    };
    // An image as the renderer keeps it: its texture, a serial that changes with its pixels, and the
    // pixels (ARGB8888, row by row) the texture holds.
    struct Source {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        std::span<const uint32_t> pixels{};
        int width = 0;
        int height = 0;
    };

    // Copies unused for this many frames are dropped.
    static constexpr int64_t kKeepFrames = 120;
    // Pixels of all kept copies together (4 bytes each).
    static constexpr size_t kPixelBudget = size_t{4} << 20;
    // Parts and sizes asked for once that are remembered at a time; past it, those of earlier frames go.
    static constexpr size_t kCandidates = 4096;

    explicit ScaledSprites(SDL_Renderer* renderer);
    ~ScaledSprites();
    ScaledSprites(const ScaledSprites&) = delete;
    ScaledSprites& operator=(const ScaledSprites&) = delete;

    // Frames count up; the same frame again changes nothing.
    void BeginFrame(int64_t frame);
    // `part` (inside the image) stretched to width x height with linear filtering, or null: not asked for
    // in an earlier frame yet, too large for the budget, or SDL failed (the caller draws the usual way).
    SDL_Texture* Find(const Source& source, const Part& part, int width, int height);
    // The pixels of a kept copy (ARGB8888, width x height, row by row; the texture's own on the software
    // renderer), or none.
    std::span<const uint32_t> Pixels(const Source& source, const Part& part, int width, int height) const;
    void Clear();
    size_t Count() const { return m_copies.size(); }

private:
    struct Key {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        size_t pixels = 0;
        int64_t lastUsedFrame = 0;
        std::span<const uint32_t> data{};
    };
    SDL_Texture* Make(const Source& source, const Key& key);
    void Evict(size_t room);

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<Key, Copy, KeyHash> m_copies;
    // First asks not yet made into copies: the frame of the ask.
    std::unordered_map<Key, int64_t, KeyHash> m_candidates;
    size_t m_pixels = 0;
    int64_t m_frame = 0;
};

} // namespace orvel::platform::render
