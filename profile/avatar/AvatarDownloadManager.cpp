/*
 * Delivers head pictures to subscribers, drawing those without a usable cached copy, and sends the
 * player's look to the server. Two maps hold the state: a proxy for each user id and size carries
 * the subscribers, and a loader for each picture path carries the load state, so several proxies
 * can share one loader. A request subscribes first, then starts a file read, is answered at once,
 * joins work under way or queues a drawing. LateUpdate advances the drawing queue, ticks the
 * loaders and erases the released ones.
 */
#include "profile/avatar/AvatarDownloadManager.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "schema/player/LiveRoomRecord.h"
#include "schema/protocol/UserRules.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <algorithm>
#include <utility>

#include <exception>

namespace orvel::profile::avatar {

namespace {

namespace log = platform::log;

// Returned by reference so that Install, Uninstall and OnDestroy all write the same slot. It does
// not own the manager.
AvatarDownloadManager*& Installed() {
    static AvatarDownloadManager* installed = nullptr;
    return installed;
}

// The live-room default outfit (`PlayerLiveCtrl.defaultCloths`), worn until the player dresses for the live room.
using schema::player::kLiveDefaultCloths;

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
    // LateUpdate clears and refills this list every frame; the reserved space spares it
    // allocations while no more than 16 loaders are released at once.
    manager->_deleteList.reserve(16);
    Installed() = manager;
    return *manager;
}

// Clears the global pointer only. The component stays on its host, and its own cleanup runs in
// OnDestroy.
void AvatarDownloadManager::Uninstall() {
    Installed() = nullptr;
}

void AvatarDownloadManager::OnDestroy() {
    // Subscriptions go before the loaders they are registered with.
    _avatarProxyDic.clear();
    m_pendingHeads.clear();
    m_drawing.reset();
    // The files of the last heads drawn are written before the cache (and the program) goes.
    AvatarProcess::FinishAllWrites();
    // This has to stay between FinishAllWrites and the clear below, which destroys the loaders.
    for (auto& [path, loader] : _avatarProcesses) {
        loader->ReportWrites();
    }
    _avatarProcesses.clear();
    // A newer Install may have taken the slot; that manager must stay reachable.
    if (Installed() == this) {
        Installed() = nullptr;
    }
    // Widgets destroyed after it unsubscribe from the empty cache.
    if (ui::UIServices::HasAvatarCache() && &ui::UIServices::AvatarCache() == this) {
        ui::UIServices::SetAvatarCache(nullptr);
    }
}

// Creates the proxy on first use. The map holds it by unique_ptr, so the returned reference stays
// good when further entries are added.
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
    // Looks up without creating, so a late unsubscribe for an unknown user leaves no empty proxy
    // behind.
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
    // avatarData is only a view, so the text it may be pointed at is declared out here and lives
    // until Request has returned.
    std::string worn;
    if (avatarData.empty()) {
        // The player's own picture before a head of hers was saved (battles, ranks): the look she wears.
        const player::PlayerData* own = ui::UIServices::Player();
        const auto* save = own != nullptr ? own->Data() : nullptr;
        if (save != nullptr && save->playermakeupitems_size() > 0 && userId == OwnHeadKey(*own)) {
            const auto& items = save->playermakeupitems();
            worn = GetPlayerMakeUpData(std::vector<int32_t>(items.begin(), items.end()));
            avatarData = worn;
        } else {
            log::Info("[Avatar] no look: the default outfit is shown");
            avatarData = DefaultAvatar;
        }
    }
    AvatarProxy& proxy = Proxy(userId, thumbnail);
    // Subscribing has to come before Request, which can notify within the same call when the
    // picture is already loaded.
    proxy.Subscribe({}, std::move(notify));
    Request(proxy, avatarData);
}

