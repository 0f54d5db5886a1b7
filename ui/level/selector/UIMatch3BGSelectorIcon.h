#pragma once
// The background selector's button in the level panels (the start panel and the level screen). Its "Btn"
// opens the selector, over the start panel when that is loaded, else pushed; before a gold level or a hard
// or super-hard main level, whose backgrounds are fixed, it shows the toast "Error_SpecialLevelBgNoChange"
// instead.
//
//   icon->OnClick();      // what a tap on "Btn" does
//
// Main thread only.

#include "ui/framework/UIWidget.h"

namespace orvel::ui::level {

class UIMatch3BGSelectorIcon : public UIWidget {
public:
    static constexpr std::string_view kSelectorName = "ui_checkerboard_Main";

    void OnClick();
    // The next level's background is fixed (gold, hard and super-hard main levels).
    static bool IsSpecialLevel();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::ui::level
