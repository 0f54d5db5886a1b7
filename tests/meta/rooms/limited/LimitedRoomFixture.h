#pragma once
// The limited room over the player state's fixture: two rooms, a shop with special and common goods, a
// story fake and a clock and random source the test moves.
//
// Room 1 runs from 2023-11-01 00:00:00 to 2023-11-30 23:59:59 UTC: tasks 700 and 701, reward 50 diamonds
// and 2 bombs, token = the bomb item (5 or 10 a won level), open after level 10 and task 600. Room 2 runs in
// December. Shop 1: 20 diamonds a refresh, discounts 10/20/30; specials 1, 2, 3; commons 4 to 8.

#include "meta/rooms/limited/LimitedRoom.h"
#include "meta/story/runner/BubbleTask.h"
#include "player/PlayerFixture.h"
#include "support/TableFixtures.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::meta::rooms::limited::test {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kToken = player::test::items::kBomb;

// Seconds since year 1 of a UTC date-time text.
int64_t At(std::string_view text);

class FakeStory final : public ILimitedRoomStory {
public:
    FakeStory();
    bool IsTaskComplete(int32_t taskId) const override {
        return complete.count(taskId) > 0 && running.count(taskId) == 0;
    }
    const cfg::PBKxTask* GetTaskData(int32_t taskId) const override;
    player::Event<const cfg::PBKxTask&>* OnEndTask() override { return &endTask; }
    void PlayLimitRoom(std::vector<int32_t> taskIds, int32_t tokenId) override;
    platform::Task<bool> EnterLimitedRoom(int32_t roomId) override;
    void SetIsLimitedRoom() override { journal.push_back("limited room set"); }
    bool IsLimitRoomPlaying() const override { return playing; }

    // Records the task and raises its end, as the task flow does.
    void Finish(int32_t taskId);

    std::set<int32_t> complete;
    std::set<int32_t> running;
    std::map<int32_t, cfg::PBKxTask> tasks;
    // The room loads.
    bool roomLoads = true;
    // The task flow plays.
    bool playing = false;
    // Set: entering the room waits for it.
    std::optional<platform::TaskCompletionSource<bool>> entering;
    player::Event<const cfg::PBKxTask&> endTask;
    std::vector<std::string> journal;
};

// A bubble view that keeps what it was shown with and its confirm handler.
class RecordingBubble final : public story::runner::IBubbleView {
public:
    void Init(const story::runner::BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc,
              int32_t makeUpKind) override;
    void SetConfirmHandler(std::function<void(int32_t)> onConfirm) override { confirm = std::move(onConfirm); }
    void SetVisible(bool visible) override { journal.push_back(visible ? "shown" : "hidden"); }

    int32_t taskId = 0;
    int32_t cost = 0;
    int32_t itemId = 0;
    std::string description;
    std::function<void(int32_t)> confirm;
    std::vector<std::string> journal;
};

class RecordingBubbleViews final : public story::runner::IBubbleViews {
public:
    platform::Task<std::shared_ptr<story::runner::IBubbleView>> Create(std::string_view address,
                                                                       platform::GameObject* root) override;
    std::vector<std::shared_ptr<RecordingBubble>> made;
};

struct LimitedRoomFixture {
    // `shopItems`: the goods table; empty: the default goods above.
    explicit LimitedRoomFixture(int64_t now = At("2023-11-14 12:00:00"), cfg::PBLimitedRoomData rooms = Rooms());
    static cfg::PBLimitedRoomData Rooms();
    static cfg::PBLimitedRoomShopItemData Goods();
    // The room, shop and goods tables as the player state's fixture assets.
    static std::vector<orvel::test::FixtureAsset> Tables(const cfg::PBLimitedRoomData& rooms = Rooms());

    // A controller over the loaded player state, Init run.
    LimitedRoom& Make();
    // The offer's ids in display order.
    std::vector<int32_t> OfferIds() const;
    cfg::PBKxPlayer::LimitedRoomData& Saved() { return *players.player->Data()->mutable_limitedroom_data(); }

    int64_t now;
    FakeStory story;
    orvel::test::ScriptedRandom random;
    std::vector<std::vector<std::pair<int32_t, int32_t>>> claims;
    player::test::PlayerFixture players;
    player::PlayerData* player = nullptr;
    std::unique_ptr<LimitedRoom> room;
};

} // namespace orvel::meta::rooms::limited::test
