#include "profile/avatar/AvatarDownloadManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "schema/protocol/UserRules.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <exception>

namespace orvel::profile::avatar {

namespace {

namespace log = platform::log;

AvatarDownloadManager*& Installed() {
    static AvatarDownloadManager* installed = nullptr;
    return installed;
}

// The live-room default outfit, worn until the player dresses for the live room.
constexpr int32_t kLiveDefaultCloths[] = {110001, 150078, 160081};

} // namespace

void AvatarDownloadManager::RegisterType() {
    platform::ui::ComponentRegistry::Register<AvatarDownloadManager>("AvatarDownloadManager");
}

AvatarDownloadManager* AvatarDownloadManager::Instance() {
    return Installed();
}

AvatarDownloadManager& AvatarDownloadManager::Install(platform::GameObject& host, AvatarFiles files) {
    auto* manager = host.AddComponent<AvatarDownloadManager>();
    manager->m_files = std::move(files);
    manager->_deleteList.reserve(16);
    Installed() = manager;
    return *manager;
}

void AvatarDownloadManager::Uninstall() {
    Installed() = nullptr;
}

void AvatarDownloadManager::OnDestroy() {
    // Subscriptions go before the loaders they are registered with.
    _avatarProxyDic.clear();
    _avatarProcesses.clear();
    if (Installed() == this) {
        Installed() = nullptr;
    }
    // Widgets destroyed after it unsubscribe from the empty cache.
    if (ui::UIServices::HasAvatarCache() && &ui::UIServices::AvatarCache() == this) {
        ui::UIServices::SetAvatarCache(nullptr);
    }
}

AvatarProxy& AvatarDownloadManager::Proxy(std::string_view userId, bool thumbnail) {
    const std::string key = AvatarProxy::GetUri(userId, thumbnail);
    auto found = _avatarProxyDic.find(key);
    if (found == _avatarProxyDic.end()) {
        found = _avatarProxyDic.emplace(key, std::make_unique<AvatarProxy>(std::string(userId), thumbnail)).first;
    }
    return *found->second;
}

uint64_t AvatarDownloadManager::Subscribe(std::string_view userId, bool thumbnail, AvatarProxy::Callback notification,
                                          AvatarProxy::Callback disposable) {
    return Proxy(userId, thumbnail).Subscribe(std::move(notification), std::move(disposable));
}

void AvatarDownloadManager::Unsubscribe(std::string_view userId, bool thumbnail, uint64_t id) {
    const auto found = _avatarProxyDic.find(AvatarProxy::GetUri(userId, thumbnail));
    if (found != _avatarProxyDic.end()) {
        found->second->Unsubscribe(id);
    }
}

void AvatarDownloadManager::InvalidAvatarCache(std::string_view userId, bool thumbnail) {
    const auto found = _avatarProxyDic.find(AvatarProxy::GetUri(userId, thumbnail));
    if (found != _avatarProxyDic.end()) {
        found->second->Reset();
    }
}

void AvatarDownloadManager::RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail,
                                          AvatarProxy::Callback notify) {
    if (userId.empty()) {
        log::Error("[Avatar] no user id: the picture is not requested");
        return;
    }
    if (avatarData.empty()) {
        log::Info("[Avatar] no look: the default outfit is shown");
        avatarData = DefaultAvatar;
    }
    AvatarProxy& proxy = Proxy(userId, thumbnail);
    proxy.Subscribe({}, std::move(notify));
    Request(proxy, avatarData);
}

void AvatarDownloadManager::Request(AvatarProxy& proxy, std::string_view avatarData) {
    proxy.SetAvatarData(std::string(avatarData));
    try {
        if (proxy.HasValidCache(m_files)) {
            AvatarProcess& process = proxy.SetLoadHandle(m_files, _avatarProcesses);
            switch (process.loadState()) {
            case LoadState::Init:
                StartRoutine(process.LoadAvatar(m_files, proxy.IsThumbnail()));
                return;
            case LoadState::Loading:
                return; // the running load delivers
            default:
                proxy.Notify();
                return;
            }
        }
        if (!proxy.NeedCreateAvatar()) {
            proxy.SaveUserData(m_files);
            proxy.Notify();
            return;
        }
        proxy.Reset();
        CreateAvatarPhoto(proxy);
    } catch (const std::exception& error) {
        log::Error("[Avatar] the picture of {} could not be made: {}", schema::protocol::AvatarCacheName(proxy.UserId()),
                   error.what());
    }
}

