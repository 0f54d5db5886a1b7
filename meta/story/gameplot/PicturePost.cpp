/*
 * Draws a picture through the caller's capture and hands it to the SDK, for the album or for a
 * Facebook share, and makes the layered copies a capture photographs. The picture belongs to a
 * unique_ptr inside the try block, so it is freed on each way out, a throw included. Failures end
 * here as a log line with the tag; album callers also get false.
 */
#include "meta/story/gameplot/PicturePost.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/Instantiate.h"
#include "sdk/core/SDK.h"

#include <exception>

namespace orvel::meta::story::gameplot {

namespace log = platform::log;

namespace {

void SetLayerBelow(platform::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        SetLayerBelow(*object.GetChild(i), layer);
    }
}

} // namespace

platform::GameObject* CopyForCapture(const platform::GameObject& content, platform::GameObject& parent, int layer) {
    platform::GameObject* copy = platform::ui::Instantiate(content, &parent);
    if (copy != nullptr) {
        SetLayerBelow(*copy, layer);
    }
    return copy;
}

bool SavePictureToAlbum(const PictureCapture& capture, std::string_view tag) {
    try {
        const std::unique_ptr<platform::render::Texture2D> picture = capture();
        if (picture == nullptr) {
            log::Error("{} no picture to save", tag);
            return false;
        }
        if (!sdk::SDK::SaveAlbum(*picture)) {
            log::Warning("{} the picture was not saved to the album", tag);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        log::Error("{} saving the picture failed: {}", tag, error.what());
        return false;
    }
}

// Both parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's temporary would dangle after the first suspension.
platform::Routine SharePicture(PictureCapture capture, std::string tag) {
    platform::Task<sdk::ShareResult> share;
    try {
        const std::unique_ptr<platform::render::Texture2D> picture = capture();
        if (picture == nullptr) {
            log::Error("{} no picture to share", tag);
            co_return;
        }
        // The task is kept outside the block while the picture dies at its end, so the await below
        // holds no texture in memory.
        share = sdk::SDK::ShareImageAsync(sdk::ESDKType::Facebook, std::string(), *picture);
    } catch (const std::exception& error) {
        log::Error("{} the share failed: {}", tag, error.what());
        co_return;
    }
    // A started share can fail in two ways: an exception out of the await, or a result whose Error
    // is not empty.
    try {
        const sdk::ShareResult result = co_await share;
        if (!result.Error.empty()) {
            log::Error("{} the share failed: {}", tag, result.Error);
        }
    } catch (const std::exception& error) {
        log::Error("{} the share failed: {}", tag, error.what());
    }
}

} // namespace orvel::meta::story::gameplot
