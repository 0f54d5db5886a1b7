#pragma once
// A UI image that shows the blurred screen of a BlurSource behind it: each point of the image shows the
// blurred picture of the screen point it covers. Its own colour (and sprite, when it has one) is laid over
// the blur by spriteBlending x alpha, so alpha 1 mostly hides the blur under the colour and a low alpha
// shows it nearly bare; vibrancy (saturation, 1: as is), brightness (added, 0) and flatten (less
// contrast, 0.1) adjust the blurred picture.
//
//   auto* backdrop = fullScreen->AddComponent<BlurImage>();     // material "UI/BlurImage" by default
//   backdrop->source = uiBlurSource;                            // else LastBlurSource, else the scene's first
//   backdrop->SetColor({1, 1, 1, 1});
//   ... wait until uiBlurSource->IsComplete() ..., then fade the colour's alpha to 0.1
//
//   frozen->useLocalCache = true;       // takes one private copy once the source is complete, lets the
//                                       // source go, and shows that copy from then on
//
// A blur image is left out of its own source's camera picture (it would blur itself). Enabling one whose
// source is not once-only switches the source on. The material's "_Vibrancy", "_Brightness" and "_Flatten"
// follow the component both ways (an animation may drive either). Prefab fields: "vibrancy", "brightness",
// "flatten", "spriteBlending", "useLocalCache", "source" (a reference to the BlurSource).

#include "ui/framework/blur/BlurSource.h"

#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Image.h"

#include <memory>
#include <string>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::ui {

class BlurImage : public platform::ui::Image, public BlurViewer {
public:
    static constexpr const char* kShaderName = "UI/BlurImage";
    static void RegisterType();

    BlurImage();

    // --- settings (set in the asset) ---
    platform::ObjectRef<BlurSource> source;
    float vibrancy = 1.0f;
    float brightness = 0.0f;
    float flatten = 0.1f;
    bool useLocalCache = false;

    float SpriteBlending() const { return m_spriteBlending; }
    void SetSpriteBlending(float value) { m_spriteBlending = value; }

    // Shows the private copy again (after something else changed the material's picture).
    void ForceUpdate();
    // The private copy (null until taken).
    const std::shared_ptr<platform::render::Texture2D>& LocalCache() const { return m_cacheBlur; }
    // The part of the screen the shown picture covers (normalised screen space, min-max).
    platform::ui::Rect CropRegion() const { return m_cropRegion; }
    // The picture drawn under the colour: the material's "_BlurTex".
    std::string BlurTexture() const;
    // Whether the per-frame steps run: active, with a material, a source and its blurred screen.
    bool ShouldRun();

    void Draw(platform::ui::DrawContext& context) const override;
    BlurSource* ViewedSource() const override { return source.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AcquireSource();
    std::string CacheName() const;

    float m_spriteBlending = 0.65f;
    std::shared_ptr<platform::render::Texture2D> m_cacheBlur;
    float m_oldVibrancy = 1.0f;
    float m_oldBrightness = 0.0f;
    float m_oldFlatten = 0.1f;
    bool m_sourceAcquiredOnStart = false;
    platform::ui::Rect m_cropRegion{0, 0, 1, 1};
};

} // namespace orvel::ui
