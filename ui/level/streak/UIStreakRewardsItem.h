#pragma once
// One slot picture of the streak rewards row; `loaders` (set in the asset) show the item icons of a list of
// rewards "<item id>:<count>" in order, as far as both reach.
//
//   item->Refresh({"1:2", "2"});

#include "platform/ui/prefab/UIRef.h"
#include "ui/framework/UIWidget.h"

#include <string>
#include <vector>

namespace orvel::ui::level {

class UIStreakRewardsItem : public UIWidget {
public:
    void Refresh(const std::vector<std::string>& rewards);

    static void RegisterType();

    platform::ui::ObjectRefList loaders;
};

} // namespace orvel::ui::level
