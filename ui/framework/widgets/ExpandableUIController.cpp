#include "ui/framework/widgets/ExpandableUIController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"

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
        .Field("pinCount", &ExpandableUIController::pinCount);
}

// --- member ---

void ExpandableUIWidget::Awake() {
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(false);
        }
    }
}

const std::vector<platform::ObjectRef<TweenAnimation>>& ExpandableUIWidget::expandAnimation() {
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

void ExpandableUIWidget::Init(ExpandableUIController* controller) {
    _controller = controller;
}

void ExpandableUIWidget::Expand() {
    if (!control || isPin) {
        return;
    }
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
    for (const auto& ref : expandAnimation()) {
        if (TweenAnimation* tween = ref.Get()) {
            tween->SetEnabled(true);
            tween->isActive = true;
            tween->isFrom = true;
            tween->CreateTween();
            tween->DOPlayBackwards();
        }
    }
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

void ExpandableUIController::Expand() {
    for (const auto& ref : _widgets) {
        if (ExpandableUIWidget* widget = ref.Get(); widget != nullptr && !widget->isPin) {
            widget->Expand();
        }
    }
    _expand = true;
    PlaySwitch(OpenAnimation);
}

void ExpandableUIController::Collapse() {
    for (const auto& ref : _widgets) {
        if (ExpandableUIWidget* widget = ref.Get(); widget != nullptr && !widget->isPin) {
            widget->Collapse();
        }
    }
    _expand = false;
    PlaySwitch(CloseAnimation);
}

void ExpandableUIController::OnClick() {
    if (_expand) {
        Collapse();
    } else {
        Expand();
    }
    UpdateBadge();
}

void ExpandableUIController::UpdateBadge() {
    platform::GameObject* mark = badge.Get();
    if (mark != nullptr) {
        mark->SetActive(false);
    }
    if (_expand) {
        return;
    }
    int inUse = 0;
    for (const auto& ref : _widgets) {
        ExpandableUIWidget* widget = ref.Get();
        if (widget == nullptr) {
            continue;
        }
        if (widget->showBadge() && inUse >= pinCount) {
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
        widget->isPin = inUse < pinCount;
        widget->ResetState();
        if (!widget->isPin) {
            if (_expand) {
                widget->Expand();
            } else {
                widget->Collapse();
                widget->Hide();
            }
        }
        if (widget->control) {
            ++inUse;
        }
    }
    if (platform::GameObject* toggle = expandSwitch.Get()) {
        toggle->SetActive(inUse > pinCount);
    }
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(platform::ui::RectTransform::Of(GetGameObject()));
    UpdateBadge();
}

} // namespace orvel::ui
