/*
 * Checks how replay records are built, ordered and written as JSON, how a replay file gets its
 * path, and how the replay index is parsed and extended. Records come from small factory functions
 * and are compared with their exact JSON text, so a change of field names, field order or default
 * handling shows up here. Index entries carry the level name into the file path, which is why the
 * name cleaning is tested on its own and again through the finished path.
 */
#include "schema/config/ReplayRules.h"

#include "schema/MessageCodec.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

TEST(ReplayRules, TouchRecordJson) {
    struct Case {
        const char* what;
        ReplayRecord record;
        const char* json;
    };
    // Fields holding their default value are left out of the JSON. The touch in tick 0 therefore
    // has no frame, and the swap from (0, 2) has no x1 although its column is meant.
    const Case cases[] = {
        {"touch begins on (3, 4) in the first tick", ReplayTouchBegan(0, 3, 4),
         R"({"x1":3,"y1":4,"x2":-10000,"y2":-10000})"},
        {"swap request from (0, 2) to (1, 2)", ReplaySwap(7, 0, 2, 1, 2), R"({"frame":7,"y1":2,"x2":1,"y2":2})"},
        {"tap released on (5, 1)", ReplayTap(9, 5, 1), R"({"frame":9,"x1":5,"y1":1,"x2":-1,"y2":-1})"},
        {"continue adding 5 moves", ReplayValueRecord(PBLevelReplayDef::AddStep, 3, 5),
         R"({"type":"AddStep","frame":3,"x1":5})"},
        {"two goal items landed", ReplayValueRecord(PBLevelReplayDef::FlyGoal, 4, -2),
         R"({"type":"FlyGoal","frame":4,"x1":-2})"},
        {"hammer chosen", ReplayValueRecord(PBLevelReplayDef::UseProp, 5, 5), R"({"type":"UseProp","frame":5,"x1":5})"},
        {"tutorial skipped", ReplayValueRecord(PBLevelReplayDef::SkipTutorialThisFrame, 1),
         R"({"type":"SkipTutorialThisFrame","frame":1})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(schema::ToJson(c.record), c.json) << c.what;
    }
}

TEST(ReplayRules, RecordOrderOfOneTick) {
    const auto order = ReplayRecordOrder();
    // The size is asserted before front and back are read, since both need a list that is not
    // empty.
    ASSERT_EQ(order.size(), 11u);
    EXPECT_EQ(order.front(), PBLevelReplayDef::TouchCell);
    EXPECT_EQ(order.back(), PBLevelReplayDef::WinningStreak);
    EXPECT_LT(ReplayRecordRank(PBLevelReplayDef::TouchThisFrame), ReplayRecordRank(PBLevelReplayDef::ReleaseUseProp));
    EXPECT_LT(ReplayRecordRank(PBLevelReplayDef::ReleaseUseProp),
              ReplayRecordRank(PBLevelReplayDef::SkipTutorialThisFrame))
        << "against the numbering";
    EXPECT_LT(ReplayRecordRank(PBLevelReplayDef::TouchCell), ReplayRecordRank(PBLevelReplayDef::UseProp));
    // A type outside the write order has rank -1, which sorts below the real ranks, so callers
    // must test for it before comparing.
    EXPECT_EQ(ReplayRecordRank(PBLevelReplayDef::RefreshOkThisFrame), -1) << "never written";
}

TEST(ReplayRules, ReplayJsonEmbedsTheLevelByJsonNames) {
    PBLevelReplayDef replay;
    replay.mutable_level()->mutable_level_goal()->set_limit_steps(20);
    replay.set_seed(7);
    replay.add_use_props(3);
    *replay.add_records() = ReplayValueRecord(PBLevelReplayDef::CheatState, 2, 1);
    replay.set_player_state(1);
    replay.set_abtest("main");
    EXPECT_EQ(ReplayToJson(replay), R"({"level":{"levelGoal":{"limitSteps":20}},"seed":7,"useProps":[3],)"
                                    R"("records":[{"type":"CheatState","frame":2,"x1":1}],"playerState":1,)"
                                    R"("abtest":"main"})");
}

TEST(ReplayRules, FilePathOfAnIndexEntry) {
    EXPECT_EQ(ReplayFilePath(MakeReplayIndexEntry("12", 1234, 500, "desc")), "replays/12_1234_500.json");
    // An empty level name still leaves its underscore, so the name stays split into three parts.
    EXPECT_EQ(ReplayFilePath(MakeReplayIndexEntry("", 5, 0, "d")), "replays/_5_0.json");
}

TEST(ReplayRules, LevelNamesNeverLeaveTheReplayFolder) {
    struct Case {
        const char* name;
        const char* part;
    };
    // Separators are dropped, and so are pairs of dots, while a single dot survives. Three dots
    // and a slash lose one pair and the slash and end as one dot, and v1.2 stays as it is.
    for (const Case& c : {Case{"../../etc/passwd", "etcpasswd"}, Case{"..\\..\\x", "x"}, Case{"a/b", "ab"},
                          Case{"....", ""}, Case{".../", "."}, Case{"v1.2", "v1.2"}, Case{"/abs", "abs"}}) {
        EXPECT_EQ(ReplayFileNamePart(c.name), c.part) << c.name;
        const std::string path = ReplayFilePath(MakeReplayIndexEntry(c.name, 1, 2, "d"));
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        // The prefix "replays/" is 8 characters long, so the search starts right after its slash
        // and finds only separators that came from the name.
        EXPECT_EQ(path.find('/', 8), std::string::npos) << path;
        EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    }
}

TEST(ReplayRules, IndexIsReadStrictlyAndListsNewestFirst) {
    PBLevelReplays index;
    std::string error;
    ASSERT_TRUE(
        ParseReplayIndex(R"({"list":[{"name":"3","time":"2024-01-02T03:04:05Z","desc":"old"}]})", index, &error))
        << error;
    // Each new entry goes to the front, so after two additions the parsed entry has moved to index
    // 2.
    AddReplayIndexEntry(index, MakeReplayIndexEntry("4", 10, 0, "new"));
    AddReplayIndexEntry(index, MakeReplayIndexEntry("5", 20, 0, "newest"));
    ASSERT_EQ(index.list_size(), 3);
    EXPECT_EQ(index.list(0).desc(), "newest");
    EXPECT_EQ(index.list(1).desc(), "new");
    EXPECT_EQ(index.list(2).desc(), "old");
    EXPECT_EQ(index.list(2).time().seconds(), 1704164645);

    PBLevelReplays strict;
    // An unknown key makes the whole parse fail, and the error text must name that key.
    EXPECT_FALSE(ParseReplayIndex(R"({"list":[],"owner":"x"})", strict, &error));
    EXPECT_NE(error.find("owner"), std::string::npos) << error;
}

} // namespace
} // namespace orvel::schema::config
