#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/props/ViewPropBowlingConfig.h"
#include "match3/view/props/ViewPropConfig.h"
#include "match3/view/props/ViewPropDartConfig.h"

namespace orvel::match3::view {

// A booster in use: its view appears where it strikes and plays itself; the handler keeps no reference.
class ViewUsePropAction final : public ViewActionBase<UsePropParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(UsePropParam* param) override {
        if (param == nullptr) {
            return;
        }
        switch (param->PropId) {
        case EPropId::Hammer:
            Show(Config.HammerView, GetPos(param->Pos1));
            break;
        case EPropId::Refresh:
            Show(Config.RefreshView, {});
            break;
        case EPropId::Dart:
            if (View* view = Show(Config.DartBoardView, GetPos(int2{param->Pos2.x + 1, param->Pos2.y}))) {
                if (auto* dart = dynamic_cast<ViewPropDartConfig*>(view->GetViewConfig())) {
                    dart->Play(param->Pos1, param->Pos2, param->DelayFrame, param->IntervalFrame);
                }
            }
            break;
        case EPropId::Bowling:
            if (View* view = Show(Config.BowlingView, GetPos(param->Pos1))) {
                if (auto* bowling = dynamic_cast<ViewPropBowlingConfig*>(view->GetViewConfig())) {
                    bowling->Play(param->Pos1, param->Pos2, param->DelayFrame, param->IntervalFrame);
                }
            }
            break;
        default:
            break;
        }
    }

private:
    // The spawned view, or null. A view whose configuration does not release itself (none of the booster
    // views) shows for a moment and goes, so that nothing stays on the board.
    View* Show(const std::string& asset, platform::ui::Vector3 position) {
        Handle<View> view = ViewSpawner->SpawnViewByReference<View>(asset);
        if (!view.IsVaild()) {
            return nullptr;
        }
        view.Item->SetPosition(position);
        ViewConfig* config = view.Item->GetViewConfig();
        if (dynamic_cast<ViewPropConfig*>(config) == nullptr && dynamic_cast<ViewPropDartConfig*>(config) == nullptr &&
            dynamic_cast<ViewPropBowlingConfig*>(config) == nullptr) {
            ViewController.PlayEmptyAnimation(view.Item, kShowSeconds, Pool.GetTick(s_Release, view));
        }
        return view.Item;
    }

    struct ReleaseTick final : ITick<Handle<View>> {
        void OnTick(Handle<View> view) override { view.RemoveReference(); }
    };
    static inline ReleaseTick s_Release;
    static constexpr float kShowSeconds = 0.8f;
};

ORVEL_VIEW_ACTION(EActionType::UseProp, ViewUsePropAction)

} // namespace orvel::match3::view
