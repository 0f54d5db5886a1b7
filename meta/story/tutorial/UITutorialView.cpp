/*
 * Draws the running tutorial's step by polling: each LateUpdate calls Refresh, which asks the
 * controller for the step and its live target and lays everything out again. The target's screen
 * rectangle goes through ToLocal into the overlay's space and grows by the frame margin into the
 * hole, which Dim, the frame and ShowArrow all share. Awake must have found the child objects by
 * name first. The only state kept between frames for the layout is the last text key.
 */
#include "meta/story/tutorial/UITutorialView.h"

#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"

#include <algorithm>

namespace orvel::meta::story::tutorial {

namespace {

using platform::GameObject;
using platform::ui::Rect;
using platform::ui::Vector2;
using Ui = ::Orvel::Match3::Config::PBTutorialUI;

// The order is fixed: m_dims and the strips computed in Dim use the same indices.
constexpr const char* kDimNames[4] = {"DimTop", "DimBottom", "DimLeft", "DimRight"};

using ui::SetActive;

// The step lies inside the controller's running tutorial, so the pointer is good only while that
// tutorial runs; Refresh fetches it anew and does not store it.
const ::Orvel::Match3::Config::PBTutorial::Step* ShownStep(const tasks::UITutorialController& controller) {
    const auto* running = controller.Running();
    const int index = controller.CurrentStepIndex();
    if (running == nullptr || !controller.IsTutorialDisplay() || index < 0 || index >= running->steps_size()) {
        return nullptr;
    }
    return &running->steps(index);
}

} // namespace

void UITutorialView::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITutorialView>("UITutorialView");
}

void UITutorialView::Awake() {
    GameObject* self = GetGameObject();
    m_content = self->Find("Content");
    for (size_t i = 0; i < m_dims.size(); ++i) {
        m_dims[i] = self->Find(std::string("Content/") + kDimNames[i]);
    }
    if (GameObject* frame = self->Find("Content/Frame")) {
        m_frame = frame->GetComponent<platform::ui::Image>();
    }
    m_arrow = self->Find("Content/Arrow");
    m_textBox = self->Find("Content/TextBox");
    if (GameObject* text = self->Find("Content/TextBox/Text")) {
        m_text = text->GetComponent<platform::ui::Text>();
    }
    // Only the content is switched off and on, not the view's own object, so that LateUpdate can
    // go on and show a later step.
    SetActive(m_content.Get(), false);
}

tasks::UITutorialController* UITutorialView::Controller() const {
    return m_controller != nullptr ? m_controller : TutorialTargets::Controller();
}

bool UITutorialView::IsShown() const {
    const GameObject* content = m_content.Get();
    return content != nullptr && content->IsActiveSelf();
}

// Converts two opposite corners and sorts them with min and abs, so width and height are never
// negative whichever way the axes run. The result is empty when there is no rectangle or a corner
// cannot be converted.
Rect UITutorialView::ToLocal(const Rect& screen) const {
    const auto* rect = GetGameObject()->GetComponent<platform::ui::RectTransform>();
    const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(GetGameObject());
    const platform::ui::Camera* camera = canvas != nullptr ? canvas->GetEventCamera() : nullptr;
    Vector2 a;
    Vector2 b;
    if (rect == nullptr ||
        !platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}, camera,
                                                                                a) ||
        !platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, {screen.x + screen.width, screen.y + screen.height}, camera, b)) {
        return {};
    }
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Expects a rectangle in the overlay's local space, given by its lower corner and size, and sets
// the object by its centre: {100, 50, 80, 40} becomes position (140, 70) with size (80, 40).
// Negative sizes become zero.
void UITutorialView::Place(GameObject* object, const Rect& local) const {
    auto* rect = object != nullptr ? object->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // Centred on the overlay's own centre, which its local space has at its pivot.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({local.x + local.width * 0.5f, local.y + local.height * 0.5f});
    rect->SetSizeDelta({std::max(local.width, 0.0f), std::max(local.height, 0.0f)});
}

void UITutorialView::Dim(const Rect* hole) {
    const auto* own = GetGameObject()->GetComponent<platform::ui::RectTransform>();
    const Rect all = own != nullptr ? own->GetRect() : Rect{};
    if (hole == nullptr) {
        // One piece covers the whole overlay; the other three are hidden, or strips from an
        // earlier hole would darken parts twice.
        Place(m_dims[0].Get(), all);
        SetActive(m_dims[0].Get(), true);
        for (size_t i = 1; i < m_dims.size(); ++i) {
            SetActive(m_dims[i].Get(), false);
        }
        return;
    }
    const float top = hole->y + hole->height;
    const float right = hole->x + hole->width;
    // Top and bottom run the full width and the sides fill only the hole's height, so no strips
    // overlap. With the overlay {-540, -960, 1080, 1920} and the hole {-100, 200, 200, 100}, the
    // top is 660 high, the bottom 1160, and each side is 440 wide and 100 high.
    const Rect parts[4] = {
        {all.x, top, all.width, all.y + all.height - top},
        {all.x, all.y, all.width, hole->y - all.y},
        {all.x, hole->y, hole->x - all.x, hole->height},
        {right, hole->y, all.x + all.width - right, hole->height},
    };
    for (size_t i = 0; i < m_dims.size(); ++i) {
        Place(m_dims[i].Get(), parts[i]);
        // A hole that reaches past an edge leaves that strip with a zero or negative size, so it
        // is hidden.
        SetActive(m_dims[i].Get(), parts[i].width > 0 && parts[i].height > 0);
    }
}

