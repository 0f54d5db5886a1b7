#pragma once
// Shows a player's avatar picture in the raw image on its object, through the avatar cache (UIServices):
// it listens to one user's picture at a time and asks the cache for it.
//
//   auto* avatar = object->AddComponent<AvatarLoader>();   // beside a RawImage
//   avatar->Load(rankEntry);                              // a rank list entry (the player's own: their look)
//   avatar->Load(playerData);                             // the player
//
// User ids come from outside (rank lists, chats) and reach the cache only as lookup keys, and only in the
// form the server gives them: 1 to 64 ASCII letters, digits, "_" or "-". Any other id is one error line; the
// loader then listens to no one and shows no picture. Loading another user ends the listening to the first;
// so does destroying the loader. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pb {
class PackRankData;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class RawImage;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::ui {

class Texture2DLoader;

class AvatarLoader : public platform::Component {
public:
    static constexpr size_t kMaxUserIdLength = 64;
    // Whether a user id has the form the cache may be asked with.
    static bool IsValidUserId(std::string_view userId);

    // botPhotoUrl is not used.
    void Load(std::string_view userId, std::string_view avatarData, std::string_view botPhotoUrl = {});
    void Load(const pb::PackRankData& rankData);
    void Load(const player::PlayerData& playerData);
    void OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture);

    const std::string& UserId() const { return m_UserId; }
    static void RegisterType();

    // Set in the asset: the small picture instead of the large one.
    bool thumbnail = false;
    // Set in the asset: a picture laid out see-through (nothing to show before it comes) turns opaque when it
    // arrives. Off for rows that fade their pictures in themselves.
    bool showOnLoad = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EndSubscription();

    std::string m_UserId;
    uint64_t m_Subscription = 0;
    platform::ObjectRef<platform::ui::RawImage> m_RawImage;
    platform::ObjectRef<Texture2DLoader> m_Texture2DLoader;
};

} // namespace orvel::ui
