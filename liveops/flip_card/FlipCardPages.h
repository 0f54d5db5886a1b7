#pragma once
// The flip card's two small pages: the preview and invitation page (`FlipCardPreShowPanel`, one of the skins
// "UI_FlipCardPreShowPanel1" to "...11"), opened instead of the board while the event is locked or in its
// preview (type 1) and queued once a day as the invitation while it runs (type 2); and the rules page
// (`FlipCardDesPanel`, "UI_FlipCardDesPanel1" to "...11").
//
//   ui.Open("UI_FlipCardPreShowPanel1", FlipCardPreShowParam{.tipsKey = "UI_treasurehunt_preview", .type = 1});
//
// Main thread only.

#include "liveops/flip_card/FlipCardController.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::flip_card {

class FlipCardPreShowPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "FlipCardPreShowPanel";

    void OnOpen() override;
    // The invitation's go button: back from a level screen first, then the board (or the preview page).
    void OnGo();

    // Registers both pages.
    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> preShowTips;
    platform::ObjectRef<platform::GameObject> sureBtn, makeupBtn, lockTips, preShowRoot;
};

class FlipCardDesPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "FlipCardDesPanel";

    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::liveops::flip_card
