#pragma once
// An image with a detail texture over it, tiled by `tilling` and scrolling by `velocity`, mixed in by
// `detailStrength`. It keeps the look in its material: "_DetailTex" (the texture, with the tiling as its
// scale and the velocity as its offset, "_DetailTex_ST") and "_Strength".
//
//   detail->detailTexture = "UIFX/Sparkle"; detail->tilling = {2, 2}; detail->velocity = {0.1f, 0};
//   detail->UpdateMaterial();   // also done at its first frame
//
// Each vertex's second texture coordinate is its place in the image's rectangle (DetailUV). The renderer
// has no shader for the mix: the image draws as a plain image, its material carrying the detail settings.
// Main thread only.

#include "platform/ui/widgets/Image.h"

#include <string>

namespace orvel::ui {

class DetailImage : public platform::ui::Image {
public:
    std::string detailTexture;
    platform::ui::Vector2 tilling{1, 1};
    platform::ui::Vector2 velocity{0, 0};
    float detailStrength = 0.0f;

    void UpdateMaterial();
    // ((x - left) / width, (y - bottom) / height) of a vertex in the rectangle; (0, 0) for an empty one.
    static platform::ui::Vector2 DetailUV(platform::ui::Vector2 vertex, const platform::ui::Rect& rect);
    static void RegisterType();

protected:
    void Start() override;
};

} // namespace orvel::ui
