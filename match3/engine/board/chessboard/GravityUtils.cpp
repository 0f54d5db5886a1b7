/*
 * Turns a position and a gravity into a neighbouring position by a fixed offset per direction,
 * with y growing upwards. The results are plain coordinates without any board bounds, so a step
 * from an edge cell can lie outside the board.
 */
#include "match3/engine/board/chessboard/GravityUtils.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvel::match3 {

namespace {

// Ends the functions below for a value cast to EDirection that none of their cases handles; being
// noreturn, it lets them finish without a return value.
[[noreturn]] void BadGravity(EDirection gravity) {
    throw std::invalid_argument(fmt::format("gravity {} is no direction", static_cast<int>(gravity)));
}

} // namespace

int2 GravityUtils::GetNextPos(int2 pos, EDirection gravity) {
    switch (gravity) {
    case EDirection::Up:
        return {pos.x, pos.y + 1};
    case EDirection::Right:
        return {pos.x + 1, pos.y};
    case EDirection::Down:
        return {pos.x, pos.y - 1};
    case EDirection::Left:
        return {pos.x - 1, pos.y};
    }
    BadGravity(gravity);
}

int2 GravityUtils::GetPrevPos(int2 pos, EDirection gravity) {
    switch (gravity) {
    case EDirection::Up:
        return {pos.x, pos.y - 1};
    case EDirection::Right:
        return {pos.x - 1, pos.y};
    case EDirection::Down:
        return {pos.x, pos.y + 1};
    case EDirection::Left:
        return {pos.x + 1, pos.y};
    }
    BadGravity(gravity);
}

// One step along the gravity plus one to its left: from (3, 5), Down gives (4, 4) and Up gives (2,
// 6).
int2 GravityUtils::GetNextLeftPos(int2 pos, EDirection gravity) {
    switch (gravity) {
    case EDirection::Up:
        return {pos.x - 1, pos.y + 1};
    case EDirection::Right:
        return {pos.x + 1, pos.y + 1};
    case EDirection::Down:
        return {pos.x + 1, pos.y - 1};
    case EDirection::Left:
        return {pos.x - 1, pos.y - 1};
    }
    BadGravity(gravity);
}

int2 GravityUtils::GetNextRightPos(int2 pos, EDirection gravity) {
    switch (gravity) {
    case EDirection::Up:
        return {pos.x + 1, pos.y + 1};
    case EDirection::Right:
        return {pos.x + 1, pos.y - 1};
    case EDirection::Down:
        return {pos.x - 1, pos.y - 1};
    case EDirection::Left:
        return {pos.x - 1, pos.y + 1};
    }
    BadGravity(gravity);
}

} // namespace orvel::match3
