#pragma once
// Enumerations that cross the engine's boundary. Their numbers are stored and exchanged with the game, so
// every member carries its value.

#include <cstdint>

namespace orvel::match3 {

enum class EPropId : int32_t {
    None = 0,
    HRocket = 1,
    VRocket = 2,
    Bomb = 3,
    Rainbow = 4,
    Hammer = 5,
    Refresh = 6,
    Dart = 7,
    Bowling = 8,
    Missile = 15,
};

// Boosters placed on the board as special pieces (the others are in-level tools).
constexpr bool IsBoardBooster(EPropId id) {
    return (id >= EPropId::HRocket && id <= EPropId::Rainbow) || id == EPropId::Missile;
}
// The in-level tools the player selects on the board: Hammer, Refresh, Dart and Bowling.
constexpr bool IsInLevelTool(EPropId id) {
    return id >= EPropId::Hammer && id <= EPropId::Bowling;
}

enum class ELevelType : int32_t { Main = 0, Gold = 1, Infinity = 2 };

enum class ELevelMode : int32_t { Normal = 0, Hard = 1, SuperHard = 2, Endless = 3, Infinity = 4 };

enum class EBattleMode : int32_t { None = 0, Pvp = 1, Live = 2 };

// Bit flags of the live events active in a level.
enum class EMatchActivity : int32_t { None = 0, LightningRust = 1, CollectHeart = 2, CollectPropeller = 4 };

constexpr EMatchActivity operator|(EMatchActivity a, EMatchActivity b) {
    return static_cast<EMatchActivity>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EMatchActivity operator&(EMatchActivity a, EMatchActivity b) {
    return static_cast<EMatchActivity>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

enum class EPlayerState : int32_t { None = 0, WinningStreak = 1, ConsecutiveFailure = 2 };

enum class ELevelEventType : int32_t { Enter = 0, Reshuffle = 1, PassEnd = 2, QuitEnd = 3, FailEnd = 4 };

enum class ELevelAdjustType : int32_t {
    UseInGameProp = 0,
    Click = 1,
    Combination = 2,
    QuitLeftSteps = 3,
    TutorialSwap = 4,
    TutorialGoal = 5,
};

enum class EDirection : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

// Right or Left: a piece pointing so (a drill) lies on two cells side by side instead of one above the other.
constexpr bool IsHorizontal(EDirection direction) {
    return direction == EDirection::Right || direction == EDirection::Left;
}

} // namespace orvel::match3
