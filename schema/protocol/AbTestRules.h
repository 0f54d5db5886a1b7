#pragma once
// A/B tests and the profile updates: the level test the client assigns or finds, the A/B request and reply,
// the head picture, user data, bag pack and like requests.

#include "schema/protocol/RequestIdentity.h"

#include "PBCommon.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

// ---- A/B tests ----

inline constexpr std::string_view kLevelTestName = "LvTest";
inline constexpr std::string_view kLevelTestKey = "1";
inline constexpr std::string_view kMainLevelFolder = "main";

// The level test of a saved collection: the first test named "LvTest", also put under the key "1". Without
// one, a new test ("Local Test Group", treatment "main", no end), put under "1" when a collection exists.
pb::ABTest FindOrMakeLevelTest(pb::AbTestCollection* saved);

// The A/B request. Default is 1 exactly when the level test has a negative end.
struct AbTestArgs {
    bool ios = false;
    std::string appVersion;
    int32_t level = 0;      // level of the save record
    int32_t lastTaskId = 0; // last_task_id of the save record
};
pb::GetABTestRequest BuildAbTestRequest(const RequestIdentity& identity, const AbTestArgs& args,
                                        const pb::ABTest& levelTest);

// A reply with code 0 and Results replaces the saved collection whole; true then. Otherwise (a failure, or
// a reply without Results) nothing changes and the caller assigns the level test locally.
bool ApplyAbTestReply(const pb::GetABTestReply& reply, pb::AbTestCollection& saved);

// The local assignment when the server gives none: "LvTest" in group "Local", treatment "main", end -1,
// under the key "1" (replacing what stood there). Returns that test.
pb::ABTest AssignLocalLevelTest(pb::AbTestCollection& saved);

// In force while its end is 0 or negative, or while the device clock (Unix seconds) is before the end.
bool AbTestInForce(const pb::ABTest& test, int64_t deviceNowUnix);
// The folder of the main levels: the level test's treatment while it is in force, else "main" (also for an
// empty treatment).
std::string MainLevelFolder(const pb::ABTest* levelTest, int64_t deviceNowUnix);

// One reported assignment of the analytics property "abtest": tests whose end lies after the device clock.
struct AbTestReport {
    std::string key;
    std::string experimentName;
    std::string groupName;
    std::string treatment;
    int64_t expiredTime = 0;
};
std::vector<AbTestReport> AbTestsToReport(const pb::AbTestCollection* saved, int64_t deviceNowUnix);

// ---- head picture ----

// The player's name as sent: "Player" when the save has none.
std::string HeadUrlName(std::string_view saveName);
// The plain variant: digest in HeadUrl and HeadUrlSdk, Avatar and the live-room look; no battle look.
pb::SetUserHeadUrlRequest BuildPlainHeadUrlRequest(const RequestIdentity& identity, std::string_view md5,
                                                   std::string_view saveName, std::string_view avatar,
                                                   std::string_view liveLook);
// The battle-avatar variant: digest, name and the battle look only.
pb::SetUserHeadUrlRequest BuildBattleHeadUrlRequest(const RequestIdentity& identity, std::string_view md5,
                                                    std::string_view saveName, std::string_view avatarSpecial);

// ---- user data ----

struct UserDataArgs {
    int32_t level = 0;         // level of the save record
    int32_t infinityLevel = 0; // infinity_level of the save record
    int32_t lastTaskId = 0;
    int32_t mainLevelCount = 0;
    int32_t settingLanguage = -1;
    const google::protobuf::Map<std::string, int32_t>* makeUps = nullptr; // of the kept server record
    std::vector<pb::CustomizeSuit> customizeSuits;                        // saved outfits in saved order
};
// Level raised to at least 1 and limited to the main level count; EndLevel once level passes that count;
// UnlimitLevel not below 0; BadgeData never filled.
pb::UpdateUserDataRequest BuildUpdateUserDataRequest(const RequestIdentity& identity, const UserDataArgs& args);

// The whole badge map of the save record.
pb::UpdateUserBagPackDataRequest BuildBagPackRequest(const RequestIdentity& identity,
                                                     const google::protobuf::Map<std::string, pb::BadgeDetail>& badges);

// ---- likes ----

inline constexpr int32_t kMaxCardPraise = 99999;
// A tap adds a like while the card's likes plus the likes already added are at most 99999; never on the
// player's own card.
bool CanAddLike(int32_t cardPraise, int32_t likesAdded, bool ownCard);
// Nothing for fewer than 1 like.
std::optional<pb::PraiseUserCardRequest> BuildPraiseRequest(const RequestIdentity& identity, std::string_view targetId,
                                                            int32_t praise);

} // namespace orvel::schema::protocol