void UITutorialView::ShowArrow(const Rect& hole, int direction) {
    GameObject* arrow = m_arrow.Get();
    auto* rect = arrow != nullptr ? arrow->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const Vector2 size = rect->GetSizeDelta();
    const float cx = hole.x + hole.width * 0.5f;
    const float cy = hole.y + hole.height * 0.5f;
    // The arrow art points right: it stands on the named side of the target and points at it.
    Vector2 at{cx, cy};
    float angle = 0.0f;
    switch (direction) {
    case Ui::Up:
        // The turned arrow's length is still size.x, so half of that is added, not half the
        // height. With the hole's upper edge at 150 and an arrow 60 long, the centre is at 150 +
        // 24 + 30 = 204 and the tip at 174.
        at = {cx, hole.y + hole.height + kArrowGap + size.x * 0.5f};
        angle = -90.0f;
        break;
    case Ui::Down:
        at = {cx, hole.y - kArrowGap - size.x * 0.5f};
        angle = 90.0f;
        break;
    case Ui::Left:
        at = {hole.x - kArrowGap - size.x * 0.5f, cy};
        angle = 0.0f;
        break;
    case Ui::Right:
        at = {hole.x + hole.width + kArrowGap + size.x * 0.5f, cy};
        angle = 180.0f;
        break;
    default:
        // Any other arrow value means no arrow; hiding it also clears the one left by an earlier
        // step.
        SetActive(arrow, false);
        return;
    }
    // Place takes a corner, so the centre is moved back by half the size; the arrow keeps its own
    // size, which the next refresh reads again.
    Place(arrow, {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y});
    rect->SetLocalEulerAngles({0.0f, 0.0f, angle});
    SetActive(arrow, true);
}

void UITutorialView::Refresh() {
    tasks::UITutorialController* controller = Controller();
    const auto* step = controller != nullptr ? ShownStep(*controller) : nullptr;
    if (step == nullptr) {
        SetActive(m_content.Get(), false);
        // Forgetting the key makes the next shown step set its text again, even if it is the same
        // one.
        m_shownKey.clear();
        return;
    }
    SetActive(m_content.Get(), true);
    const std::optional<tasks::TutorialTarget> target = controller->GetUITutorialTransform();
    if (target) {
        const Rect screen = target->screenRect();
        const Rect local = ToLocal(screen);
        // The margin goes on every side: {100, 50, 80, 40} becomes {88, 38, 104, 64}. The arrow's
        // gap is therefore counted from the frame, not from the target.
        const Rect hole{local.x - kFrameMargin, local.y - kFrameMargin, local.width + 2 * kFrameMargin,
                        local.height + 2 * kFrameMargin};
        Dim(&hole);
        if (platform::ui::Image* frame = m_frame.Get()) {
            const bool round = step->ui().highlight_mask() == Ui::Circle;
            if (const platform::ui::UISystem* ui = platform::ui::UISystem::Current()) {
                frame->SetSprite(ui->ResolveSprite(round ? "Match3Tutorial/TutorialHighlightCircle"
                                                         : "Match3Tutorial/TutorialHighlightRect"));
            }
            // The square frame is sliced so that its borders keep their thickness at any target
            // size; the round one is scaled whole.
            frame->SetType(round ? platform::ui::Image::Type::Simple : platform::ui::Image::Type::Sliced);
            Place(frame->GetGameObject(), hole);
            SetActive(frame->GetGameObject(), true);
        }
        ShowArrow(hole, step->ui().arrow_type());
    } else {
        Dim(nullptr);
        if (platform::ui::Image* frame = m_frame.Get()) {
            SetActive(frame->GetGameObject(), false);
        }
        SetActive(m_arrow.Get(), false);
    }
    const std::string& key = step->text().key();
    SetActive(m_textBox.Get(), !key.empty());
    if (!key.empty()) {
        if (auto* box = m_textBox.Get() ? m_textBox.Get()->GetComponent<platform::ui::RectTransform>() : nullptr) {
            // The position is set on every refresh, outside the key check below, because two steps
            // can share a text and differ in place.
            box->SetAnchoredPosition({step->text().x(), step->text().y()});
        }
        // Refresh runs every frame, so the string is set only when the key changes.
        if (platform::ui::Text* text = m_text.Get(); text != nullptr && key != m_shownKey) {
            text->SetLocalizedString(platform::l10n::LocalizedString(kStringTable, key));
        }
    }
    // Also stored when empty, so a step without text makes the next text count as new.
    m_shownKey = key;
}

} // namespace orvel::meta::story::tutorial
