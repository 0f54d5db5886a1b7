#pragma once
// The engine's analytics provider: level events (the local record of the level in progress, the "level"
// record, the publisher's level analytics), the tutorial record and attribution events.
//
//   Match3::BIProvider = &provider;          // installed once by the level screen
//
// A level event or attribution type the game does not know, and the level editor's record, are refused
// with an error line (nothing is sent). Sends never throw.

#include "match3/engine/core/interface/Providers.h"

namespace orvel::ui::level {

class Match3BIProvider final : public match3::IBIProvider {
public:
    void Newbie(std::string_view guideName) override;
    void Level(match3::ELevelEventType type, const match3::Match3EditorEventData& data) override;
    void Level(match3::ELevelEventType type, const match3::LevelEventData& data) override;
    void Adjust(match3::ELevelAdjustType type, int32_t value) override;

    // The rating an end event carries: the player's, 0 without a player state.
    static float RateScore();
};

} // namespace orvel::ui::level
