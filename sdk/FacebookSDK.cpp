#include "sdk/FacebookSDK.h"

#include "sdk/EventJson.h"
#include "sdk/SignInLogin.h"

namespace orvel::sdk {
namespace {

// The share sheet's answer (on its thread) as a task.
template <class Start> platform::Task<ShareResult> Shared(platform::services::ShareStandIn* share, Start start) {
    if (share == nullptr) {
        return platform::Task<ShareResult>::FromResult({.Error = "Facebook sharing is not set up"});
    }
    platform::TaskCompletionSource<ShareResult> source;
    platform::Task<ShareResult> task = source.GetTask();
    start(*share, [source](std::string error) mutable { source.TrySetResult({.Error = std::move(error)}); });
    return task;
}

} // namespace

void FacebookSDK::EnsureInitialized() {
    if (!m_initialized) {
        m_initialized = true;
        m_sink.Record("init", "", {});
    }
}

void FacebookSDK::SendEvent(const IEventData& eventData) {
    EnsureInitialized();
    ObjectMap map;
    eventData.Fill(map, ESDKType::Facebook);
    m_sink.Record("app_event", eventData.EventName(), ToJson(map));
}

void FacebookSDK::SendLogin(std::string_view userId) {
    EnsureInitialized();
    m_sink.Record("login", userId, {});
}

platform::Task<LoginResult> FacebookSDK::LoginAsync() {
    EnsureInitialized();
    return SignInLogin(m_signIn, ESDKType::Facebook);
}

platform::Task<ShareResult> FacebookSDK::ShareImageAsync(std::string caption, std::string png) {
    EnsureInitialized();
    return Shared(m_share, [&](platform::services::ShareStandIn& share, auto done) {
        share.ShareImage(std::move(caption), std::move(png), std::move(done));
    });
}

platform::Task<ShareResult> FacebookSDK::ShareImageFileAsync(std::string path) {
    EnsureInitialized();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) && m_catalog != nullptr && m_catalog->Find(path) != nullptr) {
        return ShareAsset(*m_catalog, std::move(path));
    }
    return Shared(m_share, [&](platform::services::ShareStandIn& share, auto done) {
        share.ShareImageFile(std::move(path), std::move(done));
    });
}

platform::Task<ShareResult> FacebookSDK::ShareAsset(platform::assets::AssetCatalog& catalog, std::string address) {
    platform::assets::AssetHandle handle = catalog.LoadAssetAsync(address);
    co_await handle;
    const std::shared_ptr<const platform::assets::Asset> asset = handle.Result();
    catalog.Release(handle);
    if (asset == nullptr) {
        co_return ShareResult{.Error = "no such picture"};
    }
    co_return co_await ShareImageAsync("", asset->bytes);
}

platform::Task<ShareResult> FacebookSDK::ShareLinkAsync(std::string url, std::string title, std::string description) {
    EnsureInitialized();
    return Shared(m_share, [&](platform::services::ShareStandIn& share, auto done) {
        share.ShareLink(std::move(url), std::move(title), std::move(description), std::move(done));
    });
}

} // namespace orvel::sdk
