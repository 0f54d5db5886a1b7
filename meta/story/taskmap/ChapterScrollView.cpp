/*
 * The scroll position is a float counted in cards, and Layout alone turns it into the place and
 * size of each card. Jumps, tweens and drags change m_position and then call Layout. Every tween
 * has this component as its target, so a new move first kills the one still running.
 */
#include "meta/story/taskmap/ChapterScrollView.h"

#include "meta/story/taskmap/UIKxChapterCard.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/EventData.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::story::taskmap {

using platform::ui::Tweens::Kill;

void ChapterScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<ChapterScrollView>("ChapterScrollView")
        .Field("Spacing", &ChapterScrollView::Spacing)
        .Field("SideScale", &ChapterScrollView::SideScale)
        .Field("CardPrefab", &ChapterScrollView::CardPrefab)
        .Field("Content", &ChapterScrollView::Content);
}

void ChapterScrollView::UpdateData(const std::vector<ItemData>& items) {
    for (const auto& cell : m_cells) {
        if (UIKxChapterCard* card = cell.Get()) {
            platform::Destroy(card->GetGameObject());
        }
    }
    m_cells.clear();
    // A tween left over from the old cards would go on writing its position over the new ones.
    Kill(this);
    m_current = 0;
    m_position = 0.0f;
    UIKxChapterCard* prefab = CardPrefab.Get();
    platform::ui::RectTransform* content = Content.Get();
    // The old cards are already gone here, so without a template or content the carousel stays
    // empty.
    if (prefab == nullptr || content == nullptr) {
        return;
    }
    for (const ItemData& item : items) {
        platform::GameObject* object = platform::ui::Instantiate(*prefab->GetGameObject(), content->GetGameObject());
        auto* card = object != nullptr ? object->GetComponent<UIKxChapterCard>() : nullptr;
        // A skipped item leaves no gap: if the second of three items gives no card, the third
        // becomes card 1.
        if (card == nullptr) {
            continue;
        }
        object->SetActive(true);
        card->SetData(item);
        m_cells.emplace_back(card);
    }
    Layout();
}

UIKxChapterCard* ChapterScrollView::Cell(int index) const {
    return index >= 0 && index < Count() ? m_cells[static_cast<size_t>(index)].Get() : nullptr;
}

void ChapterScrollView::JumpTo(int index) {
    if (!Accepts(index)) {
        return;
    }
    Kill(this);
    m_current = index;
    m_position = static_cast<float>(index);
    Layout();
}

void ChapterScrollView::SelectCell(int index) {
    if (Accepts(index)) {
        ScrollTo(index);
    }
}

void ChapterScrollView::ScrollTo(int index) {
    Kill(this);
    // Set when the move starts, not when it ends. CurrentIndex() therefore names the target while
    // Position() is still on its way, and a repeated SelectCell for that card is refused instead
    // of restarting the tween.
    m_current = index;
    platform::ui::Tweens::Float(m_position, static_cast<float>(index), kSelectSeconds,
                                [this](float value) {
                                    m_position = value;
                                    Layout();
                                })
        .SetTarget(this)
        .SetLink(GetGameObject());
}

void ChapterScrollView::PlayCompleteAni() {
    if (UIKxChapterCard* card = Cell(m_current)) {
        card->PlayCompleteAni();
    }
}

void ChapterScrollView::OnBeginDrag(platform::ui::PointerEventData&) {
    Kill(this);
    m_dragging = true;
}

void ChapterScrollView::OnDrag(platform::ui::PointerEventData& data) {
    // Spacing is a divisor below. With no cards the upper limit would be -0.7, under the lower one
    // of -0.3, which std::clamp does not allow.
    if (Spacing <= 0.0f || Count() == 0) {
        return;
    }
    // Pointer deltas are screen pixels; the cards are laid out in canvas units.
    const float scale =
        std::max(GetGameObject()->GetComponent<platform::ui::RectTransform>()->GetLossyScale().x, 1e-4f);
    // A swipe to the left has a negative delta and raises the position: -32 pixels at scale 0.5
    // and spacing 640 move it by 32 / 320 = 0.1 card. The ends give by 0.3 card, so three cards
    // range from -0.3 to 2.3.
    m_position = std::clamp(m_position - data.delta.x / (scale * Spacing), -0.3f, static_cast<float>(Count()) - 0.7f);
    Layout();
}

void ChapterScrollView::OnEndDrag(platform::ui::PointerEventData&) {
    m_dragging = false;
    // Back to the same card too: the snap always runs.
    ScrollTo(std::clamp(static_cast<int>(std::lround(m_position)), 0, std::max(Count() - 1, 0)));
}

void ChapterScrollView::Update() {
    if (m_dragging) {
        Layout();
    }
}

void ChapterScrollView::Layout() {
    for (int i = 0; i < Count(); ++i) {
        UIKxChapterCard* card = Cell(i);
        if (card == nullptr) {
            continue;
        }
        const float offset = static_cast<float>(i) - m_position;
        auto* rect = card->GetGameObject()->GetComponent<platform::ui::RectTransform>();
        rect->SetAnchoredPosition({offset * Spacing, 0.0f});
        // The scale falls evenly over the first card of distance and then stays. With SideScale
        // 0.85 it is 1 at offset 0, 0.925 at 0.5 and 0.85 from 1 on.
        const float scale = 1.0f - (1.0f - SideScale) * std::min(std::fabs(offset), 1.0f);
        rect->SetLocalScale({scale, scale, 1.0f});
    }
}

} // namespace orvel::meta::story::taskmap
