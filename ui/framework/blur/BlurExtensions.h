#pragma once
// Small helpers of the blur: shader property names, rectangles in min-max form, the blits' forms.
//
//   const platform::ui::Vector4 crop = Extensions::ToMinMaxVector(source->BlurRegionNSS());
//   ShaderProperty::Init(32);                     // names of the temporaries, made once
//   ShaderProperty::IntermediateRT()[3];          // "TI_intermediate_rt_3"

#include "ui/framework/blur/ScalableBlur.h"

#include "platform/render/BlurRunner.h"
#include "platform/ui/layout/UIMath.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::ui {

struct ShaderProperty {
    static constexpr const char* MAIN_TEX = "_MainTex";
    static constexpr const char* RADIUS = "_Radius";
    static constexpr const char* CROP_REGION = "_CropRegion";
    // The names of 2 x stackSize - 1 temporaries, made on the first call (later calls keep them).
    static void Init(int stackSize);
    static const std::vector<std::string>& IntermediateRT();
};

struct Extensions {
    // (xMin, yMin, xMax, yMax).
    static platform::ui::Vector4 ToMinMaxVector(const platform::ui::Rect& rect);
    // Every component within 2^-24 of the other's.
    static bool Approximately(const platform::ui::Rect& a, const platform::ui::Rect& b);
    // The one triangle that covers the whole target (clip space), for the triangle blit.
    static constexpr std::array<platform::ui::Vector3, 3> FullscreenTriangle{
        {{-1.0f, -1.0f, 0.0f}, {-1.0f, 3.0f, 0.0f}, {3.0f, -1.0f, 0.0f}}};
};

struct GraphicExtension {
    // One blit of the whole source into the destination at the destination's size (the CPU draws both
    // forms alike); a blit mode out of range throws std::out_of_range naming "blitMode".
    static void BlitCustom(platform::render::BlurRunner& cmd, std::span<const uint32_t> source,
                           platform::render::PixelSize sourceSize, std::span<uint32_t> destination,
                           platform::render::PixelSize destinationSize, float offset, BlitMode blitMode);
};

} // namespace orvel::ui
