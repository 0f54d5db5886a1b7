#pragma once
// Achievement tables: suit and room collection groups in processing order, their lookups and rewards, room
// pictures, and the level that opens the achievements.

#include "PBAchievement.pb.h"
#include "schema/config/TableText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Suit groups by ascending `order`, equal orders in table order.
std::vector<const cfg::PBAchievementSuitGroup*> SuitGroupsInOrder(const cfg::PBAchievementSuitGroups& table);
// Room groups in table order.
std::vector<const cfg::PBAchievementRoomGroup*> RoomGroupsInOrder(const cfg::PBAchievementRoomGroups& table);

// The first group of a processing-order list with that id, or null.
template <class Group> const Group* FindAchievementGroup(const std::vector<const Group*>& groups, int32_t id) {
    for (const Group* group : groups) {
        if (group->id() == id) {
            return group;
        }
    }
    return nullptr;
}

// The first group of a processing-order list whose content lists `contentId`, or null.
template <class Group>
const Group* AchievementGroupOfContent(const std::vector<const Group*>& groups, int32_t contentId) {
    for (const Group* group : groups) {
        for (int32_t id : group->group_content()) {
            if (id == contentId) {
                return group;
            }
        }
    }
    return nullptr;
}

// The `unlock` of the first entry, 0 for an empty table.
int32_t AchievementUnlockLevel(const cfg::PBAchievementUnlock& table);
// Open while the player's level (the next main level to play) is at least the unlock level.
bool AchievementsOpen(int32_t unlockLevel, int32_t playerLevel);

// A group is complete once its progress reaches the number of its content ids (an empty group at once).
bool AchievementGroupComplete(int32_t progress, int32_t contentCount);

// The completion reward as granted: item ids at the even positions, counts after them; a count of 0 grants
// 1, and so does a last id without a count (logged with the group id as a configuration error).
std::vector<ItemCount> AchievementRewardItems(const google::protobuf::RepeatedField<int32_t>& groupReward,
                                              int32_t groupId);

bool IsLimitedGroup(const cfg::PBAchievementSuitGroup& group);

// The picture of the room at `index` of a room group's content: `end_pic` entry once the room is completed,
// `initial_pic` entry before; nothing when that list has no such entry or it is empty. The texture is
// "Room/" followed by the name.
std::optional<std::string> RoomGroupPicture(const cfg::PBAchievementRoomGroup& group, int index, bool completed);

// The plain red dot for new groups: while the number of groups is above the number stored when the
// achievements were last opened; never without a stored number.
bool NewAchievementGroupsDot(int32_t groupCount, std::optional<int32_t> storedCount);

} // namespace orvel::schema::config