// Tries the cheap ways first: a valid cached picture is read or delivered, one that needs no new
// drawing is recorded for this user, and only then is a drawing queued. An exception is logged and
// not passed on to the caller.
void AvatarDownloadManager::Request(AvatarProxy& proxy, std::string_view avatarData) {
    proxy.SetAvatarData(std::string(avatarData));
    try {
        if (proxy.HasValidCache(m_files)) {
            AvatarProcess& process = proxy.SetLoadHandle(m_files, _avatarProcesses);
            // Only a loader still in Init starts a read. A second request during that read just
            // waits with its subscription, and in the remaining states the picture is announced
            // right away.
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
            if (proxy.handle()->loadState() != LoadState::Loading) {
                proxy.Notify(); // else the draw or read under way delivers
            }
            return;
        }
        proxy.Reset();
        CreateAvatarPhoto(proxy);
    } catch (const std::exception& error) {
        log::Error("[Avatar] the picture of {} could not be made: {}", schema::protocol::AvatarCacheName(proxy.UserId()),
                   error.what());
    }
}

// Draws nothing itself: it marks the loader as Loading and queues it. The mark makes later
// requests for the same picture join this one and not queue a second drawing.
void AvatarDownloadManager::CreateAvatarPhoto(AvatarProxy& proxy) {
    AvatarProcess& process = proxy.SetLoadHandle(m_files, _avatarProcesses);
    if (process.loadState() == LoadState::Loading) {
        // Another user's request is drawing or reading this picture: that delivers to this one too.
        proxy.SaveUserData(m_files);
        return;
    }
    if (process.loadState() != LoadState::Init) {
        // Another user's request drew or loaded this picture already.
        proxy.SaveUserData(m_files);
        proxy.Notify();
        return;
    }
    // Drawn in a coming frame, one head a frame; the viewer shows its placeholder until it is delivered.
    process.setLoadState(LoadState::Loading);
    // File reads are Loading as well; this flag tells DrawOneHead that the loader is waiting for a
    // drawing.
    process.SetDrawQueued(true);
    m_pendingHeads.push_back({process.uri(), proxy.UserId(), proxy.IsThumbnail()});
}

// Queues a drawing for an existing loader without going through a proxy. With the empty user id,
// KeepDrawnHead has no viewer's marker to save.
void AvatarDownloadManager::DrawAgain(AvatarProcess& process, bool thumbnail) {
    process.setLoadState(LoadState::Loading);
    process.SetDrawQueued(true);
    // Its viewers' markers name the look already.
    m_pendingHeads.push_back({process.uri(), std::string(), thumbnail});
}

// Spreads the work over frames, with at most one rendering in each. With pictures ready at once,
// frame 1 renders head A, frame 2 keeps A and takes B from the queue, and frame 3 renders B.
// m_drawing carries the current head from frame to frame.
void AvatarDownloadManager::DrawOneHead() {
    bool stepTaken = false;
    if (m_drawing && m_drawing->drawn != nullptr) {
        KeepDrawnHead();
        stepTaken = true;
    }
    while (true) {
        if (!m_drawing) {
            if (m_pendingHeads.empty()) {
                return;
            }
            m_drawing.emplace(DrawingHead{.head = std::move(m_pendingHeads.front())});
            m_pendingHeads.pop_front();
            const auto found = _avatarProcesses.find(m_drawing->head.loader);
            if (found == _avatarProcesses.end() || !found->second->DrawQueued()) {
                m_drawing.reset(); // released, or drawn for an earlier request
                continue;
            }
        }
        AvatarProcess* process = DrawingLoader();
        if (process == nullptr) {
            continue;
        }
        // A head that is not ready stays in m_drawing and is asked again next frame; the heads
        // behind it wait, so the order is kept.
        if (m_files.prepareHead && !m_files.prepareHead(process->avatarData())) {
            m_drawing->waited = true;
            return;
        }
        // Preparation that was not ready in frame 1 but is in frame 2 leads to a rendering in
        // frame 3.
        if (stepTaken || m_drawing->waited) {
            m_drawing->waited = false; // drawn next frame: this one kept a head or decoded its pictures
            return;
        }
        // Cleared before rendering, so another queue entry for the same loader is dropped when its
        // turn comes.
        process->SetDrawQueued(false);
        try {
            m_drawing->drawn = process->RenderHead(m_files);
        } catch (const std::exception& error) {
            // Left in Loading, the loader would make every later request wait for a delivery that
            // never comes.
            process->setLoadState(LoadState::Init); // the next request draws it again
            log::Error("[Avatar] the picture of {} could not be made: {}",
                       schema::protocol::AvatarCacheName(m_drawing->head.userId), error.what());
            m_drawing.reset();
        }
        return;
    }
}

