#pragma once
// The base of every message handler: the controller's links copied at construction (so handlers are built
// after the spawners exist) and the shared geometry helpers. T is the message class; a message of another
// class reaches the typed Execute as null.
//
//   class ViewChipBirthAction final : public ViewActionBase<ChipBirthParam> {
//   public:
//       using ViewActionBase::ViewActionBase;
//       void Execute(ChipBirthParam* param) override { ... GetPos(param->Info.Pos) ... }
//   };
//   ORVEL_VIEW_ACTION(EActionType::ChipBirth, ViewChipBirthAction)   // in the .cpp, see ViewActionRegistry.h

#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/view/core/ViewController.h"

namespace orvel::match3::view {

template <class T> class ViewActionBase : public IViewAction {
public:
    explicit ViewActionBase(view::ViewController& controller)
        : ViewController(controller), ViewSpawner(controller.ViewSpawner()), EffectSpawner(controller.EffectSpawner()),
          Config(controller.Config()), Pool(controller.GetPool()), SoundSystem(controller.SoundSystem()),
          HapticSystem(controller.HapticSystem()) {}

    void Execute(IActionParam& param) override { Execute(dynamic_cast<T*>(&param)); }
    virtual void Execute(T* param) = 0;

protected:
    platform::ui::Vector3 GetPos(float x, float y) const { return ViewController.GetPos(x, y); }
    platform::ui::Vector3 GetPos(int2 pos) const { return ViewController.GetPos(pos); }
    platform::ui::Vector3 GetPos(int2 pos, uint32_t chipId, uint32_t patternId = 0) const {
        return ViewController.GetPos(static_cast<float>(pos.x), static_cast<float>(pos.y), chipId, patternId);
    }
    static float GetTime(int32_t frame) { return static_cast<float>(frame) / 60.0f; }
    // Same row: Right when pos1 is left of pos2, else Left; different rows: Up when pos1 is below, else Down.
    static EDirection GetDirection(int2 pos1, int2 pos2) {
        if (pos1.y == pos2.y) {
            return pos1.x < pos2.x ? EDirection::Right : EDirection::Left;
        }
        return pos1.y < pos2.y ? EDirection::Up : EDirection::Down;
    }

    view::ViewController& ViewController;
    view::ViewSpawner* ViewSpawner;
    view::EffectSpawner* EffectSpawner;
    Match3ViewConfig& Config;
    match3::Pool& Pool;
    ISoundSystem* SoundSystem;
    IHapticSystem* HapticSystem;
};

} // namespace orvel::match3::view
