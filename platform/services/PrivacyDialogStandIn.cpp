/*
 * Carries one dialog at a time from Show to its press. In window mode Present hands the texts to
 * the presenter, whose button posts Press to the worker; in headless mode Frame counts down and
 * posts the same Press. Press then clears m_showing and runs the caller's callback. m_mutex guards
 * what both threads touch (m_showing, m_onPressed, m_framesLeft and m_sink), while the texts,
 * m_presenter and m_presented belong to the main thread and are used without it.
 */
#include "platform/services/PrivacyDialogStandIn.h"

#include "platform/core/Log.h"

#include <charconv>

namespace orvel::platform::services {

PrivacyDialogOptions PrivacyDialogOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                                        bool headless,
                                                        std::optional<std::filesystem::path> sinkFolder) {
    PrivacyDialogOptions options;
    options.mode = headless ? Mode::Headless : Mode::Window;
    options.sinkFolder = std::move(sinkFolder);
    if (const auto it = services.find("privacy_dialog"); it != services.end()) {
        // An explicit setting beats the headless argument, and a value other than "window" counts
        // as headless.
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

PrivacyDialogStandIn::~PrivacyDialogStandIn() {
    // Takes away a box still on screen, because the press callback it was given holds a pointer to
    // this object.
    SetPresenter(nullptr);
}

void PrivacyDialogStandIn::SetPresenter(IDialogPresenter* presenter) {
    if (presenter == m_presenter) {
        return;
    }
    if (m_presenter != nullptr && m_presented) {
        m_presenter->Dismiss();
    }
    m_presenter = presenter;
    // Reset so that Present offers a dialog still unanswered to the new presenter.
    m_presented = false;
    Present();
}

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
    m_title = std::move(title);
    m_message = std::move(message);
    m_button = std::move(button);
    m_presented = false;
    // Called after the locked block has closed: Present calls IsShowing, which takes m_mutex
    // again, and a std::mutex cannot be locked twice by one thread.
    Present();
}

void PrivacyDialogStandIn::Present() {
    if (m_options.mode != PrivacyDialogOptions::Mode::Window || !IsShowing() || m_presented) {
        return;
    }
    if (m_presenter == nullptr) {
        log::Info("[services] privacy dialog waits for the window to show it in");
        return;
    }
    // Set before the call, so that a press arriving from inside Present leaves the flag false
    // rather than being overwritten.
    m_presented = true;
    // The press is answered on the worker thread, as the platform's dialog answers.
    m_presenter->Present(m_title, m_message, m_button, [this] {
        m_presented = false;
        m_worker.Post([this] { Press(); });
    });
}

void PrivacyDialogStandIn::Frame() {
    bool press = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_showing && m_options.mode == PrivacyDialogOptions::Mode::Headless && m_framesLeft >= 0) {
            // With pressFrames at 2, three calls see 2, 1 and 0; the third presses and leaves -1,
            // which the test above uses to keep later frames from posting again.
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
        // The flag is cleared and the callback taken under one lock, so a second queued press
        // returns here and the callback runs once per Show.
        if (!m_showing) {
            return;
        }
        m_showing = false;
        onPressed = std::move(m_onPressed);
        m_sink.Record("press", "", nlohmann::ordered_json::object());
    }
    // Run without the lock, so the callback can call IsShowing or Lines without deadlock.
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
