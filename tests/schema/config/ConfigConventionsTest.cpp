// Conventions every config schema file keeps: the package, enum value prefixes and JSON names.

#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;

// Enums whose schemas give their values without the enum's name in front (the replay and reaction JSON write
// these names as they stand). Add an enum here only when its schema writes it that way.
const std::set<std::string> kUnprefixedEnums = {
    "Orvel.Match3.Config.ELevelReactDialogType",        "Orvel.Match3.Config.PBLevelReplayDef.ERecordType",
    "Orvel.Match3.Config.PBTutorialUI.EArrowDirection", "Orvel.Match3.Config.PBTutorialUI.EHighlightMask",
    "Orvel.Match3.Config.PBItemPackage.EType",
};

// Offending values are appended to the list instead of failing at once, so one run names all of
// them.
void CheckEnum(const gp::EnumDescriptor* e, std::vector<std::string>& wrong) {
    // The full name is compared, so an enum with the same short name in another message is still
    // checked.
    if (kUnprefixedEnums.count(e->full_name()) != 0) {
        return;
    }
    const std::string prefix = e->name() + "_";
    for (int i = 0; i < e->value_count(); ++i) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test. For an enum EType, "EType_A" gives 0 and passes, while "A" gives npos
        // and is reported.
        if (e->value(i)->name().rfind(prefix, 0) != 0) {
            wrong.push_back(e->value(i)->full_name());
        }
    }
}

void CheckMessageEnums(const gp::Descriptor* d, std::vector<std::string>& wrong) {
    for (int i = 0; i < d->enum_type_count(); ++i) {
        CheckEnum(d->enum_type(i), wrong);
    }
    // A descriptor lists only the enums declared directly in its own message, so deeper ones are
    // reached by recursing through the nested messages.
    for (int i = 0; i < d->nested_type_count(); ++i) {
        CheckMessageEnums(d->nested_type(i), wrong);
    }
}

TEST(ConfigConventions, EveryFileIsInTheConfigPackage) {
    const auto files = ConfigFiles();
    // The loop below would pass without checking anything if the list came back empty or badly
    // cut; the lower bound prevents that.
    EXPECT_GE(files.size(), 15u);
    for (const gp::FileDescriptor* file : files) {
        EXPECT_EQ(file->package(), "Orvel.Match3.Config") << file->name();
        EXPECT_EQ(file->syntax(), gp::FileDescriptor::SYNTAX_PROTO3) << file->name();
    }
}

TEST(ConfigConventions, EnumValuesRepeatTheirEnumName) {
    std::vector<std::string> wrong;
    for (const gp::FileDescriptor* file : ConfigFiles()) {
        // A file's own enum list holds only top-level enums. Those inside messages need the second
        // loop.
        for (int i = 0; i < file->enum_type_count(); ++i) {
            CheckEnum(file->enum_type(i), wrong);
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            CheckMessageEnums(file->message_type(i), wrong);
        }
    }
    // Comparing with an empty list, not testing for emptiness, makes a failure print the offending
    // names.
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(ConfigConventions, JsonNamesDropUnderscoresAndKeepOtherLetters) {
    struct Case {
        const char* message;
        const char* field;
        const char* json;
    };
    // An underscore goes and the letter after it is raised, so "phase1_level" becomes
    // "phase1Level". Other letters stay, as the capital K and the inner capitals of
    // "could_destroyByMatch" show. Odd spellings such as "orign_goals" carry into the JSON key, so
    // correcting a field's name would change the key that data files must use.
    const Case cases[] = {
        {"PBChipInfo", "chip_id", "chipId"},
        {"PBChipInfo", "pattern_id", "patternId"},
        {"PBProperty", "could_destroyByMatch", "couldDestroyByMatch"},
        {"PBProperty", "could_prop_reshuffle", "couldPropReshuffle"},
        {"PBRecoverBirthPattern", "lastBirthChipInfo", "lastBirthChipInfo"},
        {"PBCellPos", "x", "x"},
        {"PBChessboard", "offset_x", "offsetX"},
        {"PBLevelRecoverDef", "orign_goals", "orignGoals"},
        {"PBLevelRecoverDef", "block_has_drop_numbers", "blockHasDropNumbers"},
        {"PBDynamicDifficulty1", "difficultys", "difficultys"},
        {"PBPropertyDefs", "propertys", "propertys"},
        {"LevelBettingConfig", "phase1_level", "phase1Level"},
        {"PBRateRule", "observeCount", "observeCount"},
        {"PBRateRule", "K", "K"},
        {"PBGoldLevelInterval", "effectLevel", "effectLevel"},
        {"PBLevelReplayDef", "winningstreak_props", "winningstreakProps"},
    };
    for (const Case& c : cases) {
        const gp::Descriptor* d = ConfigMessageType(c.message);
        // These two checks must stop the test because the pointers are used right after; the cases
        // that follow are then not run.
        ASSERT_NE(d, nullptr) << c.message;
        const gp::FieldDescriptor* f = d->FindFieldByName(c.field);
        ASSERT_NE(f, nullptr) << c.message << "." << c.field;
        EXPECT_EQ(f->json_name(), c.json) << c.message << "." << c.field;
    }
}

} // namespace
} // namespace orvel::test
