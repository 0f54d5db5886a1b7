/*
 * Converts blur settings between one strength number and a radius with an iteration, and reads and
 * writes them as JSON. The `strength` field is refreshed only by GetStrength and SetStrength, so
 * it can lag behind the other two.
 */
#include "ui/framework/blur/ScalableBlurConfig.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

float ScalableBlurConfig::GetStrength() {
    strength = radius * std::ldexp(1.0f, iteration);
    return strength;
}

void ScalableBlurConfig::SetStrength(float value) {
    strength = std::max(0.0f, value);
    SetAdvancedFieldFromSimple();
}

void ScalableBlurConfig::SetAdvancedFieldFromSimple() {
    iteration = std::max(0, iteration);
    radius = std::max(0.0f, strength / std::ldexp(1.0f, iteration));
    // Both loops keep radius x 2^iteration unchanged. Strength 1000 at iteration 4 starts at
    // radius 62.5 with limit 16, and ends at 15.625 with iteration 6. Strength 0 ends at iteration
    // 0.
    while (radius < 1.0f && iteration > 0) {
        radius *= 2.0f;
        --iteration;
    }
    const float limit = std::ldexp(1.0f, iteration);
    while (radius > limit) {
        radius /= 2.0f;
        ++iteration;
    }
}

bool ScalableBlurConfig::ReadJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "blur settings must be an object";
        return false;
    }
    for (const char* key : {"radius", "iteration", "maxDepth", "strength"}) {
        if (json.contains(key) && !json[key].is_number()) {
            error = std::string("blur setting \"") + key + "\" must be a number";
            return false;
        }
    }
    radius = std::max(0.0f, json.value("radius", radius));
    iteration = std::max(0, json.value("iteration", iteration));
    maxDepth = std::max(1, json.value("maxDepth", maxDepth));
    // Applied last, so it replaces the radius, using the iteration just read as its starting
    // point.
    if (json.contains("strength")) {
        SetStrength(json["strength"].get<float>());
    }
    return true;
}

nlohmann::json ScalableBlurConfig::ToJson() const {
    return {{"radius", radius}, {"iteration", iteration}, {"maxDepth", maxDepth}};
}

} // namespace orvel::ui
