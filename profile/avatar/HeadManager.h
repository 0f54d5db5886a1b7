#pragma once
// The player's head (or a head dressed in a given look) drawn at once by the capture rig, outside the
// picture cache: what the cache's render pipeline draws its pictures from.
//
//   std::shared_ptr<Texture2D> head = HeadManager::Instance().CaptureAvatar(player.Data()->playermakeupitems());
//
// Items without a catalogue row or without a make-up event are skipped. Null without a capture rig. Main
// thread only.

#include <cstdint>
#include <memory>
#include <span>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::profile::avatar {

class HeadManager {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 400;

    static HeadManager& Instance();

    // A new 480 x 400 picture of the head wearing the items, in order (the caller's).
    std::shared_ptr<platform::render::Texture2D> CaptureAvatar(std::span<const int32_t> avatarData);
    // The player's worn items (the live player state's); null without one.
    std::shared_ptr<platform::render::Texture2D> CaptureAvatar();
    const platform::render::Texture2D* GetSelfHead() const { return selfHead.get(); }
    void InitSelfHead() {}

private:
    std::shared_ptr<platform::render::Texture2D> selfHead;
};

} // namespace orvel::profile::avatar
