#include "sdk/GoogleSDK.h"

#include "sdk/SignInLogin.h"

namespace orvel::sdk {

GoogleSDK::GoogleSDK(GoogleSDKOptions options) : m_options(options) {}

GoogleSDK::~GoogleSDK() {
    if (m_frameHook && m_options.engine != nullptr) {
        m_options.engine->RemoveFrameHook(*m_frameHook);
    }
}

void GoogleSDK::Init() {
    if (m_options.engine != nullptr && !m_frameHook) {
        m_frameHook = m_options.engine->AddFrameHook(platform::FramePhase::AfterUpdate, [this] { Update(); });
    }
}

platform::Task<LoginResult> GoogleSDK::LoginAsync() {
    return SignInLogin(m_options.signIn, ESDKType::Google);
}

void GoogleSDK::RunOnMainThread(std::function<void()> action) {
    m_queue.Post(std::move(action));
}

void GoogleSDK::Update() {
    m_queue.Drain();
}

} // namespace orvel::sdk
