#pragma once
// A tab of the pass's task page: its base on while selected, its icon and text opaque white while
// selected and at 60 % otherwise.
//
//   tab->Refresh(true);
//
// Children bound by name: "IconImg", "BaseImg" (images), "Text" (text). Main thread only.

#include "ui/framework/UIWidget.h"

namespace orvel::shop::battlepass {

class UIBattlepassTaskTabWidget : public ui::UIWidget {
public:
    static constexpr float kUnselectedAlpha = 0.6f;

    void Refresh(bool selected);
};

} // namespace orvel::shop::battlepass
