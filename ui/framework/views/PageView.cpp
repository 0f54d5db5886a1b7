/*
 * Keeps a target page in m_Index and lets LateUpdate ease the scroll position towards it. Init,
 * LateUpdate and the drag threshold all ask the virtual GetNormalizedPosition, so an override
 * moves the pages and the threshold together. SetIndex and OnEndDrag change the index and clear
 * m_Velocity, so easing starts from rest.
 */
#include "ui/framework/views/PageView.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <cmath>

namespace orvel::ui {

using platform::ui::PointerEventData;

void PageView::Awake() {
    m_ScrollRect = GetComponent<platform::ui::ScrollRect>();
}

float PageView::Position() const {
    const platform::ui::ScrollRect* scroll = m_ScrollRect.Get();
    return scroll != nullptr ? scroll->GetHorizontalNormalizedPosition() : 0.0f;
}

void PageView::Init(int index, int size) {
    m_Index = index;
    // Stored before the call below, which divides by it.
    m_Size = size;
    if (platform::ui::ScrollRect* scroll = m_ScrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(GetNormalizedPosition(index));
    }
}

void PageView::SetIndex(int index) {
    if (index == m_Index) {
        return;
    }
    // Stored before the event is raised, so a listener that calls GetIndex sees the new page.
    m_Index = index;
    m_Velocity = 0.0f;
    m_OnPageChanged.Invoke(index);
}

float PageView::GetNormalizedPosition(int index) const {
    if (m_Size < 2) {
        return 0.0f;
    }
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(m_Size);
}

void PageView::LateUpdate() {
    platform::ui::ScrollRect* scroll = m_ScrollRect.Get();
    if (m_Dragging || scroll == nullptr) {
        return;
    }
    const float target = GetNormalizedPosition(m_Index);
    const float current = scroll->GetHorizontalNormalizedPosition();
    if (platform::ui::Approximately(current, target)) {
        return;
    }
    const platform::Time& time = GetTime();
    // With m_Speed 0.25 the smoothing time is four frames long, about 0.067 seconds at 60 frames
    // per second.
    const float smoothTime = static_cast<float>(time.UnscaledDeltaTime()) / m_Speed;
    scroll->SetHorizontalNormalizedPosition(
        platform::ui::SmoothDamp(current, target, m_Velocity, smoothTime, static_cast<float>(time.DeltaTime())));
}

void PageView::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    m_Dragging = true;
    m_StartPosition = Position();
}

void PageView::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    m_Dragging = false;
    m_Velocity = 0.0f;
    const float position = Position();
    // For four pages the position of page 1 is 0.375, which makes the threshold 0.0375. With fewer
    // than two pages the threshold is 0, and the index checks below keep the page.
    if (std::fabs(position - m_StartPosition) <= 0.1f * GetNormalizedPosition(1)) {
        return; // eases back to the page it left
    }
    if (position > m_StartPosition) {
        if (m_Index < m_Size - 1) {
            ++m_Index;
            m_OnPageChanged.Invoke(m_Index);
        }
    } else if (m_Index >= 1) {
        --m_Index;
        m_OnPageChanged.Invoke(m_Index);
    }
}

} // namespace orvel::ui
