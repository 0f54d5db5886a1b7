#pragma once
// A widget's offer of a tooltip: which tooltip prefab to use and what to show in it, reward mode (ids and
// counts) or text mode (an empty `Rewards` list: `Title` in a `Width` x `Height` box).
//
//   trigger->DisplayTooltip({11, 12}, {50, 3}, anchor, 3, 0, 0, 0, 1.0f, "Rewards");
//   trigger->DisplayTooltip(anchor, 400, 160, "Collect stars in levels.");
//
// `toolTip` is the last instance it created (null until that one has loaded). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <vector>

namespace orvel::ui {

class Tooltip;

class TooltipTrigger : public platform::Component {
public:
    std::string tooltip;
    std::vector<int> Rewards;
    std::vector<int> Nums;
    platform::ObjectRef<platform::GameObject> Root;
    int LimitW = 1;
    int OffsetW = 0;
    int OffsetH = 0;
    float Scale = 1.0f;
    int ConstraintCount = 0;
    std::string Title;
    int Width = 0;
    int Height = 0;
    platform::ObjectRef<Tooltip> toolTip;

    void DisplayTooltip(std::vector<int> pRewards, std::vector<int> pNums, platform::GameObject* pRoot, int pLimitW,
                        int pOffsetW, int pOffsetH, int pConstraintCount, float pScale, std::string pTitle);
    void DisplayTooltip(platform::GameObject* pRoot, int w, int h, std::string pContent);
    void SetData(std::vector<int> pRewards, std::vector<int> pNums, platform::GameObject* pRoot, int pLimitW,
                 int pOffsetW, int pOffsetH, int pConstraintCount, float pScale, std::string pTitle);
};

} // namespace orvel::ui
