#pragma once
// A bare board host for one main level without the level screen (the debug entries' board): the engine's
// providers over the program's services (config tables, the asset catalog, the shell's sound and haptics, plain
// player and analytics stand-ins), a board root and an orthographic board camera, a text line of the moves and under it
// a row of the goals (each piece's picture and the count still to collect), updated from the match actions.
// Along the bottom, four tool buttons (hammer, refresh, dart, bowling) ask the engine for their tool as the
// level screen's booster bar does (match3::RequestTool); a selected tool's button stands larger, and a tap on
// a cell uses it. The host logs the buttons' window places once play starts, and each tool's selection, strike,
// view and (for the hammer) the struck cell clearing ("[Board] cell (4, 4) cleared"), for scripted and window
// tests. Mouse swipes (touches) play; when the level ends a click starts it again.
//
//   auto host = BoardHost::Open({.engine = engine, .catalog = catalog, .configs = configs,
//                                .canvas = rootCanvas, .level = 1});
//   // the host's object runs the level every frame; destroying the host closes it
//
// The board camera draws under the UI canvas. The host owns the runner, the board and its objects.

#include "match3/engine/core/interface/Providers.h"

#include <memory>
#include <string>

namespace orvel::platform {
class Engine;
class GameObject;
} // namespace orvel::platform
namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::app {

struct BoardHostOptions {
    platform::Engine& engine;
    platform::assets::AssetCatalog& catalog;
    shell::ConfigManager& configs;
    // The overlay canvas the text line and the goal row go under.
    platform::GameObject* canvas = nullptr;
    // The main level's number, from 1.
    int level = 1;
};

class BoardHost {
public:
    // Installs the engine's process-wide slots over the program's services (Match3EngineServices) and
    // fills the empty player and analytics slots with plain stand-ins.
    // Null (logged) when the level cannot be read.
    static std::unique_ptr<BoardHost> Open(const BoardHostOptions& options);

    virtual ~BoardHost() = default;
    // The state in one line, for logs and tests ("Moves 20 | Color1 10, Box 4"). On screen the text line shows
    // the moves, and each goal is its piece's picture with the count still to collect.
    virtual const std::string& StatusText() const = 0;
    virtual int MovesLeft() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsEnded() const = 0;
};

} // namespace orvel::app
