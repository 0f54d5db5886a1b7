/*
 * Keeps one list of temporary texture names for the whole program, converts and compares
 * rectangles, and hands single blits to the blur runner.
 */
#include "ui/framework/blur/BlurExtensions.h"

#include <cmath>
#include <stdexcept>

namespace orvel::ui {

namespace {

std::vector<std::string>& IntermediateNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void ShaderProperty::Init(int stackSize) {
    std::vector<std::string>& names = IntermediateNames();
    if (!names.empty()) {
        return;
    }
    // Init(3) makes five names, numbered 0 to 4. A stack size of 0 makes none, so the list stays
    // empty and a later call can still fill it.
    for (int i = 0; i < 2 * stackSize - 1; ++i) {
        names.push_back("TI_intermediate_rt_" + std::to_string(i));
    }
}

const std::vector<std::string>& ShaderProperty::IntermediateRT() {
    return IntermediateNames();
}

platform::ui::Vector4 Extensions::ToMinMaxVector(const platform::ui::Rect& rect) {
    return {rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax()};
}

bool Extensions::Approximately(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    constexpr float kEpsilon = 1.0f / 16777216.0f; // 2^-24
    // Floats between 0.5 and 1 lie 2^-24 apart, so in that range the strict test passes equal
    // values alone; a NaN fails it.
    return std::fabs(a.x - b.x) < kEpsilon && std::fabs(a.y - b.y) < kEpsilon &&
           std::fabs(a.width - b.width) < kEpsilon && std::fabs(a.height - b.height) < kEpsilon;
}

void GraphicExtension::BlitCustom(platform::render::BlurRunner& cmd, std::span<const uint32_t> source,
                                  platform::render::PixelSize sourceSize, std::span<uint32_t> destination,
                                  platform::render::PixelSize destinationSize, float offset, BlitMode blitMode) {
    // The mode is checked but not passed on.
    if (blitMode != BlitMode::Procedural && blitMode != BlitMode::Triangle) {
        throw std::out_of_range("blitMode");
    }
    cmd.Blit(source, sourceSize, {}, destination, destinationSize, offset);
}

} // namespace orvel::ui
