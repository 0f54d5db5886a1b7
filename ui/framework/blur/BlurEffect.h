#pragma once
// A blur pass for every camera picture: the picture is shrunk by `downsample` and blurred by a few passes
// that sample ever farther out ("_offset" 1.5, then i + 0.5, last passes - 0.5); the result either replaces
// the camera's picture (copyToFramebuffer) or is published as a picture named `targetName` for materials
// and RawImages to show. Installed into the UI system like any render feature:
//
//   auto effect = std::make_unique<BlurEffect>();
//   effect->effectSettings.blurMaterial = {.name = "Blur/Kawase"};
//   effect->effectSettings.blurPasses = 3;
//   effect->Create();
//   platform::ui::UISystem::Current()->AddRenderFeature(std::move(effect));
//   rawImage->SetTexture("_blurTexture");                       // the published picture
//
// Every enabled camera then draws its picture each frame (cameras without a target draw one of their own
// as well as the screen); copyToFramebuffer replaces that picture, so it shows where the picture is shown
// (a target texture), not on the screen. The plan is plain code (CustomRenderPass::Plan); the platform
// runs it.

#include "platform/render/BlurRunner.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Graphic.h"

#include <string>
#include <vector>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::ui {

class BlurEffect final : public platform::ui::IRenderFeature {
public:
    // When the pass runs in a GPU pipeline; the CPU path runs it once the camera's picture is drawn.
    enum class RenderPassEvent : int { AfterRenderingTransparents = 500, AfterRendering = 1000 };

    struct BlurEffectSettings {
        RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        // The material whose blur the passes use; without a name nothing is blurred.
        platform::ui::Material blurMaterial{};
        int blurPasses = 1;
        // Divisor of the camera size; at least 1.
        int downsample = 1;
        bool copyToFramebuffer = false;
        std::string targetName = "_blurTexture";
    };

    class CustomRenderPass {
    public:
        platform::ui::Material blurMaterial{};
        int passes = 1;
        int downsample = 1;
        bool copyToFramebuffer = false;
        std::string targetName;
        RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        std::string profilerTag;
        // The camera's picture being blurred.
        platform::render::Texture2D* source = nullptr;

        void Setup(platform::render::Texture2D& colorTarget) { source = &colorTarget; }
        // The two temporaries: the camera size divided by downsample (whole pixels, at least 1).
        void Configure(platform::render::PixelSize camera);
        void Execute(platform::render::BlurRunner& runner);
        void FrameCleanup() {}

        // The blits for a picture of `camera` pixels; the last one writes the camera picture itself when
        // copying to the framebuffer, else the published picture.
        platform::render::BlurPlan Plan(platform::render::PixelSize camera) const;
        platform::render::PixelSize TemporarySize() const { return m_temporarySize; }

    private:
        platform::render::PixelSize m_temporarySize{};
    };

    BlurEffectSettings effectSettings{};
    CustomRenderPass scriptablePass{};

    void Create();
    void AddRenderPasses(platform::ui::Camera& camera) override;

private:
    platform::render::BlurRunner m_runner;
};

} // namespace orvel::ui
