#pragma once
// The stack of reaction bubbles over the game: the newest shows on top, older ones slide down and vanish
// after their time, at most maxStackCount at once.
//
//   if (UIReactDialogSystem* system = UIReactDialogSystem::Instance()) {
//       system->Play(DialogData{.Text = "UI_Match3_Nice", .ShowDuration = 2.0f});   // queued, one per stick
//       system->Play(plotRows);                                                   // shown in order
//   }
//   UIReactDialogSystem::Preload(catalog, canvasRoot);   // creates "UI/UI_ReactDialog" under the UI root
//
// The last system created is the instance; while it lives it is also the level screen's way to show a
// remark (ui::level::LevelServices::SetReactDialog). Timers run on real time since start-up, the pause
// between plot rows on scaled game time. Main thread only.

#include "meta/story/react/DialogData.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <deque>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::meta::story {

class UIReactDialog;

class UIReactDialogSystem : public platform::Component {
public:
    static constexpr std::string_view kAssetAddress = "UI/UI_ReactDialog";
    // The level screen's remarks: a pop text shown this long.
    static constexpr float kRemarkSeconds = 2.0f;

    static UIReactDialogSystem* Instance();

    // The bubble template (inactive in the asset).
    platform::ObjectRef<UIReactDialog> Template;
    int32_t maxStackCount = 3;

    // Queues a bubble; it shows once no bubble is on top.
    void Play(DialogData data);
    // Shows the rows one after another (PlayDialogue).
    void Play(std::vector<::Orvel::Match3::Config::PBKxPlot> plots);
    // For each row: fills its default durations into it, shows its bubble at once (past the queue), then
    // waits its stick duration.
    platform::Routine PlayDialogue(std::vector<::Orvel::Match3::Config::PBKxPlot> plots);
    UIReactDialog* SpawnUI(DialogData data);

    // Loads "UI/UI_ReactDialog" and creates it under `root`; false (one log line) when it cannot.
    static bool Preload(platform::assets::AssetCatalog& catalog, platform::GameObject* root);

    // Shown bubbles, oldest first; the one on top (null when none).
    size_t ActiveCount() const { return _activeDialog.size(); }
    UIReactDialog* Active(size_t index) const;
    UIReactDialog* CurrentPopMessage() const;
    size_t QueuedCount() const { return _dialogQueue.size(); }

    // Registers "UIReactDialogSystem" with its prefab fields.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Shows a new bubble, drops the oldest past the limit and moves every older one down.
    void Stack(UIReactDialog& bubble);

    static platform::ObjectRef<UIReactDialogSystem> s_Instance;
    std::deque<DialogData> _dialogQueue;
    std::deque<platform::ObjectRef<UIReactDialog>> _activeDialog;
    platform::ObjectRef<UIReactDialog> _currentPopMessage;
};

} // namespace orvel::meta::story
