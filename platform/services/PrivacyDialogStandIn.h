#pragma once
// The privacy-policy dialog's desktop stand-in: a modal message box in a window of its own (its one button
// closes it), or, headless, a press after a set number of frames. Either way the press is answered on the
// worker thread, as a platform dialog answers. It knows nothing of the game.
//
//   PrivacyDialogStandIn dialog(PrivacyDialogOptions::FromServices(settings.services, headless));
//   dialog.Show("Privacy", "Please accept", "OK", [] { ... });   // worker thread, once pressed
//   dialog.Frame();                                               // each frame (the headless count)
//
// Settings ("services"): "privacy_dialog" = "window" or "headless" (default: headless when the game runs
// headless, else window); "privacy_press_frames" = the frames before the headless press (default 30).

#include "platform/services/ServiceSink.h"
#include "platform/services/ServiceWorker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orvel::platform::services {

struct PrivacyDialogOptions {
    enum class Mode { Window, Headless };
    Mode mode = Mode::Headless;
    int pressFrames = 30;
    std::optional<std::filesystem::path> sinkFolder;

    static PrivacyDialogOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                             bool headless, std::optional<std::filesystem::path> sinkFolder);
};

class PrivacyDialogStandIn {
public:
    explicit PrivacyDialogStandIn(PrivacyDialogOptions options);

    // One dialog at a time: a second Show while one is up is logged and ignored.
    void Show(std::string title, std::string message, std::string button, std::function<void()> onPressed);
    // Main thread, each frame: counts toward the headless press.
    void Frame();
    bool IsShowing() const;

    ServiceWorker& Worker() { return m_worker; }
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    void Press();

    PrivacyDialogOptions m_options;
    mutable std::mutex m_mutex;
    bool m_showing = false;
    int m_framesLeft = 0;
    std::function<void()> m_onPressed;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
