/*
 * Builds clips from JSON and maps a playback time to the sprite key to show. FromJson checks each
 * field before storing it and hands out the clip only when everything holds; otherwise it returns
 * null and fills error, which success leaves alone. The time lookups then rely on the checked
 * length and on there being frames or a card.
 */
#include "platform/ui/media/VideoClip.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

std::shared_ptr<const VideoClip> VideoClip::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a video clip is a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->name = json.value("name", std::string());
    const auto length = json.find("length");
    // Written as a negated comparison so that NaN is refused too; infinity is caught by isfinite.
    if (length == json.end() || !length->is_number() || !(length->get<double>() > 0.0) ||
        !std::isfinite(length->get<double>())) {
        error = "a video clip needs a positive \"length\" in seconds";
        return nullptr;
    }
    clip->length = length->get<double>();
    // Default that an explicit "loopPoint" overrides below, so length has to be read first.
    clip->loopPoint = clip->length;
    if (const auto loop = json.find("loopPoint"); loop != json.end()) {
        if (!loop->is_number() || !(loop->get<double>() > 0.0) || loop->get<double>() > clip->length) {
            error = "the \"loopPoint\" of a video clip lies inside (0, length]";
            return nullptr;
        }
        clip->loopPoint = loop->get<double>();
    }
    if (const auto frames = json.find("frames"); frames != json.end()) {
        if (!frames->is_array()) {
            error = "\"frames\" of a video clip is an array of sprite keys";
            return nullptr;
        }
        for (const auto& frame : *frames) {
            if (!frame.is_string() || frame.get<std::string>().empty()) {
                error = "\"frames\" of a video clip is an array of sprite keys";
                return nullptr;
            }
            clip->frames.push_back(frame.get<std::string>());
        }
    }
    if (const auto card = json.find("card"); card != json.end()) {
        if (!card->is_string()) {
            error = "\"card\" of a video clip is a sprite key";
            return nullptr;
        }
        clip->card = card->get<std::string>();
    }
    if (clip->frames.empty() && clip->card.empty()) {
        error = "a video clip shows \"frames\" or a \"card\"";
        return nullptr;
    }
    return clip;
}

int VideoClip::FrameIndexAt(double time) const {
    if (frames.empty()) {
        return -1;
    }
    // Dividing needs the positive length that FromJson enforces.
    const double share = std::clamp(time, 0.0, length) / length;
    // With two frames over 4 seconds, 1.9 gives 0.95 and frame 0, and 2.0 gives frame 1. At 4.0
    // the product is 2, one past the end, hence the cap at the last index.
    return std::min(static_cast<int>(share * static_cast<double>(frames.size())), static_cast<int>(frames.size()) - 1);
}

const std::string& VideoClip::FrameKeyAt(double time) const {
    const int index = FrameIndexAt(time);
    // Frames win when a clip has both. The reference points into the clip, so it must not outlive
    // it.
    return index < 0 ? card : frames[static_cast<size_t>(index)];
}

} // namespace orvel::platform::ui
