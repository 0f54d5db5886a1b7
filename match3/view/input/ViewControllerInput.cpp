// The board input of the view controller: the platform's touches (a held mouse is a touch) through the board
// camera become touch entries for the engine's next tick.
//
// Entries: (x, y, -10000, -10000) a touch went down on cell (x, y); (x1, y1, x2, y2) a swipe from a cell
// toward its side neighbour; (x, y, -1, -1) a touch ended while anchored on (x, y) without having swiped.
// Local coordinates have their origin at the lower-left board corner; cell (i, j) covers
// 1.16 i < x <= 1.16 (i + 1) and 1.16 j < y <= 1.16 (j + 1).

#include "match3/view/core/ViewController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/scene/Camera.h"

#include <cmath>
#include <cstdlib>

namespace orvel::match3::view {

namespace {

constexpr int kNoTarget = -10000;
// A touch that already produced its swipe.
constexpr int2 kSwiped{-1, -1};
// Half a cell: a drag this far inside the first cell swipes early (rightward and upward only).
constexpr float kSwipeReach = 0.58f;
// The probes around a touch point, a fifth of a cell apart.
constexpr float kProbe = 0.232f;

} // namespace

bool ViewController::TryGetCellPos(float2 localPosition, int2& cell) const {
    // The lower and left edges of a cell belong to its neighbour: ceil - 1.
    const int x = static_cast<int>(std::ceil(localPosition.x / CellSize)) - 1;
    const int y = static_cast<int>(std::ceil(localPosition.y / CellSize)) - 1;
    if (IsBoardCell({x, y})) {
        cell = {x, y};
        return true;
    }
    cell = {0, 0};
    return false;
}

bool ViewController::TryGetCellPos(platform::ui::Vector2 screenPosition, int2& cell, float2& localPosition) const {
    if (m_Camera == nullptr) {
        return false;
    }
    const platform::ui::Vector3 world = m_Camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    // World x and y are board coordinates around the board centre: the board root stands at the origin.
    localPosition = {world.x + static_cast<float>(m_Width) * kSwipeReach,
                     world.y + static_cast<float>(m_Height) * kSwipeReach};
    const float2 probes[] = {{0.0f, 0.0f}, {kProbe, 0.0f}, {0.0f, -kProbe}, {-kProbe, 0.0f}, {0.0f, kProbe}};
    for (const float2& probe : probes) {
        if (TryGetCellPos(localPosition + probe, cell)) {
            return true;
        }
    }
    return false;
}

ViewController::TouchTrack* ViewController::FindTouch(int touchId) {
    for (TouchTrack& track : m_TouchCellCache) {
        if (track.TouchId == touchId) {
            return &track;
        }
    }
    return nullptr;
}

void ViewController::StopTracking(int touchId) {
    for (size_t i = 0; i < m_TouchCellCache.size(); ++i) {
        if (m_TouchCellCache[i].TouchId == touchId) {
            m_TouchCellCache.erase(m_TouchCellCache.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void ViewController::OnTouchBegin(int touchId, platform::ui::Vector2 screenPosition) {
    int2 cell;
    float2 local;
    if (TryGetCellPos(screenPosition, cell, local)) {
        if (TouchTrack* track = FindTouch(touchId)) {
            track->Cell = cell;
            track->Local = local;
        } else {
            m_TouchCellCache.push_back({touchId, cell, local});
        }
        m_Inputs.TouchCells.push_back({cell.x, cell.y, kNoTarget, kNoTarget});
    }
    m_Inputs.IsTouchThisFrame = true;
}

void ViewController::OnTouchMoved(int touchId, platform::ui::Vector2 screenPosition) {
    int2 cell;
    float2 local;
    TouchTrack* track = FindTouch(touchId);
    if (track == nullptr) {
        // A touch that went down beside the board and slides onto it is tracked from there.
        if (TryGetCellPos(screenPosition, cell, local)) {
            m_TouchCellCache.push_back({touchId, cell, local});
        }
        return;
    }
    if (track->Cell == kSwiped || !TryGetCellPos(screenPosition, cell, local)) {
        return;
    }
    const int distance = std::abs(cell.x - track->Cell.x) + std::abs(cell.y - track->Cell.y);
    if (distance == 1) {
        m_Inputs.TouchCells.push_back({track->Cell.x, track->Cell.y, cell.x, cell.y});
        track->Cell = kSwiped;
        return;
    }
    if (distance >= 2) {
        track->Cell = cell;
        track->Local = local;
        return;
    }
    // The same cell: signed components, so only a rightward or upward drag swipes before the edge.
    const float dx = local.x - track->Local.x;
    const float dy = local.y - track->Local.y;
    if (dx > kSwipeReach || dy > kSwipeReach) {
        int2 target = track->Cell;
        if (std::abs(dx) >= std::abs(dy)) {
            target.x += dx > 0.0f ? 1 : -1;
        } else {
            target.y += dy > 0.0f ? 1 : -1;
        }
        m_Inputs.TouchCells.push_back({track->Cell.x, track->Cell.y, target.x, target.y});
        track->Cell = kSwiped;
    }
}

void ViewController::OnTouchEnded(int touchId, platform::ui::Vector2) {
    if (const TouchTrack* track = FindTouch(touchId); track != nullptr && track->Cell != kSwiped) {
        // The tap goes to the cell the touch is anchored on, not to the release point.
        m_Inputs.TouchCells.push_back({track->Cell.x, track->Cell.y, -1, -1});
    }
    StopTracking(touchId);
}

void ViewController::OnTouchCanceled(int touchId) {
    StopTracking(touchId);
}

void ViewController::HandleTouchSimulation(bool pressed, bool pressedThisFrame, bool releasedThisFrame,
                                           platform::ui::Vector2 position, int id) {
    if (pressed && pressedThisFrame) {
        OnTouchBegin(id, position);
    } else if (pressed) {
        OnTouchMoved(id, position);
    } else if (releasedThisFrame) {
        OnTouchEnded(id, position);
    } else if (FindTouch(id) != nullptr) {
        OnTouchCanceled(id);
    }
}

void ViewController::OnHandleTouchs() {
    using platform::ui::Input;
    using platform::ui::TouchPhase;
    const int count = Input::GetTouchCount();
    for (int i = 0; i < count; ++i) {
        const platform::ui::Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            OnTouchBegin(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            OnTouchMoved(touch.fingerId, touch.position);
            break;
        case TouchPhase::Ended:
            OnTouchEnded(touch.fingerId, touch.position);
            break;
        case TouchPhase::Canceled:
            OnTouchCanceled(touch.fingerId);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // The platform has no pen: its pointers (the mouse included) are all touches already.
}

bool ViewController::IsClickCell() const {
    using platform::ui::Input;
    using platform::ui::TouchPhase;
    const int count = Input::GetTouchCount();
    for (int i = 0; i < count; ++i) {
        const platform::ui::Touch touch = Input::GetTouch(i);
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Ended) {
            continue;
        }
        int2 cell;
        float2 local;
        if (TryGetCellPos(touch.position, cell, local)) {
            return true;
        }
    }
    return false;
}

} // namespace orvel::match3::view
