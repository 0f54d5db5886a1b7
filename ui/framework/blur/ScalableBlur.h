#pragma once
// The scalable blur: a pyramid of smaller and smaller copies of the picture and back up again. This class
// only plans the blits (plain code, the same for every frame of a size); the platform's BlurRunner runs them.
//
//   ScalableBlur blur;
//   blur.Init(config, BlitMode::Procedural);
//   blur.Blur(runner, picture, region, *blurredScreen);     // region: uv of the picture, bottom-left origin
//
// With the defaults (radius 4, iteration 4, maxDepth 6) on a 1080 x 1920 target: 7 temporaries at 1/2, 1/4,
// 1/8, 1/16, 1/8, 1/4 and 1/2 of the target size, each blit sampling 4 texels out. The radius scales with
// the blurred area's smaller side (1080 pixels: x 1; clamped to x 0.5 .. x 2), so a blur looks alike at
// every screen size. The first blit (pass 1) reads the crop of the picture; the rest (pass 0) whole levels.

#include "platform/render/BlurRunner.h"
#include "platform/ui/layout/UIMath.h"

#include <memory>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::ui {

class BlurConfig;
class ScalableBlurConfig;

enum class BlurAlgorithmType : int { ScalableBlur = 0 };
// How a blit is drawn on a GPU (a procedural quad or one full-screen triangle); the CPU path draws both alike.
enum class BlitMode : int { Procedural = 0, Triangle = 1 };

class IBlurAlgorithm {
public:
    virtual ~IBlurAlgorithm() = default;
    virtual void Init(std::shared_ptr<const BlurConfig> config, BlitMode blitMode) = 0;
    // Blurs the part `srcCropRegion` (uv, origin bottom-left) of `src` into `target` at target's size.
    virtual void Blur(platform::render::BlurRunner& cmd, const platform::render::Texture2D& src,
                      const platform::ui::Rect& srcCropRegion, platform::render::Texture2D& target) = 0;
};

class ScalableBlur final : public IBlurAlgorithm {
public:
    // `config` must be a ScalableBlurConfig (anything else is logged and blurs nothing); a blit mode out of
    // range throws std::out_of_range naming "blitMode".
    void Init(std::shared_ptr<const BlurConfig> config, BlitMode blitMode) override;
    void Blur(platform::render::BlurRunner& cmd, const platform::render::Texture2D& src,
              const platform::ui::Rect& srcCropRegion, platform::render::Texture2D& target) override;

    const ScalableBlurConfig* Config() const { return m_config.get(); }
    // The shader keyword the procedural quad needs ("PROCEDURAL_QUAD").
    bool IsProceduralQuad() const { return m_proceduralQuad; }

    // --- the plan (plain code) ---
    // radius x clamp(min(crop width x target width, crop height x target height) / 1080, 0.5, 2).
    static float EffectiveRadius(float radius, const platform::ui::Rect& crop, platform::render::PixelSize target);
    // max(2 x iteration - 1, 1).
    static int StackDepth(int iteration);
    // The blits for `target` (sizes never below 1 pixel).
    static platform::render::BlurPlan MakePlan(const ScalableBlurConfig& config, const platform::ui::Rect& crop,
                                               platform::render::PixelSize target);

private:
    std::shared_ptr<const ScalableBlurConfig> m_config;
    BlitMode m_blitMode = BlitMode::Procedural;
    bool m_proceduralQuad = true;
    platform::render::BlurPlan m_plan;
};

} // namespace orvel::ui
