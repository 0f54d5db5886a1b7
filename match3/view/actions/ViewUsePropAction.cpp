#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// A booster in use: its view appears where it strikes and plays itself.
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
            Show(Config.DartBoardView, GetPos(int2{param->Pos2.x + 1, param->Pos2.y}));
            break;
        case EPropId::Bowling:
            Show(Config.BowlingView, GetPos(param->Pos1));
            break;
        default:
            break;
        }
    }

private:
    // The booster views of a later element family release themselves when they have played; until then a
    // booster view shows for a moment and goes.
    void Show(const std::string& asset, platform::ui::Vector3 position) {
        Handle<View> view = ViewSpawner->SpawnViewByReference<View>(asset);
        if (!view.IsVaild()) {
            return;
        }
        view.Item->SetPosition(position);
        ViewController.PlayEmptyAnimation(view.Item, kShowSeconds, Pool.GetTick(s_Release, view));
    }

    struct ReleaseTick final : ITick<Handle<View>> {
        void OnTick(Handle<View> view) override { view.RemoveReference(); }
    };
    static inline ReleaseTick s_Release;
    static constexpr float kShowSeconds = 0.8f;
};

ORVEL_VIEW_ACTION(EActionType::UseProp, ViewUsePropAction)

} // namespace orvel::match3::view
