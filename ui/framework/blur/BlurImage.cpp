#include "ui/framework/blur/BlurImage.h"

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

constexpr float kSyncTolerance = 0.0001f;

// The component's value against the material's: a change of the component since last frame wins, else the
// material's value (an animation of the material) comes into the component.
void SyncProperty(platform::ui::Graphic& graphic, const char* property, float& value, float& old) {
    const platform::ui::Material& material = graphic.GetMaterial();
    const float current = material.GetFloat(property, value); // a material without it has nothing to sync
    if (std::fabs(current - value) > kSyncTolerance) {
        if (std::fabs(value - old) > kSyncTolerance) {
            graphic.SetMaterialFloat(property, value);
        } else {
            value = current;
        }
    }
    old = value;
}

int g_cacheCount = 0;

} // namespace

void BlurImage::RegisterType() {
    platform::ui::Graphic::RegisterComponentShader(kShaderName);
    using R = platform::ui::ComponentRegistry;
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
    return IsActiveAndEnabled() && !GetMaterial().name.empty() && s != nullptr && s->BlurredScreen() != nullptr;
}

void BlurImage::Start() {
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
        canvas->SetAdditionalShaderChannels(canvas->GetAdditionalShaderChannels() |
                                            platform::ui::Canvas::ShaderChannel::TexCoord1);
    }
}

void BlurImage::OnEnable() {
    AcquireSource();
    if (BlurSource* s = source.Get(); s != nullptr && !s->isOnce) {
        s->SetEnabled(true);
    }
}

void BlurImage::Update() {
    if (!ShouldRun()) {
        return;
    }
    SyncProperty(*this, "_Vibrancy", vibrancy, m_oldVibrancy);
    SyncProperty(*this, "_Brightness", brightness, m_oldBrightness);
    SyncProperty(*this, "_Flatten", flatten, m_oldFlatten);
}

void BlurImage::LateUpdate() {
    if (useLocalCache && m_cacheBlur != nullptr) {
        SetMaterialTexture("_BlurTex", m_cacheBlur->Name());
    }
    if (!ShouldRun()) {
        return;
    }
    BlurSource* s = source.Get();
    m_cropRegion = s->BlurRegionNSS();
    // A copy is taken only of a finished blur: one taken earlier would freeze a picture not drawn yet.
    if (useLocalCache && s->IsComplete()) {
        const std::shared_ptr<platform::render::Texture2D>& blurred = s->BlurredScreen();
        m_cacheBlur =
            std::make_shared<platform::render::Texture2D>(blurred->Width(), blurred->Height(), false, CacheName());
        m_cacheBlur->CopyFrom(*blurred);
        m_cacheBlur->Apply(false);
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
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (rt == nullptr || ui == nullptr) {
        return;
    }
    if (const BlurSource* s = source.Get(); s != nullptr && context.CapturingCamera() != nullptr &&
                                            s->GetComponent<platform::ui::Camera>() == context.CapturingCamera()) {
        return; // not part of the picture it shows
    }
    const Rect rect = rt->GetRect();
    const std::string texture = BlurTexture();
    const bool hasPicture = !texture.empty() && ((m_cacheBlur != nullptr && m_cacheBlur->Name() == texture) ||
                                                 platform::render::RenderTextures::Get(texture) != nullptr);
    if (hasPicture) {
        // Each corner shows the blurred picture of the screen point it covers.
        const Vector2 screen = ui->GetScreenSize();
        const Rect crop = m_cropRegion;
        const auto uvOf = [&](Vector2 local) {
            const Vector2 p = context.ToScreen().MultiplyPoint(local);
            const float u = crop.width > 0 ? (p.x / screen.x - crop.x) / crop.width : 0.0f;
            const float v = crop.height > 0 ? (p.y / screen.y - crop.y) / crop.height : 0.0f;
            return Vector2{std::clamp(u, 0.0f, 1.0f), 1.0f - std::clamp(v, 0.0f, 1.0f)};
        };
        const Vector2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
        platform::ui::UIVertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = corners[i];
            vertices[i].color = Color::White();
            vertices[i].uv0 = uvOf(corners[i]);
            vertices[i].uv1 = {m_spriteBlending, 0, 0, 0};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        platform::render::BlendEffect tone;
        tone.type = platform::render::BlendEffectType::HueSaturationContrast;
        tone.saturation = vibrancy;
        tone.contrast = 1.0f - flatten;
        tone.brightness = brightness;
        context.SetEffect(tone);
        context.Mesh(vertices, indices, texture);
        context.SetEffect(GetEffect());
    }
    // The colour (or the sprite in it) over the blur.
    Color over = GetDrawColor();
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
