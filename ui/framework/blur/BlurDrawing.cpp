#include "ui/framework/blur/BlurDrawing.h"

#include "ui/framework/blur/BlurSource.h"

#include "platform/render/RenderTextures.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

using platform::ui::Rect;
using platform::ui::Vector2;

namespace {

constexpr float kSyncTolerance = 0.0001f;

} // namespace

bool SyncBlurProperty(platform::ui::Material& material, std::string_view property, float& value, float& old) {
    bool changed = false;
    const float current = material.GetFloat(property, value);
    if (std::fabs(current - value) > kSyncTolerance) {
        if (std::fabs(value - old) > kSyncTolerance) {
            material.SetFloat(property, value);
            changed = true;
        } else {
            value = current;
        }
    }
    old = value;
    return changed;
}

bool HasBlurPicture(std::string_view texture) {
    return !texture.empty() && platform::render::RenderTextures::Get(texture) != nullptr;
}

bool IsDrawingPictureOf(const platform::ui::DrawContext& context, const BlurSource* source) {
    return source != nullptr && context.CapturingCamera() != nullptr &&
           source->GetComponent<platform::ui::Camera>() == context.CapturingCamera();
}

void DrawBlurredQuad(platform::ui::DrawContext& context, const Rect& rect, std::string_view texture, const Rect& crop,
                     const BlurLook& look, float spriteBlending) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (ui == nullptr || texture.empty()) {
        return;
    }
    const Vector2 screen = ui->GetScreenSize();
    const auto uvOf = [&](Vector2 local) {
        const Vector2 p = context.ToScreen().MultiplyPoint(local);
        const float u = crop.width > 0 ? (p.x / screen.x - crop.x) / crop.width : 0.0f;
        const float v = crop.height > 0 ? (p.y / screen.y - crop.y) / crop.height : 0.0f;
        // Texture rows run down; uv runs up.
        return Vector2{std::clamp(u, 0.0f, 1.0f), 1.0f - std::clamp(v, 0.0f, 1.0f)};
    };
    const Vector2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    platform::ui::UIVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = corners[i];
        vertices[i].color = platform::ui::Color::White();
        vertices[i].uv0 = uvOf(corners[i]);
        vertices[i].uv1 = {spriteBlending, 0, 0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Vibrancy is saturation, flatten takes contrast away, brightness is added.
    platform::render::BlendEffect tone;
    tone.type = platform::render::BlendEffectType::HueSaturationContrast;
    tone.saturation = look.vibrancy;
    tone.contrast = 1.0f - look.flatten;
    tone.brightness = look.brightness;
    context.SetEffect(tone);
    context.Mesh(vertices, indices, texture);
    context.SetEffect({});
}

} // namespace orvel::ui
