#pragma once
// The console's add props tab: an item id ("PropID") and the player's count of it ("PropNum"), raised
// through PlayerData::AddItem or lowered through MinusProp, both with EItemReason::None; and the event
// buttons, each reaching its controller through the player state's slot (an empty slot, or a feature that
// does not run, makes its button do nothing): finish the current puzzle, one more level of the total pass,
// reopen the limited make-up event's tasks, forget the gacha purchase counts; "获取所有衣服" grants one of
// every make-up item but the suits.
//
//   controller.Register("添加道具", std::make_shared<UICheatPropContent>());

#include "debug/content/UICheatBaseContent.h"
#include "debug/pages/CheatPlayerModels.h"

#include <cstdint>

namespace orvel::debug {

class UICheatPropContent : public UICheatBaseContent {
public:
    explicit UICheatPropContent(CheatPlayerSources sources = CheatPlayerSources::FromUIServices());

    // The item of the "PropID" row; kept across rebuilds of the page.
    int32_t CurrentPropId = 0;
    // Raised by the "PropID" row when it sets CurrentPropId.
    platform::ui::UIEvent<> OnPropChange;

    // The count of CurrentPropId becomes `value`: a rise through AddItem, a fall through MinusProp.
    void ChangePropNum(int32_t value);
    void OnFinishAllPuzzle();
    void OnFinishAllTotalPass();
    void OnClearAllLimitMakeup();
    void OnClearGachaReward();
    void OnGetAllCloths();

protected:
    void OnInit() override;

private:
    CheatPlayerSources m_Sources;
};

} // namespace orvel::debug
