/*
 * Turns JSON documents into colour profiles and keeps the loaded ones by name. Load looks in the
 * cache, then fetches the text asset and passes it to Parse, which sends each key through
 * ReadField. One bad field rejects the whole document, so a half-read profile is not returned or
 * cached.
 */
#include "meta/makeup/looks/AvatarProfile.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <nlohmann/json.hpp>

#include <map>

namespace orvel::meta::makeup::looks {

namespace {

using Json = nlohmann::json;

// The std::less<> comparator lets find take a string_view without building a string.
std::map<std::string, AvatarProfile, std::less<>>& Cache() {
    static std::map<std::string, AvatarProfile, std::less<>> cache;
    return cache;
}

bool ReadFloats(const Json& value, float* out, size_t count) {
    // The length must match exactly. A failure midway leaves out partly written, so callers read
    // into a local array and copy it to the field only on success.
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

bool ReadField(AvatarProfile& profile, const std::string& key, const Json& value) {
    const auto number = [&](float& out) {
        if (!value.is_number()) {
            return false;
        }
        out = value.get<float>();
        return true;
    };
    const auto range = [&](platform::ui::Vector2& out) {
        float v[2];
        if (!ReadFloats(value, v, 2)) {
            return false;
        }
        out = {v[0], v[1]};
        return true;
    };
    const auto colour = [&](platform::ui::Color& out) {
        float v[4];
        if (!ReadFloats(value, v, 4)) {
            return false;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    };
    if (key == "hue")
        return number(profile.hue);
    if (key == "brightness")
        return number(profile.brightness);
    if (key == "contrast")
        return number(profile.contrast);
    if (key == "saturation")
        return number(profile.saturation);
    if (key == "shadowRange")
        return range(profile.shadowRange);
    if (key == "highlightRange")
        return range(profile.highlightRange);
    if (key == "shadowColor")
        return colour(profile.shadowColor);
    if (key == "midtoneColor")
        return colour(profile.midtoneColor);
    if (key == "highlightColor")
        return colour(profile.highlightColor);
    // An unknown key gives the same false as a value of the wrong kind, so a misspelt key is an
    // error and not ignored.
    return false;
}

} // namespace

std::optional<AvatarProfile> AvatarProfile::Parse(std::string_view json, std::string& error) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and
    // fails the next test. An empty object passes and gives the defaults.
    const Json document = Json::parse(json, nullptr, false);
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AvatarProfile profile;
    for (const auto& [key, value] : document.items()) {
        if (!ReadField(profile, key, value)) {
            error = "bad or unknown \"" + key +
                    "\" (numbers: hue, brightness, contrast, saturation; [2]: shadowRange, highlightRange; "
                    "[4]: shadowColor, midtoneColor, highlightColor)";
            return std::nullopt;
        }
    }
    return profile;
}

std::optional<AvatarProfile> AvatarProfile::Load(std::string_view name) {
    // Looked up before the loader is tested, so a cached name works even without a loader.
    if (auto it = Cache().find(name); it != Cache().end()) {
        return it->second;
    }
    platform::ui::AssetLoader* loader = ui::LoaderServices::Loader();
    if (loader == nullptr || name.empty()) {
        return std::nullopt;
    }
    const std::string address = std::string(kAddressFolder) + std::string(name);
    platform::ui::LoadHandle<platform::ui::TextAsset> handle = loader->Load<platform::ui::TextAsset>(address);
    // Blocks until the load ends. The shared pointer keeps the text alive after the handle is
    // released.
    const std::shared_ptr<const platform::ui::TextAsset> asset = handle.WaitForCompletion();
    loader->Release(handle);
    if (asset == nullptr) {
        platform::log::Error("[MakeUp] colour profile {} cannot be loaded", address);
        return std::nullopt;
    }
    std::string error;
    std::optional<AvatarProfile> profile = Parse(asset->text, error);
    if (!profile) {
        platform::log::Error("[MakeUp] colour profile {}: {}", address, error);
        return std::nullopt;
    }
    // Only successes are stored, so a failed name is tried again on the next call.
    Cache().emplace(std::string(name), *profile);
    return profile;
}

void AvatarProfile::ClearCache() {
    // Callers hold profiles by value, so those already handed out do not change.
    Cache().clear();
}

} // namespace orvel::meta::makeup::looks
