/*
 * Draws a blurred texture with the image's own colour or sprite over it. The image finds its
 * source when it is enabled or started and signs in as a viewer while enabled. Update then
 * reconciles the three adjustments with the material, and LateUpdate chooses the texture, either
 * the source's screen or a private copy. The choice reaches Draw as a texture name in the
 * material's "_BlurTex", so whatever sets that name decides what is shown.
 */
#include "ui/framework/blur/BlurImage.h"

#include "ui/framework/blur/BlurDrawing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Vector2;

namespace {

// Shared by all images and only counted up, so copies made by objects of the same name still get
// different texture names.
int g_cacheCount = 0;

} // namespace

void BlurImage::RegisterType() {
    platform::ui::Graphic::RegisterComponentShader(kShaderName);
    using R = platform::ui::ComponentRegistry;
    // Builds the getter and setter for one material float. The lambdas keep the bare pointer,
    // which stays valid because the names passed below are string literals.
    const auto materialFloat = [](const char* property) {
        return std::pair{std::function<float(const BlurImage&)>(
                             [property](const BlurImage& image) { return image.GetMaterial().GetFloat(property); }),
                         std::function<void(BlurImage&, float)>(
                             [property](BlurImage& image, float v) { image.SetMaterialFloat(property, v); })};
    };
    auto builder = R::Register<BlurImage>("BlurImage", "Image");
    builder.Field("vibrancy", &BlurImage::vibrancy)
        .Field("brightness", &BlurImage::brightness)
        .Field("flatten", &BlurImage::flatten)
        .Field("useLocalCache", &BlurImage::useLocalCache)
        .Property<float>("spriteBlending", &BlurImage::SpriteBlending, &BlurImage::SetSpriteBlending)
        .Reference<BlurSource>(
            "source", [](const BlurImage& image) { return image.source.Get(); },
            [](BlurImage& image, BlurSource* s) { image.source = s; });
    // An animation may drive the material's side of the two-way properties.
    for (const char* property : {"_Vibrancy", "_Brightness", "_Flatten"}) {
        auto [get, set] = materialFloat(property);
        builder.Property<float>(std::string("material.") + property, get, set);
    }
}

BlurImage::BlurImage() {
    platform::ui::Graphic::RegisterComponentShader(kShaderName);
    SetMaterial({.name = kShaderName});
}

std::string BlurImage::CacheName() const {
    return GetGameObject()->GetName() + " Blur Image Cache " + std::to_string(++g_cacheCount);
}

std::string BlurImage::BlurTexture() const {
    return GetMaterial().GetTexture("_BlurTex").texture;
}

void BlurImage::AcquireSource() {
    if (m_sourceAcquiredOnStart) {
        // The search runs once, from OnEnable or Start, whichever comes first. The flag also keeps
        // an image that let its source go after taking a private copy from picking up a new one
        // when it is enabled again.
        return;
    }
    m_sourceAcquiredOnStart = true;
    if (source.Get() == nullptr) {
        source = BlurSource::LastBlurSource();
    }
    if (source.Get() == nullptr) {
        source = BlurSource::FindFirst(GetEngine().GetScene());
    }
}

bool BlurImage::ShouldRun() {
    BlurSource* s = source.Get();
    // Once a private copy is taken the source is null, so this turns false and the per-frame steps
    // stop until a source is assigned again.
    return IsActiveAndEnabled() && !GetMaterial().name.empty() && s != nullptr && s->BlurredScreen() != nullptr;
}

void BlurImage::Start() {
    // The values the two-way sync starts from: Update compares against these to notice a change.
    m_oldVibrancy = vibrancy;
    m_oldBrightness = brightness;
    m_oldFlatten = flatten;
    AcquireSource();
    if (!GetMaterial().name.empty()) {
        if (GetMaterial().name != kShaderName) {
            platform::log::Warning("Blur Image requires a material using the \"UI/BlurImage\" shader");
        } else if (BlurSource* s = source.Get(); s != nullptr && s->BlurredScreen() != nullptr) {
            SetMaterialTexture("_BlurTex", s->BlurredScreenName());
        }
    }
    if (platform::ui::Canvas* canvas = GetCanvas()) {
        // The channel is added to those already set, so what other graphics asked of this canvas
        // stays on.
        canvas->SetAdditionalShaderChannels(canvas->GetAdditionalShaderChannels() |
                                            platform::ui::Canvas::ShaderChannel::TexCoord1);
    }
}

