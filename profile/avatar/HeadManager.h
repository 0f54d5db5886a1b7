#pragma once
// The player's head (or a head dressed in a given look) drawn at once by the capture rig, outside the
// picture cache: what the cache's render pipeline draws its pictures from.
//
//   std::shared_ptr<Texture2D> head = HeadManager::Instance().CaptureAvatar(player.Data()->playermakeupitems());
//
// Items without a catalogue row or without a make-up event are skipped. Null without a capture rig. Main
// thread only.
//
// The capture decodes the layer pictures it has not met before inside the call, and draws every layer of the
// head. PrepareAvatar gets them decoded beforehand, a few a frame, then draws the head a layer or so a frame,
// so that the capture only hands the drawn head over:
//
//   while (!HeadManager::Instance().PrepareAvatar(items)) { /* a later frame */ }
//   head = HeadManager::Instance().CaptureAvatar(items);

#include "platform/assets/AsyncOperation.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvel::platform::render {
struct OffscreenSteps;
class Texture2D;
} // namespace orvel::platform::render
namespace orvel::platform::ui {
class AssetLoader;
}
namespace orvel::meta::makeup::looks {
class CaptureTool;
}

namespace orvel::profile::avatar {

class HeadManager {
public:
    // Layer pictures whose loads one PrepareAvatar call starts: what one frame's asset pump decodes.
    static constexpr size_t kPicturesPerStep = 1;
    // The pixels of the rig's view one PrepareAvatar call draws (one or two of the head's enlarged layers).
    static constexpr size_t kPixelsPerStep = size_t{600} * 1000;

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 400;

    HeadManager();
    ~HeadManager();
    HeadManager(const HeadManager&) = delete;
    HeadManager& operator=(const HeadManager&) = delete;

    static HeadManager& Instance();

    // One step of making the capture of the items ready: makes the capture rig and its head tool when there
    // are none (a step of its own), waits for the picture loads under way, else starts the next few; once
    // every layer picture of the items is loaded (or failed: the capture draws without it), dresses the head
    // tool in them (a step) and draws the rig's view a part a step. True once the view is drawn; it and the
    // pictures are held until the capture of these items, or until other items are prepared. Without an
    // asset loader only the rig is made, and the capture draws at once.
    bool PrepareAvatar(std::span<const int32_t> avatarData);
    // A new 480 x 400 picture of the head wearing the items, in order (the caller's).
    std::shared_ptr<platform::render::Texture2D> CaptureAvatar(std::span<const int32_t> avatarData);
    // The capture in two steps: the rig's view of the head (the picture's aspect, as large as the screen
    // allows; the prepared one when these items were prepared), then, in a later frame if the caller likes,
    // that view brought to 480 x 400 as CaptureAvatar returns it.
    std::shared_ptr<platform::render::Texture2D> CaptureAvatarView(std::span<const int32_t> avatarData);
    static std::shared_ptr<platform::render::Texture2D> ToHeadSize(std::shared_ptr<platform::render::Texture2D> view);
    // The player's worn items (the live player state's); null without one.
    std::shared_ptr<platform::render::Texture2D> CaptureAvatar();
    const platform::render::Texture2D* GetSelfHead() const { return selfHead.get(); }
    void InitSelfHead() {}

private:
    void ReleasePrepared();
    // The head tool dressed in the items, the full figure gone (what the rig's view of a head draws).
    static void DressHead(meta::makeup::looks::CaptureTool& rig, std::span<const int32_t> avatarData);

    std::shared_ptr<platform::render::Texture2D> selfHead;
    // The items being prepared, their pictures' addresses, and the loads started (the first ones of those).
    std::vector<int32_t> m_preparedItems;
    std::vector<std::string> m_pictures;
    std::vector<platform::assets::AsyncOperationHandleBase> m_loads;
    platform::ObjectRef<meta::makeup::looks::CaptureTool> m_rig; // the rig made by a step
    bool m_headToolMade = false;                                  // and its head tool, by the next
    platform::ui::AssetLoader* m_loader = nullptr; // the loads' own
    // The prepared items' view: being drawn (m_viewSteps, started by a step) until m_viewDrawn.
    std::unique_ptr<platform::render::OffscreenSteps> m_viewSteps;
    std::shared_ptr<platform::render::Texture2D> m_view;
    bool m_viewDrawn = false;
};

} // namespace orvel::profile::avatar
