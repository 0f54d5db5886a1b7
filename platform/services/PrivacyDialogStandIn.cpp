#include "platform/services/PrivacyDialogStandIn.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <charconv>

namespace orvel::platform::services {

PrivacyDialogOptions PrivacyDialogOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                                        bool headless,
                                                        std::optional<std::filesystem::path> sinkFolder) {
    PrivacyDialogOptions options;
    options.mode = headless ? Mode::Headless : Mode::Window;
    options.sinkFolder = std::move(sinkFolder);
    if (const auto it = services.find("privacy_dialog"); it != services.end()) {
        options.mode = it->second == "window" ? Mode::Window : Mode::Headless;
    }
    if (const auto it = services.find("privacy_press_frames"); it != services.end()) {
        int frames = 0;
        const auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), frames);
        if (error == std::errc() && end == it->second.data() + it->second.size() && frames >= 0) {
            options.pressFrames = frames;
        } else {
            log::Warning("[services] privacy_press_frames should be a count of frames; 30 kept");
        }
    }
    return options;
}

PrivacyDialogStandIn::PrivacyDialogStandIn(PrivacyDialogOptions options)
    : m_options(std::move(options)), m_sink("privacy_dialog", m_options.sinkFolder) {}

void PrivacyDialogStandIn::Show(std::string title, std::string message, std::string button,
                                std::function<void()> onPressed) {
    {
        std::lock_guard lock(m_mutex);
        if (m_showing) {
            log::Warning("[services] privacy dialog already showing");
            return;
        }
        m_showing = true;
        m_onPressed = std::move(onPressed);
        m_framesLeft = m_options.pressFrames;
        m_sink.Record("show", title,
                      nlohmann::ordered_json{
                          {"message", message},
                          {"button", button},
                          {"mode", m_options.mode == PrivacyDialogOptions::Mode::Window ? "window" : "headless"}});
    }
    if (m_options.mode == PrivacyDialogOptions::Mode::Headless) {
        return;
    }
    // The message box needs the video subsystem (the game's window has it already); started here, on the
    // main thread.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Warning("[services] privacy dialog: no video ({})", SDL_GetError());
    }
    m_worker.Post([this, title = std::move(title), message = std::move(message), button = std::move(button)] {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
        const SDL_MessageBoxData data = {
            SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(), 1, buttons, nullptr};
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) {
            log::Warning("[services] privacy dialog: no window ({}); taken as pressed", SDL_GetError());
        }
        Press();
    });
}

void PrivacyDialogStandIn::Frame() {
    bool press = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_showing && m_options.mode == PrivacyDialogOptions::Mode::Headless && m_framesLeft >= 0) {
            press = m_framesLeft-- == 0;
        }
    }
    if (press) {
        m_worker.Post([this] { Press(); });
    }
}

void PrivacyDialogStandIn::Press() {
    std::function<void()> onPressed;
    {
        std::lock_guard lock(m_mutex);
        if (!m_showing) {
            return;
        }
        m_showing = false;
        onPressed = std::move(m_onPressed);
        m_sink.Record("press", "", nlohmann::ordered_json::object());
    }
    if (onPressed) {
        onPressed();
    }
}

bool PrivacyDialogStandIn::IsShowing() const {
    std::lock_guard lock(m_mutex);
    return m_showing;
}

std::vector<nlohmann::ordered_json> PrivacyDialogStandIn::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_sink.Lines();
}

} // namespace orvel::platform::services
