#pragma once
// The privacy-policy dialog's desktop stand-in: with a window, a modal box drawn in the game's own window by
// a presenter the program installs (its one button closes it); headless, a press after a set number of
// frames. Either way the press is answered on the worker thread, as a platform dialog answers. Nothing of it
// blocks: the game goes on, and ends, whether or not the box was pressed. It knows nothing of the game.
//
//   PrivacyDialogStandIn dialog(PrivacyDialogOptions::FromServices(settings.services, headless));
//   dialog.SetPresenter(&box);                                    // window mode: who draws the box
//   dialog.Show("Privacy", "Please accept", "OK", [] { ... });   // worker thread, once pressed
//   dialog.Frame();                                               // each frame (the headless count)
//
// A dialog shown in window mode before a presenter is installed waits for one; removing the presenter takes
// the box away unanswered (the game is ending). Show, Frame and SetPresenter: main thread.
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

// Draws the dialog in the game's window. Main thread.
class IDialogPresenter {
public:
    virtual ~IDialogPresenter() = default;
    // Shows the box; `press` once its button is pressed (at most once).
    virtual void Present(const std::string& title, const std::string& message, const std::string& button,
                         std::function<void()> press) = 0;
    // Takes the box away without a press.
    virtual void Dismiss() = 0;
};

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
    ~PrivacyDialogStandIn();
    PrivacyDialogStandIn(const PrivacyDialogStandIn&) = delete;
    PrivacyDialogStandIn& operator=(const PrivacyDialogStandIn&) = delete;

    // Window mode's presenter (null: none); a dialog waiting for one is presented at once.
    void SetPresenter(IDialogPresenter* presenter);

    // One dialog at a time: a second Show while one is up is logged and ignored.
    void Show(std::string title, std::string message, std::string button, std::function<void()> onPressed);
    // Main thread, each frame: counts toward the headless press.
    void Frame();
    bool IsShowing() const;

    ServiceWorker& Worker() { return m_worker; }
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    void Press();
    void Present();

    PrivacyDialogOptions m_options;
    IDialogPresenter* m_presenter = nullptr;
    bool m_presented = false;
    std::string m_title;
    std::string m_message;
    std::string m_button;
    mutable std::mutex m_mutex;
    bool m_showing = false;
    int m_framesLeft = 0;
    std::function<void()> m_onPressed;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
