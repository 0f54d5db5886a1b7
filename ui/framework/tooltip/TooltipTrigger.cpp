/*
 * Stores what a widget wants shown and hands itself to TooltipManager, which copies the fields at
 * once. One DisplayTooltip overload fills the reward fields and the other the text fields; the
 * manager tells them apart by whether `Rewards` is empty.
 */
#include "ui/framework/tooltip/TooltipTrigger.h"

#include "ui/framework/tooltip/TooltipManager.h"

namespace orvel::ui {

void TooltipTrigger::SetData(std::vector<int> pRewards, std::vector<int> pNums, platform::GameObject* pRoot,
                             int pLimitW, int pOffsetW, int pOffsetH, int pConstraintCount, float pScale,
                             std::string pTitle) {
    // `Width` and `Height` are not touched. With an empty `pRewards` the manager therefore shows
    // `pTitle` as text in the box size stored last.
    Rewards = std::move(pRewards);
    Nums = std::move(pNums);
    Root = pRoot;
    LimitW = pLimitW;
    OffsetW = pOffsetW;
    OffsetH = pOffsetH;
    ConstraintCount = pConstraintCount;
    Scale = pScale;
    Title = std::move(pTitle);
}

void TooltipTrigger::DisplayTooltip(std::vector<int> pRewards, std::vector<int> pNums, platform::GameObject* pRoot,
                                    int pLimitW, int pOffsetW, int pOffsetH, int pConstraintCount, float pScale,
                                    std::string pTitle) {
    SetData(std::move(pRewards), std::move(pNums), pRoot, pLimitW, pOffsetW, pOffsetH, pConstraintCount, pScale,
            std::move(pTitle));
    if (TooltipManager* manager = TooltipManager::Instance()) {
        manager->DisplayTooltip(*this);
    }
}

void TooltipTrigger::DisplayTooltip(platform::GameObject* pRoot, int w, int h, std::string pContent) {
    // Clearing the list is what selects text mode; ids left from an earlier reward display would
    // bring the rewards back. `Nums` and the grid fields keep their old values, which text mode
    // does not read.
    Rewards.clear();
    Title = std::move(pContent);
    Root = pRoot;
    Width = w;
    Height = h;
    if (TooltipManager* manager = TooltipManager::Instance()) {
        manager->DisplayTooltip(*this);
    }
}

} // namespace orvel::ui
