#pragma once
// The view of one granted item: its icon (or the dedicated diamond and make-up money pictures), its count or
// validity time, the received mark, a hit effect and its clips "itemObj_fly", "itemObj_flyDiamond",
// "itemObj_convert" and "itemObj_reset". Its references are set in the item prefab; any may be absent.
//
//   auto* view = cell->GetComponent<CommonRewardItem>();
//   view->SetData(11, 50, false);        // "x50" beside the diamond picture
//   view->PlayFly();                     // "itemObj_flyDiamond"; GetFlyDuration() is that clip's length
//
// Item rows come from the installed config service (LoaderServices); an id without a row shows nothing.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animation;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class SpriteLoader;

class CommonRewardItem : public platform::Component {
public:
    static constexpr std::string_view kFlyClip = "itemObj_fly";
    static constexpr std::string_view kFlyDiamondClip = "itemObj_flyDiamond";
    static constexpr std::string_view kConvertClip = "itemObj_convert";
    static constexpr std::string_view kResetClip = "itemObj_reset";

    // The text of a validity time in seconds; a stand-in writes hours or minutes until the shared duration
    // text is installed here.
    static std::function<std::string(int64_t seconds)>& DurationText();

    void SetData(int32_t id, int32_t count, bool received);
    void SetFx(bool on);
    // Shows the item this one converted from in `convertIcon` and plays "itemObj_convert".
    void SetConvertItem(int32_t id);
    void ResetItem();
    void PlayFly();
    // The length of the clip PlayFly plays; 1 s without an animation.
    float GetFlyDuration() const;

    static void RegisterType();

    int32_t itemId = 0;
    int32_t itemNum = 0;
    platform::ObjectRef<SpriteLoader> icon;
    platform::ObjectRef<SpriteLoader> convertIcon;
    platform::ObjectRef<platform::GameObject> diamondIcon;
    platform::ObjectRef<platform::GameObject> makeUpMoneyIcon;
    platform::ObjectRef<platform::ui::Text> goldCount;
    platform::ObjectRef<platform::ui::Text> countText;
    platform::ObjectRef<platform::GameObject> countRoot;
    platform::ObjectRef<platform::ui::Text> limittime;
    platform::ObjectRef<platform::GameObject> recvObj;
    platform::ObjectRef<platform::GameObject> fx;
    platform::ObjectRef<platform::ui::Animation> anima;

private:
    std::string_view FlyClip() const;
};

} // namespace orvel::ui
