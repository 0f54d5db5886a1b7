// Network: the cloud save and the bound platform accounts over the account channel.
#include "net/Network.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "schema/player/LocalDataRecord.h"
#include "shell/storage/LocalData.h"

#include <cctype>
#include <chrono>

namespace orvel::net {

namespace log = platform::log;
namespace cfg = ::Orvel::Match3::Config;
using Orvel::PBReq;
using platform::Task;

namespace {

Orvel::PBAccount Account(EAccount type, const std::string& account) {
    Orvel::PBAccount bound;
    bound.set_type(static_cast<int32_t>(type));
    bound.set_account(account);
    return bound;
}

// Both parts become serialized bytes here, so the pack is a snapshot: a change made to the record
// while the request is under way is not in it. RunUpload counts saves around its awaits for that
// reason.
Orvel::PBPack Pack(const cfg::PBPlayerVersion& stamp, const cfg::PBKxPlayer& record) {
    Orvel::PBPack pack;
    pack.set_version(stamp.SerializeAsString());
    pack.set_data(record.SerializeAsString());
    return pack;
}

// application/x-www-form-urlencoded text of one value.
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would index
    // outside kHex.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high half of the byte comes first: '+' is 0x2B, so 2 and 11 pick '2' and 'B' and
            // give "%2B". A space becomes "%20".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string Network::GetDevice() {
    return m_http.GetDevice().DeviceId();
}

cfg::PBPlayerVersion Network::CreateVersion(int32_t version) {
    cfg::PBPlayerVersion stamp;
    stamp.set_version(version);
    stamp.set_device(GetDevice());
    return stamp;
}

// Callers that arrive while an upload is running share its task, so uploads started through here
// do not overlap. Once that task has completed, the next call starts a new run.
Task<std::string> Network::UploadPlayerData() {
    if (m_upload.IsValid() && !m_upload.IsCompleted())
        return m_upload;
    m_upload = RunUpload();
    return m_upload;
}

// Returns the player's id by one of two routes. Without an id it creates the cloud record and
// stores the id it gets back; with one it compares versions, posts a dirty local record and
// fetches the cloud copy if that was chosen.
Task<std::string> Network::RunUpload() {
    if (m_localData == nullptr || !m_localData->IsLoaded())
        throw NoPlayerRecord();
    shell::LocalData& local = *m_localData;
    const cfg::PBKxPlayer* stored = local.GetPlayerData();
    cfg::PBKxPlayer fresh = stored != nullptr ? cfg::PBKxPlayer() : local.CreateDefaultPlayerData();
    // Refers to the stored record or the default one without copying. The default is a local of
    // the coroutine, so it is still there after the awaits when nothing was stored.
    const cfg::PBKxPlayer& record = stored != nullptr ? *stored : fresh;

    if (record.user_id().empty()) {
        const cfg::PBPlayerVersion stamp = CreateVersion(1);
        // Taken before the request is awaited, for the comparison afterwards: 7 here and 8 later
        // means other code saved during the wait.
        const uint64_t savesBefore = local.SaveCount();
        const Orvel::PBPack pack = Pack(stamp, record);
        const auto created = co_await m_http.Get<Orvel::PBRRespUserId>(PBReq::CreatePack, "", &pack);
        // Looked up again, since a record may have been created or replaced during the wait. The
        // id goes into the live record if there is one, so changes made meanwhile are kept.
        cfg::PBKxPlayer* live = local.GetPlayerData();
        cfg::PBKxPlayer& target = live != nullptr ? *live : fresh;
        target.set_user_id(created.user_id());
        const int64_t now = Hooks().UtcNowUnix().value_or(platform::RunClockUnixSeconds());
        target.mutable_create_user_id_time()->set_seconds(now);
        target.mutable_create_user_id_time()->set_nanos(0);
        // Compared before the save below, which must not count as a change made by others.
        const bool savedMeanwhile = local.SaveCount() != savesBefore;
        local.SavePlayerData(target, stamp, nullptr);
        if (savedMeanwhile)
            local.SavePlayerData(*local.GetPlayerData()); // changes after the pack still wait for an upload
        Hooks().SendLogin(created.user_id());
        local.SetNeedFirstSession15(true);
        Hooks().SendFirstLaunchEvent();
        co_return created.user_id();
    }

    const std::string userId = record.user_id();
    const auto cloud = co_await m_http.Get<cfg::PBPlayerVersion>(PBReq::GetVersion, userId, nullptr);
    const schema::player::SaveCopyChoice choice = schema::player::ChooseSaveCopy(*local.Record(), GetDevice(), cloud);
    bool takeCloud = choice == schema::player::SaveCopyChoice::TakeServer;
    bool playerTookCloud = false;
    if (choice == schema::player::SaveCopyChoice::AskPlayer) {
        // No value means nobody could answer, which ends the run before either copy is touched.
        // False selects the cloud copy.
        const std::optional<bool> useClient = co_await Hooks().AskUseClientCopy(userId);
        if (!useClient) {
            log::Warning("[Network] the local and cloud saves differ and nobody can choose; nothing is uploaded");
            co_return userId;
        }
        takeCloud = playerTookCloud = !*useClient;
    }

    if (local.IsPlayerDataDirty() && !playerTookCloud) {
        // One above the cloud's version: a cloud at 41 gets a pack stamped 42, and the same stamp
        // is saved locally once the post has gone through.
        const cfg::PBPlayerVersion stamp = CreateVersion(cloud.version() + 1);
        const uint64_t savesBefore = local.SaveCount();
        const Orvel::PBPack pack = Pack(stamp, *local.GetPlayerData());
        co_await m_http.Post(PBReq::PostPack, userId, &pack);
        Hooks().UploadUserCardData();
        // If this await or the post throws, the save below is skipped and the new stamp is not
        // recorded locally.
        const auto accounts = co_await m_http.Get<Orvel::PBRespAccounts>(PBReq::GetAccounts, userId, nullptr);
        const bool savedMeanwhile = local.SaveCount() != savesBefore;
        local.SavePlayerData(*local.GetPlayerData(), stamp, &accounts.accounts());
        if (savedMeanwhile)
            local.SavePlayerData(*local.GetPlayerData()); // the post carried the record before that save
    }

    if (takeCloud) {
        co_await SyncServerData(userId);
        if (Hooks().IsInGame())
            Hooks().ReturnToLogin();
    }
    co_return userId;
}

// All three reads finish before the local save is touched, so an exception in one of them leaves
// it as it was.
Task<void> Network::SyncServerData(std::string userId) {
    cfg::PBKxPlayer cloud = co_await m_http.Get<cfg::PBKxPlayer>(PBReq::GetPlayer, userId, nullptr);
    const auto stamp = co_await m_http.Get<cfg::PBPlayerVersion>(PBReq::GetVersion, userId, nullptr);
    const auto accounts = co_await m_http.Get<Orvel::PBRespAccounts>(PBReq::GetAccounts, userId, nullptr);
    // The stored record has to carry the id it was requested with: an empty one would send the
    // next RunUpload down the creation route.
    cloud.set_user_id(userId);
    if (m_localData == nullptr)
        throw NoPlayerRecord();
    m_localData->SavePlayerData(cloud, stamp, &accounts.accounts());
}

Task<void> Network::BindAccount(EAccount type, std::string account, std::string userID,
                                std::function<void(EAccount, const std::string&, const Orvel::PBResp&)> onResponse) {
    const Orvel::PBAccount bound = Account(type, account);
    // A named callback: GCC 12 mishandles a capturing lambda built inside a co_await expression.
    std::function<void(const Orvel::PBResp&)> step = [this, type, account, bound,
                                                      onResponse](const Orvel::PBResp& reply) {
        // Only code 0 changes the local account list, whereas onResponse receives whatever reply
        // reaches this step.
        if (reply.code() == 0 && m_localData != nullptr)
            m_localData->SaveAccountData(bound);
        if (onResponse)
            onResponse(type, account, reply);
    };
    co_await m_http.Post(PBReq::BindAccount, userID, &bound, std::move(step));
}

// Does nothing without a player id. The local entry is removed only after the post returns, so an
// exception from the post keeps it.
Task<void> Network::UnbindAccount(EAccount type, std::string account) {
    const cfg::PBKxPlayer* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    if (record == nullptr || record->user_id().empty())
        co_return;
    const Orvel::PBAccount bound = Account(type, account);
    co_await m_http.Post(PBReq::UnbindAccount, record->user_id(), &bound);
    m_localData->RemoveAccountData(bound);
}

Task<void> Network::DeleteAccount(EAccount type, std::string account, ErrorCallback onError,
                                  std::function<void(const std::string&)> onComplete) {
    const cfg::PBKxPlayer* record = m_localData != nullptr ? m_localData->GetPlayerData() : nullptr;
    // Without a player id no request is sent and onError is not called.
    if (record == nullptr || record->user_id().empty())
        co_return;
    ReplyCallback<pb::DeleteAccountReply> step = [this](const pb::DeleteAccountReply& reply) {
        if (reply.commonreply().code() != 0)
            return;
        // The save is wiped before the quit, since code after the quit cannot be relied on to run.
        m_localData->Clear();
        Hooks().QuitApplication();
    };
    co_await Call<pb::DeleteAccountReply>({.path = kDeleteUserPath}, pb::DeleteAccountRequest(), std::move(onError),
                                          std::move(step));
}

Task<void> Network::RevokeAppleToken() {
    const auto& settings = m_http.GetDevice().GetSettings();
    const std::string_view clientId = settings.Sdk("apple_client_id");
    const std::string_view secret = settings.Sdk("apple_client_secret");
    const std::string_view address = settings.Sdk("apple_revoke_url");
    if (clientId.empty() || secret.empty() || address.empty()) {
        log::Warning("[Network] no Apple revocation settings; the token is not revoked");
        co_return;
    }
    if (!address.starts_with("https://") && !address.starts_with("http://127.0.0.1")) {
        log::Error("[Network] the Apple revocation address must be https; the token is not revoked");
        co_return;
    }
    platform::http::HttpRequest request;
    request.method = platform::http::HttpMethod::Post;
    request.url = std::string(address);
    request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    // Encoding keeps a value from splitting the form: "a&b=c" is sent as "a%26b%3Dc".
    request.body = "client_id=" + FormEncode(clientId) + "&client_secret=" + FormEncode(secret) +
                   "&token=" + FormEncode(Hooks().AppleUserToken());
    const platform::http::HttpResponse response = co_await m_http.Transfer(std::move(request));
    if (response.Succeeded())
        log::Debug("Form upload complete!");
    else
        log::Debug("{}", response.FailureText());
    log::Debug("回收Token: {}", response.status);
}

} // namespace orvel::net
