#pragma once
// The diamond stake a player may raise before a main level: step 1 (free), step 2 and step 3.
//
// The row's "phase1" fields describe step 2 and its "phase2" fields step 3. The player level is the
// player's main-level progress (the next main level to play, at least 1).

#include "PBLevelBettingConfig.pb.h"

namespace orvel::schema::config {

// The variant of the player's A/B group: "a" for group A, "b" for everyone else (group B or none). Null,
// with one error line, when the table lacks that row.
const Orvel::Match3::Config::LevelBettingConfig*
ChooseBettingVariant(const Orvel::Match3::Config::PBLevelBettingConfig& table, bool abGroupA);

// Betting is offered before a main level when the row is switched on (is_open 1) and the player has
// reached phase1_level. While it is closed nothing is staked and wins pay nothing extra.
bool IsBettingOpen(const Orvel::Match3::Config::LevelBettingConfig& row, bool nextIsMainLevel, int playerLevel);

// The stake of a step in diamonds: step 2 phase1_piece, step 3 phase2_piece, any other step 0.
int BettingStake(const Orvel::Match3::Config::LevelBettingConfig& row, int step);

// Step 1 is always open; step 2 from phase1_level, step 3 from phase2_level; other steps never.
bool IsBettingStepUnlocked(const Orvel::Match3::Config::LevelBettingConfig& row, int step, int playerLevel);

struct BettingRaise {
    int step = 1;
    bool showDiamondTip = false; // the "ui_betting_diamond_unenough" tip
};

// The raise button: to the next step when it is unlocked and the diamonds cover its stake, otherwise back
// to step 1; the tip shows when step 1 could not go up to step 2 for want of diamonds.
BettingRaise RaiseBettingStep(const Orvel::Match3::Config::LevelBettingConfig& row, int step, int playerLevel,
                              int diamonds);

// The step when the start panel opens: back to 1 while betting is open and the diamonds no longer cover the
// current step's stake.
int BettingStepOnPanelOpen(const Orvel::Match3::Config::LevelBettingConfig& row, bool open, int step, int diamonds);

// Extra diamonds for a won main level: the stake back plus the level's win reward times (step - 1). Zero
// when betting is closed and for steps outside 1 to 3.
int BettingWinDiamonds(const Orvel::Match3::Config::LevelBettingConfig& row, bool open, int step, int winReward);

} // namespace orvel::schema::config
