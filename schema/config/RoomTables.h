#pragma once
// Rooms and the state their furniture folds to, visiting characters, limited rooms with their shops, and
// the default pet.

#include "schema/config/TableRandom.h"
#include "schema/config/TableText.h"

#include "PBKxPet.pb.h"
#include "PBKxTask.pb.h"
#include "PBLimitedRoom.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kDefaultRoomId = 16;

// The room entered for a saved room id: 16 when the save holds 0.
int32_t RoomToEnter(int32_t savedRoomId);
const cfg::PBKxRoom* FindRoom(const cfg::PBKxRooms& rooms, int32_t roomId);

// The furniture state a room is built with: for each task of the room in table order, pieces it adds are
// shown exactly when the task is done (complete and not running), pieces it removes are hidden when it is
// done. Pieces no done task touches keep their scene state and are absent from the map.
// furniture id -> shown
std::map<int32_t, bool> FoldFurniture(const cfg::PBKxTasks& tasks, int32_t roomId,
                                      const std::function<bool(int32_t)>& taskDone);
// A room is complete when it has at least one task and every one of them is complete.
bool RoomComplete(const cfg::PBKxTasks& tasks, int32_t roomId, const std::function<bool(int32_t)>& taskComplete);

// The visitors that appear after a task: one row drawn uniformly from each listed group in order; a drawn
// row whose prefab already stands (or was drawn before) is skipped. `standingPrefabs` are the visitors
// still in the room.
std::vector<const cfg::PBKxTaskCharacterDetail*> DrawVisitors(const cfg::PBKxTaskCharacterDetails& characters,
                                                              const cfg::PBKxTask& task, ITableRandom& random,
                                                              const std::vector<std::string>& standingPrefabs = {});

// ===== limited rooms =====

// A room's time text: Unix seconds taken as UTC; empty or unreadable text counts as the start of year 1
// (unreadable also logs "Parse time error : " with the text).
int64_t LimitedRoomTime(std::string_view text);
// start <= now <= end, in whole seconds.
bool LimitedRoomRunning(const cfg::PBLimitedRoom& room, int64_t now);
// Open to the player: running, level above openLevel and openTask complete (0 is never complete).
bool LimitedRoomActivated(const cfg::PBLimitedRoom& room, int64_t now, int32_t level,
                          const std::function<bool(int32_t)>& taskComplete);
// The saved room when it runs, else the first running row in table order, else null. `changed` tells the
// caller that the current room is a new one (save its id, refresh the shop free of charge).
const cfg::PBLimitedRoom* CurrentLimitedRoom(const cfg::PBLimitedRoomData& rooms, int32_t savedRoomId, int64_t now,
                                             bool* changed = nullptr);
// The birthday gift window: the first running row in table order, or null.
const cfg::PBLimitedRoom* FirstRunningLimitedRoom(const cfg::PBLimitedRoomData& rooms, int64_t now);

struct LimitedRoomLists {
    std::vector<int32_t> tasks;
    std::vector<ItemCount> bonus{};
    std::vector<int32_t> tokenNum{};
};
// The ";" lists of a room; an empty entry or one that is no integer is invalid data (nothing, logged).
std::optional<LimitedRoomLists> ParseLimitedRoomLists(const cfg::PBLimitedRoom& room);
// The current task: the first not complete, or the last when all are.
int32_t CurrentLimitedRoomTask(const LimitedRoomLists& lists, const std::function<bool(int32_t)>& taskComplete);

// The first shop row of the room id, or null.
const cfg::PBLimitedRoomShop* FindLimitedRoomShop(const cfg::PBLimitedRoomShopData& shops, int32_t roomId);
// The price of goods: price_num, or floor((100 - discount) x 0.01 x price_num) when the discount is not
// approximately 0.
int32_t ShopItemPrice(const cfg::PBShopItem& goods);
// One refresh of the four-slot offer: a drawn shop discount, at most one special goods without an order
// (given that discount), then common goods in shuffled order up to four. Nothing (logged) when the shop's
// discount list does not parse.
std::optional<std::vector<cfg::PBShopItem>> RefreshLimitedRoomOffer(const cfg::PBLimitedRoomShopItemData& goods,
                                                                    const cfg::PBLimitedRoomShop& shop, int32_t roomId,
                                                                    const std::function<bool(int32_t)>& ordered,
                                                                    ITableRandom& random);
// The next 05:00 UTC: today when the hour is below 5, else tomorrow.
int64_t NextLimitedShopRefresh(int64_t now);

// ===== pets =====

inline constexpr int32_t kDefaultPetSkin = 101;
// The skill values of a new pet: each skill id in bits 16 to 31, 0 in bits 0 to 15.
std::vector<int32_t> DefaultPetSkillValues(const cfg::PBpetSkin& skin);
const cfg::PBpetSkin* DefaultPetSkin(const cfg::PBpetSkins& skins);

} // namespace orvel::schema::config
