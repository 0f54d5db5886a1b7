#include "profile/avatar/AvatarComposition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "profile/avatar/AvatarFrame.h"
#include "profile/avatar/HeadManager.h"
#include "schema/protocol/UserRules.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::avatar {

AvatarComposition::AvatarComposition(AvatarCompositionOptions options) {
    if (options.host == nullptr) {
        platform::log::Error("[Avatar] no scene object for the avatar manager: heads stay empty");
        return;
    }
    auto render = options.renderHead;
    if (!render) {
        render = [](std::string_view look) {
            return HeadManager::Instance().CaptureAvatar(schema::protocol::ParseLookText(look));
        };
    }
    m_manager = &AvatarDownloadManager::Install(*options.host,
                                                AvatarFiles{.dataFolder = options.dataFolder, .renderHead = render});
    ui::UIServices::SetAvatarCache(m_manager);
}

AvatarComposition::~AvatarComposition() {
    if (m_manager != nullptr && ui::UIServices::HasAvatarCache() && &ui::UIServices::AvatarCache() == m_manager) {
        ui::UIServices::SetAvatarCache(nullptr);
    }
    if (AvatarDownloadManager::Instance() == m_manager) {
        AvatarDownloadManager::Uninstall();
    }
}

void AvatarComposition::LoadRankAvatarFrame(int32_t score, platform::GameObject* head) {
    AvatarFrame::LoadRankChallengeAvatarFrame(score, head);
}

void AvatarComposition::CustomSuitAvatar(int32_t index, std::function<void(Picture)> onLoaded) {
    AvatarDownloadManager* manager = AvatarDownloadManager::Instance();
    const player::PlayerData* player = ui::UIServices::Player();
    if (manager == nullptr || player == nullptr) {
        return;
    }
    manager->RequestCustomizeSuitAvatar(player->UserId().empty() ? player->UserName() : player->UserId(), index,
                                        *player, std::move(onLoaded));
}

} // namespace orvel::profile::avatar
