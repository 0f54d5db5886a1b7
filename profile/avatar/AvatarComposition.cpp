/*
 * Connects the head-picture manager to the rest of the program and disconnects it on destruction.
 * The constructor installs the manager on the host object, registers it as the widgets' avatar
 * cache and puts two callbacks into the glam room's services. Those callbacks look up the manager
 * and the player when they are called, and do nothing if either is absent. Without a host nothing
 * is installed and m_manager stays null.
 */
#include "profile/avatar/AvatarComposition.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "profile/avatar/HeadManager.h"
#include "schema/protocol/UserRules.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::avatar {

namespace glam = meta::rooms::glam;

// The player state's managers with the worn look's upload answered here, everything else passed on.
class AvatarComposition::Managers final : public player::ForwardingManagers {
public:
    void UploadPlayerMakeUpData(bool withLiveRoom) override {
        AvatarDownloadManager* manager = AvatarDownloadManager::Instance();
        const player::PlayerData* player = ui::UIServices::Player();
        if (manager != nullptr && player != nullptr) {
            manager->UploadPlayerMakeUpData(*player, withLiveRoom);
        }
        // The wrapped managers get the call even when there was no manager or player for the
        // upload.
        Inner().UploadPlayerMakeUpData(withLiveRoom);
    }
};

AvatarComposition::AvatarComposition(AvatarCompositionOptions options) : m_managers(std::make_unique<Managers>()) {
    if (options.host == nullptr) {
        platform::log::Error("[Avatar] no scene object for the avatar manager: heads stay empty");
        return;
    }
    AvatarFiles files{.dataFolder = options.dataFolder, .renderHead = options.renderHead};
    // A caller's own renderHead replaces the whole capture path: toHeadSize and prepareHead stay
    // unset, and DrawOneHead then draws without a preparation step.
    if (!files.renderHead) {
        files.renderHead = [](std::string_view look) {
            return HeadManager::Instance().CaptureAvatarView(schema::protocol::ParseLookText(look));
        };
        files.toHeadSize = &HeadManager::ToHeadSize;
        files.prepareHead = [](std::string_view look) {
            return HeadManager::Instance().PrepareAvatar(schema::protocol::ParseLookText(look));
        };
    }
    m_manager = &AvatarDownloadManager::Install(*options.host, std::move(files));
    m_manager->SetHeadServer(std::move(options.server));
    ui::UIServices::SetAvatarCache(m_manager);
    // The current set is copied, changed in two places and installed again, which keeps the other
    // room services as they were. The destructor does the same with null callbacks.
    glam::GlamRoomServices room = glam::GlamRoomServices::Current();
    room.setAvatar = [] {
        AvatarDownloadManager* manager = AvatarDownloadManager::Instance();
        player::PlayerData* player = ui::UIServices::Player();
        if (manager != nullptr && player != nullptr) {
            (void)manager->SetAvatar(*player, true, false);
        }
    };
    room.customSuitAvatar = &AvatarComposition::CustomSuitAvatar;
    glam::GlamRoomServices::Install(std::move(room));
}

AvatarComposition::~AvatarComposition() {
    if (m_manager != nullptr) {
        glam::GlamRoomServices room = glam::GlamRoomServices::Current();
        room.setAvatar = nullptr;
        room.customSuitAvatar = nullptr;
        glam::GlamRoomServices::Install(std::move(room));
    }
    // The cache may have been cleared by the manager's OnDestroy or replaced since, so it is reset
    // only while it still points to this manager.
    if (m_manager != nullptr && ui::UIServices::HasAvatarCache() && &ui::UIServices::AvatarCache() == m_manager) {
        ui::UIServices::SetAvatarCache(nullptr);
    }
    if (AvatarDownloadManager::Instance() == m_manager) {
        AvatarDownloadManager::Uninstall();
    }
}

// The returned services hold a plain pointer to m_managers, so this object must outlive their use.
// A second call also redirects services handed out earlier, as they share the same inner pointer.
player::PlayerDataServices AvatarComposition::WithAvatarUpload(player::PlayerDataServices services) {
    m_managers->inner = services.managers;
    services.managers = m_managers.get();
    return services;
}

void AvatarComposition::CustomSuitAvatar(int32_t index, std::function<void(Picture)> onLoaded) {
    AvatarDownloadManager* manager = AvatarDownloadManager::Instance();
    const player::PlayerData* player = ui::UIServices::Player();
    // onLoaded is not called in this case, so a caller must not wait for it.
    if (manager == nullptr || player == nullptr) {
        return;
    }
    manager->RequestCustomizeSuitAvatar(AvatarDownloadManager::OwnHeadKey(*player), index, *player,
                                        std::move(onLoaded));
}

} // namespace orvel::profile::avatar
