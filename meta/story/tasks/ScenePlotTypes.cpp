// The scene plot's component and its actions as prefab types: a "ScenePlot/" asset names them by class and
// sets their fields; references point into the asset's own tree.
#include "meta/story/tasks/SceneActions.h"
#include "meta/story/tasks/ScenePlotManager.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <string>

namespace orvel::meta::story::tasks {

namespace {

using platform::ui::ComponentRegistry;
using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::Vector2;

// Parent name for the actions registered below. BaseSceneAction itself is registered under this
// same string, so the two uses have to stay identical.
constexpr std::string_view kBase = "BaseSceneAction";

// "movePos": [[x, y], ...].
bool ReadPoints(SceneMoveAction& action, const Json& json, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("movePos: not a list of points [x, y]");
        return false;
    }
    // Points collect in a local list and replace movePos only after the whole array has passed.
    // With [[0, 0], [5]] the second entry is reported, the function returns false and movePos
    // keeps its previous points. An empty array is valid and clears the path.
    std::vector<Vector2> points;
    for (const Json& point : json) {
        // The order of these tests matters: the elements are indexed only once the entry is known
        // to be an array of two.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            context.Error("movePos: a point is not [x, y]");
            return false;
        }
        points.push_back({point[0].get<float>(), point[1].get<float>()});
    }
    action.movePos = std::move(points);
    return true;
}

// Writes the shape ReadPoints accepts, so a change to one needs the same change in the other.
// Starting from Json::array() makes an empty path come out as [], where a null would be rejected
// on reading.
Json WritePoints(const SceneMoveAction& action) {
    Json points = Json::array();
    for (const Vector2& point : action.movePos) {
        points.push_back(Json::array({point.x, point.y}));
    }
    return points;
}

// For actions that register no fields of their own beyond those listed for the base.
template <class T> void RegisterAction(std::string_view name) {
    ComponentRegistry::Register<T>(std::string(name), kBase);
}

} // namespace

// The strings here are the names and keys an asset has to use, spelled exactly as given,
// "animtiom" included. Changing one cuts off assets that already use it, even if the C++ member
// keeps its name.
void ScenePlotManager::RegisterTypes() {
    ComponentRegistry::Register<ScenePlotManager>("ScenePlotManager");
    ComponentRegistry::Register<BaseSceneAction>(std::string(kBase))
        .ObjectRefs("hideList", &BaseSceneAction::hideList)
        .ObjectRefs("showList", &BaseSceneAction::showList)
        .Field("actionDelayTime", &BaseSceneAction::actionDelayTime);
    RegisterAction<SceneDialogAction>("SceneDialogAction");
    RegisterAction<SceneAnimaAction>("SceneAnimaAction");
    RegisterAction<SceneClickAction>("SceneClickAction");
    RegisterAction<SceneColorAction>("SceneColorAction");
    ComponentRegistry::Register<SceneDialogImgAction>("SceneDialogImgAction", kBase)
        .Field("dialogPos", &SceneDialogImgAction::dialogPos)
        .Field("dialogRoot", &SceneDialogImgAction::dialogRoot)
        .Field("disappearTime", &SceneDialogImgAction::disappearTime)
        .Field("animtiom", &SceneDialogImgAction::animtiom);
    // movePos goes through the custom reader and writer because its points are checked one by one.
    ComponentRegistry::Register<SceneMoveAction>("SceneMoveAction", kBase)
        .Custom("movePos", ReadPoints, WritePoints)
        .Field("speed", &SceneMoveAction::speed)
        .Field("target", &SceneMoveAction::target);
    ComponentRegistry::Register<SceneOrderAction>("SceneOrderAction", kBase)
        .Field("sortOrder", &SceneOrderAction::sortOrder)
        .Field("render", &SceneOrderAction::render);
    ComponentRegistry::Register<ScenePlotAction>("ScenePlotAction", kBase).Field("plotId", &ScenePlotAction::plotId);
    ComponentRegistry::Register<StopSceneAction>("StopSceneAction", kBase)
        .ObjectRefs("stopActions", &StopSceneAction::stopActions)
        .Field("taskID", &StopSceneAction::taskID);
}

} // namespace orvel::meta::story::tasks
