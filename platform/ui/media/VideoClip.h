#pragma once
// A video clip of our own format: a run of still frames (sprite keys shown one after another, evenly over
// the clip's length) or one card (a single still), a length in seconds and a loop point.
//
//   {"frames": ["PlotVideo/Frame1", "PlotVideo/Frame2"], "length": 4.0, "loopPoint": 4.0}
//   {"card": "PlotVideo/Card", "length": 2.5}
//
//   std::string error;
//   VideoClipPtr clip = VideoClip::FromJson(json, error);   // null with the reason in error
//   clip->FrameKeyAt(1.9);                                  // "PlotVideo/Frame1"
//
// The loop point is where a player reports the end of the clip (and wraps when it loops); absent, it is the
// length. A clip needs a positive length, at least one frame or a card, and a loop point inside (0, length].

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

struct VideoClip {
    std::string name;
    std::vector<std::string> frames;
    std::string card;
    double length = 0.0;
    double loopPoint = 0.0;

    static std::shared_ptr<const VideoClip> FromJson(const nlohmann::json& json, std::string& error);

    // The still shown at `time` seconds (clamped into the clip): the card when the clip has no frames.
    const std::string& FrameKeyAt(double time) const;
    int FrameIndexAt(double time) const;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

} // namespace orvel::platform::ui
