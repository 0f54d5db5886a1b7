#pragma once
// The settings of the scalable blur: how far each blit samples (`radius`, in texels), how many levels the
// pyramid goes down (`iteration`) and how small a level may get (`maxDepth`, a size of 1/2^maxDepth).
// `Strength` is the one-number form: radius x 2^iteration; setting it picks a radius and an iteration.
//
//   auto config = std::make_shared<ScalableBlurConfig>();   // radius 4, iteration 4, maxDepth 6
//   config->SetStrength(8);                                 // radius 1, iteration 3
//
// Read from a prefab as {"radius": 4, "iteration": 4, "maxDepth": 6} or {"strength": 64}.

#include <nlohmann/json.hpp>

#include <string>

namespace orvel::ui {

class BlurConfig {
public:
    virtual ~BlurConfig() = default;
};

class ScalableBlurConfig : public BlurConfig {
public:
    float radius = 4.0f; // >= 0
    int iteration = 4;   // >= 0
    int maxDepth = 6;    // >= 1
    float strength = 0.0f;

    // radius x 2^iteration (also stored in `strength`).
    float GetStrength();
    // radius = strength / 2^iteration (not below 0); then while radius < 1 and iteration > 0 the radius
    // doubles and the iteration drops by one; then, while the radius exceeds 2^(the iteration reached so
    // far), it halves and the iteration grows by one.
    void SetStrength(float value);
    void SetAdvancedFieldFromSimple();

    // False with `error` for a document that is not an object of numbers; missing fields keep their values.
    bool ReadJson(const nlohmann::json& json, std::string& error);
    nlohmann::json ToJson() const;
};

} // namespace orvel::ui
