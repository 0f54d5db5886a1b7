/*
 * Answers room, limited-room and pet questions from protobuf tables that the caller passes in,
 * keeping no state between calls. Player progress arrives through callbacks and randomness through
 * ITableRandom, so the same inputs and draws give the same result. Returned row pointers point
 * into those tables and last only while the tables stay alive and unchanged. For limited rooms,
 * LimitedRoomTime reads the two time texts, LimitedRoomRunning compares them with `now`, and
 * activation and the choice of the current room both rest on that test.
 */
#include "schema/config/RoomTables.h"

#include "platform/core/Log.h"
#include "schema/config/TableDates.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::config {

namespace {

// Fisher-Yates from the front (for i from the first to the second-to-last, j in [i, count)) over the injected
// source, so a scripted source gives a known order.
template <class T> void Shuffle(std::vector<T>& values, ITableRandom& random) {
    const auto count = static_cast<int32_t>(values.size());
    // A list of n entries takes n - 1 draws, and an empty or single-entry list takes none.
    // Range(i, count) can return i itself, which leaves the entry in place.
    for (int32_t i = 0; i + 1 < count; ++i) {
        std::swap(values[i], values[random.Range(i, count)]);
    }
}

} // namespace

int32_t RoomToEnter(int32_t savedRoomId) {
    return savedRoomId == 0 ? kDefaultRoomId : savedRoomId;
}

const cfg::PBKxRoom* FindRoom(const cfg::PBKxRooms& rooms, int32_t roomId) {
    const auto it = rooms.rooms().find(roomId);
    return it == rooms.rooms().end() ? nullptr : &it->second;
}

// Later tasks overwrite earlier ones, so table order decides the result. If task A adds piece 1
// and task B adds piece 2 and removes piece 1, both done gives {1: false, 2: true}; with only A
// done it is {1: true, 2: false}.
std::map<int32_t, bool> FoldFurniture(const cfg::PBKxTasks& tasks, int32_t roomId,
                                      const std::function<bool(int32_t)>& taskDone) {
    std::map<int32_t, bool> shown;
    for (const auto& task : tasks.tasks()) {
        if (task.room() != roomId) {
            continue;
        }
        const bool done = taskDone(task.id());
        for (int32_t piece : task.furniture()) {
            // A task that is not done still writes false for the pieces it adds, which also hides
            // a piece that an earlier done task had shown.
            shown[piece] = done;
        }
        // Removals run after the additions, so a piece in both lists of one done task ends hidden.
        // A task that is not done leaves the pieces it would remove as earlier tasks set them.
        if (done) {
            for (int32_t piece : task.delete_()) {
                shown[piece] = false;
            }
        }
    }
    return shown;
}

bool RoomComplete(const cfg::PBKxTasks& tasks, int32_t roomId, const std::function<bool(int32_t)>& taskComplete) {
    bool any = false;
    for (const auto& task : tasks.tasks()) {
        if (task.room() == roomId) {
            any = true;
            if (!taskComplete(task.id())) {
                return false;
            }
        }
    }
    // Reaching this point means no task of the room was incomplete; `any` keeps a room without
    // tasks from counting as complete.
    return any;
}

std::vector<const cfg::PBKxTaskCharacterDetail*> DrawVisitors(const cfg::PBKxTaskCharacterDetails& characters,
                                                              const cfg::PBKxTask& task, ITableRandom& random,
                                                              const std::vector<std::string>& standingPrefabs) {
    std::vector<const cfg::PBKxTaskCharacterDetail*> drawn;
    std::vector<std::string> standing = standingPrefabs;
    for (int32_t group : task.appear_characters()) {
        std::vector<const cfg::PBKxTaskCharacterDetail*> rows;
        for (const auto& row : characters.characterdetails()) {
            if (row.group() == group) {
                rows.push_back(&row);
            }
        }
        // A group without rows is passed over before the draw, so it uses up no random number and
        // Range is not asked for an empty range.
        if (rows.empty()) {
            continue;
        }
        const cfg::PBKxTaskCharacterDetail* row = rows[random.Range(0, static_cast<int32_t>(rows.size()))];
        // A rejected row is not drawn again, so the result can hold fewer visitors than the task
        // lists groups. The prefab is compared rather than the row, so two different rows with one
        // prefab count as the same visitor.
        if (std::find(standing.begin(), standing.end(), row->prefab()) != standing.end()) {
            continue;
        }
        standing.push_back(row->prefab());
        drawn.push_back(row);
    }
    return drawn;
}

