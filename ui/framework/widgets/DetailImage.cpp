/*
 * Pushes the public detail fields into the image's material and computes the second texture
 * coordinate of a vertex.
 */
#include "ui/framework/widgets/DetailImage.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void DetailImage::RegisterType() {
    platform::ui::ComponentRegistry::Register<DetailImage>("DetailImage", "Image")
        .Field("detailTexture", &DetailImage::detailTexture)
        .Field("tilling", &DetailImage::tilling)
        .Field("velocity", &DetailImage::velocity)
        .Field("detailStrength", &DetailImage::detailStrength);
}

void DetailImage::Start() {
    Image::Start();
    UpdateMaterial();
}

// The fields are plain data, so a change made after Start shows only once this is called again.
void DetailImage::UpdateMaterial() {
    SetMaterialTexture("_DetailTex", detailTexture);
    SetMaterialTextureScale("_DetailTex", tilling);
    SetMaterialTextureOffset("_DetailTex", velocity);
    SetMaterialFloat("_Strength", detailStrength);
}

platform::ui::Vector2 DetailImage::DetailUV(platform::ui::Vector2 vertex, const platform::ui::Rect& rect) {
    if (rect.width == 0.0f || rect.height == 0.0f) {
        return {0, 0};
    }
    // Nothing is clamped: with x = -50 and width 200, a vertex at 50 gives 0.5 and one at 250
    // gives 1.5.
    return {(vertex.x - rect.x) / rect.width, (vertex.y - rect.y) / rect.height};
}

} // namespace orvel::ui
