// The save record's stored form: the layout the local file and the cloud copy depend on, every message
// with every field set surviving a write and a read, the exact standard encoding, and fields of newer
// versions kept.

#include "support/SchemaTestSupport.h"

#include "PBKxPlayer.pb.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
namespace cfg = ::Orvel::Match3::Config;
using schema::MessageEquals;
using schema::ParseBinary;
using schema::SerializeDeterministic;

// The descriptor is reached through a generated message class, so it comes from the compiled-in
// pool. Descriptors there exist once per file, which lets ExpectEveryFieldSet compare file
// pointers instead of names.
const gp::FileDescriptor* PlayerFile() {
    return cfg::PBKxPlayer::descriptor()->file();
}

// Every message the file declares, nested ones included (map<> entry types are generated, not declared).
void Collect(const gp::Descriptor* d, std::vector<const gp::Descriptor*>& out) {
    // map_key() is non-null just for the entry types of map<> fields. Entries of ordered maps are
    // plain nested messages, so they pass this check and get a round trip of their own.
    if (d->map_key() != nullptr) {
        return;
    }
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) {
        Collect(d->nested_type(i), out);
    }
}
std::vector<const gp::Descriptor*> PlayerMessageTypes() {
    std::vector<const gp::Descriptor*> types;
    for (int i = 0; i < PlayerFile()->message_type_count(); ++i) {
        Collect(PlayerFile()->message_type(i), types);
    }
    return types;
}

// New() hands over a heap object owned by the caller, so it goes straight into a unique_ptr. The
// generated factory yields the compiled class of the type, so the tests run the same code as typed
// callers.
std::unique_ptr<gp::Message> NewMessage(const gp::Descriptor* type) {
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

// Every field of the message, and of the save messages inside it, holds a value.
void ExpectEveryFieldSet(const gp::Message& message, const std::string& path) {
    // The assertion also guards the loop below: element 0 of a repeated field may be read only
    // when the list is not empty. A failure returns from this call alone, so callers further up
    // the recursion and the test itself carry on.
    ASSERT_EQ(UnsetFields(message), std::vector<std::string>{}) << path;
    const gp::Reflection* r = message.GetReflection();
    const gp::Descriptor* d = message.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* field = d->field(i);
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        // One element stands for the whole list. Map fields are repeated entry messages to
        // reflection, so they take this path too and their first entry is checked like any other
        // sub-record.
        const gp::Message& sub =
            field->is_repeated() ? r->GetRepeatedMessage(message, field, 0) : r->GetMessage(message, field);
        // The walk stops at messages of imported files, such as the protobuf Timestamp: their own
        // field lists are not checked here. Map entry types belong to this file, so the walk goes
        // through them into their values.
        if (sub.GetDescriptor()->file() == PlayerFile()) {
            ExpectEveryFieldSet(sub, path + "." + field->name());
        }
    }
}

// Both lists are compared as whole vectors, so an added, removed or moved import or message fails
// the test, not just a renamed one.
TEST(PlayerSchema, FileDeclaresThePackageImportsAndMessagesInOrder) {
    const gp::FileDescriptor* file = PlayerFile();
    EXPECT_EQ(file->name(), "PBKxPlayer.proto");
    EXPECT_EQ(file->package(), "Orvel.Match3.Config");
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i) {
        imports.push_back(file->dependency(i)->name());
    }
    EXPECT_EQ(imports, (std::vector<std::string>{"google/protobuf/timestamp.proto", "PBHttp.proto",
                                                 "PBLimitedRoom.proto", "PBUser.proto", "PBCommon.proto"}));
    std::vector<std::string> top;
    for (int i = 0; i < file->message_type_count(); ++i) {
        top.push_back(file->message_type(i)->name());
    }
    EXPECT_EQ(top, (std::vector<std::string>{"PBKxPlayer", "PendingTake", "PBPlayerCustomizeSuit", "PBPlayerVersion",
                                             "PBLocalData", "BattlePassShopPurchaseRecord", "ClaimRewardRecord",
                                             "PBBattlepassLocaldata", "PBPraiseInfo", "PBPraiseArray"}));
}

