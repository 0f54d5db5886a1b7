/*
 * Runs a row of members that pin, fold and page behind a toggle. The controller holds the members
 * in list order, and that order decides which are pinned and which page a member falls on. A
 * member's SetControl only marks the row dirty; LateUpdate then recomputes pins, page, visibility
 * and badge in one pass. A toggle click goes straight to ShowPage, which relies on the isPin flags
 * already stored in the members. Init must run on the controller before members can report their
 * changes to it.
 */
#include "ui/framework/widgets/ExpandableUIController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"

#include <algorithm>
#include <limits>

namespace orvel::ui {

using platform::ui::TweenAnimation;

void RegisterExpandableUI() {
    using R = platform::ui::ComponentRegistry;
    R::Register<ExpandableUIWidget>("ExpandableUIWidget")
        .Field("isPin", &ExpandableUIWidget::isPin)
        .Field("control", &ExpandableUIWidget::control);
    R::Register<ExpandableUIController>("ExpandableUIController")
        .Field("badge", &ExpandableUIController::badge)
        .Field("expandSwitch", &ExpandableUIController::expandSwitch)
        .Field("animationController", &ExpandableUIController::animationController)
        .Field("pinCount", &ExpandableUIController::pinCount)
        .Field("pageCells", &ExpandableUIController::pageCells);
}

// --- member ---

void ExpandableUIWidget::Awake() {
    // The tweens stay disabled until Expand or Collapse enables them.
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(false);
        }
    }
}

const std::vector<platform::ObjectRef<TweenAnimation>>& ExpandableUIWidget::expandAnimation() {
    // The optional tells "not collected yet" from "collected, but there are none", so a member
    // without tweens is searched once only.
    if (!_tweenCache) {
        _tweenCache.emplace();
        for (TweenAnimation* tween : GetGameObject()->GetComponentsInChildren<TweenAnimation>(true)) {
            tween->autoPlay = false;
            tween->autoKill = false;
            _tweenCache->emplace_back(tween);
        }
    }
    return *_tweenCache;
}

// The pointer is not owned. Until it is set, SetControl and SetBadge only store their values and
// notify no one.
void ExpandableUIWidget::Init(ExpandableUIController* controller) {
    _controller = controller;
}

void ExpandableUIWidget::Expand() {
    if (!control || isPin) {
        return;
    }
    // A hide still pending from an earlier Collapse would otherwise switch the member off shortly
    // after it was expanded.
    StopRoutine(m_hide);
    GetGameObject()->SetActive(true);
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(true);
            tween->isActive = true;
            tween->isFrom = false;
            tween->CreateTween();
            tween->DORestart();
        }
    }
}

void ExpandableUIWidget::Collapse() {
    if (!control || isPin) {
        return;
    }
    if (!GetGameObject()->IsActiveInHierarchy()) {
        // Not drawn: nothing to tween out.
        StopRoutine(m_hide);
        Hide();
        return;
    }
    // The same tweens serve both directions: here isFrom is true and they play backwards, while
    // Expand sets it to false and restarts them.
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(true);
            tween->isActive = true;
            tween->isFrom = true;
            tween->CreateTween();
            tween->DOPlayBackwards();
        }
    }
    // Stopping the old timer first keeps at most one hide pending. The member stays active for the
    // delay so that its tween can be seen.
    StopRoutine(m_hide);
    m_hide = StartRoutine(HideLater());
}

platform::Routine ExpandableUIWidget::HideLater() {
    co_await platform::Seconds{kHideSeconds};
    Hide();
}

void ExpandableUIWidget::Hide() {
    GetGameObject()->SetActive(false);
}

// Disables the tweens and puts their objects back at local zero, so a rebuild does not start from
// a half-played position. Expand and Collapse enable the tweens again.
void ExpandableUIWidget::ResetState() {
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(false);
            if (auto* transform = platform::ui::Transform::Of(tween->GetGameObject())) {
                transform->SetLocalPosition({0, 0, 0});
            }
        }
    }
}

void ExpandableUIWidget::SetControl(bool flag) {
    control = flag;
    if (_controller != nullptr) {
        _controller->MarkDirty();
    }
}

