/*
 * Assembles the console's larger pieces from the plain widgets. CreatePanel lays out two scroll
 * views and a close button, then hands the scroll contents to a UICheatPanel component. That
 * panel's Init later calls CreateContent for each page, with the right-hand content as parent.
 */
#include "debug/shell/UICheatUtility.h"

#include "debug/content/UICheatBaseContent.h"
#include "debug/shell/UICheatPanel.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::debug {

using namespace platform::ui;
using platform::GameObject;

namespace {

constexpr float kLeftColumnWidth = 280.0f;
constexpr float kColumnGap = 10.0f;
constexpr float kCloseSize = 60.0f;
constexpr float kCloseInset = 20.0f;
constexpr float kTabSpacing = 4.0f;

} // namespace

RectTransform* UICheatUtility::CreateContent(const std::string& name, GameObject* parent, UICheatBaseContent& content) {
    GameObject* object = CreateGameObject(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    Stretch(*rect);
    object->AddComponent<Image>()->SetColor(Color::Clear());
    auto* layout = AddFullWidthLayout<VerticalLayoutGroup>(object);
    layout->SetPadding({20, 20, 10, 20});
    layout->SetSpacing(5.0f);
    // Last, so that the rows the content adds find the column layout, padding and spacing already
    // in place.
    content.Init(rect);
    return rect;
}

UICheatPanel* UICheatUtility::CreatePanel(GameObject* parent) {
    GameObject* panel = CreateGameObject("CheatPanel", parent);
    Stretch(*panel->GetComponent<RectTransform>());
    panel->AddComponent<Image>()->SetColor(kPanelColor);

    GameObject* left = CreateScrollView("LeftScrollView", panel);
    auto* leftRect = left->GetComponent<RectTransform>();
    // Both x anchors sit on the left edge, so the size delta's x is the column's width itself,
    // while the y anchors span the parent and a delta of 0 means full height.
    leftRect->SetAnchors({0, 0}, {0, 1});
    leftRect->SetAnchoredPosition({0, 0});
    leftRect->SetSizeDelta({kLeftColumnWidth, 0});
    leftRect->SetPivot({0, 0.5f});
    GameObject* leftContent = left->Find("Viewport/Content");
    AddFullWidthLayout<VerticalLayoutGroup>(leftContent)->SetSpacing(kTabSpacing);

    GameObject* right = CreateScrollView("RightScrollView", panel);
    auto* rightRect = right->GetComponent<RectTransform>();
    rightRect->SetAnchors({1, 0}, {1, 1});
    rightRect->SetAnchoredPosition({0, 0});
    rightRect->SetPivot({1, 0.5f});
    // Size delta equals width only where the parent's x anchors coincide. For a parent 800 wide
    // the page column gets 800 - 280 - 10 = 510; it is worked out once, here, and does not follow
    // a later resize.
    const float parentWidth = parent->GetComponent<RectTransform>()->GetSizeDelta().x;
    rightRect->SetSizeDelta({parentWidth - kLeftColumnWidth - kColumnGap, 0});
    GameObject* rightContent = right->Find("Viewport/Content");
    AddFullWidthLayout<HorizontalLayoutGroup>(rightContent);

    platform::ObjectRef<GameObject> self(panel);
    // Closing only deactivates the panel, so its tabs and the selected index survive until the
    // next Init.
    RectTransform* close = CreateButton("X", panel, [self] {
        if (GameObject* p = self.Get()) {
            p->SetActive(false);
            platform::log::Info("[Cheat] panel closed");
        }
    });
    close->SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot are both the top right corner, so the button covers 20 to 80 units in from
    // the top and right edges.
    close->SetAnchoredPosition({-kCloseInset, -kCloseInset});
    close->SetSizeDelta({kCloseSize, kCloseSize});
    close->SetPivot({1, 1});

    auto* component = panel->AddComponent<UICheatPanel>();
    // Both references must be set before UICheatPanel::Init, which builds no tabs while either is
    // null.
    component->LeftContent = leftContent->GetComponent<RectTransform>();
    component->RightContent = rightContent->GetComponent<RectTransform>();
    return component;
}

} // namespace orvel::debug
