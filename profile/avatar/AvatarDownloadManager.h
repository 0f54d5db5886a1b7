#pragma once
// The one entry through which every screen gets a player's head picture: rank rows, guild rows, the card,
// the main screen, the settings panel, custom-suit slots. It keeps the subscriptions (per user id and size)
// and the shared loaders (per picture file), decides per request whether the picture is in memory, on disk
// (the user's marker holds the look's cache key) or must be drawn, and ticks the loaders every frame so that
// unused pictures are freed 10 s after their last viewer went. Nothing is downloaded: pictures are drawn on
// the device from the look (make-up item ids joined by ",") that server records carry.
//
//   AvatarDownloadManager* avatars = AvatarDownloadManager::Instance();
//   uint64_t id = avatars->Subscribe(userId, true, [&](Picture p) { head->SetTexture(p); });
//   avatars->RequestAvatar(userId, look, true);
//   ...
//   avatars->Unsubscribe(userId, true, id);          // before showing another user, and when destroyed
//
// It is also the ui::IAvatarCache of the shared widgets. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "profile/avatar/AvatarProcess.h"
#include "ui/framework/seams/IAvatarCache.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pb {
class SetUserHeadUrlReply;
class SimpleUser;
} // namespace pb
namespace orvel::player {
class PlayerData;
}
namespace Orvel::Match3::Config {
class PBKxPlayer;
}

namespace orvel::profile::avatar {

// The game server's head operations ("brindle/setheadurl", as the request layer has them: a transport
// failure calls the error callback, a reply the reply callback), the device's reachability and the tips of
// the "Match3" table. An empty operation fails as a transport error would.
struct HeadServer {
    using Error = std::function<void(const std::string& error)>;
    using Reply = std::function<void(const ::pb::SetUserHeadUrlReply& reply)>;
    std::function<platform::Task<bool>(std::string md5, std::string avatar, std::string live, Error, Reply)>
        setAvatar{};
    std::function<platform::Task<bool>(std::string md5, std::string avatarSpecial, Error, Reply)> setPveAvatar{};
    std::function<bool()> isReachable{};
    std::function<void(std::string_view key)> showTip{};
};

class AvatarDownloadManager : public platform::Component, public ui::IAvatarCache {
public:
    static constexpr std::string_view DefaultAvatar = "110000,150001,160002";

    static void RegisterType();
    // The manager of the running program (the one that Install made); null before.
    static AvatarDownloadManager* Instance();
    // Makes the manager on its own scene object, which keeps it for the process.
    static AvatarDownloadManager& Install(platform::GameObject& host, AvatarFiles files);
    static void Uninstall();

    // --- subscriptions ---
    // The persistent callback's id (0 for none) ends it with Unsubscribe; a one-shot callback is called on
    // the next delivery only.
    uint64_t Subscribe(std::string_view userId, bool thumbnail, AvatarProxy::Callback notification,
                       AvatarProxy::Callback disposable);
    // Detaches that user's subscription from its loader: the next request looks at the look again.
    void InvalidAvatarCache(std::string_view userId, bool thumbnail);

    // --- requests ---
    // An empty user id is refused (logged); an empty look is the default one.
    void RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail,
                       AvatarProxy::Callback notify);
    // The player's own look: the server record's, else the save's, else the default.
    void RequestAvatar(const player::PlayerData& player, bool thumbnail, AvatarProxy::Callback notify);
    // The player's own look for the player's own id, else the card's.
    void RequestAvatar(const ::pb::SimpleUser& user, const player::PlayerData* player, bool thumbnail,
                       AvatarProxy::Callback notify);
    // The player's own custom suit `index` (nothing for an index outside the save's list), or the given
    // items (another player's suit). Keyed by user id, "c" and the index; always the standard size.
    void RequestCustomizeSuitAvatar(std::string_view userId, int32_t index, const player::PlayerData& player,
                                    AvatarProxy::Callback notify);
    void RequestCustomizeSuitAvatar(std::string_view userId, int32_t index, const std::vector<int32_t>* items,
                                    AvatarProxy::Callback notify);

