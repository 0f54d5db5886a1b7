// The limited make-up event in the development server's world: listed from the seed in the sample edition's
// version, with its phases at the clock shifts its header names.

#include "LimitMakeUpRoutes.h"
#include "DevServer.h"
#include "schema/player/TimedEventRecords.h"
#include "schema/protocol/UnpackReply.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;
using Window = schema::player::LimitMakeUpWindow;

TEST(DevServerLimitMakeUp, TheEventIsListedAndTheClockShiftWalksItsPhases) {
    std::string error;
    // Const and loaded once, so the server of each case starts from the same seed and only the
    // clock shift differs.
    const std::optional<DevSeed> seed =
        DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
    ASSERT_TRUE(seed) << error;
    // Shifts are in seconds: about 2.3 days back for the preview, none for play, then about 8.1
    // and 10.4 days ahead for the reward phase and the time after it.
    const struct {
        int64_t shift;
        Window window;
    } cases[] = {
        {-200'000, Window::Preview}, {0, Window::Playing}, {700'000, Window::RewardOnly}, {900'000, Window::Outside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        // Each case has its own server and DevServer, as the shift is given at construction. Both
        // end with the loop's round, so no state passes to the next case.
        GameServerFake server{{.record = false}};
        DevServer dev(server, *seed, c.shift);
        ASSERT_TRUE(server.Start());
        httplib::Client client("127.0.0.1", std::stoi(server.Host().substr(server.Host().find(':') + 1)));
        const auto result = client.Post("/brindle/getallactivitys", pb::GetAllActivitysRequest().SerializeAsString(),
                                        "application/x-protobuf");
        ASSERT_TRUE(result && result->status == 200);
        pb::GetAllActivitysReply list;
        ASSERT_EQ(schema::protocol::UnpackReply(result->body, list), schema::protocol::ReplyError::None);
        const auto entry = std::find_if(list.activitys().begin(), list.activitys().end(),
                                        [](const pb::ActivityEntry& e) { return e.aid() == kLimitMakeUpActivity; });
        // Must stop the test when the event is missing, since `entry` is dereferenced below. The
        // count after it catches a second row, which find_if alone would pass over.
        ASSERT_NE(entry, list.activitys().end());
        EXPECT_EQ(std::count_if(list.activitys().begin(), list.activitys().end(),
                                [](const pb::ActivityEntry& e) { return e.aid() == kLimitMakeUpActivity; }),
                  1);
        EXPECT_EQ(entry->version(), kLimitMakeUpVersion);
        // The phase is worked out from the times the server sent and the server's own clock. The
        // machine's clock would leave c.shift out of the reckoning.
        EXPECT_EQ(schema::player::LimitMakeUpWindowAt(entry->stime(), entry->etime(),
                                                      platform::DateTime::FromUnixSeconds(dev.Now())),
                  c.window);
    }
}

// Calls AddLimitMakeUpWorld directly, without a server. The world already has a row with the
// event's id, so it must neither add a second one nor overwrite version 4 with its own.
TEST(DevServerLimitMakeUp, ASeedThatListsTheEventKeepsItsOwnRow) {
    DevWorld world;
    world.activities.push_back({.aid = kLimitMakeUpActivity, .version = 4});
    AddLimitMakeUpWorld(world);
    ASSERT_EQ(world.activities.size(), 1u);
    EXPECT_EQ(world.activities[0].version, 4);
}

} // namespace
} // namespace orvel::tools::devserver
