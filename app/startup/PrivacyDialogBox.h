#pragma once
// The privacy-policy dialog as the game's window shows it: the screen dimmed, a card with the title, the
// message and one button, on an overlay canvas above every other canvas, so it takes every touch until its
// button is pressed. It is drawn and answered by the main loop like any other UI, so nothing waits for it
// and a window closed while it is up just ends the game. Logs "[UI] privacy dialog shown, button at x y" once
// its layout stands (the window tests click there).
//
//   PrivacyDialogBox box(engine.GetScene(), analytics.PrivacyDialog());   // installs itself as presenter
//   ...                                                                  // (removed again on destruction)

#include "platform/core/ObjectRef.h"
#include "platform/services/PrivacyDialogStandIn.h"

#include <functional>
#include <string>

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform

namespace orvel::app {

class PrivacyDialogBox final : public platform::services::IDialogPresenter {
public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    PrivacyDialogBox(platform::Scene& scene, platform::services::PrivacyDialogStandIn& dialog);
    ~PrivacyDialogBox() override;
    PrivacyDialogBox(const PrivacyDialogBox&) = delete;
    PrivacyDialogBox& operator=(const PrivacyDialogBox&) = delete;

    void Present(const std::string& title, const std::string& message, const std::string& button,
                 std::function<void()> press) override;
    void Dismiss() override;

    // The box's root while it is up, else null; its button is "Card/Button".
    platform::GameObject* Root() const { return m_root.Get(); }

private:
    platform::Scene& m_scene;
    platform::services::PrivacyDialogStandIn& m_dialog;
    platform::ObjectRef<platform::GameObject> m_root;
};

} // namespace orvel::app
