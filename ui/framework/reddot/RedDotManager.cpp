/*
 * Decides which condition badges show, from the player's list of unread make-up items and the
 * config tables. Initilize fills one dictionary with a condition per type, and badges register in
 * a second one under their types. NotifyAll joins the two: it rechecks the badges of a type and
 * passes them the result. Nothing here watches the player data, so code that changes the list must
 * call NotifyAll afterwards.
 */
#include "ui/framework/reddot/RedDotManager.h"

#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/reddot/RedDotItem.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::ui::RedDot {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// Points into the live player data, or is null without a player or its data. Fetch it for each
// check instead of keeping it.
const google::protobuf::RepeatedField<int32_t>* UnreadList() {
    const player::PlayerData* player = UIServices::Player();
    const cfg::PBKxPlayer* data = player ? player->Data() : nullptr;
    return data ? &data->makeupunread() : nullptr;
}

bool IsUnread(int32_t id) {
    const auto* unread = UnreadList();
    return unread && std::find(unread->begin(), unread->end(), id) != unread->end();
}

} // namespace

// Ignores the ids: the answer concerns the whole system, which needs a config row for its activity
// number.
bool RedDotMakeUpUnReadSystem::ShowRedDot(std::span<const int>) const {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs ? configs->Get<cfg::PBEventOverallConfig>() : nullptr;
    if (table == nullptr) {
        return false;
    }
    auto it = table->configs().find(static_cast<int32_t>(Activity_ID::SYSTEM_ID_GlAMROOM));
    if (it == table->configs().end()) {
        return false;
    }
    const auto* unread = UnreadList();
    const cfg::PBKxPlayer* data = UIServices::Player()->Data();
    // The task bound is inclusive: with 12 in the row, a last task of 12 shows the dot and 11 does
    // not.
    return unread && !unread->empty() && data->last_task_id() >= it->second.task();
}

// Here the ids are item subtypes, not item ids. With items 501 and 502 unread and 502 of subtype
// 3, ids {3} give true and {4} give false. Unread items without a config entry are skipped, and
// empty ids never match.
bool RedDotMakeUpUnReadType::ShowRedDot(std::span<const int> ids) const {
    const auto* unread = UnreadList();
    shell::ConfigManager* configs = UIServices::Configs();
    if (unread == nullptr || configs == nullptr) {
        return false;
    }
    for (int32_t itemId : *unread) {
        const cfg::PBItem* item = configs->GetItem(itemId);
        if (item != nullptr && std::find(ids.begin(), ids.end(), item->subtype()) != ids.end()) {
            return true;
        }
    }
    return false;
}

bool RedDotMakeUpUnReadItem::ShowRedDot(std::span<const int> ids) const {
    // Only the first id counts; further ones are ignored.
    return !ids.empty() && IsUnread(ids[0]);
}

RedDotManager& RedDotManager::Instance() {
    static RedDotManager instance;
    return instance;
}

void RedDotManager::Initilize() {
    // Until this has run, Check finds no condition and answers false for every type. Running it
    // again rebuilds the conditions and leaves registered badges alone.
    RedDotConditionDict.clear();
    RedDotConditionDict[RedDotType::MakeUpUnReadSystem] = std::make_unique<RedDotMakeUpUnReadSystem>();
    RedDotConditionDict[RedDotType::MakeUpUnReadType] = std::make_unique<RedDotMakeUpUnReadType>();
    RedDotConditionDict[RedDotType::MakeUpUnReadItem] = std::make_unique<RedDotMakeUpUnReadItem>();
}

void RedDotManager::RegisterRedDot(std::span<const RedDotType> types, RedDotItem& badge) {
    for (RedDotType type : types) {
        RegisterRedDot(type, badge);
    }
}

void RedDotManager::RegisterRedDot(RedDotType type, RedDotItem& badge) {
    // Holds a reference that can be tested later, not ownership. The same type given twice lists
    // the badge twice.
    RedDotObjDict[type].emplace_back(&badge);
}

void RedDotManager::UnRegisterRedDot(RedDotItem& badge) {
    for (auto& [type, list] : RedDotObjDict) {
        auto it = std::find_if(list.begin(), list.end(), [&badge](const auto& ref) { return ref.Get() == &badge; });
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
}

bool RedDotManager::Check(std::span<const RedDotType> types, std::span<const int> ids) const {
    // One type that holds is enough, and no types give false. Each type gets the same ids but
    // reads them its own way, so mixing the subtype and item conditions on one badge needs ids
    // that suit both.
    return std::any_of(types.begin(), types.end(), [&](RedDotType type) { return Check(type, ids); });
}

bool RedDotManager::Check(RedDotType type, std::span<const int> ids) const {
    auto it = RedDotConditionDict.find(type);
    return it != RedDotConditionDict.end() && it->second->ShowRedDot(ids);
}

void RedDotManager::NotifyAll(RedDotType type) {
    auto it = RedDotObjDict.find(type);
    if (it == RedDotObjDict.end()) {
        return;
    }
    // SetData may register or remove badges: walk a copy.
    const std::vector<platform::ObjectRef<RedDotItem>> badges = it->second;
    for (const auto& ref : badges) {
        if (RedDotItem* badge = ref.Get()) {
            // Checks all the badge's types, not just the notified one: a badge under two types
            // stays on while the other still holds. Unforced, so an unchanged result touches
            // nothing.
            badge->SetData(Check(badge->GetRedDotTypes(), badge->redDotId), false);
        }
    }
}

void RedDotManager::RemoveAllRedDot() {
    if (player::PlayerData* player = UIServices::Player(); player && player->Data()) {
        // Cleared before the notifications, because the conditions read this list again. Without
        // player data the badges are still rechecked.
        player->Data()->clear_makeupunread();
    }
    // A badge listed under several of these types is checked once for each; after the first update
    // the repeats change nothing.
    NotifyAll(RedDotType::MakeUpUnReadItem);
    NotifyAll(RedDotType::MakeUpUnReadType);
    NotifyAll(RedDotType::MakeUpUnReadSystem);
}

} // namespace orvel::ui::RedDot