    static std::string GetPlayerMakeUpData(std::span<const int32_t> items);
    static std::string TryGetPlayerLiveMakeUpDatas(const ::Orvel::Match3::Config::PBKxPlayer& save);
    // The key of the player's own head: the user id, or the name while offline without one.
    static std::string OwnHeadKey(const player::PlayerData& player);

    // --- the player's look on the server ---
    void SetHeadServer(HeadServer server) { m_server = std::move(server); }
    // Sends the worn items (and the live-room look when asked) with an empty digest; every failure is
    // ignored. The enter-game reply and renaming call it.
    void UploadPlayerMakeUpData(const player::PlayerData& player, bool includeLive);
    // The glam room's saved outfit becomes the head: the cached pictures are dropped and the thumbnail drawn
    // anew, then the battle look (isPve) and, once that is stored, the head are sent. Each confirmed step
    // updates the save (avatar_special, avatar_data) and the cached server record (HeadUrl, Avatar,
    // HeadUrlSdk: the digest the server got), kept with one local save at the end; a failed step ends with
    // the tip "pve_save_makeup_fail", success with "pve_save_makeup_success". Started, not awaited.
    platform::Task<void> SetAvatar(player::PlayerData& player, bool isPve, bool isLive);

    // --- ui::IAvatarCache ---
    uint64_t Subscribe(std::string_view userId, bool thumbnail, Listener listener) override;
    // Removes that persistent callback (which detaches the subscription when none is left).
    void Unsubscribe(std::string_view userId, bool thumbnail, uint64_t subscription) override;
    void RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail) override;

    // A loader whose files are gone: its look is drawn again in the heads' turn (its viewers wait).
    void DrawAgain(AvatarProcess& process, bool thumbnail);

    // --- what tests read ---
    const AvatarFiles& Files() const { return m_files; }
    size_t LoaderCount() const { return _avatarProcesses.size(); }
    const AvatarProcess* FindLoader(std::string_view path) const;
    const AvatarProxy* FindProxy(std::string_view userId, bool thumbnail) const;
    // Heads waiting to be drawn, or files of drawn ones still being written.
    bool HeadsPending() const;

protected:
    // Frees the loaders whose release countdown ran out; allocates nothing.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AvatarProxy& Proxy(std::string_view userId, bool thumbnail);
    void Request(AvatarProxy& proxy, std::string_view avatarData);
    void CreateAvatarPhoto(AvatarProxy& proxy);
    // One step of the heads waiting to be drawn, in the order asked: the head being drawn kept (its
    // thumbnail cut, files handed on, viewers told), else the next one's pictures made ready over frames,
    // then drawn. At most one head is drawn or kept in a frame, and a head is not drawn in a frame in which
    // its pictures were still being decoded.
    void DrawOneHead();
    // The loader of the head being drawn while somebody still waits for it; else null, and the head dropped.
    AvatarProcess* DrawingLoader();
    void KeepDrawnHead();

    static platform::Task<void> RunSetAvatar(AvatarDownloadManager* self, player::PlayerData* player, bool isPve,
                                             bool isLive);

    AvatarFiles m_files;
    HeadServer m_server;
    std::map<std::string, std::unique_ptr<AvatarProxy>, std::less<>> _avatarProxyDic;
    using Loaders = std::map<std::string, std::unique_ptr<AvatarProcess>, std::less<>>;
    Loaders _avatarProcesses;
    // Reused each frame: the loaders released in it.
    std::vector<Loaders::iterator> _deleteList;
    // Heads to draw, one a frame, in the order asked: the loader's path and the subscription that asked
    // (its marker is written once the head is drawn).
    struct PendingHead {
        std::string loader;
        std::string userId;
        bool thumbnail = false;
    };
    std::deque<PendingHead> m_pendingHeads;
    // The head taken from the queue: its pictures being made ready, or drawn and kept in the next frame.
    struct DrawingHead {
        PendingHead head;
        std::shared_ptr<platform::render::Texture2D> drawn{};
        bool waited = false; // its pictures were not ready in an earlier frame
    };
    std::optional<DrawingHead> m_drawing;
};

} // namespace orvel::profile::avatar
