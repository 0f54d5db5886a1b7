#pragma once
// The Google back end: sign-in, and the main-thread hand-over of its threads' callbacks. Its per-frame
// drain runs as an engine frame hook while it lives (or by calling Update, without an engine).
//
//   SDK::Register<GoogleSDK>(GoogleSDKOptions{.signIn = &googleSignIn, .engine = &engine});
//   LoginResult r = co_await SDK::LoginAsync(ESDKType::Google);
//
//   google.RunOnMainThread([] { ... });  // any thread: runs in the next frame's drain, in posting order
//
// Main thread only, except RunOnMainThread.

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/SignInStandIn.h"
#include "sdk/core/SDKInterfaces.h"

#include <functional>
#include <optional>

namespace orvel::sdk {

struct GoogleSDKOptions {
    // The platform sign-in; null: a sign-in faults.
    platform::services::SignInStandIn* signIn = nullptr;
    // The engine whose frames drain the callbacks; null: the owner calls Update.
    platform::Engine* engine = nullptr;
};

class GoogleSDK : public ISDKWrapper, public ILoginHandler {
public:
    explicit GoogleSDK(GoogleSDKOptions options);
    ~GoogleSDK() override;
    GoogleSDK(const GoogleSDK&) = delete;
    GoogleSDK& operator=(const GoogleSDK&) = delete;

    ESDKType Type() const override { return ESDKType::Google; }
    void Init() override;

    platform::Task<LoginResult> LoginAsync() override;

    // Any thread. The action runs on the main thread at the next drain; one posted during a drain runs at
    // the one after. A throwing action is logged and the others still run.
    void RunOnMainThread(std::function<void()> action);
    // The per-frame drain.
    void Update();

private:
    GoogleSDKOptions m_options;
    platform::MainThreadQueue m_queue;
    std::optional<platform::FrameHookId> m_frameHook;
};

} // namespace orvel::sdk
