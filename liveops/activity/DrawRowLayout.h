#pragma once
// Where the prize cells of a draw's result sit (the gacha's and the lucky draw's show): up to five in one
// centred row at height 0; six or more in two rows at heights 150 and -150, the upper one holding the
// larger half (ceil(n / 2)). Cells are `spacing` apart, each row centred on 0.
//
//   for (int i = 0; i < n; ++i) cell[i]->SetAnchoredPosition(DrawCellPosition(n, i));   // ten: two rows of five

#include "platform/ui/layout/RectTransform.h"

namespace orvel::liveops::activity {

inline platform::ui::Vector2 DrawCellPosition(int n, int i, float spacing = 300.0f) {
    if (n <= 5) {
        return {(static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * spacing, 0.0f};
    }
    const int upper = (n + 1) / 2;
    const int row = i / upper;
    const int column = row == 0 ? i : i - upper;
    const int inRow = row == 0 ? upper : n - upper;
    return {(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * spacing,
            150.0f - 300.0f * static_cast<float>(row)};
}

} // namespace orvel::liveops::activity
