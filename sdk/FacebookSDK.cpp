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
    return Shared(m_share, [&](platform::services::ShareStandIn& share, auto done) {
        share.ShareImageFile(std::move(path), std::move(done));
    });
}

platform::Task<ShareResult> FacebookSDK::ShareLinkAsync(std::string url, std::string title, std::string description) {
    EnsureInitialized();
    return Shared(m_share, [&](platform::services::ShareStandIn& share, auto done) {
        share.ShareLink(std::move(url), std::move(title), std::move(description), std::move(done));
    });
}

} // namespace orvel::sdk
