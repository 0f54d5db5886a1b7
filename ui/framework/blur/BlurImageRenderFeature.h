#pragma once
// The blur hook of the drawing: once per drawn frame it looks at every camera; a camera whose object has
// an enabled BlurSource that is due gets its picture drawn (Camera::RequestRender), and the pass blurs that
// picture into the source's blurred screen, marks the source complete and switches a once-only source off.
// One per UI system, added by the first BlurSource that is enabled (Ensure); nothing else needs to set it up.
//
//   BlurImageRenderFeature* feature = BlurImageRenderFeature::Ensure();   // null without a UI system
//   feature->GetBlurSource(*camera);                                      // the camera's source, or null
//
// Sources are found on their camera's object and cached per camera (a camera found without one is
// remembered as such); a source registers itself when it is enabled, so one added to a camera later is
// found as well. A source that is not wanted (BlurSource::IsWanted: nothing shows it) gets no picture.

#include "ui/framework/blur/ScalableBlur.h"

#include "platform/core/ObjectRef.h"
#include "platform/render/BlurRunner.h"
#include "platform/ui/scene/UISystem.h"

#include <vector>

namespace orvel::ui {

class BlurSource;

enum class RenderOrder : int { AfterPostProcessing = 0, BeforePostProcessing = 1 };

// What the hook hands to the pass each frame.
struct BlurRenderPassData {
    platform::ObjectRef<BlurSource> blurSource;
    IBlurAlgorithm* blurAlgorithm = nullptr;
    RenderOrder renderOrder = RenderOrder::AfterPostProcessing;
    BlitMode blitMode = BlitMode::Procedural;
    bool isPreviewing = false;
};

class BlurImageRenderFeature final : public platform::ui::IRenderFeature {
public:
    // The current UI system's hook, added on first use; null without a UI system.
    static BlurImageRenderFeature* Ensure();

    RenderOrder renderOrder = RenderOrder::AfterPostProcessing;
    BlitMode blitMode = BlitMode::Procedural;

    void Create();
    void AddRenderPasses(platform::ui::Camera& camera) override;
    // Draws the source camera's picture at once, of the scene as it stands, and blurs it (the last picture of
    // a source switched off under a viewer that goes on showing it); the camera's picture is let go after.
    // False without a camera or a UI system.
    bool BlurNow(BlurSource& source);
    BlurSource* GetBlurSource(platform::ui::Camera& camera);
    void RegisterSource(BlurSource& source);
    // The triangle form on devices that need it (none on this platform), else `blitMode`.
    BlitMode GetActiveBlitMode() const;

    // Blurs run so far (each a pass that completed).
    int PassCount() const { return m_passes; }

private:
    struct CacheEntry {
        platform::ObjectRef<platform::ui::Camera> camera;
        platform::ObjectRef<BlurSource> source;
    };
    void RequestPass(platform::ui::Camera& camera, BlurSource& source);
    void ExecutePass(const BlurRenderPassData& data, platform::render::Texture2D& picture);

    std::vector<CacheEntry> m_cache;
    ScalableBlur m_algorithm;
    platform::render::BlurRunner m_runner;
    int m_passes = 0;
    bool m_blurringNow = false;
};

} // namespace orvel::ui
