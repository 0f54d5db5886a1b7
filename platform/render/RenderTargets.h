#pragma once
// Offscreen render targets on a Renderer's SDL renderer (the software one headless), for drawing a picture at
// another size and reading it back:
//
//   RenderTargets& targets = renderer->Targets();
//   const TargetId previous = targets.GetTarget();
//   const TargetId small = targets.Create(64, 64);                  // transparent black
//   targets.SetTarget(small);
//   targets.DrawPixels(argb, width, height, ScaleFilter::Linear);   // stretched over the whole target
//   targets.ReadPixels(0, 0, 64, 64, out);
//   targets.SetTarget(previous);
//   targets.Release(small);
//
// Pixels are 0xAARRGGBB with straight alpha, rows from the top. Drawing replaces what the target held (no
// blending), so a picture's alpha survives the trip. The screen is TargetId kScreenTarget.
//
// Main thread only, and outside Renderer::Draw: the renderer's own layers are targets this class does not
// know, and while one is current GetTarget reads as the screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

using TargetId = uint32_t;
inline constexpr TargetId kScreenTarget = 0;

enum class ScaleFilter : uint8_t { Nearest = 0, Linear = 1 };

class RenderTargets {
public:
    // `renderer` is not owned and must outlive this object.
    explicit RenderTargets(SDL_Renderer* renderer);
    // Releases the targets still alive (the screen becomes current if one of them was).
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // --- targets ---
    // A target of width x height pixels, transparent black; kScreenTarget (logged) when it cannot be made
    // (a size below 1, no target support, out of memory). The current target does not change.
    TargetId Create(int width, int height);
    // Unknown ids are ignored. Releasing the current target makes the screen current.
    void Release(TargetId target);
    // Targets made and not yet released.
    size_t LiveCount() const { return m_targets.size(); }

    // --- current target ---
    TargetId GetTarget() const;
    // False, and nothing changes, for an id that is not a live target.
    bool SetTarget(TargetId target);

    // --- drawing into the current target ---
    void Clear(uint32_t argb);
    // Draws a width x height picture stretched over the whole current target, sampled with `filter`.
    // False (logged) when `pixels` does not hold width x height values or SDL refuses.
    bool DrawPixels(std::span<const uint32_t> pixels, int width, int height, ScaleFilter filter);
    // The rectangle (x, y, width, height) of the current target, row by row into `out` (at least width x
    // height values); parts outside the target are left as they are. False when `out` is too small or SDL
    // cannot read.
    bool ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out);

    // Called before the screen is drawn onto (true) or read (false) here: the screen's owner settles its frame.
    void SetScreenHook(std::function<void(bool drawing)> hook) { m_screenHook = std::move(hook); }

private:
    void BeforeScreen(bool drawing);

    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<TargetId, Target> m_targets;
    TargetId m_nextId = 1;
    std::vector<uint32_t> m_readScratch;
    std::function<void(bool)> m_screenHook;
};

} // namespace orvel::platform::render
