/*
 * Holds the installed tutorial controller in one context slot and builds the targets that the hook
 * components register with it. A hook asks Controller() at the moment it needs it, so a controller
 * installed later serves later calls. Target() measures nothing itself: it packs a closure that
 * finds the rectangle anew at each call.
 */
#include "meta/story/tutorial/TutorialTargets.h"

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Canvas.h"

#include <algorithm>

namespace orvel::meta::story::tutorial {

namespace {

// A raw pointer, not owned: the controller must stay alive while it is installed here.
struct TutorialTargetsSeam {
    tasks::UITutorialController* controller = nullptr;
};
TutorialTargetsSeam& TutorialTargetsState() {
    return platform::ContextSlot<TutorialTargetsSeam>();
}

// The smallest upright box around the projected corners, so a rotated area gets its bounding box.
// Corners at (100, 200) and (180, 260) give {100, 200, 80, 60}.
platform::ui::Rect ScreenRectOf(const platform::ui::RectTransform& rect) {
    const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(rect.GetGameObject());
    const platform::ui::Camera* camera = canvas != nullptr ? canvas->GetEventCamera() : nullptr;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const platform::ui::Vector3& corner : rect.GetWorldCorners()) {
        const platform::ui::Vector2 p = platform::ui::RectTransformUtility::WorldToScreenPoint(camera, corner);
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxX = first ? p.x : std::max(maxX, p.x);
        maxY = first ? p.y : std::max(maxY, p.y);
        // The first corner seeds all four bounds; starting from the zeros would stretch the box to
        // the screen's origin.
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

tasks::UITutorialController* TutorialTargets::Controller() {
    static bool logged = false;
    if (TutorialTargetsState().controller == nullptr && !logged) {
        logged = true;
        platform::log::Info("[Tutorial] no tutorial controller installed: the tutorial hooks do nothing");
    }
    return TutorialTargetsState().controller;
}

void TutorialTargets::SetController(tasks::UITutorialController* controller) {
    TutorialTargetsState().controller = controller;
}

tasks::TutorialTarget TutorialTargets::Target(platform::Component& owner, platform::ui::RectTransform* area) {
    platform::ObjectRef<platform::ui::RectTransform> rect =
        area != nullptr ? area : owner.GetGameObject()->GetComponent<platform::ui::RectTransform>();
    // The area is held by reference, not by pointer, because it can be destroyed before its owner;
    // the rectangle is then empty.
    return {.owner = platform::ObjectRef<platform::Object>(&owner), .screenRect = [rect]() -> platform::ui::Rect {
                const platform::ui::RectTransform* live = rect.Get();
                return live != nullptr ? ScreenRectOf(*live) : platform::ui::Rect{};
            }};
}

} // namespace orvel::meta::story::tutorial
