#pragma once
// The head pictures of players, rendered on the device from the make-up items a player wears and cached on
// disk: AvatarProcess loads (or renders) one picture file and holds its texture while anybody shows it;
// AvatarProxy is one viewer-side subscription per user id and size, with the callbacks to tell. Both are
// owned by the AvatarDownloadManager, which drives them; callers go through the manager.
//
//   <data>/temp/avatar/<key of the look>/avatar_480x400.png, avatar_190x148.png   the two pictures of a look
//   <data>/temp/user/<user>/data.txt                                                the key last shown for
//                                                                                   that user (the marker)
//
// A look's key is its md5 and the head drawing's version (CacheKey): "<md5>-v2".
//
// The marker folder is the user id itself only for a plain id (letters, digits, '_', '-'); any other id is
// named by its digest, so a server's id never becomes a path. Many users with one look share one loader and
// one pair of files. A loader with no listener left is released 10 s (game time) later. Main thread only.

#include "platform/core/Routine.h"
#include "platform/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class Component;
}
namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::profile::avatar {

using Picture = std::shared_ptr<const platform::render::Texture2D>;

enum class LoadState : uint8_t { Init = 0, Loading = 1, Completed = 2, Release = 3, Released = 4 };

struct PictureSize {
    int width;
    int height;
};
inline constexpr PictureSize StandardSize{480, 400};
inline constexpr PictureSize ThumbnailSize{190, 148};
inline constexpr float kReleaseSeconds = 10.0f;
inline constexpr int kLoadAttempts = 5;
inline constexpr float kLoadRetrySeconds = 0.1f;
// Raised when the heads are drawn differently: every head cached before is drawn again on its next request
// (its old files stay unread). 2: the head alone, without the capture rig's full figure in front of it.
inline constexpr int kHeadDrawing = 2;

// Where the pictures and markers live, and how a head is drawn (the make-up of the look applied): renderHead
// draws it at 480 x 400, or as a larger view of that aspect that toHeadSize brings to 480 x 400 when the head
// is kept (a frame later). prepareHead, when set, is asked once a frame before the look's head is drawn until
// it answers true: it makes ready what the draw would otherwise do inside it (the pictures' loads, and the
// drawing itself a part a frame, so that the draw hands over what is drawn).
struct AvatarFiles {
    std::filesystem::path dataFolder;
    std::function<std::shared_ptr<platform::render::Texture2D>(std::string_view avatarData)> renderHead;
    std::function<bool(std::string_view avatarData)> prepareHead{};
    std::function<std::shared_ptr<platform::render::Texture2D>(std::shared_ptr<platform::render::Texture2D>)>
        toHeadSize{};

    std::filesystem::path AvatarCacheDir() const;
    std::filesystem::path UserCacheDir() const;
};

class AvatarProxy;

class AvatarProcess {
public:
    AvatarProcess() = default;
    AvatarProcess(const AvatarProcess&) = delete;
    AvatarProcess& operator=(const AvatarProcess&) = delete;

    // A look's name in the cache (its pictures' folder, and what a marker of a user wearing it holds): the
    // look's digest and the drawing it was drawn with, so that a head drawn by an earlier drawing is drawn
    // again once.
    static std::string CacheKey(std::string_view avatarData);
    static std::string GetUri(const AvatarFiles& files, std::string_view avatarData, bool isThumbnail);
    static std::string FileName(bool isThumbnail);

    void Set(std::string uri, std::string data);
    void RegisterNotification(AvatarProxy& proxy);
    void UnregisterNotification(AvatarProxy& proxy);
    void Notify();

    // Reads the picture file, up to five attempts 0.1 s apart; after the fifth failure the look is drawn
    // again, in the installed manager's turn of heads (at once without one).
    platform::Routine LoadAvatar(const AvatarFiles& files, bool isThumbnail);
    // Renders the head (on the calling, main thread), keeps the asked size and notifies; both files are
    // encoded and written atomically on a worker, one head's files after another's. Exceptions (no renderer,
    // nothing drawn) leave the state as it was. The two halves, for a caller that spreads them over frames:
    void SaveToLocal(const AvatarFiles& files, bool isThumbnail);
    // The head of the look, drawn now (as renderHead gives it); throws as SaveToLocal.
    std::shared_ptr<platform::render::Texture2D> RenderHead(const AvatarFiles& files) const;
    // Of a drawn head: the thumbnail cut, the files handed to the worker, the asked size kept, notified.
    void KeepDrawnHead(const AvatarFiles& files, std::shared_ptr<platform::render::Texture2D> standard,
                       bool isThumbnail);
    // Set by the manager while a render of this loader waits its turn (the state is Loading meanwhile).
    bool DrawQueued() const { return m_drawQueued; }
    void SetDrawQueued(bool queued) { m_drawQueued = queued; }
    // Whether the files of the last render are still being written.
    bool WritesPending() const;
    // Waits until they are (a test, or a bench, that reads the files).
    void FinishWrites();
    // Waits for every loader's files (the cache going away).
    static void FinishAllWrites();
    // Once the files are written: logs those that could not be (also each Tick).
    void ReportWrites();
    // One frame of the release countdown; logs the files that could not be written.
    void Tick(float dt);
    void Release();
    void Reset();

    LoadState loadState() const { return _loadState; }
    void setLoadState(LoadState state);
    const std::string& uri() const { return m_uri; }
    const std::string& key() const { return m_key; }
    const std::string& avatarData() const { return _avatarData; }
    const Picture& Avatar() const { return m_avatar; }
    size_t ListenerCount() const { return _listeners.size(); }

private:
    std::string m_uri;
    std::string m_key;
    std::string _avatarData;
    std::map<std::string, AvatarProxy*, std::less<>> _listeners;
    float _lifetime = kReleaseSeconds;
    LoadState _loadState = LoadState::Init;
    Picture m_avatar;
    bool m_drawQueued = false;
    // The files that could not be written ("" when all were), once the worker is done.
    std::shared_future<std::string> m_writes;
};

class AvatarProxy {
public:
    using Callback = std::function<void(Picture)>;

    AvatarProxy(std::string userId, bool isThumbnail);
    ~AvatarProxy();
    AvatarProxy(const AvatarProxy&) = delete;
    AvatarProxy& operator=(const AvatarProxy&) = delete;

    static std::string GetUri(std::string_view userId, bool isThumbnail);

    void SetAvatarData(std::string avatarData);
    // Persistent callbacks get an id for Unsubscribe; a one-shot one is dropped after its delivery.
    uint64_t Subscribe(Callback notification, Callback disposableNotification);
    void Unsubscribe(uint64_t id);
    void Reset();
    bool NeedCreateAvatar() const;
    bool HasValidCache(const AvatarFiles& files) const;
    // Attaches to the loader of its picture, made when the map has none.
    AvatarProcess& SetLoadHandle(const AvatarFiles& files, std::map<std::string, std::unique_ptr<AvatarProcess>,
                                                                     std::less<>>& handleCache);
    void Notify();
    void SaveUserData(const AvatarFiles& files) const;

    const std::string& Uri() const { return m_uri; }
    const std::string& UserId() const { return _userId; }
    bool IsThumbnail() const { return _isThumbnail; }
    const std::string& AvatarData() const { return _avatarData; }
    AvatarProcess* handle() const { return m_handle; }
    // The loader is going away: forget it without unregistering.
    void ForgetHandle() { m_handle = nullptr; }
    bool HasPersistentListeners() const { return !m_notification.empty(); }

private:
    std::string _userId;
    bool _isThumbnail;
    std::string m_uri;
    std::string _avatarData;
    std::string _key;
    AvatarProcess* m_handle = nullptr;
    std::vector<std::pair<uint64_t, Callback>> m_notification;
    std::vector<Callback> m_disposable;
    uint64_t m_nextId = 1;
};

} // namespace orvel::profile::avatar