int64_t LimitedRoomTime(std::string_view text) {
    if (text.empty()) {
        return kYearOneUnixSeconds;
    }
    const auto value = ParseTableDateTime(text);
    if (!value) {
        platform::log::Error("Parse time error : {}", text);
        return kYearOneUnixSeconds;
    }
    return *value;
}

// Both ends are inclusive. Since empty or unreadable text becomes the start of year 1, a room
// without a usable opening time has long been open, while one without a usable end time has long
// been over.
bool LimitedRoomRunning(const cfg::PBLimitedRoom& room, int64_t now) {
    return LimitedRoomTime(room.opentime()) <= now && now <= LimitedRoomTime(room.endtime());
}

bool LimitedRoomActivated(const cfg::PBLimitedRoom& room, int64_t now, int32_t level,
                          const std::function<bool(int32_t)>& taskComplete) {
    // The level must be strictly above the threshold: with openlevel 30, level 30 fails and level
    // 31 passes. The test for 0 comes before the callback, so taskComplete is not asked about a
    // task id of 0.
    return LimitedRoomRunning(room, now) && level > room.openlevel() && room.opentask() != 0 &&
           taskComplete(room.opentask());
}

const cfg::PBLimitedRoom* FirstRunningLimitedRoom(const cfg::PBLimitedRoomData& rooms, int64_t now) {
    for (const auto& room : rooms.limitedroom()) {
        if (LimitedRoomRunning(room, now)) {
            return &room;
        }
    }
    return nullptr;
}

const cfg::PBLimitedRoom* CurrentLimitedRoom(const cfg::PBLimitedRoomData& rooms, int32_t savedRoomId, int64_t now,
                                             bool* changed) {
    // Cleared up front so that it stays false both when the saved room is kept and when no room
    // runs at all; a null result therefore does not report a change.
    if (changed) {
        *changed = false;
    }
    for (const auto& room : rooms.limitedroom()) {
        if (room.id() == savedRoomId && savedRoomId != 0) {
            if (LimitedRoomRunning(room, now)) {
                return &room;
            }
            // The saved room has stopped running, so the search ends and the fallback below picks
            // a replacement. A saved id of 0 matches no row here and goes the same way.
            break;
        }
    }
    const cfg::PBLimitedRoom* room = FirstRunningLimitedRoom(rooms, now);
    if (room != nullptr && changed) {
        *changed = true;
    }
    return room;
}

std::optional<LimitedRoomLists> ParseLimitedRoomLists(const cfg::PBLimitedRoom& room) {
    LimitedRoomLists lists;
    const auto tasks = ParseIntList(room.tasks());
    const auto bonus = TryParseItemList(room.bonus(), room.bonusnum());
    const auto tokenNum = ParseIntList(room.tokennum());
    // All three texts are parsed before the test, so one log line shows them together, and a
    // caller gets either complete lists or nothing.
    if (!tasks || !bonus || !tokenNum) {
        platform::log::Error("PBLimitedRoom {}: tasks \"{}\", bonus \"{}\"/\"{}\" or tokenNum \"{}\" does not parse",
                             room.id(), room.tasks(), room.bonus(), room.bonusnum(), room.tokennum());
        return std::nullopt;
    }
    lists.tasks = *tasks;
    lists.bonus = *bonus;
    lists.tokenNum = *tokenNum;
    return lists;
}

int32_t CurrentLimitedRoomTask(const LimitedRoomLists& lists, const std::function<bool(int32_t)>& taskComplete) {
    for (int32_t id : lists.tasks) {
        if (!taskComplete(id)) {
            return id;
        }
    }
    // An empty list yields 0, so the caller must be ready for an id that names no listed task.
    return lists.tasks.empty() ? 0 : lists.tasks.back();
}

