#pragma once
// Per-frame work of the console and of pages that follow the game, run by UICheatFrameEvents.

namespace orvel::debug {

class ICheatFrameEvents {
public:
    virtual ~ICheatFrameEvents() = default;
    virtual void OnUpdate() = 0;
};

} // namespace orvel::debug
