#pragma once
// The season page's card carousel: one chapter card per item, side by side, the current card in the middle
// and full size, its neighbours smaller. A swipe moves it and snaps to the nearest card.
//
//   carousel->UpdateData({{&chapter1}, {&chapter2}});   // cards from the template, the first one current
//   carousel->JumpTo(1);                               // at once
//   carousel->SelectCell(0);                           // an animated scroll
//   carousel->PlayCompleteAni();                       // the finished mark on the current card
//
// JumpTo and SelectCell do nothing for an index outside the cards or the current one. Main thread only.

#include "meta/story/tasks/StoryTypes.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"

#include <vector>

namespace orvel::platform::ui {
class RectTransform;
}

namespace orvel::meta::story::taskmap {

class UIKxChapterCard;

namespace cfg = ::Orvel::Match3::Config;
using tasks::ChapterStatus;

// One card of the carousel.
struct ItemData {
    const cfg::ChapterInfo* chapter = nullptr;
};

class ChapterScrollView : public platform::Component,
                          public platform::ui::IBeginDragHandler,
                          public platform::ui::IDragHandler,
                          public platform::ui::IEndDragHandler {
public:
    static constexpr float kSelectSeconds = 0.35f;

    // --- set in the asset ---
    platform::ObjectRef<UIKxChapterCard> CardPrefab; // the inactive template
    platform::ObjectRef<platform::ui::RectTransform> Content;
    float Spacing = 640.0f;  // distance between two card centres
    float SideScale = 0.85f; // scale of a neighbour card

    void UpdateData(const std::vector<ItemData>& items);
    void JumpTo(int index);
    void SelectCell(int index);
    void PlayCompleteAni();

    int CurrentIndex() const { return m_current; }
    int Count() const { return static_cast<int>(m_cells.size()); }
    UIKxChapterCard* Cell(int index) const;
    // The scroll position in cards (the current card's index once a move ends).
    float Position() const { return m_position; }

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

    // Registers "ChapterScrollView" with its asset fields.
    static void RegisterType();

protected:
    void Update() override;

private:
    bool Accepts(int index) const { return index >= 0 && index < Count() && index != m_current; }
    // The animated move to a card, unguarded.
    void ScrollTo(int index);
    void Layout();

    std::vector<platform::ObjectRef<UIKxChapterCard>> m_cells;
    int m_current = 0;
    float m_position = 0.0f;
    bool m_dragging = false;
};

} // namespace orvel::meta::story::taskmap
