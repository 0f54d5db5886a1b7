#pragma once
// The suit panel of the reward pop-up: the make-up pieces gained for one suit, laid out alternately in its
// left and right grids, each flying into the progress bar, which counts "owned/pieces" up to the suit's size;
// a complete suit offers the glam room, an incomplete one a plain continue.
//
//   auto effects = suitPanel->Show(suitRow, gainedPieces);   // progress starts at the pieces owned before
//   for (auto* effect : effects) suitPanel->FlyAnimaFinish(effect);   // one step per piece, clamped
//   suitPanel->Fade();
//
// Ownership is read from the pop-up's `makeupPlayerPropCache`, which the pieces' conversions update. Its
// references are set in the pop-up's prefab; any may be absent. The preview face comes with the make-up
// screens and is not dressed here yet. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBItem;
class PBKxMakeUpSuit;
} // namespace Orvel::Match3::Config
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animation;
class LayoutGroup;
class Slider;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class ItemCollectEffect;

class MakeupSuitCollectEffect : public platform::Component {
public:
    static constexpr std::string_view kCloseClip = "SuitDetailPanel_close";
    static constexpr float kProgressSeconds = 1.0f;

    std::vector<ItemCollectEffect*> Show(const ::Orvel::Match3::Config::PBKxMakeUpSuit& suit,
                                         const std::vector<const ::Orvel::Match3::Config::PBItem*>& pieces);
    void FlyAnimaFinish(ItemCollectEffect* effect);
    void Fade();
    void ShowCompeleteFx(bool on);
    void ShowGainFx(bool on);
    void ShowFireFx();
    void Close();

    int32_t SuitId() const { return suitId; }
    int32_t Owned() const { return getedNum; }
    int32_t Pieces() const { return curSuitItemsNum; }
    bool IsComplete() const { return suitCompelete; }

    static void RegisterType();

    platform::ObjectRef<platform::ui::LayoutGroup> lgridLayout;
    platform::ObjectRef<platform::ui::LayoutGroup> rgridLayout;
    platform::ObjectRef<platform::GameObject> itemTemplate;
    platform::ObjectRef<platform::GameObject> buttonGlamRoom;
    platform::ObjectRef<platform::GameObject> buttonContinue;
    platform::ObjectRef<platform::GameObject> buttonNotEnoughContinue;
    platform::ObjectRef<platform::GameObject> ShareBtn;
    platform::ObjectRef<platform::ui::Text> process;
    platform::ObjectRef<platform::ui::Text> suitName;
    platform::ObjectRef<platform::ui::Slider> slider;
    platform::ObjectRef<platform::GameObject> completeFx;
    platform::ObjectRef<platform::GameObject> gainFx;
    platform::ObjectRef<platform::GameObject> showGetFx;

private:
    void ResetData();
    void ShowProgress();
    void ShowButtons(bool complete);
    platform::Routine GridRoutine();

    int32_t suitId = 0;
    int32_t curSuitItemsNum = 0;
    int32_t getedNum = 0;
    bool suitCompelete = false;
    std::vector<platform::ObjectRef<platform::GameObject>> _items;
};

} // namespace orvel::ui
