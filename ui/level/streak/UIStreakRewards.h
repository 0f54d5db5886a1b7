#pragma once
// The row of streak slots: "NoneItem" for no win yet, "OneItem", "TwoItem" and "ThreeItem" for one, two and
// three or more wins; "FourItem" stays hidden for a count. The list form picks the slot by the number of
// rewards (none to four).
//
//   rewards->Show(2);                          // "TwoItem"
//   rewards->Show(std::vector<std::string>{"1", "2:2"});

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::ui::level {

class UIStreakRewardsItem;

class UIStreakRewards : public UIWidget {
public:
    void Show(int32_t streak);
    void Show(const std::vector<std::string>& rewards);
    // The slot for 1 to 4, else null.
    UIStreakRewardsItem* GetItem(int32_t count);
    // The slot shown (0 to 4: none to four), -1 for none.
    int32_t Shown();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void ShowOnly(int32_t slot);

    bool m_IsInit = false;
    std::array<platform::ObjectRef<UIStreakRewardsItem>, 5> m_Items;
};

} // namespace orvel::ui::level
