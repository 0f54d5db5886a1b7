#pragma once
// What the flip-card board does to the run's save section, without its pictures: the floor's countdowns,
// a flip's draw, the chosen treasures, the start of a floor type and the step to the next floor. The board
// panel calls it and animates the outcome; each call saves as the panel's action does.
//
//   FlipCardBoard board(*controller, random);
//   board.EnsureCountdowns();                          // the panel's opening
//   if (auto flip = board.Flip(7)) { flip->treasure ... flip->points ... }
//   if (board.FloorCleared()) board.NextFloor();
//
// The countdown of the next treasure counts flips: one of 1 or less makes the next flip that treasure.
// Main thread only.

#include "liveops/flip_card/FlipCardController.h"
#include "schema/config/TableRandom.h"
#include "schema/player/FlipCardRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::liveops::flip_card {

using schema::player::FlipCardStatus;

struct FlipOutcome {
    bool treasure = false;
    int32_t rewardIndex = 0; // position in the floor type's reward list (a treasure)
    int32_t points = 0;      // points given (no treasure)
};

enum class FlipRefusal { None, NotStarted, NoTokens, NotFaceDown, Cleared };

class FlipCardBoard {
public:
    FlipCardBoard(FlipCardController& controller, schema::config::ITableRandom& random);

    bool IsRareFloor() const;
    int32_t FloorType() const;
    int32_t Floor() const;
    bool IsStarted() const;
    // The select list of the current type.
    std::vector<int32_t> SelectList() const;
    // The treasures found on this floor, in card order (entries of the reward list).
    std::vector<const cfg::FlipCardRewardConfigItem*> FoundTreasures() const;
    int FlippedCards() const;
    bool FloorCleared() const;
    FlipCardStatus StatusAt(int card) const;
    // The treasure entry shown or found on a card (RewardTips or FlipedReward), else null.
    const cfg::FlipCardRewardConfigItem* TreasureAt(int card) const;

    // A countdown list of other than three entries becomes three zeros; three zeros draw new countdowns.
    void EnsureCountdowns();
    // Draws the floor's three countdowns (the carried first one when set) and saves with upload.
    void DrawCountdowns();
    // Before the start with three treasures chosen: cards 0 to 2 show them (saved without upload).
    void ShowChosenOnFirstCards();

    // Why a tap on the card does not flip it (None: it may).
    FlipRefusal CheckFlip(int card) const;
    // Draws and records the flip, takes the flip cost (saved with upload); nothing when refused.
    std::optional<FlipOutcome> Flip(int card);
    // What the next flip draws without recording it.
    FlipOutcome Draw();

    // The three chosen treasures of the current type (positions in its reward list), in slot order: saved,
    // shown on the first cards while not started, then the type starts. False (nothing changes) unless each
    // is a distinct valid position.
    bool ConfirmTargets(const std::array<int32_t, 3>& chosen);
    // Starts the current type: every card face down, saved. False without three chosen.
    bool Start();
    // Changing the treasures is allowed until the first treasure of the floor is found.
    bool CanChangeTargets() const;
    // One floor up: every card face down, new countdowns; true when the new floor is the first rare floor.
    bool NextFloor();

private:
    cfg::PBKxPlayer& Save() const;
    const cfg::FlipCardOverallItem& Settings() const;
    void SetCard(int card, FlipCardStatus status, int32_t value);

    FlipCardController& m_controller;
    schema::config::ITableRandom& m_random;
};

} // namespace orvel::liveops::flip_card