TEST(PlayerSchema, PlayerRecordHas135FieldsAndItsNestedRecordsInOrder) {
    const gp::Descriptor* d = cfg::PBKxPlayer::descriptor();
    ASSERT_EQ(d->field_count(), 135);
    // Declaration order and numbering have to run together: the field at index 0 is number 1,
    // index 1 is number 2, and so on. A gap or a field slipped into the middle fails at the first
    // index where they part, and the message names the field.
    for (int i = 0; i < d->field_count(); ++i) {
        EXPECT_EQ(d->field(i)->number(), i + 1) << d->field(i)->name();
    }
    // clang-format off
    const std::vector<std::string> expected = {
        "LifePurchaseRecord", "IOSTransacationData", "IOSTransacationRecord", "ActivityReminder",
        "ActivityHistory",    "AdRewardRecordData",  "AdRewardRecord",        "OrderHistory",
        "ThemePackRecordDetail", "ThemePackRecord",  "GiftBundleRecord",      "LimitedRoomData",
        "PBCheatData",        "PBTutorialData",      "GiftPack",              "BirthdayGift",
        "MakeUpGift",         "BankGiftPack",        "EndlessGift",           "BigExchange",
        "PetData",            "Share",               "ChallengeTimes",        "SevenDaysLogin",
        "CollectData",        "SkillPlayer",         "PersonalSkills",        "GuildCollectData",
        "RankPvpData",        "Match3PackData",      "PinataData",            "AccumulateCharge",
        "BuyGiftPackData",    "Match3GiftPackData",  "LimitMakeUpData",       "FlipCardData",
        "InfiniteLevelRank",  "LiveData",            "SuitGamesData",         "LightningRush",
        "Achievement",        "NewLevelGiftData",    "NewPveData"};
    // clang-format on
    ASSERT_GE(d->nested_type_count(), static_cast<int>(expected.size()));
    // The size is checked as a lower bound because entry types of map fields count as nested types
    // as well. Only the leading positions are pinned, so declared records must stay ahead of those
    // entries. The check also keeps nested_type() from being asked for an index that is not there.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(d->nested_type(static_cast<int>(i))->name(), expected[i]);
    }
}

