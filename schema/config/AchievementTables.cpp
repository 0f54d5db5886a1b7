/*
 * Puts achievement groups in processing order and derives their unlock, completion, reward,
 * picture and red-dot answers. The ordered lists feed the lookup templates of the header, which
 * return the first match, so list order decides between groups sharing an id or content. The lists
 * hold pointers into the config tables, which must outlive them. The functions keep no state, so
 * progress, levels and stored counts come from the caller.
 */
#include "schema/config/AchievementTables.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

std::vector<const cfg::PBAchievementSuitGroup*> SuitGroupsInOrder(const cfg::PBAchievementSuitGroups& table) {
    std::vector<const cfg::PBAchievementSuitGroup*> groups;
    groups.reserve(static_cast<size_t>(table.suit_groups_size()));
    for (const cfg::PBAchievementSuitGroup& group : table.suit_groups()) {
        groups.push_back(&group);
    }
    // The stable sort keeps table order for equal `order` values, so the result is the same on
    // each run.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto* a, const auto* b) { return a->order() < b->order(); });
    return groups;
}

std::vector<const cfg::PBAchievementRoomGroup*> RoomGroupsInOrder(const cfg::PBAchievementRoomGroups& table) {
    std::vector<const cfg::PBAchievementRoomGroup*> groups;
    groups.reserve(static_cast<size_t>(table.room_groups_size()));
    for (const cfg::PBAchievementRoomGroup& group : table.room_groups()) {
        groups.push_back(&group);
    }
    return groups;
}

int32_t AchievementUnlockLevel(const cfg::PBAchievementUnlock& table) {
    return table.values().empty() ? 0 : table.values(0).unlock();
}

bool AchievementsOpen(int32_t unlockLevel, int32_t playerLevel) {
    return playerLevel >= unlockLevel;
}

bool AchievementGroupComplete(int32_t progress, int32_t contentCount) {
    return progress >= contentCount;
}

std::vector<ItemCount> AchievementRewardItems(const google::protobuf::RepeatedField<int32_t>& groupReward,
                                              int32_t groupId) {
    if (groupReward.size() % 2 != 0) {
        // An odd size is at least 1, so the last index read here exists.
        platform::log::Error("[Config] achievement group {}: group_reward has {} entries, item {} has no count",
                             groupId, groupReward.size(), groupReward[groupReward.size() - 1]);
    }
    std::vector<ItemCount> items;
    items.reserve(static_cast<size_t>(groupReward.size() + 1) / 2);
    // Steps over id and count pairs: {101, 5, 102} gives 5 of item 101, then 1 of item 102,
    // because its missing count reads as 0 and becomes 1.
    for (int i = 0; i < groupReward.size(); i += 2) {
        const int32_t count = i + 1 < groupReward.size() ? groupReward[i + 1] : 0;
        items.push_back({groupReward[i], count == 0 ? 1 : count});
    }
    return items;
}

bool IsLimitedGroup(const cfg::PBAchievementSuitGroup& group) {
    return !group.limited_time().empty();
}

std::optional<std::string> RoomGroupPicture(const cfg::PBAchievementRoomGroup& group, int index, bool completed) {
    const auto& pictures = completed ? group.end_pic() : group.initial_pic();
    // The bounds tests come first, so `Get` is reached only with an index inside the chosen list.
    if (index < 0 || index >= pictures.size() || pictures.Get(index).empty()) {
        return std::nullopt;
    }
    return pictures.Get(index);
}

// With 5 stored, 6 groups show the dot, while 5 or fewer do not.
bool NewAchievementGroupsDot(int32_t groupCount, std::optional<int32_t> storedCount) {
    return storedCount.has_value() && groupCount > *storedCount;
}

} // namespace orvel::schema::config