// Needs m_drawing to be set. It is asked again each frame because the loader can be released
// between frames; on null it has also emptied m_drawing, so the loop in DrawOneHead moves on to
// the next head.
AvatarProcess* AvatarDownloadManager::DrawingLoader() {
    const auto found = _avatarProcesses.find(m_drawing->head.loader);
    if (found == _avatarProcesses.end() || found->second->loadState() != LoadState::Loading) {
        if (found != _avatarProcesses.end()) {
            found->second->SetDrawQueued(false);
        }
        m_drawing.reset(); // nobody waits for it any more
        return nullptr;
    }
    return found->second.get();
}

void AvatarDownloadManager::KeepDrawnHead() {
    // Moved out and reset first, so the slot is already free while the picture is being kept and
    // the marker saved.
    DrawingHead drawing = std::move(*m_drawing);
    m_drawing.reset();
    // Drawn already: kept even if its viewers left meanwhile (the files serve the next request).
    const auto found = _avatarProcesses.find(drawing.head.loader);
    if (found == _avatarProcesses.end()) {
        return;
    }
    AvatarProcess& process = *found->second;
    process.KeepDrawnHead(m_files, std::move(drawing.drawn), drawing.head.thumbnail);
    const auto proxy = _avatarProxyDic.find(AvatarProxy::GetUri(drawing.head.userId, drawing.head.thumbnail));
    // The user may have asked for another look while this one was drawn. The proxy then holds a
    // different loader, and its marker must not be written for this picture.
    if (proxy != _avatarProxyDic.end() && proxy->second->handle() == &process) {
        proxy->second->SaveUserData(m_files);
    }
}

// Stays true after the last head is drawn until its files are written too.
bool AvatarDownloadManager::HeadsPending() const {
    return !m_pendingHeads.empty() || m_drawing.has_value() ||
           std::ranges::any_of(_avatarProcesses, [](const auto& loader) { return loader.second->WritesPending(); });
}

void AvatarDownloadManager::RequestAvatar(const player::PlayerData& player, bool thumbnail,
                                          AvatarProxy::Callback notify) {
    // The look in the account record goes before the one in the save. If both are empty, the
    // overload called below falls back to the worn items or the default outfit.
    std::string look = player.UserDB().has_base() ? player.UserDB().base().avatar() : std::string();
    if (look.empty() && player.Data() != nullptr) {
        look = player.Data()->avatar_data();
    }
    const std::string id = player.UserId().empty() ? player.UserName() : player.UserId();
    RequestAvatar(id, look, thumbnail, std::move(notify));
}

void AvatarDownloadManager::RequestAvatar(const ::pb::SimpleUser& user, const player::PlayerData* player,
                                          bool thumbnail, AvatarProxy::Callback notify) {
    // The player's own entry in a list is shown from the local data, which may be newer than the
    // list's. The empty check keeps a user without an id from matching a player who has none yet.
    if (player != nullptr && !user.accountid().empty() && user.accountid() == player->UserId()) {
        RequestAvatar(*player, thumbnail, std::move(notify));
        return;
    }
    RequestAvatar(user.accountid(), user.avatar(), thumbnail, std::move(notify));
}

