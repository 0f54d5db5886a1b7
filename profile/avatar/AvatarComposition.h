#pragma once
// The head pictures in the running program: the download manager on its own scene object, installed as the
// shared widgets' avatar cache (ui::UIServices::SetAvatarCache), drawing heads with the capture rig; the
// glam room's head upload after a saved outfit and its custom-suit pictures; the player state's upload of
// the worn look (IPlayerManagers::UploadPlayerMakeUpData).
//
//   AvatarComposition avatars({.host = scene.CreateObject("AvatarDownloadManager"), .dataFolder = device.DataFolder(),
//                              .server = {.setAvatar = ..., .setPveAvatar = ..., .isReachable = ..., .showTip = ...}});
//   services = avatars.WithAvatarUpload(services);      // the player state's services
//
// What it installs it removes again when it goes. Main thread only.

#include "player/PlayerDataServices.h"
#include "profile/avatar/AvatarDownloadManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::profile::avatar {

struct AvatarCompositionOptions {
    platform::GameObject* host = nullptr;
    std::filesystem::path dataFolder{};
    // How a 480 x 400 head is drawn for a look; none: HeadManager (the capture rig).
    std::function<std::shared_ptr<platform::render::Texture2D>(std::string_view avatarData)> renderHead{};
    // The game server's head operations; empty: nothing is sent (the glam room's upload fails its tip).
    HeadServer server{};
};

class AvatarComposition {
public:
    explicit AvatarComposition(AvatarCompositionOptions options);
    ~AvatarComposition();
    AvatarComposition(const AvatarComposition&) = delete;
    AvatarComposition& operator=(const AvatarComposition&) = delete;

    AvatarDownloadManager* Manager() const { return m_manager; }
    // The player state's services with the upload of the worn look in front of the given managers.
    player::PlayerDataServices WithAvatarUpload(player::PlayerDataServices services);

    // The glam room's picture of the player's own custom suit `index`.
    static void CustomSuitAvatar(int32_t index, std::function<void(Picture)> onLoaded);

private:
    class Managers;

    AvatarDownloadManager* m_manager = nullptr;
    std::unique_ptr<Managers> m_managers;
};

} // namespace orvel::profile::avatar