void BlurImage::OnEnable() {
    BlurSource::AddViewer(*this);
    AcquireSource();
    // A once-only source switches itself off after its blur; enabling it here would order another
    // one.
    if (BlurSource* s = source.Get(); s != nullptr && !s->isOnce) {
        s->SetEnabled(true);
    }
}

void BlurImage::OnDisable() {
    BlurSource::RemoveViewer(*this);
}

void BlurImage::Update() {
    if (!ShouldRun()) {
        return;
    }
    platform::ui::Material material = GetMaterial();
    bool changed = SyncBlurProperty(material, "_Vibrancy", vibrancy, m_oldVibrancy);
    // The sync call stands left of the ||, so it runs even when an earlier property has changed;
    // the other way round it would be skipped.
    changed = SyncBlurProperty(material, "_Brightness", brightness, m_oldBrightness) || changed;
    changed = SyncBlurProperty(material, "_Flatten", flatten, m_oldFlatten) || changed;
    if (changed) {
        SetMaterial(std::move(material));
    }
}

void BlurImage::LateUpdate() {
    // Stands before the ShouldRun test, which fails once the source has been let go, so the copy's
    // name is put back each frame.
    if (useLocalCache && m_cacheBlur != nullptr) {
        SetMaterialTexture("_BlurTex", m_cacheBlur->Name());
    }
    if (!ShouldRun()) {
        return;
    }
    BlurSource* s = source.Get();
    // Read while the source is still held: after a copy is taken this region stays as it is and
    // goes on serving the frozen picture.
    m_cropRegion = s->BlurRegionNSS();
    // A copy is taken only of a finished blur: one taken earlier would freeze a picture not drawn yet.
    if (useLocalCache && s->IsComplete()) {
        const std::shared_ptr<platform::render::Texture2D>& blurred = s->BlurredScreen();
        m_cacheBlur =
            std::make_shared<platform::render::Texture2D>(blurred->Width(), blurred->Height(), false, CacheName());
        m_cacheBlur->CopyFrom(*blurred);
        m_cacheBlur->Apply(false);
        // ViewedSource now gives null, so this image no longer counts as showing the source, which
        // can rest if it blurs only while shown and has no other viewer.
        source = nullptr;
        SetMaterialTexture("_BlurTex", m_cacheBlur->Name());
        return;
    }
    SetMaterialTexture("_BlurTex", s->BlurredScreenName());
}

void BlurImage::ForceUpdate() {
    if (m_cacheBlur != nullptr) {
        SetMaterialTexture("_BlurTex", m_cacheBlur->Name());
    }
}

void BlurImage::OnDestroy() {
    m_cacheBlur.reset();
}

void BlurImage::Draw(platform::ui::DrawContext& context) const {
    const platform::ui::RectTransform* rt = GetRectTransform();
    if (rt == nullptr || IsDrawingPictureOf(context, source.Get())) {
        return; // not part of the picture it shows
    }
    const Rect rect = rt->GetRect();
    const std::string texture = BlurTexture();
    // The private copy is created directly rather than through RenderTextures, so it is recognised
    // by its own name. If neither test holds, the colour is drawn without a blur.
    if ((m_cacheBlur != nullptr && m_cacheBlur->Name() == texture) || HasBlurPicture(texture)) {
        DrawBlurredQuad(context, rect, texture, m_cropRegion, {vibrancy, brightness, flatten}, m_spriteBlending);
        context.SetEffect(GetEffect());
    }
    // The colour (or the sprite in it) over the blur.
    Color over = GetDrawColor();
    // At the default blending of 0.65 a drawn alpha of 0.5 becomes 0.325. Blending above 1 counts
    // as 1, and at 0 nothing is laid over the blur.
    over.a *= std::clamp(m_spriteBlending, 0.0f, 1.0f);
    if (over.a <= 0.0f) {
        return;
    }
    if (const platform::ui::SpritePtr& sprite = GetSprite(); sprite != nullptr) {
        context.Sprite(rect, sprite->texture, sprite->rect, over);
    } else {
        context.FillRect(rect, over);
    }
}

} // namespace orvel::ui
