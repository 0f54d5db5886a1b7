#include "profile/avatar/HeadManager.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <vector>

namespace orvel::profile::avatar {

namespace looks = meta::makeup::looks;

HeadManager& HeadManager::Instance() {
    static HeadManager instance;
    return instance;
}

std::shared_ptr<platform::render::Texture2D> HeadManager::CaptureAvatar(std::span<const int32_t> avatarData) {
    looks::CaptureTool* rig = looks::CaptureTool::Instance();
    if (rig == nullptr) {
        platform::log::Error("[Avatar] no capture rig: the head is not drawn");
        return nullptr;
    }
    // The head alone: the rig's full figure (left by a portrait capture) would be drawn over it.
    rig->ClearMakeUp();
    if (looks::MakeUpTool* head = rig->GetHeadTool()) {
        head->ClearAll();
        for (const int32_t itemId : avatarData) {
            if (const auto* look = looks::LooksServices::LookOfItem(itemId)) {
                head->MakeUp(*look, true);
            }
        }
    }
    std::shared_ptr<platform::render::Texture2D> picture = rig->TakeScreenshot(kWidth, kHeight);
    rig->CloseCapture();
    return picture;
}

std::shared_ptr<platform::render::Texture2D> HeadManager::CaptureAvatar() {
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return nullptr;
    }
    const auto& worn = player->Data()->playermakeupitems();
    return CaptureAvatar(std::vector<int32_t>(worn.begin(), worn.end()));
}

} // namespace orvel::profile::avatar
