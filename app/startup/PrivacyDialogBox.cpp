/*
 * Builds a modal dialog out of plain UI objects and returns its answer through a callback. The
 * constructor registers the box as the dialog's presenter; Present then creates a canvas with a
 * dim layer, a card and one button, and keeps its root in m_root. A click takes the stored
 * callback, dismisses the box and only then runs the callback. The destructor unregisters before
 * it removes what is still up.
 */
#include "app/startup/PrivacyDialogBox.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::app {

namespace pui = platform::ui;

namespace {

// Reports where the button is once the box has been laid out.
class ButtonReport final : public platform::Component {
public:
    platform::ObjectRef<platform::GameObject> button;

protected:
    void LateUpdate() override {
        // Present builds a new root with a new reporter each time, so this flag limits the line to
        // one per box, not one per run.
        if (m_reported || button.Get() == nullptr) {
            return;
        }
        m_reported = true;
        platform::log::Info("[UI] privacy dialog shown, button {}", platform::ui::WindowPosition(*button.Get()));
    }

private:
    bool m_reported = false;
};

// With equal anchors the size is the object's own, as for the 880 by 560 card. With stretched
// anchors it is added to the parent's extent, which is why it can be negative: the message's
// {-120, -330} inside the card leaves 760 by 230.
pui::RectTransform* Rect(platform::GameObject* object, pui::Vector2 anchorMin, pui::Vector2 anchorMax, pui::Vector2 size,
                        pui::Vector2 at = {}) {
    auto* rect = object->AddComponent<pui::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

pui::Image* SlicedImage(platform::GameObject* object, std::string_view sprite) {
    auto* image = object->AddComponent<pui::Image>();
    // Sprites are resolved through the current UI system; without one the image stays, but has no
    // sprite and keeps its default type.
    if (const pui::UISystem* system = pui::UISystem::Current()) {
        image->SetSprite(system->ResolveSprite(sprite));
        image->SetType(pui::Image::Type::Sliced);
    }
    return image;
}

pui::Text* Label(platform::GameObject* object, const std::string& text, int size, pui::Color colour, bool bold) {
    auto* label = object->AddComponent<pui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(bold ? pui::Text::FontStyle::Bold : pui::Text::FontStyle::Normal);
    label->SetAlignment(pui::TextAnchor::MiddleCenter);
    label->SetColor(colour);
    // The caption covers the whole button, so a label that took raycasts would lie between the
    // touch and the button beneath it.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

PrivacyDialogBox::PrivacyDialogBox(platform::Scene& scene, platform::services::PrivacyDialogStandIn& dialog)
    : m_scene(scene), m_dialog(dialog) {
    m_dialog.SetPresenter(this);
}

PrivacyDialogBox::~PrivacyDialogBox() {
    // Unregistering comes first, so the dialog no longer holds this presenter while the rest of it
    // is torn down.
    m_dialog.SetPresenter(nullptr);
    Dismiss();
}

void PrivacyDialogBox::Present(const std::string& title, const std::string& message, const std::string& button,
                               std::function<void()> press) {
    // At most one box is up: m_root tracks a single root, and an older box would be out of reach
    // once it is overwritten below.
    Dismiss();
    const pui::Color ink{0.16f, 0.12f, 0.2f, 1.0f};
    platform::GameObject* root = m_scene.CreateObject("PrivacyDialog");
    Rect(root, {0, 0}, {1, 1}, {});
    auto* canvas = root->AddComponent<pui::Canvas>();
    canvas->SetRenderMode(pui::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<pui::CanvasScaler>()->SetScreenMatchMode(pui::CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<pui::GraphicRaycaster>();

    // The dim takes every touch that misses the card's button.
    platform::GameObject* dim = root->CreateChild("Dim");
    Rect(dim, {0, 0}, {1, 1}, {});
    dim->AddComponent<pui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    platform::GameObject* card = root->CreateChild("Card");
    Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 560});
    SlicedImage(card, "UICommon/PanelFrame");
    platform::GameObject* heading = card->CreateChild("Title");
    Rect(heading, {0, 1}, {1, 1}, {-80, 110}, {0, -95});
    Label(heading, title, 56, ink, true);
    platform::GameObject* text = card->CreateChild("Message");
    Rect(text, {0, 0}, {1, 1}, {-120, -330}, {0, 15});
    Label(text, message, 40, ink, false);

    platform::GameObject* buttonObject = card->CreateChild("Button");
    Rect(buttonObject, {0.5f, 0}, {0.5f, 0}, {360, 120}, {0, 100});
    SlicedImage(buttonObject, "UICommon/ButtonGo");
    platform::GameObject* caption = buttonObject->CreateChild("Text");
    Rect(caption, {0, 0}, {1, 1}, {});
    Label(caption, button, 48, pui::Color::White(), true);
    auto* clickable = buttonObject->AddComponent<pui::Button>();
    clickable->OnClick().AddListener([this, press = std::move(press)]() mutable {
        // Once: the box goes at the end of this frame and the press is handed to the dialog.
        if (!press) {
            return;
        }
        // A moved-from std::function has an unspecified state, so press is cleared explicitly for
        // the check above to stop a second click in the same frame. The callback runs after
        // Dismiss; in the other order, a callback that presents a new box would see that box
        // removed.
        auto pressed = std::move(press);
        press = nullptr;
        Dismiss();
        pressed();
    });
    root->AddComponent<ButtonReport>()->button = buttonObject;
    m_root = root;
}

void PrivacyDialogBox::Dismiss() {
    // The reference is null when no box is up, so a repeated call destroys nothing.
    if (platform::GameObject* root = m_root.Get()) {
        platform::Destroy(root);
    }
    m_root.Reset();
}

} // namespace orvel::app