TEST(PlayerSchema, MapFieldsAreEntriesNamedAfterTheField) {
    struct Case {
        const gp::Descriptor* owner;
        const char* field;
        const char* entry;
        bool ordered; // read in insertion order, so kept as ordered entries
    };
    // Entry names follow the protobuf rule for map<> fields: underscores go, the letter after each
    // one and the first letter become capitals, and "Entry" is added. So level_rate_record gives
    // LevelRateRecordEntry and pveRewardGeted gives PveRewardGetedEntry. The hand-declared entries
    // of the ordered maps must be spelled the same way.
    const Case cases[] = {
        {cfg::PBKxPlayer::descriptor(), "props", "PropsEntry", false},
        {cfg::PBKxPlayer::descriptor(), "level_rate_record", "LevelRateRecordEntry", false},
        {cfg::PBKxPlayer::descriptor(), "unlimitlife", "UnlimitlifeEntry", false},
        {cfg::PBKxPlayer::descriptor(), "limititem_record", "LimititemRecordEntry", false},
        {cfg::PBKxPlayer::descriptor(), "pveRewardGeted", "PveRewardGetedEntry", false},
        {cfg::PBKxPlayer::descriptor(), "pveShopItemBuyed", "PveShopItemBuyedEntry", false},
        {cfg::PBKxPlayer::descriptor(), "take_photos", "TakePhotosEntry", false},
        {cfg::PBKxPlayer::descriptor(), "firstTimeMap", "FirstTimeMapEntry", false},
        {cfg::PBKxPlayer::descriptor(), "rewardHistory", "RewardHistoryEntry", false},
        {cfg::PBKxPlayer::descriptor(), "gachaBuyTimes", "GachaBuyTimesEntry", false},
        {cfg::PBKxPlayer::descriptor(), "BadgeData", "BadgeDataEntry", false},
        {cfg::PBKxPlayer::descriptor(), "activity_reminder", "ActivityReminderEntry", true},
        {cfg::PBKxPlayer::BankGiftPack::descriptor(), "DoubleFlag", "DoubleFlagEntry", false},
        {cfg::PBKxPlayer::IOSTransacationRecord::descriptor(), "record", "RecordEntry", false},
        {cfg::PBLocalData::descriptor(), "chapter_unlock_effect_play", "ChapterUnlockEffectPlayEntry", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const gp::FieldDescriptor* field = c.owner->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        // Both kinds must count as map-like, and the next check tells them apart. A field that
        // moved from one kind to the other would keep its bytes for a single entry, yet change how
        // its order is kept.
        EXPECT_TRUE(schema::IsMapLikeField(field));
        EXPECT_EQ(schema::IsOrderedMapField(field), c.ordered);
        EXPECT_EQ(field->message_type()->name(), c.entry);
    }
}

// The binary form carries field numbers only, so a corrected spelling would still pass the
// round-trip tests. Looking each field up by number and comparing its name is what pins the
// spelling for code that goes by name.
TEST(PlayerSchema, OddSpellingsAreKeptAsStored) {
    struct Case {
        const gp::Descriptor* owner;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {cfg::PBKxPlayer::descriptor(), 30, "taskGroups_reward_getted"},
        {cfg::PBKxPlayer::descriptor(), 32, "PveNextRefreshTime"},
        {cfg::PBKxPlayer::descriptor(), 42, "lasPveLevelStep"},
        {cfg::PBKxPlayer::descriptor(), 80, "MakeUpUnRead"},
        {cfg::PBKxPlayer::descriptor(), 109, "buyedNewGigtPackTimes"},
        {cfg::PBKxPlayer::descriptor(), 120, "AccumulateChargeData"},
        {cfg::PBKxPlayer::descriptor(), 127, "ios_transacation_record"},
        {cfg::PBKxPlayer::descriptor(), 129, "totalpass_data_v2"},
        {cfg::PBKxPlayer::FlipCardData::descriptor(), 9, "israreFloorStart"},
        {cfg::PBKxPlayer::GuildCollectData::descriptor(), 2, "get_giftboxs"},
        {cfg::PBKxPlayer::LimitMakeUpData::descriptor(), 4, "lastedFinishTask"},
        {cfg::PBKxPlayer::LiveData::descriptor(), 9, "lastLogintime"},
        {cfg::PBKxPlayer::NewLevelGiftData::descriptor(), 5, "newLableShow"},
        {cfg::PBKxPlayer::NewPveData::descriptor(), 1, "PveLastRefrshTime"},
        {cfg::PBBattlepassLocaldata::descriptor(), 4, "ClaimRewardRecord"},
        {cfg::PBLocalData::descriptor(), 13, "extra_step5"},
    };
    for (const Case& c : cases) {
        const gp::FieldDescriptor* field = c.owner->FindFieldByNumber(c.number);
        ASSERT_NE(field, nullptr) << c.owner->name() << " " << c.number;
        EXPECT_EQ(field->name(), c.name);
    }
}

TEST(PlayerSchema, EveryMessageWithEveryFieldSetRoundTrips) {
    for (const gp::Descriptor* type : PlayerMessageTypes()) {
        SCOPED_TRACE(type->full_name());
        std::unique_ptr<gp::Message> message = NewMessage(type);
        FillAllFields(*message, 6);
        // The filler is checked before the round trip. A field it left empty would be empty on
        // both sides, and the comparison below would pass without having tested that field.
        ExpectEveryFieldSet(*message, type->name());

        const std::string bytes = SerializeDeterministic(*message);
        std::unique_ptr<gp::Message> parsed = NewMessage(type);
        ASSERT_TRUE(ParseBinary(bytes, *parsed));
        EXPECT_TRUE(MessageEquals(*parsed, *message));
        // Writing the parsed copy again must give the same bytes. This catches differences that do
        // not show in the values, such as entries or unknown data coming back in another order.
        EXPECT_EQ(SerializeDeterministic(*parsed), bytes);
    }
}

// A few fields of each wire kind: a string, a negative int32 (ten-byte varint), a map entry, a packed list,
// a present but empty sub-record, a float, an ordered-map entry and a 64-bit packed value with bit 31 set.
constexpr const char* kPlayerGolden = "0A 01 75"
                                      " 10 FF FF FF FF FF FF FF FF FF 01"
                                      " 3A 04 08 07 10 03"
                                      " 42 03 01 AC 02"
                                      " 62 00"
                                      " B5 01 00 00 00 3F"
                                      " AA 06 06 08 05 12 02 08 05"
                                      " 88 08 80 80 80 80 08";

// Builds the record whose bytes are kPlayerGolden. The two must be changed together, since one
// test compares them in both directions.
cfg::PBKxPlayer GoldenPlayer() {
    cfg::PBKxPlayer player;
    player.set_user_id("u");
    // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes nine FF bytes
    // and a final 01 instead of five bytes.
    player.set_level(-1);
    (*player.mutable_props())[7] = 3;
    player.add_complete_task_ids(1);
    // 300 needs two varint bytes: the low seven bits, 0x2C, with the continuation bit give AC, and
    // the remaining 2 gives 02. With the 1 before it the packed list is three bytes long, hence
    // "42 03 01 AC 02".
    player.add_complete_task_ids(300);
    // The call is made for its side effect: asking for the mutable sub-record marks it present. It
    // is written as tag 62 with length 00.
    player.mutable_giftpack();
    player.set_rate_score(0.5f);
    cfg::PBKxPlayer::ActivityReminder reminder;
    reminder.set_id(5);
    schema::OrderedMapRef(player.mutable_activity_reminder()).Set(5, reminder);
    // Bit 31 is the sign bit of an int32. Passing through one would turn the value negative and
    // make it ten bytes long; as a 64-bit number it stays at five, "80 80 80 80 08".
    player.set_totalpass_data_v2(0x80000000LL);
    return player;
}

TEST(PlayerSchema, EncodingIsTheStandardOne) {
    EXPECT_EQ(ToHex(SerializeDeterministic(GoldenPlayer())), kPlayerGolden);

    cfg::PBLocalData local;
    local.set_user_id("u");
    // Sub-records are written as tag, length, content. Here level 1 is "10 01", so player_data
    // becomes "2A 02 10 01". In the same way extra_step5 nests a timestamp of 100 seconds as "12
    // 02 08 64" inside its six bytes.
    local.mutable_player_data()->set_level(1);
    local.set_player_data_dirty(true);
    local.mutable_version_data()->set_device("d");
    local.mutable_version_data()->set_version(2);
    auto* account = local.add_account_data();
    account->set_type(1);
    account->set_account("a");
    // An ordered-map entry has the wire form of a map<> entry, key as field 1 and value as field
    // 2: "62 04 08 03 10 06" is 3 mapped to 6.
    schema::OrderedMapRef(local.mutable_chapter_unlock_effect_play()).Set(3, 6);
    local.mutable_extra_step5()->set_numbers(1);
    local.mutable_extra_step5()->mutable_first_time()->set_seconds(100);
    EXPECT_EQ(ToHex(SerializeDeterministic(local)), "0A 01 75 2A 02 10 01 30 01 3A 05 0A 01 64 10 02"
                                                    " 42 05 08 01 12 01 61 62 04 08 03 10 06"
                                                    " 6A 06 08 01 12 02 08 64");

    // The fixed bytes are read as well, not only written. A writer and a reader that shared the
    // same mistake would pass a round trip but fail here.
    cfg::PBKxPlayer parsed;
    ASSERT_TRUE(ParseBinary(FromHex(kPlayerGolden), parsed));
    EXPECT_TRUE(MessageEquals(parsed, GoldenPlayer()));
}

TEST(PlayerSchema, FieldsOfNewerVersionsSurviveAReadAndAWrite) {
    // Top level: field 130 = 7 and field 200 = "hi"; inside `giftpack`: field 99 = 1.
    const std::string newer = FromHex("0A 01 75 62 03 98 06 01 90 08 07 C2 0C 02 68 69");
    cfg::PBKxPlayer player;
    ASSERT_TRUE(ParseBinary(newer, player));
    EXPECT_EQ(player.GetReflection()->GetUnknownFields(player).field_count(), 2);
    EXPECT_EQ(SerializeDeterministic(player), newer);

    // A save by this version in between keeps them behind its own fields.
    player.set_level(3);
    // The new level, "10 03", lands between user_id (field 1) and giftpack (field 12). The extra
    // field inside giftpack stays inside it, so the length byte 03 is unchanged.
    EXPECT_EQ(ToHex(SerializeDeterministic(player)), "0A 01 75 10 03 62 03 98 06 01 90 08 07 C2 0C 02 68 69");

    // The same inside the local file record, around the player record.
    const std::string local = FromHex("2A 03 90 08 07 70 05");
    cfg::PBLocalData file;
    ASSERT_TRUE(ParseBinary(local, file));
    EXPECT_EQ(SerializeDeterministic(file), local);
}

TEST(PlayerSchema, EmptyBytesAreTheDefaultRecord) {
    cfg::PBKxPlayer player;
    // The level is set first so that the test can tell a reset from no action. Parsing replaces
    // the old content and does not merge into it, and empty input is a success rather than an
    // error.
    player.set_level(9);
    ASSERT_TRUE(ParseBinary("", player));
    EXPECT_EQ(player.level(), 0);
    EXPECT_FALSE(player.has_giftpack());
    EXPECT_FALSE(player.has_install_time());
    EXPECT_TRUE(player.props().empty());
    EXPECT_TRUE(player.activity_reminder().empty());
}

TEST(PlayerSchema, PresenceOfSubRecordsSurvives) {
    cfg::PBKxPlayer player;
    player.mutable_giftpack(); // present with every field at its default
    cfg::PBKxPlayer parsed;
    ASSERT_TRUE(ParseBinary(SerializeDeterministic(player), parsed));
    EXPECT_TRUE(parsed.has_giftpack());
    EXPECT_FALSE(parsed.has_share());
    // Equality takes presence into account: a sub-record that is there with defaults differs from
    // one that is absent, even though every value read through the getters is the same.
    EXPECT_FALSE(MessageEquals(parsed, cfg::PBKxPlayer()));
}

TEST(PlayerSchema, UnpackedListsAreReadAndWrittenPacked) {
    cfg::PBKxPlayer player;
    // Tag 40 is field 8 as single varints, tag 42 is the same field as one length-delimited block.
    // The parser accepts both forms, while the writer produces the packed one, so the bytes change
    // on the first save but the values do not.
    ASSERT_TRUE(ParseBinary(FromHex("40 01 40 AC 02"), player)); // complete_task_ids 1, 300 unpacked
    ASSERT_EQ(player.complete_task_ids_size(), 2);
    EXPECT_EQ(player.complete_task_ids(1), 300);
    EXPECT_EQ(ToHex(SerializeDeterministic(player)), "42 03 01 AC 02");
}

TEST(PlayerSchema, EqualityTellsTheSignOfZeroApart) {
    cfg::PBKxPlayer a;
    cfg::PBKxPlayer b;
    a.set_rate_score(0.0f);
    b.set_rate_score(-0.0f);
    // In C++ 0.0f == -0.0f is true, so a plain comparison would call these records equal.
    // MessageEquals has to look at the stored bits.
    EXPECT_FALSE(MessageEquals(a, b));
    b.set_rate_score(0.0f);
    EXPECT_TRUE(MessageEquals(a, b));
}

TEST(PlayerSchema, CopiesAreDeep) {
    cfg::PBKxPlayer source;
    source.mutable_lastopponent()->set_name("rival");
    // The copy must own its sub-records. If it shared them with the source, renaming the opponent
    // in the copy would rename it in the source as well.
    cfg::PBKxPlayer copy = source;
    copy.mutable_lastopponent()->set_name("changed");
    EXPECT_EQ(source.lastopponent().name(), "rival");
}

TEST(PlayerSchema, KeysReadTwice) {
    // map<>: the later entry wins. Ordered map: the later value at the first entry's position.
    cfg::PBKxPlayer player;
    // Two entries for key 7 arrive, first with 3 and then with 9; nothing is rejected and 9 stays.
    ASSERT_TRUE(ParseBinary(FromHex("3A 04 08 07 10 03 3A 04 08 07 10 09"), player));
    EXPECT_EQ(player.props().at(7), 9);

    cfg::PBLocalData local;
    // The entries are 3 to 6, 4 to 10 and 3 to 14. The third finds key 3 already at position 0 and
    // overwrites its value there, so the list has two entries, (3, 14) and (4, 10), and key 3 does
    // not move to the end.
    ASSERT_TRUE(ParseBinary(FromHex("62 04 08 03 10 06 62 04 08 04 10 0A 62 04 08 03 10 0E"), local));
    ASSERT_EQ(local.chapter_unlock_effect_play_size(), 2);
    EXPECT_EQ(local.chapter_unlock_effect_play(0).key(), 3);
    EXPECT_EQ(local.chapter_unlock_effect_play(0).value(), 14);
    EXPECT_EQ(local.chapter_unlock_effect_play(1).key(), 4);
}

} // namespace
} // namespace orvel::test
