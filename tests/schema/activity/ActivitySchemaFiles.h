#pragma once
// The schema files of the activity tables, for the tests that walk them.

#include <string>
#include <vector>

namespace orvel::test {

inline const std::vector<std::string> kActivityFiles = {
    "PBKxActivity.proto",          "PBExhaustedChargeContent.proto",
    "PBExhaustedChargeShow.proto", "PBExhaustedChargeInfo.proto",
    "PBEVSkillOverall.proto",      "PBKxLuckyDraw.proto",
    "PBKxActivityBoard.proto",     "PBKxPve.proto",
    "PBKxActivityRankPVP.proto",   "PBKxFlipCard.proto",
    "PBActivityBigExchange.proto", "PBKxGacha.proto",
    "PBKxLimitMakeUp.proto",       "PBKxActivityPinata.proto",
    "PBEVCollectOverall.proto",    "PBInfiniteLevel.proto",
    "PBLightningRush.proto",       "PBKxActivityEndlessGift.proto",
    "PBKxActivityBirthday.proto",  "PBKxActivityOnedollar.proto",
};

} // namespace orvel::test
