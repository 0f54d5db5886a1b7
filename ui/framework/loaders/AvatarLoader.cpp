/*
 * Loading ends in one of two ways: a refused id clears the picture at once, while an accepted one
 * subscribes to the avatar cache and then requests the picture, which comes back through the
 * subscription callback into OnTextureLoad. The overloads for rank and player data only choose the
 * id and the look string and pass them on. m_UserId and m_Subscription describe the one live
 * subscription and are reset together; an empty m_UserId means that there is none.
 */
#include "ui/framework/loaders/AvatarLoader.h"

#include "PBCommon.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "ui/framework/loaders/Texture2DLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::ui {

void AvatarLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<AvatarLoader>("AvatarLoader")
        .Field("thumbnail", &AvatarLoader::thumbnail)
        .Field("showOnLoad", &AvatarLoader::showOnLoad);
}

// Compares plain ASCII ranges, so the locale has no influence and bytes above 0x7f fail. "user_01"
// passes; an empty id, "a/b" or one of 65 characters does not.
bool AvatarLoader::IsValidUserId(std::string_view userId) {
    return !userId.empty() && userId.size() <= kMaxUserIdLength &&
           std::all_of(userId.begin(), userId.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-';
           });
}

void AvatarLoader::Awake() {
    m_RawImage = GetComponent<platform::ui::RawImage>();
    m_Texture2DLoader = GetComponent<Texture2DLoader>();
}

void AvatarLoader::OnDestroy() {
    EndSubscription();
}

// The cache gets the same id and thumbnail flag as at Subscribe, so thumbnail must not change
// while a subscription is live. A second call does nothing, because the id is empty by then.
void AvatarLoader::EndSubscription() {
    if (!m_UserId.empty()) {
        UIServices::AvatarCache().Unsubscribe(m_UserId, thumbnail, m_Subscription);
    }
    m_UserId.clear();
    m_Subscription = 0;
}

void AvatarLoader::Load(std::string_view userId, std::string_view avatarData, std::string_view) {
    EndSubscription();
    if (!IsValidUserId(userId)) {
        // Shown escaped and cut short: the id is outside input.
        std::string shown;
        for (const char c : userId.substr(0, kMaxUserIdLength)) {
            // A line feed is shown as \x0a. The cast matters where char is signed: byte 0xc3 would
            // otherwise be formatted as a negative number.
            shown += (c >= 0x20 && c < 0x7f) ? std::string(1, c) : fmt::format("\\x{:02x}", static_cast<uint8_t>(c));
        }
        platform::log::Error("[AvatarLoader] refused user id '{}'{}: no picture is shown", shown,
                             userId.size() > kMaxUserIdLength ? "..." : "");
        OnTextureLoad(nullptr);
        return;
    }
    std::string look(avatarData);
    const player::PlayerData* player = UIServices::Player();
    if (player != nullptr && userId == player->UserId()) {
        look = player->UserDB().base().avatar();
    }
    m_UserId = userId;
    // The callback holds an object reference instead of `this`, so a picture that comes after the
    // loader's end finds null and is dropped.
    const platform::ObjectRef<AvatarLoader> self(this);
    m_Subscription = UIServices::AvatarCache().Subscribe(
        m_UserId, thumbnail, [self](std::shared_ptr<const platform::render::Texture2D> picture) {
            if (AvatarLoader* loader = self.Get()) {
                loader->OnTextureLoad(std::move(picture));
            }
        });
    // Asked for only after subscribing, so that an answer given during this call already has its
    // listener.
    UIServices::AvatarCache().RequestAvatar(m_UserId, look, thumbnail);
}

void AvatarLoader::Load(const pb::PackRankData& rankData) {
    const std::string& userId = rankData.base().userid();
    std::string look = rankData.otherdata();
    const player::PlayerData* player = UIServices::Player();
    if (player != nullptr && player->Data() != nullptr && userId == player->UserId()) {
        look = player->Data()->avatar_data();
    }
    Load(userId, look);
}

void AvatarLoader::Load(const player::PlayerData& playerData) {
    Load(playerData.UserId(), playerData.UserDB().base().avatar());
}

void AvatarLoader::OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture) {
    if (platform::ui::RawImage* image = m_RawImage.Get()) {
        // A null texture leaves the alpha alone: only a real picture turns the image opaque.
        if (texture != nullptr && showOnLoad) {
            image->SetAlpha(1.0f);
        }
        image->SetTexture(std::move(texture));
    }
}

} // namespace orvel::ui
