#pragma once
// The tile of one pet play item (a consumable used on the pet): its icon, the count held ("+" when none)
// and a press. Whoever makes the tile supplies what using the item does:
//
//   tile->SetData(propId, [](const cfg::PBItem& item) { pet.Use(item); });
//   tile->Refresh();                    // after the count changed (a purchase, a use)
//
// A press with none held opens the item purchase panel for the item instead; an id the catalogue lacks
// leaves the tile without picture, count or item, and its press does nothing. Registered in prefabs as
// "PetPlayToolItem" (sp, count, btn). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIManager;
} // namespace orvel::ui

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;

class PetPlayToolItem : public platform::Component {
public:
    static constexpr std::string_view kPurchasePanel = "UI_Match3ItemPurchasePanel";

    static void RegisterType();

    void SetData(int32_t propId, std::function<void(const cfg::PBItem& item)> clickCallBack);
    void Refresh();
    void OnClick();

    int32_t PropNum() const { return propNum; }
    const cfg::PBItem* Item() const { return item; }

    // --- authored in the tile ---
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::ui::Text> count;
    platform::ObjectRef<platform::ui::Button> btn;

protected:
    void Awake() override;

private:
    int32_t propId = 0;
    int32_t propNum = 0;
    const cfg::PBItem* item = nullptr;
    std::function<void(const cfg::PBItem& item)> clickCallBack;
};

} // namespace orvel::meta::makeup::suits
