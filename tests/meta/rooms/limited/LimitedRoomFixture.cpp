/*
 * Supplies the doubles and table data that tests of LimitedRoom run on. The fixture loads a player
 * from in-memory config tables, then Make() builds the room around that player, a fake story, a
 * settable clock and a claim recorder. The fakes log calls as text or keep the objects they hand
 * out, so a test can check what the room asked for and in what order. Story progress is driven
 * from the test side through Finish(), which raises the end-of-task event.
 */
#include "LimitedRoomFixture.h"

#include "schema/config/TableDates.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::meta::rooms::limited::test {

// The text must parse, because the result is dereferenced unchecked.
int64_t At(std::string_view text) {
    return *schema::config::ParseTableDateTime(text) + platform::DateTime::UnixEpochSeconds;
}

FakeStory::FakeStory() {
    // These ids match the task lists in Rooms(): 700 and 701 belong to the first room, 800 to the
    // second.
    for (int32_t id : {700, 701, 800}) {
        cfg::PBKxTask task;
        task.set_id(id);
        task.set_room(id == 800 ? 19 : 18);
        tasks[id] = task;
    }
}

const cfg::PBKxTask* FakeStory::GetTaskData(int32_t taskId) const {
    const auto it = tasks.find(taskId);
    return it == tasks.end() ? nullptr : &it->second;
}

void FakeStory::PlayLimitRoom(std::vector<int32_t> taskIds, int32_t tokenId) {
    std::string ids;
    for (int32_t id : taskIds) {
        // Each id brings its own leading space, so tasks 700 and 701 with token 5 log "play 700
        // 701 token 5", and an empty list logs "play token 5".
        ids += fmt::format(" {}", id);
    }
    journal.push_back(fmt::format("play{} token {}", ids, tokenId));
}

platform::Task<bool> FakeStory::EnterLimitedRoom(int32_t roomId) {
    journal.push_back(fmt::format("enter {}", roomId));
    // With entering set, the caller gets that source's task and the test decides when it
    // completes; otherwise the result is ready at once with roomLoads.
    return entering ? entering->GetTask() : platform::Task<bool>::FromResult(roomLoads);
}

void FakeStory::Finish(int32_t taskId) {
    // Both sets are updated before the event fires, so handlers that query the story already see
    // the task as finished.
    complete.insert(taskId);
    running.erase(taskId);
    // The count check keeps an unknown id from being inserted by operator[]; such an id is
    // announced as a blank task carrying only its id.
    cfg::PBKxTask task = tasks.count(taskId) ? tasks[taskId] : cfg::PBKxTask{};
    task.set_id(taskId);
    endTask.Invoke(task);
}

void RecordingBubble::Init(const story::runner::BubbleTaskData& data, int32_t bubbleCost, int32_t currency,
                           std::string_view desc, int32_t) {
    taskId = data.taskID;
    cost = bubbleCost;
    itemId = currency;
    description = desc;
    journal.push_back(fmt::format("bubble {} cost {} in {}", data.taskID, bubbleCost, currency));
}

platform::Task<std::shared_ptr<story::runner::IBubbleView>> RecordingBubbleViews::Create(std::string_view,
                                                                                         platform::GameObject*) {
    // Shared ownership in made lets a test inspect a bubble even after the code under test drops
    // it.
    made.push_back(std::make_shared<RecordingBubble>());
    return platform::Task<std::shared_ptr<story::runner::IBubbleView>>::FromResult(made.back());
}

namespace {

cfg::PBLimitedRoomShopData Shops() {
    return orvel::test::Table<cfg::PBLimitedRoomShopData>(R"(
        limitedShopData { id: 1 refreshItem: 11 refreshItemNum: 20 discount: "10;20;30" }
        limitedShopData { id: 2 refreshItem: 11 refreshItemNum: 5 discount: "50" })");
}

} // namespace

// The two windows meet without overlapping: the first room ends at 23:59:59 on November 30 and the
// second opens one second later.
cfg::PBLimitedRoomData LimitedRoomFixture::Rooms() {
    return orvel::test::Table<cfg::PBLimitedRoomData>(R"(
        limitedRoom { id: 1 name: "LimitedRoom_Name_1" opentime: "2023-11-01 00:00:00"
                      endtime: "2023-11-30 23:59:59" tasks: "700;701" bonus: "11;102" bonusNum: "50;2"
                      token: 102 tokenNum: "5;10" openLevel: 10 openTask: 600 }
        limitedRoom { id: 2 name: "LimitedRoom_Name_2" opentime: "2023-12-01 00:00:00"
                      endtime: "2023-12-31 23:59:59" tasks: "800" bonus: "11" bonusNum: "10"
                      token: 102 tokenNum: "5" openLevel: 10 openTask: 600 })");
}

cfg::PBLimitedRoomShopItemData LimitedRoomFixture::Goods() {
    cfg::PBLimitedRoomShopItemData goods;
    // Count and price grow with the id, so rows are told apart by value: id 3 is special, gives 3
    // items and costs 30, while id 4 is not special and costs 40.
    for (int32_t id = 1; id <= 8; ++id) {
        cfg::PBShopItem& row = *goods.add_shopitemdata();
        row.set_id(id);
        row.set_shop(1);
        row.set_item(player::test::items::kBomb);
        row.set_itemnum(id);
        row.set_special(id <= 3 ? 1 : 0);
        row.set_price(kToken);
        row.set_price_num(10 * id);
    }
    // The second shop is uniform, one item for 5 each, and leaves special unset.
    for (int32_t id = 21; id <= 24; ++id) {
        cfg::PBShopItem& row = *goods.add_shopitemdata();
        row.set_id(id);
        row.set_shop(2);
        row.set_item(player::test::items::kBomb);
        row.set_itemnum(1);
        row.set_price(kToken);
        row.set_price_num(5);
    }
    return goods;
}

std::vector<orvel::test::FixtureAsset> LimitedRoomFixture::Tables(const cfg::PBLimitedRoomData& rooms) {
    return {player::test::Table("PBLimitedRoomData", rooms), player::test::Table("PBLimitedRoomShopData", Shops()),
            player::test::Table("PBLimitedRoomShopItemData", Goods())};
}

LimitedRoomFixture::LimitedRoomFixture(int64_t start, cfg::PBLimitedRoomData rooms)
    : now(start), players(Tables(rooms)) {
    player = &players.MakeLoaded();
    // Level 11 and completed task 600 meet the openLevel 10 and openTask 600 of both rooms; a test
    // for a locked room has to undo one of them.
    player->Data()->set_level(11);
    story.complete.insert(600);
}

LimitedRoom& LimitedRoomFixture::Make() {
    // The callbacks capture this, so the fixture must stay in place while the room lives. Changing
    // now later moves the room's clock, since it is read on each call. A second Make() destroys
    // the earlier room and leaves references to it dangling.
    room = std::make_unique<LimitedRoom>(LimitedRoomContext{
        .player = *player,
        .configs = *players.configs,
        .story = [this] { return &story; },
        .random = &random,
        .utcNow = [this] { return now; },
        .claimReward = [this](std::vector<std::pair<int32_t, int32_t>> rewards) { claims.push_back(rewards); }});
    room->Init();
    return *room;
}

// Needs a prior Make(), and keeps the order in which the room lists its items.
std::vector<int32_t> LimitedRoomFixture::OfferIds() const {
    std::vector<int32_t> ids;
    for (const cfg::PBShopItem& item : room->CurrentShopItems()) {
        ids.push_back(item.id());
    }
    return ids;
}

} // namespace orvel::meta::rooms::limited::test
