#pragma once
// The schema files of the social and shared config tables, for the tests that walk them.

#include <string>
#include <vector>

namespace orvel::test {

inline const std::vector<std::string> kSocialSchemaFiles = {
    "PBKxGuild.proto",     "PBEVGuildCollect.proto",  "PBKxLive.proto",         "PBLeaderBoard.proto",
    "PBKxAvatar.proto",    "PBKxMakeupContest.proto", "PBKxMakeupRank.proto",   "common_error_code.proto",
    "PBDirtyWord.proto",   "PBKxPopView.proto",       "PBKxLocalization.proto", "PBNotice.proto",
    "PBSpriteInfos.proto", "PBConstant.proto",        "PBGlobalConfigs.proto",  "PBGameSetting.proto",
    "PBAchievement.proto", "PBRandomName.proto",
};

} // namespace orvel::test
