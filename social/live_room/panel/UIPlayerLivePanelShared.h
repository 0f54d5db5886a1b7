#pragma once
// What the live room panel's source files share: the player, her live room controller and its settings
// through the UI services, the room's texts, and small object helpers. Included by the panel's own sources only.

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/protocol/LiveRoomRules.h"
#include "shell/config/ConfigManager.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/seams/UIServices.h"

#include "PBLive.pb.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvel::social::live_room::livepanel {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
namespace sc = schema::config;
using schema::protocol::LiveBuff;
using ui::SetActive;
using ui::SetText;

inline constexpr float kMoneyAnchorX = -133.0f;
inline constexpr float kCollectFlyAnchorY = -66.0f;
inline constexpr float kReturnFlyAnchorY = -63.0f;
inline constexpr float kEmojiSeconds = 120.0f;
inline constexpr float kRewardRevealSeconds = 2.0f;
// The rob level's moves while the MoreSteps buff runs.
inline constexpr int32_t kMoreStepsMoves = 99;
// "Free" rob attempts a day; the counter shows how many of them are left.
inline constexpr int32_t kFreeRobs = schema::protocol::kLiveRobAttemptsPerDay;

inline player::PlayerData* Player() {
    return ui::UIServices::Player();
}

inline PlayerLiveCtrl* Live() {
    player::PlayerData* player = Player();
    return player != nullptr ? PlayerLiveCtrl::Of(*player) : nullptr;
}

template <class T> const T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

inline cfg::PBKxPlayer* Save() {
    player::PlayerData* player = Player();
    return player != nullptr ? player->Data() : nullptr;
}

inline const cfg::FarmingRewardItem* Settings() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr ? live->liveRewardConfig : nullptr;
}

inline int32_t ActiveBuff() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr ? live->buffType() : 0;
}

inline int32_t OwnAttackTimes() {
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    return room != nullptr ? room->attacktimes() : 0;
}

inline bool VisitingOpen() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr && live->IsUnLockRoam();
}

inline int32_t LiveCoinItem() {
    const cfg::FarmingRewardItem* settings = Settings();
    return settings != nullptr ? settings->farmingreward() : 0;
}

inline int32_t LiveCoinCount() {
    player::PlayerData* player = Player();
    const int32_t item = LiveCoinItem();
    return player != nullptr && item != 0 ? player->GetProp(item) : 0;
}

// The "Match3" text of `key`; `fallback` when the table lacks it.
inline std::string Localize(std::string_view key, std::string_view fallback) {
    std::string text = ui::Match3Text(key);
    return text.empty() || text == key ? std::string(fallback) : text;
}

inline void SetKey(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key) {
    ui::SetKey(text, key);
}

inline void SetLocalPosition(platform::GameObject* object, platform::ui::Vector3 position) {
    if (auto* transform = object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr) {
        transform->SetLocalPosition(position);
    }
}

inline void SetAnchored(platform::GameObject* object, float x, float y) {
    if (auto* rect = platform::ui::RectTransform::Of(object)) {
        rect->SetAnchoredPosition({x, y});
    }
}

inline void SetFly(ui::UIFlyAnimation& fly, float percent) {
    fly.m_Percent = percent;
    fly.OnDidApplyAnimationProperties();
}

inline std::string Plain(int64_t value) {
    return std::to_string(value);
}

// The "Match3" text of `key` with its numbered variables "{1}", "{2}", ... replaced by `values` in order.
inline std::string NumberedText(std::string_view key, std::string_view fallback,
                                std::initializer_list<std::string> values) {
    std::string text = Localize(key, fallback);
    int index = 1;
    for (const std::string& value : values) {
        const std::string mark = fmt::format("{{{}}}", index++);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

} // namespace orvel::social::live_room::livepanel
