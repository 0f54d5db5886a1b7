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
//   BlurSource* blur = data->EnableUIBlur();                   // a panel opens over the screen
//   ... wait until blur->IsComplete() ..., then show the panel's content
//
// The blurred backdrop `blurBackground` sits behind the panels of `Canvas` (above `Root`). EnableUIBlur asks
// the UI camera's blur source for one picture of the screen as it stands and fades the backdrop in over it
// (its colour's alpha from 1 to 0.1 in 0.2 s); ToggleUIBlurBackground shows it over the scene camera's
// blur instead, or hides it.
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

class BlurImage;
class BlurSource;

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

    // Shows or hides the blurred backdrop; shown, it takes the scene camera's blur source.
    void ToggleUIBlurBackground(bool active);
    // The UI camera's blur source (null without one), asked for a new picture; the scene blur goes off and
    // the backdrop fades in over that source.
    BlurSource* EnableUIBlur();
    // The scene camera on or off; on, its source becomes the last blur source. The scene is pictured only
    // while a shown blur image draws from it; going off under the shown backdrop, it is pictured once more.
    void EnableSceneBlur(bool isOn);

    static constexpr float kBlurFadeSeconds = 0.2f;
    static constexpr float kBlurShownAlpha = 0.1f;

    // Registers "UICanvasData" with its prefab fields.
    static void RegisterType();

    platform::ObjectRef<platform::ui::Transform> Root;
    platform::ObjectRef<platform::ui::Canvas> Canvas;
    platform::ObjectRef<platform::ui::Camera> UICamera;
    platform::ObjectRef<platform::ui::Camera> UIBlurSourceCamera;
    platform::ObjectRef<BlurImage> blurBackground;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace orvel::ui
