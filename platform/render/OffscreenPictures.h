#pragma once
// The two targets a renderer's offscreen draws go into (see OffscreenDrawer): one for a list drawn whole, one
// for a list drawn in steps over frames, which keeps what the steps drew so far. Each is made at the frame
// size asked for, and let go once no draw used it for a while:
//
//   OffscreenPictures pictures(sdlRenderer);
//   pictures.LetIdleGo(frame);                                  // once a frame
//   SDL_Texture* target = pictures.Fit(OffscreenPictures::Kind::Whole, 540, 960, frame);
//   if (target == nullptr) { /* logged; the draw fails */ }
//
// Main thread only; the textures go with it or with Clear, before the SDL renderer.

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

class OffscreenPictures {
public:
    enum class Kind { Whole, Steps };
    // A target that no draw used for this many frames is let go.
    static constexpr int64_t kIdleFrames = 120;

    explicit OffscreenPictures(SDL_Renderer* renderer);
    ~OffscreenPictures();
    OffscreenPictures(const OffscreenPictures&) = delete;
    OffscreenPictures& operator=(const OffscreenPictures&) = delete;

    // The target of the kind at width x height, used in `frame` (made again when its size differs); null,
    // with one error line, when it cannot be made.
    SDL_Texture* Fit(Kind kind, int width, int height, int64_t frame);
    // Whether the kind's target is there at width x height (what the steps drew into it so far is kept).
    bool Holds(Kind kind, int width, int height) const;
    // Lets go of the targets no draw used for kIdleFrames frames before `frame`.
    void LetIdleGo(int64_t frame);
    // The targets kept.
    size_t Count() const;
    // Lets both go (before the SDL renderer goes).
    void Clear();

private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t used = 0; // the frame of its last draw
    };
    Target& Of(Kind kind) { return kind == Kind::Whole ? m_whole : m_steps; }
    const Target& Of(Kind kind) const { return kind == Kind::Whole ? m_whole : m_steps; }
    static void Release(Target& target);

    SDL_Renderer* m_renderer = nullptr;
    Target m_whole;
    Target m_steps;
};

} // namespace orvel::platform::render