void AvatarDownloadManager::CreateAvatarPhoto(AvatarProxy& proxy) {
    AvatarProcess& process = proxy.SetLoadHandle(m_files, _avatarProcesses);
    if (process.loadState() != LoadState::Init) {
        // Another user's request drew, loaded or is loading this picture already.
        proxy.SaveUserData(m_files);
        proxy.Notify();
        return;
    }
    process.SaveToLocal(m_files, proxy.IsThumbnail());
    proxy.SaveUserData(m_files);
}

void AvatarDownloadManager::RequestAvatar(const player::PlayerData& player, bool thumbnail,
                                          AvatarProxy::Callback notify) {
    std::string look = player.UserDB().has_base() ? player.UserDB().base().avatar() : std::string();
    if (look.empty() && player.Data() != nullptr) {
        look = player.Data()->avatar_data();
    }
    const std::string id = player.UserId().empty() ? player.UserName() : player.UserId();
    RequestAvatar(id, look, thumbnail, std::move(notify));
}

void AvatarDownloadManager::RequestAvatar(const ::pb::SimpleUser& user, const player::PlayerData* player,
                                          bool thumbnail, AvatarProxy::Callback notify) {
    if (player != nullptr && !user.accountid().empty() && user.accountid() == player->UserId()) {
        RequestAvatar(*player, thumbnail, std::move(notify));
        return;
    }
    RequestAvatar(user.accountid(), user.avatar(), thumbnail, std::move(notify));
}

void AvatarDownloadManager::RequestCustomizeSuitAvatar(std::string_view userId, int32_t index,
                                                       const player::PlayerData& player, AvatarProxy::Callback notify) {
    const auto* save = player.Data();
    if (save == nullptr || index < 0 || index >= save->customizesuits_size()) {
        log::Warning("[Avatar] no custom suit {} in the save: no picture", index);
        return;
    }
    const auto& items = save->customizesuits(index).item();
    const std::vector<int32_t> list(items.begin(), items.end());
    RequestCustomizeSuitAvatar(userId, index, &list, std::move(notify));
}

void AvatarDownloadManager::RequestCustomizeSuitAvatar(std::string_view userId, int32_t index,
                                                       const std::vector<int32_t>* items,
                                                       AvatarProxy::Callback notify) {
    if (userId.empty()) {
        log::Error("[Avatar] no user id: the picture is not requested");
        return;
    }
    std::string look = items != nullptr ? GetPlayerMakeUpData(*items) : std::string();
    if (look.empty()) {
        look = DefaultAvatar;
    }
    AvatarProxy& proxy = Proxy(std::string(userId) + "c" + std::to_string(index), false);
    proxy.Subscribe({}, std::move(notify));
    Request(proxy, look);
}

std::string AvatarDownloadManager::GetPlayerMakeUpData(std::span<const int32_t> items) {
    return schema::protocol::LookText(items);
}

std::string AvatarDownloadManager::TryGetPlayerLiveMakeUpDatas(const ::Orvel::Match3::Config::PBKxPlayer& save) {
    const auto& live = save.livedata().livemakeupitems();
    if (!live.empty()) {
        return GetPlayerMakeUpData(std::vector<int32_t>(live.begin(), live.end()));
    }
    return GetPlayerMakeUpData(kLiveDefaultCloths);
}

// ---- ui::IAvatarCache ----

uint64_t AvatarDownloadManager::Subscribe(std::string_view userId, bool thumbnail, Listener listener) {
    return Subscribe(userId, thumbnail, std::move(listener), {});
}

void AvatarDownloadManager::RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail) {
    RequestAvatar(userId, avatarData, thumbnail, {});
}

// ---- the frame ----

void AvatarDownloadManager::LateUpdate() {
    _deleteList.clear();
    const float dt = static_cast<float>(GetTime().DeltaTime());
    for (auto it = _avatarProcesses.begin(); it != _avatarProcesses.end(); ++it) {
        it->second->Tick(dt);
        if (it->second->loadState() == LoadState::Released) {
            _deleteList.push_back(it);
        }
    }
    for (const auto& released : _deleteList) {
        _avatarProcesses.erase(released);
    }
}

const AvatarProcess* AvatarDownloadManager::FindLoader(std::string_view path) const {
    const auto found = _avatarProcesses.find(path);
    return found != _avatarProcesses.end() ? found->second.get() : nullptr;
}

const AvatarProxy* AvatarDownloadManager::FindProxy(std::string_view userId, bool thumbnail) const {
    const auto found = _avatarProxyDic.find(AvatarProxy::GetUri(userId, thumbnail));
    return found != _avatarProxyDic.end() ? found->second.get() : nullptr;
}

} // namespace orvel::profile::avatar