const cfg::PBLimitedRoomShop* FindLimitedRoomShop(const cfg::PBLimitedRoomShopData& shops, int32_t roomId) {
    for (const auto& shop : shops.limitedshopdata()) {
        if (shop.id() == roomId) {
            return &shop;
        }
    }
    return nullptr;
}

int32_t ShopItemPrice(const cfg::PBShopItem& goods) {
    if (std::abs(goods.discount()) < 1e-4f) {
        return goods.price_num();
    }
    // The discount is a percentage taken off, and fractions are rounded down: price 99 with
    // discount 25 gives 0.75 x 99 = 74.25, so 74.
    return static_cast<int32_t>(std::floor((100.0 - goods.discount()) * 0.01 * goods.price_num()));
}

// Random numbers are used in a fixed order, first for the discounts and then for the goods rows.
// With 3 discounts and 5 matching rows that is 2 draws and then 4, so a scripted source depends on
// this sequence.
std::optional<std::vector<cfg::PBShopItem>> RefreshLimitedRoomOffer(const cfg::PBLimitedRoomShopItemData& goods,
                                                                    const cfg::PBLimitedRoomShop& shop, int32_t roomId,
                                                                    const std::function<bool(int32_t)>& ordered,
                                                                    ITableRandom& random) {
    std::vector<double> discounts;
    for (std::string_view part : SplitKeepEmpty(shop.discount(), ';')) {
        const auto value = ParseDecimal(part);
        if (!value) {
            platform::log::Error("PBLimitedRoomShop {} discount \"{}\" does not parse", shop.id(), shop.discount());
            return std::nullopt;
        }
        discounts.push_back(*value);
    }
    // The first entry after the shuffle is the drawn discount; with a uniform source, a value
    // listed twice is twice as likely to come up.
    Shuffle(discounts, random);
    const double drawn = discounts.front();

    std::vector<const cfg::PBShopItem*> rows;
    for (const auto& row : goods.shopitemdata()) {
        if (row.shop() == roomId) {
            rows.push_back(&row);
        }
    }
    Shuffle(rows, random);

    std::vector<cfg::PBShopItem> offer;
    for (const cfg::PBShopItem* row : rows) {
        if (row->special() == 1 && !ordered(row->id())) {
            offer.push_back(*row);
            // The offer holds copies of the rows, so the drawn discount changes this offer and not
            // the shared table. Common goods below keep the discount of their own row.
            offer.back().set_discount(static_cast<float>(drawn));
            break;
        }
    }
    // Without an eligible special row the common goods can fill all four slots; with too few rows
    // the offer is simply shorter.
    for (const cfg::PBShopItem* row : rows) {
        if (offer.size() >= 4) {
            break;
        }
        if (row->special() == 0) {
            offer.push_back(*row);
        }
    }
    return offer;
}

int64_t NextLimitedShopRefresh(int64_t now) {
    const int64_t today = UtcDay(now) * kSecondsPerDay;
    // At exactly 05:00 the hour is no longer below 5, so the result is tomorrow's refresh and lies
    // later than `now`: second 17999 of day 0 gives 18000, and second 18000 gives 104400.
    return UtcHour(now) < 5 ? today + 5 * 3600 : today + kSecondsPerDay + 5 * 3600;
}

std::vector<int32_t> DefaultPetSkillValues(const cfg::PBpetSkin& skin) {
    std::vector<int32_t> values;
    for (int32_t skill : skin.skills()) {
        // The shift is done on an unsigned value so that large ids do not overflow a signed one.
        // Skill 3 becomes 196608; id bits above the lowest 16 are lost.
        values.push_back(static_cast<int32_t>(static_cast<uint32_t>(skill) << 16));
    }
    return values;
}

const cfg::PBpetSkin* DefaultPetSkin(const cfg::PBpetSkins& skins) {
    const auto it = skins.configs().find(kDefaultPetSkin);
    return it == skins.configs().end() ? nullptr : &it->second;
}

} // namespace orvel::schema::config
