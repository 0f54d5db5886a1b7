/*
 * Draws a source's blurred screen across a sprite's bounds, then the sprite itself over it. Awake
 * finds the sprite renderer and Start settles the source; after that Update exchanges the four
 * blur settings with the sprite's shared material, and LateUpdate refreshes the sorting, the
 * texture name and the crop. The shared material is the channel between these steps: LateUpdate
 * stores the name of the blurred screen there and Draw reads it back.
 */
#include "ui/framework/blur/BlurSpriteRenderer.h"

#include "ui/framework/blur/BlurDrawing.h"
#include "ui/framework/blur/BlurImage.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/DrawContext.h"

#include <algorithm>

namespace orvel::ui {

void BlurSpriteRenderer::RegisterType() {
    platform::ui::Graphic::RegisterComponentShader(BlurImage::kShaderName);
    platform::ui::ComponentRegistry::Register<BlurSpriteRenderer>("BlurSpriteRenderer")
        .Field("source", &BlurSpriteRenderer::source)
        .Field("vibrancy", &BlurSpriteRenderer::vibrancy)
        .Field("brightness", &BlurSpriteRenderer::brightness)
        .Field("flatten", &BlurSpriteRenderer::flatten)
        .Field("spriteBlending", &BlurSpriteRenderer::spriteBlending);
}

void BlurSpriteRenderer::Awake() {
    platform::ui::Graphic::RegisterComponentShader(BlurImage::kShaderName);
    _spriteRenderer = GetComponent<platform::ui::SpriteRenderer>();
    // Only a material without a name is given the blur shader. One that already has a name is
    // kept, and unless that name is the blur shader's, Draw shows nothing.
    if (platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
        sprite != nullptr && sprite->GetSharedMaterial().name.empty()) {
        sprite->EditSharedMaterial().name = BlurImage::kShaderName;
    }
}

void BlurSpriteRenderer::OnEnable() {
    // Must stay paired with the removal in OnDisable: a source with onlyWhileShown counts active
    // viewers to decide whether it blurs.
    BlurSource::AddViewer(*this);
}

void BlurSpriteRenderer::OnDisable() {
    BlurSource::RemoveViewer(*this);
}

void BlurSpriteRenderer::AcquireSource() {
    if (m_sourceAcquiredOnStart) {
        return;
    }
    // Set before the search, so the scene is searched at most once, even when it has no source. A
    // source assigned before Start is kept.
    m_sourceAcquiredOnStart = true;
    if (source.Get() == nullptr) {
        source = BlurSource::FindFirst(GetEngine().GetScene());
    }
}

// False until the source has made its blurred screen, so Update and LateUpdate leave the material
// alone up to then.
bool BlurSpriteRenderer::ShouldRun() {
    const platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    const BlurSource* s = source.Get();
    return IsActiveAndEnabled() && sprite != nullptr && !sprite->GetSharedMaterial().name.empty() && s != nullptr &&
           s->BlurredScreen() != nullptr;
}

void BlurSpriteRenderer::Start() {
    // Starting the old values equal to the fields means a difference seen in Update comes from a
    // change made after Start.
    m_oldVibrancy = vibrancy;
    m_oldBrightness = brightness;
    m_oldFlatten = flatten;
    m_oldSpriteBlending = spriteBlending;
    AcquireSource();
    platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (sprite == nullptr || sprite->GetSharedMaterial().name.empty()) {
        return;
    }
    // Another shader is only reported here. ShouldRun asks just for a non-empty name, so the
    // material still receives the values, while Draw refuses it.
    if (sprite->GetSharedMaterial().name != BlurImage::kShaderName) {
        platform::log::Warning("Blur Image requires a material using the \"UI/BlurImage\" shader");
    } else if (BlurSource* s = source.Get(); s != nullptr && s->BlurredScreen() != nullptr) {
        sprite->EditSharedMaterial().SetTexture("_BlurTex", s->BlurredScreenName());
    }
}

void BlurSpriteRenderer::Update() {
    if (!ShouldRun()) {
        return;
    }
    platform::ui::Material& material = _spriteRenderer.Get()->EditSharedMaterial();
    SyncBlurProperty(material, "_Vibrancy", vibrancy, m_oldVibrancy);
    SyncBlurProperty(material, "_Brightness", brightness, m_oldBrightness);
    SyncBlurProperty(material, "_Flatten", flatten, m_oldFlatten);
    SyncBlurProperty(material, "_SpriteBlending", spriteBlending, m_oldSpriteBlending);
}

void BlurSpriteRenderer::LateUpdate() {
    platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    // Done ahead of the ShouldRun check, because Draw can show the sprite without any blurred
    // screen and needs the right sorting then too.
    if (sprite != nullptr) {
        // Drawn where the sprite renderer would be.
        SetSortingLayerName(sprite->GetSortingLayerName());
        SetSortingOrder(sprite->GetSortingOrder());
    }
    if (!ShouldRun()) {
        return;
    }
    BlurSource* s = source.Get();
    sprite->EditSharedMaterial().SetTexture("_BlurTex", s->BlurredScreenName());
    // Kept in a member because Draw is const and reads the crop from there.
    m_cropRegion = s->BlurRegionNSS();
}

platform::ui::Rect BlurSpriteRenderer::GetLocalBounds() const {
    const platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    return sprite != nullptr ? sprite->GetLocalBounds() : platform::ui::Rect{};
}

void BlurSpriteRenderer::Draw(platform::ui::DrawContext& context) const {
    const platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (sprite == nullptr || sprite->GetSprite() == nullptr || IsDrawingPictureOf(context, source.Get()) ||
        sprite->GetSharedMaterial().name != BlurImage::kShaderName || !sprite->IsActiveAndEnabled()) {
        return;
    }
    const platform::ui::Rect bounds = sprite->GetLocalBounds();
    const std::string texture = sprite->GetSharedMaterial().GetTexture("_BlurTex").texture;
    // Without a picture only the blurred quad is left out; the sprite below is still drawn at its
    // reduced alpha.
    if (HasBlurPicture(texture)) {
        DrawBlurredQuad(context, bounds, texture, m_cropRegion, {vibrancy, brightness, flatten}, spriteBlending);
    }
    platform::ui::Color over = sprite->GetColor();
    // A sprite alpha of 0.8 with spriteBlending 0.65 gives 0.52. A blending above 1 counts as 1,
    // and one of 0 or less skips the sprite.
    over.a *= std::clamp(spriteBlending, 0.0f, 1.0f);
    if (over.a > 0.0f) {
        const platform::ui::SpritePtr& art = sprite->GetSprite();
        context.Sprite(bounds, art->texture, art->rect, over, art->name, sprite->GetFlipX(), sprite->GetFlipY());
    }
}

} // namespace orvel::ui
