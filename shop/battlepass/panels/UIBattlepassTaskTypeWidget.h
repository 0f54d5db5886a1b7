#pragma once
// One task-type entry of the pass's task page: a selected and an unselected look, and a select button.
//
//   entry->RefreshUI([&](UIBattlepassTaskTypeWidget& picked) { ... });   // replaces the earlier callback
//   entry->ExchangeStatus(true);                                           // the selected look
//
// Children bound by name: "Select" (button, off while selected), "SelectModel", "UnselectModel" (objects),
// "BaseImg" (image, on while selected). Main thread only.

#include "ui/framework/UIWidget.h"

#include <functional>

namespace orvel::shop::battlepass {

class UIBattlepassTaskTypeWidget : public ui::UIWidget {
public:
    void RefreshUI(std::function<void(UIBattlepassTaskTypeWidget&)> onSelect);
    void ExchangeStatus(bool selected);
    void OnSelectClick();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::function<void(UIBattlepassTaskTypeWidget&)> OnSelect;
};

} // namespace orvel::shop::battlepass
