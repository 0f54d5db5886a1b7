// The limited room's links over the controller's fixture: the level screens' way back (BackMeta) plays the
// room again only while the room manager marks the loaded room as the limited one, and the main screen's
// entry follows the controller.

#include "LimitedRoomFixture.h"

#include "meta/rooms/RoomManager.h"
#include "meta/rooms/limited/LimitedRoomLinks.h"
#include "ui/level/screen/UIMatch3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::meta::rooms::limited::test {
namespace {

using ::testing::ElementsAre;

class RecordingMeta final : public ui::level::ILevelMeta {
public:
    void DisplayMetaScene() override { journal.push_back("meta scene"); }
    std::vector<std::string> journal;
};

TEST(LimitedRoomLinks, LeavingALevelPlaysTheLimitedRoomAgainOnlyWhileItsRoomIsLoaded) {
    struct Case {
        const char* name;
        bool withRooms;
        bool marked;
        std::vector<std::string> story;
    };
    const Case cases[] = {
        {"the limited room is loaded", true, true, {"enter 18", "limited room set", "play 700 701 token 102"}},
        {"another room is loaded", true, false, {}},
        {"no room manager", false, true, {}},
    };
    for (const Case& c : cases) {
        LimitedRoomFixture f;
        f.Make();
        RoomManager rooms({});
        rooms.IsLimitedRoom = c.marked;
        RecordingMeta inner;
        LimitedRoomLevelLink link(
            inner, {.room = [&f] { return f.room.get(); }, .rooms = [&]() { return c.withRooms ? &rooms : nullptr; }});
        ui::level::LevelServices::SetMeta(&link);
        ui::level::UIMatch3::BackMeta();
        ui::level::LevelServices::SetMeta(nullptr);
        EXPECT_EQ(f.story.journal, c.story) << c.name;
        EXPECT_THAT(inner.journal, ElementsAre("meta scene")) << c.name;
    }
}

TEST(LimitedRoomLinks, ARoomTheRoomManagerCouldNotLoadIsNotEntered) {
    RoomManager rooms({}); // no catalog: no room loads
    LimitedRoomStory story({.rooms = [&rooms] { return &rooms; }});
    platform::Task<bool> entered = story.EnterLimitedRoom(18);
    ASSERT_TRUE(entered.IsCompleted());
    EXPECT_FALSE(entered.Result());
    EXPECT_EQ(rooms.RoomId(), 0) << "the default room is asked for again (and cannot load here either)";
    LimitedRoomStory without({});
    platform::Task<bool> plain = without.EnterLimitedRoom(18);
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_TRUE(plain.Result()) << "without a room layer the tasks play without a room";
}

TEST(LimitedRoomLinks, TheMainScreenEntryFollowsTheController) {
    LimitedRoomFixture f;
    LimitedRoomFeature entry([&f] { return f.room.get(); });
    EXPECT_FALSE(entry.IsShown());
    EXPECT_EQ(entry.TokenId(), 0);
    std::vector<bool> raised;
    entry.OnActivityUpdate.Add([&raised](bool on) { raised.push_back(on); });
    f.Make();
    // A new save's room is taken after the state was told (the main screen reads it when it opens); the
    // next look at the state tells it.
    f.room->Init();
    EXPECT_THAT(raised, ElementsAre(false, true));
    EXPECT_TRUE(entry.IsShown());
    EXPECT_EQ(entry.TokenId(), kToken);
    entry.Open();
    EXPECT_THAT(f.story.journal, ElementsAre("enter 18", "limited room set", "play 700 701 token 102"));
}

// A second tap on the entry while the room loads or its tasks play would restart the flow and stop the first.
TEST(LimitedRoomLinks, TheEntryStartsNoSecondPlayWhileTheRoomIsPlaying) {
    LimitedRoomFixture f;
    LimitedRoomFeature entry([&f] { return f.room.get(); });
    f.Make();
    f.story.entering.emplace();
    entry.Open();
    entry.Open();
    EXPECT_THAT(f.story.journal, ElementsAre("enter 18")) << "the room still loads";
    f.story.entering->SetResult(true);
    f.story.entering.reset();
    f.story.playing = true;
    entry.Open();
    EXPECT_THAT(f.story.journal, ElementsAre("enter 18", "limited room set", "play 700 701 token 102"))
        << "the tasks play";
    f.story.playing = false;
    entry.Open();
    EXPECT_EQ(f.story.journal.size(), 6u) << "a press after the flow ended plays the room again";
}

} // namespace
} // namespace orvel::meta::rooms::limited::test
