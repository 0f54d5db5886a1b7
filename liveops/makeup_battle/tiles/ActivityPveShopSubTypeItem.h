#pragma once
// A sub-catalogue tab: one sub tab of a token shop, or one make-up sub type of the glam room with its red dot.
//
//   tab->SetData(subType, [this](ActivityPveShopSubTypeItem& t) { OnShowShopItems(t); }, i);  // i 0 selects itself
//   tab->SetDataInGlamroom(subCatalog, onSelect, i);   // the mark on tab 0, no callback
//   tab->SetWidth(1496.0f / count);
//
// Registered in prefabs as "ActivityPveShopSubTypeItem" (its red dot: a RedDotItem on `redDot`, optional).
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxPve.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::makeup_battle {

class ActivityPveShopSubTypeItem : public platform::Component {
public:
    using SelectCallBack = std::function<void(ActivityPveShopSubTypeItem& tab)>;
    static constexpr std::string_view kClassName = "ActivityPveShopSubTypeItem";
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::PveShopSubType& type, SelectCallBack selectCallBack, int index);
    void SetDataInGlamroom(int32_t catalog, SelectCallBack selectCallBack, int index);
    void OnClick();
    void OnSelect(bool selected);
    void SetHeight(float height);
    void SetWidth(float width);
    bool Selected() const;

    ::Orvel::Match3::Config::PveShopSubType PveShopSubType;
    int32_t subCatalog = 0;

    // --- authored on the tab ---
    platform::ObjectRef<ui::SpriteLoader> loader;
    platform::ObjectRef<platform::ui::Button> clickBtn;
    platform::ObjectRef<platform::GameObject> selectObj, redDot;
    platform::ObjectRef<platform::ui::Text> typeName;

protected:
    void Awake() override;

private:
    SelectCallBack _selectCallBack;
};

} // namespace orvel::liveops::makeup_battle
