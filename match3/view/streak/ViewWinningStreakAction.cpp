#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/streak/ViewWinningStreakConfig.h"
#include "match3/view/views/View.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

// The level starts on a winning streak: the plate carrying the free boosters shows and flies them in.
class ViewWinningStreakAction final : public ViewActionBase<WinningStreakParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(WinningStreakParam* param) override {
        if (param == nullptr) {
            return;
        }
        ViewController.WinningStreak = ViewSpawner->SpawnViewByReference<View>(Config.FlyPropsView);
        Handle<View>& plate = ViewController.WinningStreak;
        auto* config = plate.IsVaild() ? dynamic_cast<ViewWinningStreakConfig*>(plate.Item->GetViewConfig()) : nullptr;
        if (config == nullptr) {
            // No plate to fly them: the engine places the boosters itself, as after a landing.
            if (plate.IsVaild()) {
                plate.RemoveReference();
            }
            plate = {};
            ViewController.Inputs().WinningStreakCompleteThisFrame = true;
            return;
        }
        // Off screen until its own animation brings it in.
        if (auto* transform = platform::ui::Transform::Of(config->GetGameObject())) {
            transform->SetLocalPosition({-10000.0f, 10000.0f, 0.0f});
        }
        config->OnOpen(param->WinningStreak, param->WinningStreakPropIds, param->ReplaceChipKeys,
                       param->SpawnChipInfos);
    }
};

ORVEL_VIEW_ACTION(EActionType::WinningStreak, ViewWinningStreakAction)

} // namespace orvel::match3::view
