/*
 * Fills three fixed pairs of icon and number from a goal list. InitGoals binds the named children
 * once, then passes each slot its goal, or null, to InitGoal. For a goal, InitGoal finds the icon
 * name by chip id in the chip table and loads it from the folder UIMatch3GoalLoader also uses.
 */
#include "ui/level/goals/UIGoalLayoutWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "schema/OrderedMap.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/goals/UIMatch3GoalLoader.h"

#include "PBChipDefs.pb.h"

#include <string>

namespace orvel::ui::level {

namespace {

// A missing config manager, table or chip row each ends in an empty string, which InitGoal takes
// as nothing to load.
std::string GoalRes(uint32_t chipId) {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* chips = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBChipDefs>() : nullptr;
    const auto* chip = chips != nullptr ? schema::OrderedMapView(chips->chips()).Find(chipId) : nullptr;
    return chip != nullptr ? chip->goal_res() : std::string();
}

} // namespace

void UIGoalLayoutWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (int i = 0; i < 3; ++i) {
        m_Icons[i] = GetUIRef<SpriteLoader>("GoalIcon" + std::to_string(i + 1));
        m_Numbers[i] = GetUIRef<platform::ui::Text>("GoalNum" + std::to_string(i + 1));
    }
}

void UIGoalLayoutWidget::InitGoals(const google::protobuf::RepeatedPtrField<Goal>& goals) {
    InitUIRefs();
    for (int i = 0; i < 3; ++i) {
        // With two goals, the third slot gets null and is hidden, so a layout reused for a shorter
        // list keeps no icon from the longer one.
        InitGoal(m_Icons[i], m_Numbers[i], goals.size() > i ? &goals.Get(i) : nullptr);
    }
}

void UIGoalLayoutWidget::InitGoal(SpriteLoader* iconLoader, platform::ui::Text* numLabel, const Goal* goal) {
    // Has no effect until InitUIRefs has run; a caller passing its own loader and label must see
    // to that first.
    if (!m_IsInit || iconLoader == nullptr) {
        return;
    }
    if (goal == nullptr) {
        iconLoader->GetGameObject()->SetActive(false);
        return;
    }
    iconLoader->GetGameObject()->SetActive(true);
    if (const std::string res = GoalRes(goal->chip_id()); !res.empty()) {
        iconLoader->Load(std::string(UIMatch3GoalLoader::kFolder) + res);
    }
    if (numLabel != nullptr) {
        numLabel->SetText(std::to_string(goal->number()));
    }
}

void UIGoalLayoutWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGoalLayoutWidget>("UIGoalLayoutWidget", "UIWidget");
}

} // namespace orvel::ui::level