void ExpandableUIWidget::SetBadge(bool show) {
    _showBadge = show;
    if (_controller != nullptr) {
        _controller->UpdateBadge();
    }
}

// --- row ---

void ExpandableUIController::CollectWidgets() {
    // Awake and Init both call this; whichever comes first fills the list and the other finds it
    // filled, so no member is added twice.
    if (_widgets.empty()) {
        for (ExpandableUIWidget* widget : GetGameObject()->GetComponentsInChildren<ExpandableUIWidget>(true)) {
            _widgets.emplace_back(widget);
        }
    }
}

void ExpandableUIController::Awake() {
    _gridLayout = GetComponent<platform::ui::LayoutGroup>();
    CollectWidgets();
    if (expandSwitch.Get() != nullptr) {
        if (auto* button = expandSwitch.Get()->GetComponent<platform::ui::Button>()) {
            button->OnClick().AddListener([this] { OnClick(); });
        }
    }
}

void ExpandableUIController::Init() {
    // The screen that owns the row may set it up before the row's own Awake has run.
    CollectWidgets();
    for (const auto& ref : _widgets) {
        if (ExpandableUIWidget* widget = ref.Get()) {
            // Shows members by the isPin they hold now; the first LateUpdate sets the flags anew,
            // because _dirty starts as true.
            widget->GetGameObject()->SetActive(widget->isPin);
            widget->Init(this);
        }
    }
    _rectTransform = platform::ui::RectTransform::Of(GetGameObject());
    Collapse();
}

void ExpandableUIController::PlaySwitch(std::string_view clip) {
    if (platform::ui::Animation* animation = animationController.Get()) {
        animation->Play(clip);
    }
}

int ExpandableUIController::PerPage() const {
    if (pageCells <= 0) {
        // Stands for "no limit". PageCount and OnShownPage both have to allow for it in their
        // arithmetic.
        return std::numeric_limits<int>::max();
    }
    // The row's other shown children and the toggle take their cells on every page, and so do the pinned members.
    int taken = 1;
    const platform::GameObject* row = GetGameObject();
    for (size_t i = 0; i < row->GetChildCount(); ++i) {
        const platform::GameObject* child = row->GetChild(i);
        if (child != expandSwitch.Get() && child->IsActiveSelf() &&
            child->GetComponent<ExpandableUIWidget>() == nullptr && !platform::ui::LayoutUtility::IsIgnored(*child)) {
            ++taken;
        }
    }
    int inUse = 0;
    for (const auto& ref : _widgets) {
        if (const ExpandableUIWidget* widget = ref.Get(); widget != nullptr && widget->control) {
            ++inUse;
        }
    }
    // Fewer members in use than pinCount take fewer cells.
    taken += std::min(inUse, std::max(0, pinCount));
    // At least 1, so PageCount never divides by zero and each page moves forward even when the
    // fixed cells fill the row.
    return std::max(1, pageCells - taken);
}

int ExpandableUIController::PageCount() const {
    int unpinned = 0, inUse = 0;
    for (const auto& ref : _widgets) {
        if (const ExpandableUIWidget* widget = ref.Get(); widget != nullptr && widget->control) {
            // Only members in use advance the count, and those after the first pinCount are
            // unpinned: with pinCount 3 and 7 in use, 4 are unpinned.
            unpinned += inUse++ >= pinCount ? 1 : 0;
        }
    }
    if (unpinned == 0) {
        return 0;
    }
    const int per = PerPage();
    // Rounds up: 4 unpinned at 3 a page give (4 + 3 - 1) / 3 = 2 pages. The unlimited case is
    // split off because the sum would overflow an int.
    return per == std::numeric_limits<int>::max() ? 1 : (unpinned + per - 1) / per;
}

bool ExpandableUIController::OnShownPage(int unpinnedIndex) const {
    if (_page <= 0) {
        return false;
    }
    // Widened because _page * per overflows an int on page 2 when the page size is unlimited. With
    // 3 a page, page 2 covers indexes 3 to 5.
    const long long per = PerPage();
    const long long index = unpinnedIndex;
    return index >= (_page - 1) * per && index < _page * per;
}

