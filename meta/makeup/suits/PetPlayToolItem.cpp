/*
 * Ties a tile to one item: SetData stores the id and callback, looks up the catalogue row and ends
 * in Refresh, which reads the count held. A press then chooses between the callback and the
 * purchase panel by that stored count.
 */
#include "meta/makeup/suits/PetPlayToolItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include <any>
#include <string>

namespace orvel::meta::makeup::suits {

void PetPlayToolItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PetPlayToolItem>("PetPlayToolItem")
        .Field("sp", &PetPlayToolItem::sp)
        .Field("count", &PetPlayToolItem::count)
        .Field("btn", &PetPlayToolItem::btn);
}

void PetPlayToolItem::Awake() {
    if (platform::ui::Button* button = btn.Get()) {
        button->OnClick().AddListener([this] { OnClick(); });
    }
}

void PetPlayToolItem::SetData(int32_t id, std::function<void(const cfg::PBItem& item)> callBack) {
    propId = id;
    clickCallBack = std::move(callBack);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    item = configs != nullptr ? configs->GetItem(id) : nullptr;
    if (item == nullptr) {
        return;
    }
    if (ui::SpriteLoader* loader = sp.Get()) {
        loader->Load("Item/" + item->icon());
    }
    Refresh();
}

void PetPlayToolItem::Refresh() {
    const player::PlayerData* player = ui::UIServices::Player();
    // A snapshot that OnClick relies on, so a change in the player's items counts here only after
    // the next Refresh. Without a player it is 0.
    propNum = player != nullptr ? player->GetProp(propId) : 0;
    if (platform::ui::Text* text = count.Get()) {
        // A count of 3 shows "3" and a count of 0 shows "+".
        text->SetText(propNum < 1 ? std::string("+") : std::to_string(propNum));
    }
}

void PetPlayToolItem::OnClick() {
    if (item == nullptr) {
        return;
    }
    if (propNum != 0) {
        if (clickCallBack) {
            clickCallBack(*item);
        }
        return;
    }
    if (ui::UIManager* manager = ui::level::LevelServices::Panels()) {
        // The id travels as an int32_t, and std::any_cast needs that exact type to read it back.
        manager->Push(kPurchasePanel, std::any(propId));
    }
}

} // namespace orvel::meta::makeup::suits
