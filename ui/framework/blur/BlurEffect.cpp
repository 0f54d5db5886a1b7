/*
 * Blurs a camera's picture, either in place or into a named, smaller picture for others to show.
 * Create copies the settings into the pass, and AddRenderPasses asks the camera for a render and
 * runs the pass on the result. Configure must run before Execute, which sizes the published
 * picture by what it stored; Plan lays out the chain of blits for the runner.
 */
#include "ui/framework/blur/BlurEffect.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/scene/Camera.h"

#include <algorithm>

namespace orvel::ui {

using platform::render::BlurBlit;
using platform::render::BlurPlan;
using platform::render::PixelSize;

// The pass works on copies, so a later change to effectSettings has no effect until Create runs
// again.
void BlurEffect::Create() {
    scriptablePass = CustomRenderPass{};
    scriptablePass.profilerTag = "CustomBlurPass";
    scriptablePass.blurMaterial = effectSettings.blurMaterial;
    scriptablePass.passes = effectSettings.blurPasses;
    scriptablePass.downsample = effectSettings.downsample;
    scriptablePass.copyToFramebuffer = effectSettings.copyToFramebuffer;
    scriptablePass.targetName = effectSettings.targetName;
    scriptablePass.renderPassEvent = effectSettings.renderPassEvent;
}

void BlurEffect::AddRenderPasses(platform::ui::Camera& camera) {
    // The callback captures this effect, which must therefore still exist when the camera delivers
    // the picture.
    camera.RequestRender([this](platform::ui::Camera&, platform::render::Texture2D& picture) {
        scriptablePass.Setup(picture);
        scriptablePass.Configure({picture.Width(), picture.Height()});
        scriptablePass.Execute(m_runner);
        scriptablePass.FrameCleanup();
    });
}

void BlurEffect::CustomRenderPass::Configure(PixelSize camera) {
    if (downsample < 1) {
        // Static, so the error is logged once for the whole program, not per effect or per frame.
        static bool reported = false;
        if (!reported) {
            reported = true;
            platform::log::Error("[Blur] blur pass downsample {} is below 1: 1 is used", downsample);
        }
    }
    const int divisor = std::max(1, downsample);
    // Integer division rounds down: 1081 x 1920 at downsample 4 gives 270 x 480. The lower bound
    // keeps a tiny picture at least 1 pixel wide and high.
    m_temporarySize = {std::max(1, camera.width / divisor), std::max(1, camera.height / divisor)};
}

BlurPlan BlurEffect::CustomRenderPass::Plan(PixelSize camera) const {
    // The same sum as in Configure; the two must stay in step so that the temporaries match the
    // published picture.
    const int divisor = std::max(1, downsample);
    const PixelSize size{std::max(1, camera.width / divisor), std::max(1, camera.height / divisor)};
    BlurPlan plan;
    plan.temporaries = {size, size};
    int current = 0; // tmpRT1
    int other = 1;   // tmpRT2
    plan.blits.push_back({.from = BlurBlit::kSource, .to = current, .offset = 1.5f});
    // The two temporaries take turns as input and output. With 4 passes the offsets are 1.5, then
    // 1.5 and 2.5 here, then 3.5 for the last blit; with 2 or fewer the loop is skipped and two
    // blits remain.
    for (int i = 1; i < passes - 1; ++i) {
        plan.blits.push_back({.from = current, .to = other, .offset = static_cast<float>(i) + 0.5f});
        std::swap(current, other);
    }
    // Into the camera picture, or (through the second temporary) into the published picture.
    plan.blits.push_back({.from = current, .to = BlurBlit::kTarget, .offset = static_cast<float>(passes) - 0.5f});
    return plan;
}

void BlurEffect::CustomRenderPass::Execute(platform::render::BlurRunner& runner) {
    if (source == nullptr) {
        return;
    }
    if (blurMaterial.name.empty()) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            platform::log::Warning("[Blur] the blur pass has no blur material: nothing is blurred");
        }
        return;
    }
    const PixelSize camera{source->Width(), source->Height()};
    const BlurPlan plan = Plan(camera);
    if (copyToFramebuffer) {
        // The source is both input and output. The plan allows this: only its first blit reads the
        // source, and only its last writes the target.
        runner.Run(source->GetPixels(), camera, plan, source->EditPixels(), camera);
        source->Apply(false);
        return;
    }
    // The published picture has the reduced size from Configure, not the camera's.
    const auto published =
        platform::render::RenderTextures::Acquire(targetName, m_temporarySize.width, m_temporarySize.height);
    if (published == nullptr) {
        return;
    }
    runner.Run(*source, plan, *published);
    published->Apply(false);
}

} // namespace orvel::ui
