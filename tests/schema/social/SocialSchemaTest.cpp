// The social and shared config schemas: every message with every field set survives the binary and JSON
// forms and copies; declaration order, field numbers, JSON names and a few encodings byte for byte.

#include "SocialSchemaFiles.h"
#include "support/SchemaTestSupport.h"

#include "PBAchievement.pb.h"
#include "PBDirtyWord.pb.h"
#include "PBEVGuildCollect.pb.h"
#include "PBKxGuild.pb.h"
#include "PBKxLive.pb.h"
#include "PBKxMakeupContest.pb.h"
#include "PBKxMakeupRank.pb.h"
#include "PBLeaderBoard.pb.h"
#include "PBNotice.pb.h"
#include "common_error_code.pb.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
namespace cfg = Orvel::Match3::Config;
using schema::MessageEquals;
using schema::SerializeDeterministic;

// The count pins the size of the set that the round trips below walk. They build their types from
// the same file list, so a message added to a listed file joins them without an edit here, but
// this number must then change. A list that shrank would otherwise just test less and still pass.
TEST(SocialSchemaRoundTrip, CoversEveryMessage) {
    EXPECT_EQ(MessageTypes(kSocialSchemaFiles).size(), 100u);
}

TEST(SocialSchemaRoundTrip, BinaryWithAllFieldsSet) {
    ExpectBinaryRoundTrips(MessageTypes(kSocialSchemaFiles));
}

TEST(SocialSchemaRoundTrip, JsonWithAllFieldsSet) {
    ExpectJsonRoundTrips(MessageTypes(kSocialSchemaFiles));
}

TEST(SocialSchemaRoundTrip, CopiesShareNothingAndUnknownFieldsSurvive) {
    const auto types = MessageTypes(kSocialSchemaFiles);
    ExpectCopiesShareNothing(types);
    ExpectUnknownFieldsSurvive(types);
}

// Five of the listed files are checked. Whole name lists are compared, so a missing, extra,
// renamed or moved message fails.
TEST(SocialSchema, FilesDeclareTheirMessagesInTheirOrder) {
    struct Case {
        const char* file;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"PBKxGuild.proto",
         {"PBGuildConfigItem", "PBGuildConfig", "PBKxGuildActivityItem", "PBKxGuildActivity", "PBKxGuildWeekRewardItem",
          "PBKxGuildWeekReward", "PBKxGuildIconItem", "PBKxGuildIcon", "PBKxGVGRewardItem", "PBKxGVGReward",
          "PBKxGVGMemberReward", "PBKxGVGConfigItem", "PBKxGVGConfig", "PBKxGVGPointItem", "PBKxGVGPoint",
          "PBKxGuildEmojiItem", "PBKxGuildEmoji", "RewardPack", "PBKxGuildNewplayerReward"}},
        {"PBEVGuildCollect.proto",
         {"PBEVGuildCollectReward", "PBEVGuildCollectRewards", "PBEVGuildCollectLBReward",
          "PBEVGuildCollectLBRewards"}},
        {"PBKxAvatar.proto", {"Avatar", "PBheadIcon"}},
        {"PBAchievement.proto",
         {"PBAchievementSuitGroup", "PBAchievementSuitGroups", "PBAchievementRoomGroup", "PBAchievementRoomGroups",
          "PBAchievementUnlockValue", "PBAchievementUnlock"}},
        {"PBRandomName.proto",
         {"PBRandomNameItem", "PBRandomName_0", "PBRandomName_1", "PBRandomName_2", "PBRandomName_3", "PBRandomName_4",
          "PBRandomName_5", "PBRandomName_6", "PBRandomName_7", "PBRandomName_8", "PBRandomName_9"}},
    };
    for (const Case& c : cases) {
        // The generated pool knows the schemas whose generated code is linked into this binary. A
        // file it does not know gives null, and the assert then ends the test before the pointer
        // is used.
        const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(c.file);
        ASSERT_NE(file, nullptr) << c.file;
        std::vector<std::string> names;
        // Walks top-level messages only; a message nested in another, such as the entry type of a
        // map field, does not appear in the list.
        for (int i = 0; i < file->message_type_count(); ++i) {
            names.push_back(file->message_type(i)->name());
        }
        EXPECT_EQ(names, c.messages) << c.file;
        // These files import nothing, so each one stands on its own.
        EXPECT_EQ(file->dependency_count(), 0) << c.file;
    }
}

