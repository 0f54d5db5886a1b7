#pragma once
// What the photo screens do with a picture they draw: save it to the album or share it, and free it
// whatever happens. The picture is drawn by the caller's capture; a capture that gives null is logged and
// nothing else happens.
//
//   if (SavePictureToAlbum([this] { return Capture(); }, "[Selfie]")) ShowSavedNotice();
//   StartRoutine(SharePicture([this] { return Capture(); }, "[Selfie]"));
//
// A refused album permission, a failed share or an exception shows nothing: one log line with the tag.
// The share's picture is encoded when the share starts and freed right then. Main thread only.

#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::meta::story::gameplot {

using PictureCapture = std::function<std::unique_ptr<platform::render::Texture2D>()>;

// True when the album took the picture.
bool SavePictureToAlbum(const PictureCapture& capture, std::string_view tag);
// Shares through Facebook with an empty caption; the result is only logged when it failed.
platform::Routine SharePicture(PictureCapture capture, std::string tag);
// What a capture target mounts on a rig: a copy of `content` as the last child of `parent`, the copy and
// everything below it on `layer` (the layer the rig's camera draws). Null when no copy could be made.
platform::GameObject* CopyForCapture(const platform::GameObject& content, platform::GameObject& parent, int layer);

} // namespace orvel::meta::story::gameplot
