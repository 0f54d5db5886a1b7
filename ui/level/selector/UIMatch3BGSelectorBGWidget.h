#pragma once
// One background cell of the selector: its picture, the lock cover while the player does not own it, the
// in-use mark on the player's choice and the highlight. "Select" and "Lock" both report the cell to the
// selector; "Jump2Src" does nothing.
//
//   cell->RefreshUI(data, [this](UIMatch3BGSelectorBGWidget* c) { OnSelected(c); }, /*isSelected=*/true);
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"
#include "ui/level/background/UIMatch3BG.h"

#include <functional>

namespace orvel::platform::ui {
class Button;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

class UIMatch3BGSelectorBGWidget : public UIWidget {
public:
    using SelectCallback = std::function<void(UIMatch3BGSelectorBGWidget*)>;

    void RefreshUI(const Match3BgData& data, SelectCallback selectCallback, bool isSelected);
    void SetSelected(bool selected);
    void SetCurrUsing(bool inUse);

    const Match3BgData& BgData() const { return m_BgData; }
    int32_t ItemId() const;
    bool IsOwned() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    Match3BgData m_BgData;
    SelectCallback m_SelectCallback;
    platform::ObjectRef<platform::ui::Button> m_Lock;
    platform::ObjectRef<platform::GameObject> m_SelectEffect;
    platform::ObjectRef<platform::GameObject> m_CurrUsing;
    platform::ObjectRef<SpriteLoader> m_Img;
};

} // namespace orvel::ui::level
