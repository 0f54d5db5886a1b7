#pragma once
// A colour profile of a make-up layer: the colour adjustment the "UI/Custom" look applies to the layer's
// picture. Profiles are data assets addressed "AvatarProfile/" + name, JSON objects whose keys are the
// fields below (any key left out keeps its default):
//
//   {"hue": 12, "saturation": 1.1, "shadowRange": [0, 0.3], "shadowColor": [0.9, 0.8, 0.8, 1]}
//
//   std::optional<AvatarProfile> warm = AvatarProfile::Load("skin_warm");   // synchronous, cached by name
//
// Load goes through the installed asset loader and the catalog only (no file path is ever formed); an
// unknown name, an unreadable document or a field of the wrong kind is one error line and no profile.
// Loaded profiles are kept for the process (they are a few numbers each). Main thread only.

#include "platform/ui/layout/UIMath.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::meta::makeup::looks {

struct AvatarProfile {
    static constexpr std::string_view kAddressFolder = "AvatarProfile/";

    float hue = 0.0f; // degrees
    float brightness = 0.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    platform::ui::Vector2 shadowRange{0.0f, 0.3f};
    platform::ui::Vector2 highlightRange{0.66f, 1.0f};
    platform::ui::Color shadowColor{1, 1, 1, 1};
    platform::ui::Color midtoneColor{1, 1, 1, 1};
    platform::ui::Color highlightColor{1, 1, 1, 1};

    // The profile a document describes; nullopt with `error` for a document that is not one.
    static std::optional<AvatarProfile> Parse(std::string_view json, std::string& error);
    static std::optional<AvatarProfile> Load(std::string_view name);
    // Forgets the loaded profiles (a content update replaced them).
    static void ClearCache();

    friend bool operator==(const AvatarProfile&, const AvatarProfile&) = default;
};

} // namespace orvel::meta::makeup::looks
