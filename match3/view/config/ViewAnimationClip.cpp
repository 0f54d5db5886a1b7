/*
 * Reads a view animation clip from JSON and answers a bad curve, origin, direction or length with
 * a message that names the clip. Each curve present goes through CurveFromJson, which wraps it in
 * a one-curve platform clip and takes the parsed curve back out. The clip reader then checks the
 * remaining fields and keeps defaults for absent ones. Results reach the caller's objects only
 * when the whole read succeeds, so a failed call leaves them as they were.
 */
#include "match3/view/config/ViewAnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

using nlohmann::json;
using platform::ui::AnimationCurve;

bool CurveFromJson(const json& value, AnimationCurve& curve, std::string& error) {
    // The platform's clip reader knows keys, tangents and interpolations: a one-curve clip carries them.
    json binding = {{"component", "ViewAnimationClip"}, {"property", "value"}};
    if (value.is_array()) {
        binding["keys"] = value;
    } else if (value.is_object() && value.contains("keys")) {
        binding["keys"] = value["keys"];
        if (value.contains("interpolation")) {
            binding["interpolation"] = value["interpolation"];
        }
    } else {
        error = "a curve is a list of keys or an object with \"keys\"";
        return false;
    }
    const json clipJson = {{"name", "curve"}, {"curves", json::array({binding})}};
    const auto clip = platform::ui::AnimationClip::FromJson(clipJson, error);
    if (clip == nullptr || clip->curves.empty()) {
        // The platform reader's own message wins; the general one is used only while `error` is
        // still empty, so pass it in empty.
        if (error.empty()) {
            error = "not a curve";
        }
        return false;
    }
    curve = clip->curves.front().curve;
    return true;
}

bool ViewAnimationClip::FromJson(const json& value, ViewAnimationClip& clip, std::string& error) {
    if (!value.is_object()) {
        error = "a clip is an object";
        return false;
    }
    ViewAnimationClip read;
    if (const auto name = value.find("name"); name != value.end() && name->is_string()) {
        read.Name = name->get<std::string>();
    }
    // Pairs each JSON field with the member it fills, so one loop serves every curve; a new curve
    // needs a row here.
    const std::pair<const char*, AnimationCurve ViewAnimationClip::*> curves[] = {
        {"positionX", &ViewAnimationClip::PositionX}, {"positionY", &ViewAnimationClip::PositionY},
        {"scaleX", &ViewAnimationClip::ScaleX},       {"scaleY", &ViewAnimationClip::ScaleY},
        {"order", &ViewAnimationClip::Order},         {"alpha", &ViewAnimationClip::Alpha},
    };
    float lastKey = 0.0f;
    for (const auto& [field, member] : curves) {
        const auto curve = value.find(field);
        if (curve == value.end()) {
            continue;
        }
        if (!CurveFromJson(*curve, read.*member, error)) {
            error = "clip '" + read.Name + "': " + field + ": " + error;
            return false;
        }
        // The longest curve sets the default length: last keys at 0.25 and 0.4 give 0.4, and a
        // clip without curves gives 0.
        lastKey = std::max(lastKey, (read.*member).Duration());
    }
    if (const auto origin = value.find("originPosition"); origin != value.end()) {
        if (!origin->is_array() || origin->size() < 2 || origin->size() > 3 ||
            !std::all_of(origin->begin(), origin->end(), [](const json& v) { return v.is_number(); })) {
            error = "clip '" + read.Name + "': originPosition is [x, y] or [x, y, z]";
            return false;
        }
        read.OriginPosition = {(*origin)[0].get<float>(), (*origin)[1].get<float>(),
                               origin->size() == 3 ? (*origin)[2].get<float>() : 0.0f};
    }
    if (const auto direction = value.find("direction"); direction != value.end()) {
        static const char* const names[] = {"Up", "Right", "Down", "Left"};
        int index = -1;
        if (direction->is_number_integer()) {
            index = direction->get<int>();
        } else if (direction->is_string()) {
            const auto found = std::find(std::begin(names), std::end(names), direction->get<std::string>());
            index = found == std::end(names) ? -1 : static_cast<int>(found - std::begin(names));
        }
        // A name's position in `names` is its direction number, so "Down" gives 2. An unknown
        // name, or a value that is neither integer nor string, stays at -1 and fails here.
        if (index < 0 || index > 3) {
            error = "clip '" + read.Name + "': direction is Up, Right, Down or Left";
            return false;
        }
        read.Direction = static_cast<EDirection>(index);
    }
    read.Length = lastKey;
    // An explicit length replaces the one taken from the keys, even when it is shorter.
    if (const auto length = value.find("length"); length != value.end()) {
        if (!length->is_number() || length->get<float>() < 0.0f) {
            error = "clip '" + read.Name + "': length is a number of seconds, 0 or more";
            return false;
        }
        read.Length = length->get<float>();
    }
    clip = std::move(read);
    return true;
}

} // namespace orvel::match3::view
