// Every message of the level schema files, with every field set, survives the binary and JSON forms, copies
// and merges unchanged.

#include "support/SchemaTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

const std::vector<std::string> kLevelSchemaFiles = {
    "PBCommonDef.proto",         "PBChipDefs.proto",
    "PBPropertyDefs.proto",      "PBGroupDef.proto",
    "PBTutorialDef.proto",       "PBLevelDef.proto",
    "PBLevelReplay.proto",       "PBLevelList.proto",
    "PBDynamicDifficulty.proto", "PBLevelBettingConfig.proto",
    "PBLevelRates.proto",        "PBRateRule.proto",
    "PBLevelReactDialog.proto",  "PBLevelReactDialoguesCardlikes.proto",
    "PBEditorDefs.proto",
};

TEST(LevelSchemaRoundTrip, CoversTheLevelSchemaMessages) {
    const auto types = MessageTypes(kLevelSchemaFiles);
    EXPECT_GE(types.size(), 60u);
}

TEST(LevelSchemaRoundTrip, BinaryWithAllFieldsSet) {
    ExpectBinaryRoundTrips(MessageTypes(kLevelSchemaFiles));
}

TEST(LevelSchemaRoundTrip, JsonWithAllFieldsSet) {
    ExpectJsonRoundTrips(MessageTypes(kLevelSchemaFiles));
}

TEST(LevelSchemaRoundTrip, CopiesShareNothingAndKeepUnknownFields) {
    const auto types = MessageTypes(kLevelSchemaFiles);
    ExpectCopiesShareNothing(types);
    ExpectUnknownFieldsSurvive(types);
}

} // namespace
} // namespace orvel::test