// Page 0 folds the row. _page is set before the loop because OnShownPage reads it.
void ExpandableUIController::ShowPage(int page) {
    const bool folding = page == 0;
    _page = page;
    int unpinned = 0;
    for (const auto& ref : _widgets) {
        ExpandableUIWidget* widget = ref.Get();
        if (widget == nullptr || !widget->control || widget->isPin) {
            continue;
        }
        // The index advances only for unpinned members in use, past the skip above, so it matches
        // the count PageCount pages by.
        if (OnShownPage(unpinned++)) {
            widget->Expand();
        } else if (folding) {
            widget->Collapse();
        } else if (widget->GetGameObject()->IsActiveSelf()) {
            // Off to another page: its cell goes at once, so that the next page's members take their places.
            widget->Collapse();
            widget->Hide();
        }
    }
    if (folding) {
        PlaySwitch(CloseAnimation);
    } else if (_page >= PageCount()) {
        PlaySwitch(OpenAnimation);
    }
}

void ExpandableUIController::Expand() {
    ShowPage(1);
}

void ExpandableUIController::Collapse() {
    ShowPage(0);
}

void ExpandableUIController::OnClick() {
    // From the last page the next step is folded. With no unpinned members PageCount is 0, so a
    // click stays at 0.
    ShowPage(_page >= PageCount() ? 0 : _page + 1);
    UpdateBadge();
}

void ExpandableUIController::UpdateBadge() {
    platform::GameObject* mark = badge.Get();
    if (mark != nullptr) {
        // Cleared first, then set again by the first member that qualifies, where the search ends.
        mark->SetActive(false);
    }
    int inUse = 0;
    for (const auto& ref : _widgets) {
        ExpandableUIWidget* widget = ref.Get();
        if (widget == nullptr) {
            continue;
        }
        // Here inUse counts the members in use before this one, so inUse - pinCount is its
        // unpinned index: with pinCount 3, the fifth in use has index 1.
        if (widget->showBadge() && inUse >= pinCount && !(widget->control && OnShownPage(inUse - pinCount))) {
            if (mark != nullptr) {
                mark->SetActive(true);
            }
            return;
        }
        if (widget->control) {
            ++inUse;
        }
    }
}

void ExpandableUIController::LateUpdate() {
    // Several changes in one frame cost a single rebuild.
    if (_dirty) {
        UpdateLayout();
        _dirty = false;
    }
}

void ExpandableUIController::UpdateLayout() {
    int inUse = 0;
    for (const auto& ref : _widgets) {
        ExpandableUIWidget* widget = ref.Get();
        if (widget == nullptr) {
            continue;
        }
        widget->GetGameObject()->SetActive(widget->control);
        // When a member goes out of use, the count does not advance past it, so the next one in
        // use inherits its pin.
        widget->isPin = inUse < pinCount;
        if (widget->control) {
            ++inUse;
        }
    }
    // Fewer members in use may leave fewer pages than the one shown: the last one left shows.
    if (const int pages = PageCount(); _page > pages) {
        _page = pages;
        PlaySwitch(_page == 0 ? CloseAnimation : OpenAnimation);
    }
    int unpinned = 0;
    for (const auto& ref : _widgets) {
        ExpandableUIWidget* widget = ref.Get();
        if (widget == nullptr) {
            continue;
        }
        widget->ResetState();
        if (!widget->isPin) {
            if (widget->control && OnShownPage(unpinned)) {
                widget->Expand();
            } else {
                // Collapse does nothing for a member out of use, and otherwise leaves it active
                // for the delay; Hide makes it give up its cell before the layout is rebuilt.
                widget->Collapse();
                widget->Hide();
            }
        }
        if (widget->control && !widget->isPin) {
            ++unpinned;
        }
    }
    if (platform::GameObject* toggle = expandSwitch.Get()) {
        // Shown only when at least one member in use is unpinned.
        toggle->SetActive(inUse > pinCount);
    }
    // Runs after all active states are settled, so the layout is computed from the final set of
    // children.
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(platform::ui::RectTransform::Of(GetGameObject()));
    UpdateBadge();
}

} // namespace orvel::ui
