/*
 * Checks the rules that pick the A/B test for the main levels, decide when its variant applies,
 * and build the requests for player data and likes. The cases share one flow: a saved collection
 * is searched for the level test, a local one is assigned when the server gave nothing, and a
 * successful reply replaces the collection. The resulting test then feeds both the level folder
 * and the default flag of the next request. The remaining cases build requests from plain
 * arguments and look at clamping, left-out fields and refusals.
 */
#include "schema/protocol/AbTestRules.h"

#include "ProtocolTestSupport.h"

#include "schema/OrderedMap.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
using schema::OrderedMapView;

pb::ABTest MakeTest(const char* name, const char* treatment, int64_t end) {
    pb::ABTest test;
    test.set_experimentname(name);
    test.set_treatment(treatment);
    test.set_expiredtime(end);
    return test;
}

// The level test is recognised by its experiment name and not by its key: "7" holds another
// experiment and is passed over, "9" matches. The call also writes to the collection, so the same
// test can afterwards be read under "1". Its default flag is 0, against 1 for the locally assigned
// test in the next case.
TEST(AbTestRules, TheLevelTestIsFoundOrMadeAndFiledUnderKeyOne) {
    pb::AbTestCollection saved;
    schema::OrderedMapRef tests(saved.mutable_testcollection());
    tests.Set("7", MakeTest("Other", "x", 0));
    tests.Set("9", MakeTest("LvTest", "main4", 5000));
    const pb::ABTest found = FindOrMakeLevelTest(&saved);
    EXPECT_EQ(found.treatment(), "main4");
    ASSERT_NE(OrderedMapView(saved.testcollection()).Find("1"), nullptr);
    EXPECT_EQ(OrderedMapView(saved.testcollection()).Find("1")->treatment(), "main4");
    EXPECT_EQ(BuildAbTestRequest(kIdentity, {}, found).default_(), 0);

    // With nothing to find, the made test is stored as well as returned, hence the size of 1. A
    // null collection has nowhere to store it, but the caller still gets a usable level test.
    pb::AbTestCollection empty;
    const pb::ABTest made = FindOrMakeLevelTest(&empty);
    EXPECT_EQ(made.groupname(), "Local Test Group");
    EXPECT_EQ(made.treatment(), "main");
    EXPECT_EQ(made.expiredtime(), 0);
    EXPECT_EQ(empty.testcollection_size(), 1);
    EXPECT_EQ(FindOrMakeLevelTest(nullptr).experimentname(), "LvTest");
}

