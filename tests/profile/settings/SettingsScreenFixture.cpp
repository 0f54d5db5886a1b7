/*
 * Assembles the services behind the settings panels on top of the base fixture's save, preferences
 * and panel manager, and takes them down again in an order their users can bear. The account
 * callbacks contact no server: they append a line to calls, then read script at that moment to
 * decide how to end, so a test can change the script up to the tap that uses it. Successful binds
 * and unbinds also edit the local save, which is where the panels and IsBound find the result.
 */
#include "SettingsScreenFixture.h"

#include "platform/ui/widgets/Text.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/prompts/CommonPromptPanel.h"

#include <stdexcept>

namespace orvel::test {

namespace st = profile::settings;

SettingsScreen::SettingsScreen() {
    auto backend = std::make_unique<platform::audio::NullAudioBackend>();
    // Taken before the move, which empties the unique_ptr. The engine owns the back end from then
    // on, so this pointer is good only as long as m_audio lives.
    m_backend = backend.get();
    m_audio = std::make_unique<platform::audio::AudioEngine>(std::move(backend));
    shell::SoundSystem::Init(
        {.audio = m_audio.get(), .localData = &m_local->Local(), .prefs = m_prefs.get(), .installSoundLoader = false});
    shell::HapticManager::Instance().Init(*m_prefs);
    m_cards.emplace(profile::widgets::CardServices{});
    st::AccountChannel channel{
        .uploadPlayerData = [this]() -> platform::Task<std::string> {
            calls.push_back("upload");
            if (script.uploadFails) {
                throw std::runtime_error(*script.uploadFails);
            }
            // The account is stored before the upload finishes, so the code that waits for the
            // upload can find it and skip the sign-in.
            if (script.boundDuringUpload != 0) {
                Bind(script.boundDuringUpload, "from-server");
            }
            co_return script.userId;
        },
        .bindAccount = [this](net::EAccount type, std::string account, std::string userId,
                              st::AccountChannel::BindResponse onResponse) -> platform::Task<void> {
            calls.push_back("bind " + std::to_string(static_cast<int>(type)) + " " + account + " " + userId);
            ::Orvel::PBResp reply;
            reply.set_code(script.bindCode);
            // Only code 0 stores the account, but the response is delivered either way, and after
            // the save, so the handler already sees the new state.
            if (script.bindCode == 0) {
                Bind(static_cast<int32_t>(type), account);
            }
            onResponse(type, account, reply);
            co_return;
        },
        .unbindAccount = [this](net::EAccount type, std::string account) -> platform::Task<void> {
            calls.push_back("unbind " + std::to_string(static_cast<int>(type)) + " " + account);
            // The call is recorded before the failure and the account is removed only after it, so
            // a failed unbind leaves the save as it was.
            if (script.unbindFails) {
                throw std::runtime_error(*script.unbindFails);
            }
            ::Orvel::PBAccount record;
            record.set_type(static_cast<int32_t>(type));
            record.set_account(account);
            m_local->Local().RemoveAccountData(record);
            co_return;
        },
        .revokeAppleToken = [this]() -> platform::Task<void> {
            calls.push_back("revoke");
            co_return;
        },
        .deleteAccount = [this](net::EAccount type, std::string userId, net::ErrorCallback,
                                std::function<void(const std::string&)>) -> platform::Task<void> {
            calls.push_back("delete " + std::to_string(static_cast<int>(type)) + " " + userId);
            co_return;
        },
        .signIn = [this](sdk::ESDKType type) -> platform::Task<sdk::LoginResult> {
            calls.push_back("sign in " + std::to_string(static_cast<int>(type)));
            co_return script.login;
        },
        .isReachable = [this] { return script.reachable; }};
    m_settings.emplace(st::SettingsServices{
        .localData = [this] { return &m_local->Local(); },
        .prefs = [this] { return m_prefs.get(); },
        .account = std::move(channel),
        .notifications = {.cancelAll = [this] { calls.push_back("cancel notifications"); },
                          .setup = [this] { calls.push_back("schedule notifications"); }},
        .appVersion = [] { return std::string("1.4.0"); },
        .newVersionAvailable = [] { return false; },
        .webSite = "https://www.orvel.net",
        .openUrl = [this](std::string_view url) { calls.push_back("open " + std::string(url)); }});
}

SettingsScreen::~SettingsScreen() {
    // Panels use the services, so the manager goes first. The sound system is shut down last,
    // while the engine it was given still exists: m_audio is a member and is destroyed only after
    // this body.
    m_manager.reset();
    m_settings.reset();
    m_cards.reset();
    shell::SoundSystem::Shutdown();
}

void SettingsScreen::Bind(int32_t type, std::string account) {
    ::Orvel::PBAccount record;
    record.set_type(type);
    record.set_account(std::move(account));
    m_local->Local().SaveAccountData(record);
}

void SettingsScreen::ClearAccounts() {
    for (int32_t type : {1, 2, 3}) {
        // One kind can have several accounts and the lookup gives one at a time, hence the loop.
        while (const ::Orvel::PBAccount* account = m_local->Local().GetAccountData(type)) {
            // Copied because the pointer leads into the stored data that the removal changes.
            const ::Orvel::PBAccount copy = *account;
            m_local->Local().RemoveAccountData(copy);
        }
    }
}

bool SettingsScreen::IsBound(int32_t type) {
    return m_local->Local().GetAccountData(type) != nullptr;
}

// "(none)" means that no prompt is loaded, "(no text)" that one is but its content object or text
// component was not found.
std::string SettingsScreen::PromptText() {
    const auto* prompt = m_manager->Get<ui::CommonPromptPanel>("CommonPromptPanel");
    if (prompt == nullptr) {
        return "(none)";
    }
    const platform::GameObject* content = prompt->GetGameObject()->Find("Root/Content");
    const auto* text = content != nullptr ? content->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "(no text)";
}

} // namespace orvel::test