// All twelve fields count as map-like, but only three as ordered. The ordered ones are read by
// position, as configs(0) in OrderedMapsKeepTheMapWireForm shows, and keep their stored order; a
// plain protobuf map promises no iteration order.
TEST(SocialSchema, OrderedMapsAreTheOnesWhoseOrderIsRead) {
    struct Case {
        const char* message;
        const char* field;
        // Expected answer of IsOrderedMapField; IsMapLikeField must be true for either value.
        bool ordered;
    };
    const Case cases[] = {
        {"SuitTheme", "configs", true},
        {"PBEVPLaerderboardDivision", "items", true},
        {"MakeupContestConfig", "items", true},
        {"BubbleContent", "configs", false},
        {"PBKxGVGReward", "items", false},
        {"PBKxGuildEmoji", "items", false},
        {"PBEVPLaerderboardPoint", "items", false},
        {"ServerError", "items", false},
        {"PBDirtyWord", "tree", false},
        {"PBSpriteInfos", "infos", false},
        {"PBGlobalConfigs", "configs", false},
        {"MakeupRankConfigs", "configs", false},
    };
    for (const Case& c : cases) {
        const gp::Descriptor* d = ConfigMessageType(c.message);
        ASSERT_NE(d, nullptr) << c.message;
        const gp::FieldDescriptor* f = d->FindFieldByName(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(schema::IsMapLikeField(f)) << c.message;
        EXPECT_EQ(schema::IsOrderedMapField(f), c.ordered) << c.message;
        // Field number 1 with a length-delimited value gives the tag byte 0A, which opens each
        // table row in the golden bytes below.
        EXPECT_EQ(f->number(), 1);
    }
}

// Protobuf derives a JSON name by dropping each underscore and capitalising the letter after it;
// other letters stay as they are. So open_rewardRes becomes openRewardRes and Pve_Icon becomes
// PveIcon, while LevelMode keeps its capital L. Field spellings, odd ones included, therefore
// decide the JSON keys, and correcting one would change the key.
TEST(SocialSchema, JsonNamesOfTheMixedSpellings) {
    struct Case {
        const char* message;
        const char* field;
        int number;
        const char* json;
    };
    const Case cases[] = {
        {"PBGuildConfigItem", "guildName_limit", 3, "guildNameLimit"},
        {"PBGuildConfigItem", "activity_unlock", 15, "activityUnlock"},
        {"PBKxGVGPointItem", "LevelMode", 1, "LevelMode"},
        {"PBEVGuildCollectReward", "open_rewardRes", 6, "openRewardRes"},
        {"FarmingRewardItem", "FarmingReward", 2, "FarmingReward"},
        {"SuitThemeItem", "Pve_Icon", 7, "PveIcon"},
        {"GiftEffectItem", "Resource_Range", 2, "ResourceRange"},
        {"BubbleContentItem", "coinperbubble", 3, "coinperbubble"},
        {"PBEVPLaerderboardDivisionItem", "divsionUp", 4, "divsionUp"},
        {"PBEVPLaerderboardDivisionItem", "ui_prefab", 3, "uiPrefab"},
        {"LevelStreakScore", "streak_count", 1, "streakCount"},
        {"MakeupContestConfigItem", "TimeHigherLimit", 11, "TimeHigherLimit"},
        {"MakeupContestConfigItem", "TimeLowerLimit", 17, "TimeLowerLimit"},
        {"MakeupContestShopItem", "goods_cost", 6, "goodsCost"},
        {"MakeupRankPVPRankItem", "MinStar", 6, "MinStar"},
        {"ErrorCodeItem", "error_level", 3, "errorLevel"},
        {"PBDirtyWord", "is_word", 2, "isWord"},
        {"NoticeConfig", "repeated", 9, "repeated"},
        {"NoticeConfig", "date_time_kind", 6, "dateTimeKind"},
        {"PBConstant", "bi_popups", 2, "biPopups"},
        {"PBAchievementRoomGroup", "end_pic", 7, "endPic"},
        {"PBRandomNameItem", "FirstName", 1, "FirstName"},
        {"PBheadIcon", "avatars", 1, "avatars"},
    };
    for (const Case& c : cases) {
        const gp::Descriptor* d = ConfigMessageType(c.message);
        ASSERT_NE(d, nullptr) << c.message;
        const gp::FieldDescriptor* f = d->FindFieldByName(c.field);
        ASSERT_NE(f, nullptr) << c.message << "." << c.field;
        // The number is what the binary form carries, the JSON name what the text form carries, so
        // both are pinned for each field.
        EXPECT_EQ(f->number(), c.number) << c.message << "." << c.field;
        EXPECT_EQ(f->json_name(), c.json) << c.message << "." << c.field;
    }
}

// A tag is the field number times 8 plus the wire type. The setters are called out of number order
// on purpose, to show that the call order does not reach the bytes.
TEST(SocialSchemaGoldenBytes, FieldsAreWrittenInNumberOrder) {
    cfg::MakeupRankPVPRankItem rank;
    rank.set_minstar(1);
    rank.set_levelname("a");
    rank.set_maxstar(2);
    // A zero in a field without presence is not written, so level leaves no bytes in the expected
    // string.
    rank.set_level(0);
    EXPECT_EQ(ToHex(rank.SerializeAsString()), "20 02 2A 01 61 30 01") << "MaxStar, LevelName, then MinStar";

    cfg::MakeupContestConfigItem season;
    season.set_timelowerlimit(1);
    season.set_timehigherlimit(2);
    season.set_perreward(3);
    // 58 is field 11 and 70 is field 14. Field 17 gives 17 * 8 = 136, which no longer fits in
    // seven bits, so its tag takes two bytes, 88 01, before the value 01.
    EXPECT_EQ(ToHex(season.SerializeAsString()), "58 02 70 03 88 01 01");
}

TEST(SocialSchemaGoldenBytes, FieldTenOfASeasonIsUnknownAndKept) {
    // Field 1 = 5, then 50 07 is field 10 = 7, then field 11 = 2. The schema has no field 10, so
    // the parser sets that pair aside instead of failing.
    const std::string hex = "08 05 50 07 58 02";
    const auto season = ParsedHex<cfg::MakeupContestConfigItem>(hex);
    EXPECT_EQ(season.id(), 5);
    EXPECT_EQ(season.timehigherlimit(), 2);
    EXPECT_EQ(season.GetReflection()->GetUnknownFields(season).field_count(), 1);
    EXPECT_EQ(ToHex(season.SerializeAsString()), "08 05 58 02 50 07") << "unknown fields follow the known ones";
}

TEST(SocialSchemaGoldenBytes, RepeatedNumbersAreWrittenPackedAndReadEitherWay) {
    cfg::PBEVGuildCollectReward box;
    box.add_itemtype(5);
    box.add_itemtype(6);
    // 1A is field 3 as one length-delimited block: two bytes, 05 and 06.
    EXPECT_EQ(ToHex(box.SerializeAsString()), "1A 02 05 06");
    // The unpacked form repeats the varint tag 18 before each number. Parsers accept both forms,
    // so data written either way gives the same message.
    EXPECT_TRUE(MessageEquals(ParsedHex<cfg::PBEVGuildCollectReward>("18 05 18 06"), box));

    cfg::MakeupRankPVPHardLevel hard;
    auto* row = hard.add_items();
    row->set_id(3);
    row->add_steps(20);
    row->add_steps(25);
    // The row is 6 bytes long: id 3 as 08 03, then steps packed as 12 02 14 19, where 14 and 19
    // are hex for 20 and 25. The unpacked row below, with tag 10 twice, happens to have the same
    // length.
    EXPECT_EQ(ToHex(hard.SerializeAsString()), "0A 06 08 03 12 02 14 19");
    EXPECT_TRUE(MessageEquals(ParsedHex<cfg::MakeupRankPVPHardLevel>("0A 06 08 03 10 14 10 19"), hard));
}

TEST(SocialSchemaGoldenBytes, OrderedMapsKeepTheMapWireForm) {
    cfg::SuitTheme themes;
    schema::OrderedMapRef configs(themes.mutable_configs());
    cfg::SuitThemeItem theme;
    theme.set_id(3);
    configs.Set(3, theme);
    // The same object is reused for the second row. The expected bytes still show id 1 only under
    // key 1, so Set must have stored its own copy of the first.
    theme.set_id(1);
    configs.Set(1, theme);
    // Each row is written like a map entry: key in field 1, value in field 2. Key 3 was set first
    // and so comes before key 1.
    EXPECT_EQ(ToHex(SerializeDeterministic(themes)), "0A 06 08 03 12 02 08 03 0A 06 08 01 12 02 08 01")
        << "stored order, not key order";

    // The third row repeats key 3 with a value holding only name "x" (12 01 78) and no id.
    const auto parsed = ParsedHex<cfg::SuitTheme>("0A 06 08 03 12 02 08 03 0A 06 08 01 12 02 08 01 "
                                                  "0A 07 08 03 12 03 12 01 78");
    ASSERT_EQ(parsed.configs_size(), 2) << "a repeated key keeps its first place and takes the later value";
    EXPECT_EQ(parsed.configs(0).key(), 3);
    EXPECT_EQ(parsed.configs(0).value().name(), "x");
    // Merging the two values would have left id 3 from the first row.
    EXPECT_EQ(parsed.configs(0).value().id(), 0) << "the later value replaces the whole row";
}

// Covers a character-keyed map, an integer-keyed map, a flat message and a repeated row, one block
// each.
TEST(SocialSchemaGoldenBytes, TablesOfOneKindEach) {
    cfg::PBDirtyWord root;
    (*root.mutable_tree())['a'].set_is_word(true);
    // The key is the character code of 'a', 61 in hex; the value holds only field 2, is_word.
    EXPECT_EQ(ToHex(root.SerializeAsString()), "0A 06 08 61 12 02 10 01");

    cfg::ServerError errors;
    auto& row = (*errors.mutable_items())[107];
    row.set_id(107);
    row.set_text("E");
    row.set_error_level(1);
    // 107 is 6B and appears twice, as the map key and as the id inside the row, since the row
    // carries its own key. The inner 7 bytes plus 2 for the key and 2 for the value's tag and
    // length make 0B.
    EXPECT_EQ(ToHex(errors.SerializeAsString()), "0A 0B 08 6B 12 07 08 6B 12 01 45 18 01");

    cfg::NoticeConfig notice;
    notice.set_id(999);
    notice.set_day_of_week(-1);
    notice.set_repeated(3);
    // 999 needs two varint bytes, E7 07. A negative int32 is sign-extended to 64 bits, so -1 takes
    // ten bytes after tag 38.
    EXPECT_EQ(ToHex(notice.SerializeAsString()), "08 E7 07 38 FF FF FF FF FF FF FF FF FF 01 48 03");

    cfg::PBGuildConfig guild;
    guild.add_items()->set_helpmaxnum(5);
    // 68 is 13 * 8, so helpmaxnum is field 13 of the row.
    EXPECT_EQ(ToHex(guild.SerializeAsString()), "0A 02 68 05");
}

} // namespace
} // namespace orvel::test
