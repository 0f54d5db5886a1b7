#pragma once
// The menu tutorials' overlay on the interface layer ("UI/UI_TutorialOverlay", above every panel): while
// the tutorial controller shows a step it dims the screen around the step's target, frames the target
// (round or square by the step's highlight mask), points an arrow at it from the step's arrow side and
// shows the step's text; with no target the whole screen is dimmed. It draws only: which touches pass is
// the controller's LetTouchThrough, asked by the input.
//
//   auto handle = catalog.InstantiateAsync("UI/UI_TutorialOverlay", uiRoot);   // once, at start-up
//   view->SetController(&tutorials);          // else the one installed in TutorialTargets
//
// Re-laid out after every frame's updates, so a target that moves is followed. Main thread only.

#include "meta/story/tasks/UITutorialController.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <array>
#include <string>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::story::tutorial {

class UITutorialView : public platform::Component {
public:
    static constexpr float kFrameMargin = 12.0f;
    static constexpr float kArrowGap = 24.0f;
    static constexpr const char* kStringTable = "Match3";

    void SetController(tasks::UITutorialController* controller) { m_controller = controller; }
    // Lays the overlay out for the shown step now (also after every frame's updates).
    void Refresh();
    bool IsShown() const;

    // Registers "UITutorialView".
    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    tasks::UITutorialController* Controller() const;
    void Place(platform::GameObject* object, const platform::ui::Rect& local) const;
    platform::ui::Rect ToLocal(const platform::ui::Rect& screen) const;
    void Dim(const platform::ui::Rect* hole);
    void ShowArrow(const platform::ui::Rect& hole, int direction);

    tasks::UITutorialController* m_controller = nullptr;
    platform::ObjectRef<platform::GameObject> m_content;
    std::array<platform::ObjectRef<platform::GameObject>, 4> m_dims; // top, bottom, left, right
    platform::ObjectRef<platform::ui::Image> m_frame;
    platform::ObjectRef<platform::GameObject> m_arrow;
    platform::ObjectRef<platform::GameObject> m_textBox;
    platform::ObjectRef<platform::ui::Text> m_text;
    std::string m_shownKey;
};

} // namespace orvel::meta::story::tutorial
