#pragma once
// The pager of the level start panel's gift packs: a PageView whose pages spread over the whole scroll
// range (page i at i / (size - 1), 0 with fewer than two pages), so the first page sits at the left edge
// and the last at the right. Its owner rolls it on a timer and skips a roll while the player drags.
//
//   if (!pager->IsDragging()) pager->SetIndex((pager->GetIndex() + 1) % pager->GetSize());

#include "ui/framework/views/PageView.h"

namespace orvel::ui {

class GiftPackPageView : public PageView {
public:
    float GetNormalizedPosition(int index) const override;
    bool IsDragging() const { return m_Dragging; }
};

} // namespace orvel::ui
