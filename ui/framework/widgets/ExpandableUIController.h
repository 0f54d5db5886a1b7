#pragma once
// A row of buttons of which the first `pinCount` members in use stay visible and the rest fold behind a
// toggle ("expandSwitch"); a badge on the toggle tells that a folded member wants attention.
//
//   row->Init();                          // the main screen, once: only the pinned members show, collapsed
//   member->SetControl(false);            // the member is not in use: the next one in use takes its place
//   member->SetBadge(true);               // folded: the toggle's badge shows
//   row->OnClick();                       // the toggle: expand or collapse
//
// With `pageCells` set (the cells the row's layout holds at full size), the unfolded members that do not fit
// beside the row's other shown children, the pinned members and the toggle go to further pages: the toggle
// steps folded -> page 1 -> ... -> last page -> folded, its arrow turned up on the last page only. The badge
// shows while a member that wants attention is not on the shown page.
//
// The layout is rebuilt after the frame's updates whenever it was marked dirty (SetControl, MarkDirty).
// Members tween in and out with their TweenAnimation components (played forwards to expand, backwards to
// collapse; a collapsed member hides 0.2 s later). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animation;
class LayoutGroup;
class RectTransform;
class TweenAnimation;
} // namespace orvel::platform::ui

namespace orvel::ui {

class ExpandableUIController;

class ExpandableUIWidget : public platform::Component {
public:
    static constexpr float kHideSeconds = 0.2f;

    bool isPin = false;
    bool control = true;

    void Init(ExpandableUIController* controller);
    void Expand();
    void Collapse();
    void Hide();
    void ResetState();
    void SetControl(bool flag);
    void SetBadge(bool show);
    bool showBadge() const { return _showBadge; }
    // The member's tweens, collected on first use (automatic play and removal off).
    const std::vector<platform::ObjectRef<platform::ui::TweenAnimation>>& expandAnimation();

protected:
    void Awake() override;

private:
    platform::Routine HideLater();

    ExpandableUIController* _controller = nullptr;
    std::optional<std::vector<platform::ObjectRef<platform::ui::TweenAnimation>>> _tweenCache;
    bool _showBadge = false;
    platform::RoutineHandle m_hide;
};

class ExpandableUIController : public platform::Component {
public:
    static constexpr std::string_view OpenAnimation = "expandSwitch_open";
    static constexpr std::string_view CloseAnimation = "expandSwitch_close";

    platform::ObjectRef<platform::GameObject> badge;
    platform::ObjectRef<platform::GameObject> expandSwitch;
    platform::ObjectRef<platform::ui::Animation> animationController;
    std::vector<platform::ObjectRef<ExpandableUIWidget>> _widgets;
    int pinCount = 3;
    int pageCells = 0; // 0: every member on one page

    void Init();
    void Expand();
    void Collapse();
    void OnClick();
    void UpdateBadge();
    void UpdateLayout();
    void MarkDirty() { _dirty = true; }
    bool IsExpanded() const { return _page > 0; }
    // 0 folded, else the shown page (1-based).
    int Page() const { return _page; }
    int PageCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PlaySwitch(std::string_view clip);
    // The members below the row, once (the prefab may list none).
    void CollectWidgets();
    // Unpinned members in use that one page shows (all of them without pages).
    int PerPage() const;
    // Whether the member with this place among the unpinned members in use is on the shown page.
    bool OnShownPage(int unpinnedIndex) const;
    void ShowPage(int page);

    int _page = 0;
    bool _dirty = true;
    platform::ObjectRef<platform::ui::LayoutGroup> _gridLayout;
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
};

void RegisterExpandableUI();

} // namespace orvel::ui
