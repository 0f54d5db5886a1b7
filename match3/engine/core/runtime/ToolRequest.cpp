/*
 * Both entry points pass CanRequest before touching the runner, so a refused request leaves the
 * current selection alone.
 */
#include "match3/engine/core/runtime/ToolRequest.h"

#include "match3/engine/core/runtime/GameRunner.h"
#include "platform/core/Log.h"

namespace orvel::match3 {

namespace {

bool CanRequest(const GameRunner& runner, EPropId propId) {
    if (!IsInLevelTool(propId)) {
        platform::log::Error("[Match3] tool request: {} is no in-level tool", static_cast<int32_t>(propId));
        return false;
    }
    // A runner that is not ready is refused silently; only a wrong id is logged.
    return runner.IsInit && runner.GetContext() != nullptr && !runner.IsWinningStreakVisible();
}

} // namespace

bool RequestTool(GameRunner& runner, EPropId propId) {
    if (!CanRequest(runner, propId)) {
        return false;
    }
    runner.UseProp(propId);
    return true;
}

bool SelectTool(GameRunner& runner, EPropId propId) {
    if (propId == EPropId::Refresh || !CanRequest(runner, propId)) {
        return false;
    }
    // The update must run between release and request: with Hammer still selected, requesting
    // Hammer again would cancel it.
    runner.ReleaseUseProp();
    runner.OnUpdate(false);
    runner.UseProp(propId);
    return true;
}

} // namespace orvel::match3
