/*
 * Runs the blur of each due source as part of drawing its camera. AddRenderPasses finds the
 * camera's source through a small cache, RequestPass prepares the source and asks for the picture,
 * and ExecutePass blurs that picture in the callback and reports back to the source. BlurNow takes
 * the same path but starts the drawing itself. The sources share one algorithm object and one
 * runner, so a pass must set its own configuration before it blurs.
 */
#include "ui/framework/blur/BlurImageRenderFeature.h"

#include "ui/framework/blur/BlurSource.h"

#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/scene/Camera.h"

#include <algorithm>
#include <memory>

namespace orvel::ui {

BlurImageRenderFeature* BlurImageRenderFeature::Ensure() {
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (ui == nullptr) {
        return nullptr;
    }
    if (auto* feature = ui->FindRenderFeature<BlurImageRenderFeature>()) {
        return feature;
    }
    auto feature = std::make_unique<BlurImageRenderFeature>();
    feature->Create();
    return static_cast<BlurImageRenderFeature*>(ui->AddRenderFeature(std::move(feature)));
}

void BlurImageRenderFeature::Create() {
    m_cache.clear();
    m_algorithm = ScalableBlur{};
}

BlitMode BlurImageRenderFeature::GetActiveBlitMode() const {
    // The triangle form is for OpenGL ES 2 devices; the CPU path is never one.
    constexpr bool kOpenGLES2 = false;
    return kOpenGLES2 ? BlitMode::Triangle : blitMode;
}

void BlurImageRenderFeature::RegisterSource(BlurSource& source) {
    platform::ui::Camera* camera = source.Camera();
    if (camera == nullptr) {
        return;
    }
    // Replaces what was remembered for this camera, and drops entries whose camera is gone.
    std::erase_if(m_cache, [&](const CacheEntry& e) { return e.camera.Get() == nullptr || e.camera.Get() == camera; });
    m_cache.push_back({camera, &source});
}

BlurSource* BlurImageRenderFeature::GetBlurSource(platform::ui::Camera& camera) {
    for (const CacheEntry& entry : m_cache) {
        if (entry.camera.Get() == &camera) {
            if (BlurSource* source = entry.source.Get()) {
                return source;
            }
            break; // a cached source that is gone: look again
        }
    }
    // Erasing waits until the loop over the same vector has ended, and comes before the push so
    // that a camera keeps a single entry.
    std::erase_if(m_cache, [&](const CacheEntry& e) { return e.camera.Get() == nullptr || e.camera.Get() == &camera; });
    BlurSource* source = camera.GetComponent<BlurSource>();
    m_cache.push_back({&camera, source});
    return source;
}

void BlurImageRenderFeature::AddRenderPasses(platform::ui::Camera& camera) {
    BlurSource* source = GetBlurSource(camera);
    // The order matters. ShouldUpdateBlur records the time when it agrees, so it is asked last and
    // a source that nothing shows does not use up its turn.
    if (m_blurringNow || source == nullptr || !source->IsActiveAndEnabled() || !source->IsWanted() ||
        !source->ShouldUpdateBlur()) {
        return;
    }
    RequestPass(camera, *source);
}

bool BlurImageRenderFeature::BlurNow(BlurSource& source) {
    platform::ui::Camera* camera = source.Camera();
    platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (camera == nullptr || ui == nullptr) {
        return false;
    }
    // Neither the update rate nor the viewers are asked here, and the source's update time is not
    // moved. The blur is requested ahead of the release below because it has to read the picture
    // first.
    RequestPass(*camera, source);
    // The unblurred picture is only the blur's input: it goes once blurred, never uploaded.
    camera->RequestRender([](platform::ui::Camera& drawn, platform::render::Texture2D&) {
        platform::render::RenderTextures::Release(drawn.GetPictureName());
    });
    // The features stay out of this drawing: the other sources wait for the frame's own.
    m_blurringNow = true;
    ui->DrawCameraPictures();
    m_blurringNow = false;
    return true;
}

void BlurImageRenderFeature::RequestPass(platform::ui::Camera& camera, BlurSource& source) {
    // May replace the blurred screen, so it has to run before the pass that writes into it.
    source.OnBeforeBlur();
    BlurRenderPassData data;
    data.blurSource = &source;
    data.blitMode = GetActiveBlitMode();
    data.renderOrder = renderOrder;
    data.isPreviewing = source.preview;
    m_algorithm.Init(source.blurConfig, data.blitMode);
    data.blurAlgorithm = &m_algorithm;
    // The data is copied into the callback because the local is gone when the picture arrives; the
    // feature itself is held by bare pointer and must outlive the request.
    camera.RequestRender(
        [this, data](platform::ui::Camera&, platform::render::Texture2D& picture) { ExecutePass(data, picture); });
}

void BlurImageRenderFeature::ExecutePass(const BlurRenderPassData& data, platform::render::Texture2D& picture) {
    // The source may have gone between request and drawing; the pass is then dropped and not
    // counted.
    BlurSource* source = data.blurSource.Get();
    if (source == nullptr || source->BlurredScreen() == nullptr || data.blurAlgorithm == nullptr) {
        return;
    }
    // Several sources may be due in one frame: the algorithm takes each one's settings as its pass runs.
    data.blurAlgorithm->Init(source->blurConfig, data.blitMode);
    data.blurAlgorithm->Blur(m_runner, picture, source->BlurRegion(), *source->BlurredScreen());
    source->BlurredScreen()->Apply(false);
    ++m_passes;
    // Comes after the blur and Apply, because being complete is what lets an image take its
    // private copy.
    source->OnBlurComplete();
}

} // namespace orvel::ui
