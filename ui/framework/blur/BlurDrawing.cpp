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
// How far (in picture widths, and in the screen matrix's turn) a rect may be from lying exactly over the whole
// picture and still be drawn as a stretched copy of it.
constexpr float kWholePicture = 0.00001f;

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
    // Where the picture's point lies (0..1, origin bottom-left; outside it when the rect leaves the crop).
    const auto pictureOf = [&](Vector2 local) {
        const Vector2 p = context.ToScreen().MultiplyPoint(local);
        return Vector2{crop.width > 0 ? (p.x / screen.x - crop.x) / crop.width : 0.0f,
                       crop.height > 0 ? (p.y / screen.y - crop.y) / crop.height : 0.0f};
    };
    const auto uvOf = [&](Vector2 local) {
        const Vector2 at = pictureOf(local);
        // Texture rows run down; uv runs up.
        return Vector2{std::clamp(at.x, 0.0f, 1.0f), 1.0f - std::clamp(at.y, 0.0f, 1.0f)};
    };
    // Vibrancy is saturation, flatten takes contrast away, brightness is added.
    platform::render::BlendEffect tone;
    tone.type = platform::render::BlendEffectType::HueSaturationContrast;
    tone.saturation = look.vibrancy;
    tone.contrast = 1.0f - look.flatten;
    tone.brightness = look.brightness;
    context.SetEffect(tone);
    // A rect upright over just the picture's crop (a backdrop over the screen) shows the whole picture
    // stretched: drawn as a sprite, which the renderer copies where it fills the quad's triangles with the
    // same pixels.
    const platform::ui::Matrix2D& toScreen = context.ToScreen();
    const Vector2 low = pictureOf(rect.Min());
    const Vector2 high = pictureOf(rect.Max());
    const auto near = [](float a, float b) { return std::fabs(a - b) <= kWholePicture; };
    if (std::fabs(toScreen.b) <= kWholePicture && std::fabs(toScreen.c) <= kWholePicture && near(low.x, 0.0f) &&
        near(low.y, 0.0f) && near(high.x, 1.0f) && near(high.y, 1.0f)) {
        context.Sprite(rect, texture, {}, platform::ui::Color::White());
        context.SetEffect({});
        return;
    }
    const Vector2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    platform::ui::UIVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = corners[i];
        vertices[i].color = platform::ui::Color::White();
        vertices[i].uv0 = uvOf(corners[i]);
        vertices[i].uv1 = {spriteBlending, 0, 0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.Mesh(vertices, indices, texture);
    context.SetEffect({});
}

} // namespace orvel::ui