void AvatarDownloadManager::RequestCustomizeSuitAvatar(std::string_view userId, int32_t index,
                                                       const player::PlayerData& player, AvatarProxy::Callback notify) {
    const auto* save = player.Data();
    // Valid indices run from 0 to the number of saved suits minus 1. Otherwise notify is not
    // called.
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
    // Covers a null item list as well as items that give no look text.
    if (look.empty()) {
        look = DefaultAvatar;
    }
    // Suit pictures get proxies of their own, apart from the user's head: user "u1" with index 2
    // becomes "u1c2". They are requested in full size only.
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

// The key for the player's own pictures, with the user name standing in until there is an id.
// Requests, invalidation and the own-player check must agree on it, or they would reach different
// proxies.
std::string AvatarDownloadManager::OwnHeadKey(const player::PlayerData& player) {
    return player.UserId().empty() ? player.UserName() : player.UserId();
}

// ---- the player's look on the server ----

void AvatarDownloadManager::UploadPlayerMakeUpData(const player::PlayerData& player, bool includeLive) {
    const auto* save = player.Data();
    // Without a save or a server operation the upload is skipped silently.
    if (save == nullptr || !m_server.setAvatar) {
        return;
    }
    const auto& worn = save->playermakeupitems();
    std::string avatar = GetPlayerMakeUpData(std::vector<int32_t>(worn.begin(), worn.end()));
    std::string live = includeLive ? TryGetPlayerLiveMakeUpDatas(*save) : std::string();
    // Runs on by itself; its failures and reply are of no use here.
    (void)m_server.setAvatar({}, std::move(avatar), std::move(live), {}, {});
}

platform::Task<void> AvatarDownloadManager::SetAvatar(player::PlayerData& player, bool isPve, bool isLive) {
    return RunSetAvatar(this, &player, isPve, isLive);
}

// Uploads the look in two steps and writes only confirmed results into the player state. Before
// the first await it drops the cached heads and requests the new thumbnail, so the local picture
// changes whatever the server answers.
platform::Task<void> AvatarDownloadManager::RunSetAvatar(AvatarDownloadManager* self, player::PlayerData* player,
                                                         bool isPve, bool isLive) {
    // Copied into the coroutine, since the manager may be gone when an await returns. For the same
    // reason self is not used after the first co_await.
    const HeadServer server = self->m_server;
    const auto tip = [&server](std::string_view key) {
        if (server.showTip) {
            server.showTip(key);
        }
    };
    // A missing reachability check counts as unreachable. Nothing has been changed at this point.
    if (!server.isReachable || !server.isReachable()) {
        tip("pve_save_makeup_fail");
        co_return;
    }
    auto* save = player->Data();
    if (save == nullptr) {
        co_return;
    }
    const std::string ownId = OwnHeadKey(*player);
    // Both sizes are dropped but only the thumbnail is requested again below; the full picture is
    // made when somebody asks for it.
    self->InvalidAvatarCache(ownId, true);
    self->InvalidAvatarCache(ownId, false);
    const std::string live = isLive ? TryGetPlayerLiveMakeUpDatas(*save) : std::string();
    const auto& worn = save->playermakeupitems();
    const std::string avatar = GetPlayerMakeUpData(std::vector<int32_t>(worn.begin(), worn.end()));
    self->RequestAvatar(ownId, avatar, true, {});
    // The digest is taken from the look text, not from the picture, so it is known before the head
    // has been drawn.
    const std::string md5 = schema::protocol::HeadDigest(avatar);

    // The replies only note what the server confirmed; the player state is touched after the awaits, and
    // only while it is still the one this began with.
    struct Outcome {
        bool failed = false; // a transport error or a refusal
        bool confirmed = false;
    };
    // Shared with the callbacks, so that a reply can be noted however long the server layer holds
    // on to them.
    auto pve = std::make_shared<Outcome>();
    auto head = std::make_shared<Outcome>();
    const auto step = [](std::shared_ptr<Outcome> outcome) {
        return std::pair<HeadServer::Error, HeadServer::Reply>{
            [outcome](const std::string& error) {
                log::Warning("[Avatar] the head upload failed: {}", error);
                outcome->failed = true;
            },
            [outcome](const ::pb::SetUserHeadUrlReply& reply) {
                // A reply without a common part counts as code 0 and so as confirmed.
                const int32_t code = reply.has_commonreply() ? reply.commonreply().code() : 0;
                outcome->confirmed = code == 0;
                outcome->failed = code != 0;
            }};
    };
    bool success = false;
    if (isPve) {
        auto [onError, onReply] = step(pve);
        if (server.setPveAvatar) {
            co_await server.setPveAvatar(md5, avatar, std::move(onError), std::move(onReply));
        }
        success = pve->confirmed;
    }
    // The second upload is sent only after the first was confirmed.
    if (success) {
        auto [onError, onReply] = step(head);
        if (server.setAvatar) {
            co_await server.setAvatar(md5, avatar, live, std::move(onError), std::move(onReply));
        }
        success = head->confirmed;
    }
    // The pointer is compared before it is dereferenced, because the player object may have been
    // replaced during the awaits.
    if (ui::UIServices::Player() != player || player->Data() == nullptr) {
        co_return; // the game was restarted meanwhile
    }
    // The two confirmations are applied separately. If the first upload passes and the second is
    // refused, the save takes the new look, the account record keeps its old one, and the failure
    // tip is shown.
    if (pve->confirmed) {
        player->Data()->set_avatar_special(avatar);
        player->Data()->set_avatar_data(avatar);
    }
    if (head->confirmed) {
        auto* base = player->MutableUserDB().mutable_base();
        base->set_headurl(md5);
        base->set_avatar(avatar);
        base->set_headurlsdk(md5);
        player->Data()->set_avatar_data(avatar);
    }
    if (pve->confirmed || head->confirmed) {
        player->Save(false);
    }
    tip(success ? "pve_save_makeup_success" : "pve_save_makeup_fail");
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
// The two macros enclose the coroutine's closing brace and belong together; neither can be moved
// or removed alone.
ORVEL_WARNINGS_END

// ---- ui::IAvatarCache ----

uint64_t AvatarDownloadManager::Subscribe(std::string_view userId, bool thumbnail, Listener listener) {
    return Subscribe(userId, thumbnail, std::move(listener), {});
}

void AvatarDownloadManager::RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail) {
    RequestAvatar(userId, avatarData, thumbnail, {});
}

// ---- the frame ----

void AvatarDownloadManager::LateUpdate() {
    // Runs before the ticks, so a loader released in this frame's loop below is noticed by the
    // drawing queue next frame.
    DrawOneHead();
    _deleteList.clear();
    const float dt = static_cast<float>(GetTime().DeltaTime());
    for (auto it = _avatarProcesses.begin(); it != _avatarProcesses.end(); ++it) {
        it->second->Tick(dt);
        if (it->second->loadState() == LoadState::Released) {
            // Iterators are collected and erased after the loop, because erasing here would
            // invalidate the one the loop stands on. This relies on an erase leaving the map's
            // other iterators valid.
            _deleteList.push_back(it);
        }
    }
    for (const auto& released : _deleteList) {
        _avatarProcesses.erase(released);
    }
}

const AvatarProcess* AvatarDownloadManager::FindLoader(std::string_view path) const {
    const auto found = _avatarProcesses.find(path);
    // The loader stays owned by the map. LateUpdate erases it once it is released, so the pointer
    // should not be kept across frames.
    return found != _avatarProcesses.end() ? found->second.get() : nullptr;
}

const AvatarProxy* AvatarDownloadManager::FindProxy(std::string_view userId, bool thumbnail) const {
    // A query must not create a proxy, so this searches the map directly and gives null for an
    // unknown user.
    const auto found = _avatarProxyDic.find(AvatarProxy::GetUri(userId, thumbnail));
    return found != _avatarProxyDic.end() ? found->second.get() : nullptr;
}

} // namespace orvel::profile::avatar