TEST(AbTestRules, WithoutAnAnswerTheLocalTestReadsMainAndTheNextRequestCarriesDefault) {
    // No saved collection and no network at enter-game.
    pb::AbTestCollection saved;
    // The assignment writes into the saved collection, which is how the request below finds this
    // test again and sets its default flag. An expiry of -1 means no end, so the folder lookup
    // accepts the test at a present-day time.
    const pb::ABTest local = AssignLocalLevelTest(saved);
    EXPECT_EQ(local.groupname(), "Local");
    EXPECT_EQ(local.expiredtime(), -1);
    EXPECT_EQ(MainLevelFolder(&local, 1'700'000'000), "main");
    const pb::GetABTestRequest request =
        BuildAbTestRequest(kIdentity, {true, "1.2.0.0", 40, 1203}, FindOrMakeLevelTest(&saved));
    EXPECT_EQ(request.default_(), 1);
    EXPECT_EQ(request.os(), 1);
    EXPECT_EQ(request.level(), 40);
    EXPECT_EQ(request.task(), 1203);
    EXPECT_EQ(request.usertoken(), "tok");
}

TEST(AbTestRules, ARepliedCollectionReplacesTheSavedOneOnlyOnSuccess) {
    pb::AbTestCollection saved;
    AssignLocalLevelTest(saved);
    pb::GetABTestReply reply;
    // The reply files its test under "2" while the saved one sits under "1", so the keys tell a
    // replacement from a merge: after success only "2" is left.
    schema::OrderedMapRef(reply.mutable_results()->mutable_testcollection()).Set("2", MakeTest("LvTest", "main3", 0));

    reply.mutable_commonreply()->set_code(4);
    EXPECT_FALSE(ApplyAbTestReply(reply, saved));
    EXPECT_TRUE(OrderedMapView(saved.testcollection()).Contains("1"));

    reply.mutable_commonreply()->set_code(0);
    EXPECT_TRUE(ApplyAbTestReply(reply, saved));
    EXPECT_EQ(saved.testcollection_size(), 1);
    EXPECT_TRUE(OrderedMapView(saved.testcollection()).Contains("2"));

    pb::GetABTestReply bare;
    // Creating the common reply leaves its code at 0, so the refusal here comes from the absent
    // results alone, and the collection from the earlier success must survive.
    bare.mutable_commonreply();
    EXPECT_FALSE(ApplyAbTestReply(bare, saved)) << "no Results: the caller assigns locally";
    EXPECT_TRUE(OrderedMapView(saved.testcollection()).Contains("2"));
}

TEST(AbTestRules, InForceReportingAndTheLevelFolder) {
    const int64_t now = 1000;
    struct Case {
        int64_t end;
        bool inForce;
        bool reported;
    };
    // An end of -1 or 0 means no expiry: such a test is in force but is not reported. A positive
    // end must lie after now, so with now at 1000 an end of 1001 counts and 1000 has already
    // expired.
    const Case cases[] = {
        {-1, true, false}, {0, true, false}, {1001, true, true}, {1000, false, false}, {5, false, false}};
    for (const Case& c : cases) {
        const pb::ABTest test = MakeTest("LvTest", "main3", c.end);
        EXPECT_EQ(AbTestInForce(test, now), c.inForce) << c.end;
        EXPECT_EQ(MainLevelFolder(&test, now), c.inForce ? "main3" : "main") << c.end;
        pb::AbTestCollection saved;
        schema::OrderedMapRef(saved.mutable_testcollection()).Set("1", test);
        EXPECT_EQ(AbTestsToReport(&saved, now).size(), c.reported ? 1u : 0u) << c.end;
    }
    EXPECT_EQ(MainLevelFolder(nullptr, now), "main");
    // This test is in force, since its end is 0, yet an empty treatment names no folder and the
    // lookup falls back to "main".
    const pb::ABTest blank = MakeTest("LvTest", "", 0);
    EXPECT_EQ(MainLevelFolder(&blank, now), "main");
    EXPECT_TRUE(AbTestsToReport(nullptr, now).empty());
}

TEST(AbTestRules, HeadPictureVariantsWriteOnlyTheirFields) {
    // The plain look upload: empty digest, no live outfit.
    const pb::SetUserHeadUrlRequest plain = BuildPlainHeadUrlRequest({"", ""}, "", "", "1,2", "");
    EXPECT_EQ(ToHex(plain.SerializeAsString()), "22 06 50 6C 61 79 65 72 2A 03 31 2C 32") << "only Name and Avatar";

    const pb::SetUserHeadUrlRequest battle = BuildBattleHeadUrlRequest(kIdentity, "d41d", "Ann", "");
    EXPECT_EQ(battle.headurl(), "d41d");
    EXPECT_EQ(battle.headurlsdk(), "d41d");
    EXPECT_EQ(battle.name(), "Ann");
    EXPECT_TRUE(battle.avatar().empty());
    EXPECT_TRUE(battle.avatarlivestream().empty());
}

TEST(AbTestRules, UserDataClampsLevelsAndNeverSendsBadges) {
    google::protobuf::Map<std::string, int32_t> makeUps;
    makeUps["5"] = 2;
    struct Case {
        int32_t level;
        int32_t infinity;
        int32_t sentLevel;
        int32_t sentInfinity;
        bool endLevel;
    };
    // Levels are held to 1 up to the level count of 30, and a negative infinity level becomes 0.
    // The end flag compares the level before clamping: 30 is sent as 30 without the flag, 31 is
    // sent as 30 with it.
    const Case cases[] = {{0, -3, 1, 0, false}, {30, 4, 30, 4, false}, {31, 0, 30, 0, true}, {99, 2, 30, 2, true}};
    for (const Case& c : cases) {
        UserDataArgs args;
        args.level = c.level;
        args.infinityLevel = c.infinity;
        args.mainLevelCount = 30;
        args.makeUps = &makeUps;
        args.settingLanguage = 3;
        const pb::UpdateUserDataRequest request = BuildUpdateUserDataRequest(kIdentity, args);
        EXPECT_EQ(request.level(), c.sentLevel) << c.level;
        EXPECT_EQ(request.unlimitlevel(), c.sentInfinity) << c.level;
        EXPECT_EQ(request.endlevel(), c.endLevel) << c.level;
        EXPECT_TRUE(request.badgedata().empty());
        EXPECT_EQ(request.playermakeups().at("5"), 2);
        const std::string bytes = ToHex(request.SerializeAsString());
        EXPECT_EQ(bytes.substr(bytes.size() - 5), "50 03") << "SettingLanguage is written last";
    }
}

// The limit applies to the sum: 99998 + 1 reaches 99999 and passes, 99999 + 1 does not. Adding 0
// at the limit is still allowed, while a praise request for 0 likes is not built.
TEST(AbTestRules, Likes) {
    EXPECT_TRUE(CanAddLike(99998, 1, false));
    EXPECT_TRUE(CanAddLike(99999, 0, false));
    EXPECT_FALSE(CanAddLike(99999, 1, false));
    EXPECT_FALSE(CanAddLike(5, 0, true)) << "own card";
    EXPECT_FALSE(BuildPraiseRequest(kIdentity, "u2", 0).has_value());
    const auto request = BuildPraiseRequest(kIdentity, "u2", 3);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->targetid(), "u2");
    EXPECT_EQ(request->praise(), 3);
}

} // namespace
} // namespace orvel::test
