#pragma once
// A catalogue tab of an outfit picker: one make-up phase (the glam room) or one shop tab (the token shops),
// with its icon, label and selected mark, and the first, middle or last background pair.
//
//   tab->SetData(shopType, [this](ActivityPveMakeUpTypeItem& t) { OnSelectCatalog(t); }, i);  // i 0 selects itself
//   tab->SetLastView();
//
// A press calls the select callback and then shows the mark; the host clears the previous tab (OnSelect).
// Registered in prefabs as "ActivityPveMakeUpTypeItem". Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::makeup_battle {

class ActivityPveMakeUpTypeItem : public platform::Component {
public:
    using SelectCallBack = std::function<void(ActivityPveMakeUpTypeItem& tab)>;
    static constexpr std::string_view kClassName = "ActivityPveMakeUpTypeItem";
    static constexpr int32_t kSuitPhaseId = 9;
    static constexpr int32_t kSuitShopType = 1;
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::PBKxMakeUpPhase& type, SelectCallBack selectCallBack, int index);
    void SetData(const ::Orvel::Match3::Config::PveShopType& type, SelectCallBack selectCallBack, int index);
    void OnClick();
    void OnSelect(bool selected);
    void SetFirstView() { SetView(0); }
    void SetNormalView() { SetView(1); }
    void SetLastView() { SetView(2); }
    bool IsSuitCatalog() const;
    bool Selected() const;

    std::optional<::Orvel::Match3::Config::PBKxMakeUpPhase> MakeUpType;
    std::optional<::Orvel::Match3::Config::PveShopType> ShopType;

    // --- authored on the tab ---
    // Button and mark for the first tab, a middle tab and the last tab, in that order.
    std::vector<platform::ui::SpritePtr> BackgroundSprites;
    platform::ObjectRef<ui::SpriteLoader> loader;
    platform::ObjectRef<platform::ui::Button> clickBtn;
    platform::ObjectRef<platform::GameObject> selectObj;
    platform::ObjectRef<platform::ui::Text> typeName;

protected:
    void Awake() override;

private:
    void SetView(size_t pair);

    SelectCallBack _selectCallBack;
};

} // namespace orvel::liveops::makeup_battle
