/*
 * Decides which level test applies to the player and builds the requests for tests, profile data
 * and card likes. The saved collection is the shared state: a successful reply replaces it whole,
 * while the local paths write just the level test's entry. A test's expiry also tells its origin:
 * -1 for one assigned by AssignLocalLevelTest, 0 for the stand-by made by FindOrMakeLevelTest, and
 * above 0 a real end in Unix seconds. MainLevelFolder then turns the test into the folder to load
 * levels from.
 */
#include "schema/protocol/AbTestRules.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;

namespace {

// Local tests use the main level folder as treatment, so they play the same levels as having no
// test; only the group name and expiry tell them apart.
pb::ABTest LevelTest(std::string_view group, int64_t expiredTime) {
    pb::ABTest test;
    test.set_experimentname(std::string(kLevelTestName));
    test.set_groupname(std::string(group));
    test.set_treatment(std::string(kMainLevelFolder));
    test.set_expiredtime(expiredTime);
    return test;
}

} // namespace

// Looks by experiment name, whatever key the entry has, and stores the first match under
// kLevelTestKey so later lookups by key find it. With a null collection the made test is returned
// and stored nowhere.
pb::ABTest FindOrMakeLevelTest(pb::AbTestCollection* saved) {
    if (saved != nullptr) {
        for (const auto& entry : saved->testcollection()) {
            if (entry.value().experimentname() == kLevelTestName) {
                // A copy, because Set changes the collection this loop walks and could invalidate
                // `entry`. Returning straight after it keeps the loop from going on over the
                // changed collection.
                const pb::ABTest found = entry.value();
                OrderedMapRef(saved->mutable_testcollection()).Set(kLevelTestKey, found);
                return found;
            }
        }
    }
    pb::ABTest made = LevelTest("Local Test Group", 0);
    if (saved != nullptr) {
        OrderedMapRef(saved->mutable_testcollection()).Set(kLevelTestKey, made);
    }
    return made;
}

pb::GetABTestRequest BuildAbTestRequest(const RequestIdentity& identity, const AbTestArgs& args,
                                        const pb::ABTest& levelTest) {
    auto request = MakeRequest<pb::GetABTestRequest>(identity);
    request.set_os(args.ios ? 1 : 0);
    request.set_version(args.appVersion);
    request.set_level(args.level);
    request.set_task(args.lastTaskId);
    // 1 only for a negative expiry, which is what AssignLocalLevelTest gives; the stand-by test
    // with expiry 0 sends 0. The trailing underscore is protobuf's, since `default` is a C++
    // keyword.
    request.set_default_(levelTest.expiredtime() < 0 ? 1 : 0);
    return request;
}

// On false `saved` is unchanged, so the caller can still go on with the tests it had or assign the
// level test locally.
bool ApplyAbTestReply(const pb::GetABTestReply& reply, pb::AbTestCollection& saved) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    if (!reply.has_results()) {
        log::Warning("[AbTest] a successful reply without results; the level test is assigned locally");
        return false;
    }
    // Replaces the whole collection, so a local level test is gone unless the reply carries one.
    saved = reply.results();
    return true;
}

pb::ABTest AssignLocalLevelTest(pb::AbTestCollection& saved) {
    pb::ABTest test = LevelTest("Local", -1);
    OrderedMapRef(saved.mutable_testcollection()).Set(kLevelTestKey, test);
    return test;
}

bool AbTestInForce(const pb::ABTest& test, int64_t deviceNowUnix) {
    // Zero and negative expiries never run out. With an expiry of 1000 the test holds at 999 and
    // is over at 1000.
    return test.expiredtime() <= 0 || deviceNowUnix < test.expiredtime();
}

std::string MainLevelFolder(const pb::ABTest* levelTest, int64_t deviceNowUnix) {
    if (levelTest == nullptr || !AbTestInForce(*levelTest, deviceNowUnix) || levelTest->treatment().empty()) {
        return std::string(kMainLevelFolder);
    }
    return levelTest->treatment();
}

