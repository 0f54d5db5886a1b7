#pragma once
// The screen's UI roots and cameras, one for the process: `Root` holds the full-screen panels (the level
// screen, plots, transitions, toasts, the main screen), `Canvas` every other panel. In the meta game the UI
// canvas renders through `UICamera` (blur effects available); in a level it is a screen overlay.
//
//   auto* data = UICanvasData::Instance();                    // built from the prefab "UI/UIRoot"
//   UIManager ui({.catalog = &catalog, .root = data->Root.Get()->GetGameObject(),
//                 .canvas = data->Canvas.Get()->GetGameObject()});
//   data->OnMatch3();                                         // the level screen is created
//   data->OnMeta();                                           // ... and destroyed
//
// Instance() is the first UICanvasData to wake, or else the first one found under the scene's roots; it is
// forgotten when destroyed. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class Camera;
class Canvas;
class Transform;
} // namespace orvel::platform::ui

namespace orvel::ui {

class UICanvasData : public platform::Component {
public:
    static UICanvasData* Instance();

    // The UI canvas renders through UICamera, whose object is activated.
    void OnMeta();
    // The UI canvas renders as a screen overlay; UICamera's object is deactivated and the blurred
    // background hidden.
    void OnMatch3();
    // The UI canvas's camera when it does not render as an overlay, else null.
    platform::ui::Camera* GetCanvasCamera() const;

    // Registers "UICanvasData" with its prefab fields.
    static void RegisterType();

    platform::ObjectRef<platform::ui::Transform> Root;
    platform::ObjectRef<platform::ui::Canvas> Canvas;
    platform::ObjectRef<platform::ui::Camera> UICamera;
    platform::ObjectRef<platform::ui::Camera> UIBlurSourceCamera;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace orvel::ui
