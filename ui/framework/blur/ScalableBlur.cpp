/*
 * Turns blur settings, a crop and a target size into a list of temporary pictures and the blits
 * between them, which a BlurRunner then carries out. Init has to come first, since Blur does
 * nothing without settings. The plan is made afresh on each Blur, so edits to the shared settings
 * apply from the next one.
 */
#include "ui/framework/blur/ScalableBlur.h"

#include "ui/framework/blur/BlurExtensions.h"
#include "ui/framework/blur/ScalableBlurConfig.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::ui {

using platform::render::BlurBlit;
using platform::render::BlurPlan;
using platform::render::PixelSize;

namespace {

PixelSize Shifted(PixelSize size, int shift) {
    // A shift can reach zero, as 5 >> 3 does, so each side is held at 1 pixel or more.
    return {std::max(1, size.width >> shift), std::max(1, size.height >> shift)};
}

} // namespace

void ScalableBlur::Init(std::shared_ptr<const BlurConfig> config, BlitMode blitMode) {
    ShaderProperty::Init(32);
    switch (blitMode) {
    case BlitMode::Procedural:
        m_proceduralQuad = true;
        break;
    case BlitMode::Triangle:
        m_proceduralQuad = false;
        break;
    default:
        throw std::out_of_range("blitMode");
    }
    m_blitMode = blitMode;
    m_config = std::dynamic_pointer_cast<const ScalableBlurConfig>(config);
    // Null settings are accepted without a message; settings of another type are logged. Both
    // leave m_config null.
    if (config != nullptr && m_config == nullptr) {
        platform::log::Error("[Blur] the scalable blur needs scalable blur settings: nothing is blurred");
    }
}

float ScalableBlur::EffectiveRadius(float radius, const platform::ui::Rect& crop, PixelSize target) {
    // A crop of full width and half height on 1080 x 1920 has sides 1080 and 960, so radius 4
    // becomes about 3.56.
    const float side =
        std::min(crop.width * static_cast<float>(target.width), crop.height * static_cast<float>(target.height));
    return radius * std::clamp(side / 1080.0f, 0.5f, 2.0f);
}

int ScalableBlur::StackDepth(int iteration) {
    return std::max(2 * iteration - 1, 1);
}

BlurPlan ScalableBlur::MakePlan(const ScalableBlurConfig& config, const platform::ui::Rect& crop, PixelSize target) {
    BlurPlan plan;
    const float radius = EffectiveRadius(config.radius, crop, target);
    const int iteration = std::max(0, config.iteration);
    const int depth = StackDepth(iteration);
    // Iteration 0 still passes through one temporary, at full target size.
    plan.temporaries.push_back(iteration > 0 ? Shifted(target, 1) : Shifted(target, 0));
    plan.blits.push_back({.from = BlurBlit::kSource,
                          .to = 0,
                          .offset = radius,
                          .crop = {crop.XMin(), crop.YMin(), crop.XMax(), crop.YMax()},
                          .pass = 1});
    for (int d = 1; d < depth; ++d) {
        // Down the pyramid, then back up.
        const int level = d <= iteration - 1 ? d : 2 * (iteration - 1) - d;
        // Iteration 4 runs d from 1 to 6 with levels 1, 2, 3, 2, 1, 0, hence shifts 2, 3, 4, 3, 2,
        // 1. A maxDepth of 3 would turn the 4 into 3 without shortening the chain.
        const int shift = std::min(level + 1, std::max(1, config.maxDepth));
        plan.temporaries.push_back(Shifted(target, shift));
        // Blits name temporaries by index, so exactly one must be pushed for each d.
        plan.blits.push_back({.from = d - 1, .to = d, .offset = radius, .pass = 0});
    }
    plan.blits.push_back({.from = depth - 1, .to = BlurBlit::kTarget, .offset = radius, .pass = 0});
    return plan;
}

void ScalableBlur::Blur(platform::render::BlurRunner& cmd, const platform::render::Texture2D& src,
                        const platform::ui::Rect& srcCropRegion, platform::render::Texture2D& target) {
    if (m_config == nullptr) {
        return;
    }
    m_plan = MakePlan(*m_config, srcCropRegion, {target.Width(), target.Height()});
    cmd.Run(src, m_plan, target);
}

} // namespace orvel::ui