std::vector<AbTestReport> AbTestsToReport(const pb::AbTestCollection* saved, int64_t deviceNowUnix) {
    std::vector<AbTestReport> reports;
    if (saved == nullptr) {
        return reports;
    }
    for (const auto& entry : saved->testcollection()) {
        const pb::ABTest& test = entry.value();
        // Stricter than AbTestInForce: at 1000, a test expiring at 1001 is reported, while those
        // with 1000, 0 or -1 are left out, so local assignments are not reported.
        if (test.expiredtime() > deviceNowUnix) {
            reports.push_back(
                {entry.key(), test.experimentname(), test.groupname(), test.treatment(), test.expiredtime()});
        }
    }
    return reports;
}

std::string HeadUrlName(std::string_view saveName) {
    return saveName.empty() ? std::string("Player") : std::string(saveName);
}

pb::SetUserHeadUrlRequest BuildPlainHeadUrlRequest(const RequestIdentity& identity, std::string_view md5,
                                                   std::string_view saveName, std::string_view avatar,
                                                   std::string_view liveLook) {
    auto request = MakeRequest<pb::SetUserHeadUrlRequest>(identity);
    request.set_headurl(std::string(md5));
    request.set_headurlsdk(std::string(md5));
    request.set_name(HeadUrlName(saveName));
    request.set_avatar(std::string(avatar));
    request.set_avatarlivestream(std::string(liveLook));
    return request;
}

// Differs from the plain request in filling avatarspecial and leaving avatar and avatarlivestream
// unset.
pb::SetUserHeadUrlRequest BuildBattleHeadUrlRequest(const RequestIdentity& identity, std::string_view md5,
                                                    std::string_view saveName, std::string_view avatarSpecial) {
    auto request = MakeRequest<pb::SetUserHeadUrlRequest>(identity);
    request.set_headurl(std::string(md5));
    request.set_headurlsdk(std::string(md5));
    request.set_name(HeadUrlName(saveName));
    request.set_avatarspecial(std::string(avatarSpecial));
    return request;
}

pb::UpdateUserDataRequest BuildUpdateUserDataRequest(const RequestIdentity& identity, const UserDataArgs& args) {
    auto request = MakeRequest<pb::UpdateUserDataRequest>(identity);
    // The lower bound is applied last, so a level count of 0 still sends level 1. With 500 main
    // levels, level 501 is sent as 500 and endlevel, which compares the unclamped level, tells the
    // server the player is past the end.
    request.set_level(std::max(1, std::min(args.level, args.mainLevelCount)));
    request.set_unlimitlevel(std::max(0, args.infinityLevel));
    request.set_endlevel(args.level > args.mainLevelCount);
    request.set_taskid(args.lastTaskId);
    if (args.makeUps != nullptr) {
        *request.mutable_playermakeups() = *args.makeUps;
    }
    for (const pb::CustomizeSuit& suit : args.customizeSuits) {
        *request.add_customizesuits() = suit;
    }
    request.set_settinglanguage(args.settingLanguage);
    return request;
}

pb::UpdateUserBagPackDataRequest
BuildBagPackRequest(const RequestIdentity& identity,
                    const google::protobuf::Map<std::string, pb::BadgeDetail>& badges) {
    auto request = MakeRequest<pb::UpdateUserBagPackDataRequest>(identity);
    *request.mutable_badgedata() = badges;
    return request;
}

bool CanAddLike(int32_t cardPraise, int32_t likesAdded, bool ownCard) {
    // Widened to 64 bits because the sum of two int32 values could overflow before the comparison.
    // Reaching kMaxCardPraise exactly is still allowed.
    return !ownCard && static_cast<int64_t>(cardPraise) + likesAdded <= kMaxCardPraise;
}

std::optional<pb::PraiseUserCardRequest> BuildPraiseRequest(const RequestIdentity& identity, std::string_view targetId,
                                                            int32_t praise) {
    // Nothing to send without at least one like; the caller has to check the optional before
    // sending.
    if (praise < 1) {
        return std::nullopt;
    }
    auto request = MakeRequest<pb::PraiseUserCardRequest>(identity);
    request.set_targetid(std::string(targetId));
    request.set_praise(praise);
    return request;
}

} // namespace orvel::schema::protocol
