#pragma once
// What the glam room panel's source files share: the tables, the player and her save through the UI services,
// and small object helpers. Included by the panel's own sources only.

#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvel::schema::config {
class ITableRandom;
}

namespace orvel::meta::rooms::glam::glamroom {

namespace log = platform::log;
using platform::GameObject;

// The random source of the random look (UIGlamRoom::SetRandom, a slot of the current platform::Context); null:
// the table's default.
schema::config::ITableRandom*& InstalledRandom();

inline shell::ConfigManager* Configs() {
    return ui::UIServices::Configs();
}

inline player::PlayerData* Player() {
    return ui::UIServices::Player();
}

inline cfg::PBKxPlayer* Save() {
    player::PlayerData* player = Player();
    return player != nullptr ? player->Data() : nullptr;
}

inline int64_t Held(int32_t id) {
    const player::PlayerData* player = Player();
    return player != nullptr ? player->GetProp(id) : 0;
}

inline const cfg::PBKxMakeUpEvent* LookOf(const cfg::PBItem& item) {
    shell::ConfigManager* configs = Configs();
    const auto* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    return events != nullptr ? schema::config::LookOfItem(*events, item) : nullptr;
}

inline const cfg::PBKxMakeUpSuit* SuitRow(int32_t id) {
    shell::ConfigManager* configs = Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    return suits != nullptr ? schema::config::FindSuit(*suits, id) : nullptr;
}

inline std::string Localize(std::string_view key) {
    return GlamRoomServices::Localize(key);
}

template <class T> GameObject* ObjectOf(const platform::ObjectRef<T>& ref) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return ref.Get();
    } else {
        return ref.Get() != nullptr ? ref.Get()->GetGameObject() : nullptr;
    }
}

inline void SetActive(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace orvel::meta::rooms::glam::glamroom
