/*
 * Pins the first page to position 0 and the last to 1; five pages step by 0.25.
 */
#include "ui/framework/views/GiftPackPageView.h"

namespace orvel::ui {

float GiftPackPageView::GetNormalizedPosition(int index) const {
    if (GetSize() < 2) {
        return 0.0f;
    }
    return static_cast<float>(index) / static_cast<float>(GetSize() - 1);
}

} // namespace orvel::ui
