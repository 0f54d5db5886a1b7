#pragma once
// The blurred screen on a 2D sprite: beside a SpriteRenderer whose material is "UI/BlurImage", it draws, in
// the sprite renderer's place and sorting, the blurred picture of its source under the sprite's bounds and
// the sprite over it by spriteBlending x the sprite's alpha.
//
//   auto* sprite = object->AddComponent<platform::ui::SpriteRenderer>();
//   sprite->SetSprite(frame);
//   auto* blurred = object->AddComponent<BlurSpriteRenderer>();   // gives the sprite the blur material
//   blurred->source = boardBlurSource;                            // else the scene's first source
//
// It does not switch its source on (the source's owner does). The material's "_Vibrancy", "_Brightness",
// "_Flatten" and "_SpriteBlending" follow the component both ways. Prefab fields as BlurImage's.

#include "ui/framework/blur/BlurSource.h"

#include "platform/core/ObjectRef.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::ui {

class BlurSpriteRenderer : public platform::ui::WorldRenderer, public BlurViewer {
public:
    static void RegisterType();

    platform::ObjectRef<BlurSource> source;
    float vibrancy = 1.0f;
    float brightness = 0.0f;
    float flatten = 0.1f;
    float spriteBlending = 0.65f;

    platform::ui::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    platform::ui::Rect CropRegion() const { return m_cropRegion; }
    bool ShouldRun();

    void Draw(platform::ui::DrawContext& context) const override;
    platform::ui::Rect GetLocalBounds() const override;
    BlurSource* ViewedSource() const override { return source.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void AcquireSource();

    platform::ObjectRef<platform::ui::SpriteRenderer> _spriteRenderer;
    float m_oldVibrancy = 1.0f;
    float m_oldBrightness = 0.0f;
    float m_oldFlatten = 0.1f;
    float m_oldSpriteBlending = 0.65f;
    bool m_sourceAcquiredOnStart = false;
    platform::ui::Rect m_cropRegion{0, 0, 1, 1};
};

} // namespace orvel::ui
