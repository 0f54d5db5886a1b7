// A save written by this build and read back is the record that was written: a new player made from the
// sample item catalogue and taken through a round of the record rules, and a record with every field set,
// each inside the local file record, written to a file and read again.

#include "PlayerTestSupport.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/config/ItemTables.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/ClaimBitRecords.h"
#include "schema/player/LocalDataRecord.h"
#include "schema/player/PackedValues.h"
#include "schema/player/PurchaseRecords.h"
#include "schema/player/RecordSetup.h"
#include "schema/player/SaveInvariants.h"
#include "support/MessageFiller.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

cfg::PBItems SampleCatalogue() {
    const std::optional<std::string> json =
        platform::ReadWholeFile(std::string(ORVEL_SOURCE_DIR) + "/content/Configs/PBItems.json");
    cfg::PBItems items;
    EXPECT_TRUE(json.has_value());
    std::string error;
    EXPECT_TRUE(schema::ParseJson(json.value_or(""), items, schema::JsonUnknownFields::Ignore, &error)) << error;
    EXPECT_TRUE(schema::config::NormalizeItems(items, &error)) << error;
    return items;
}

cfg::PBLocalData WriteAndRead(const cfg::PBLocalData& local) {
    TempDir dir;
    const auto path = dir / "localdata";
    const std::string bytes = schema::SerializeDeterministic(local);
    EXPECT_TRUE(platform::WriteFileAtomic(path, bytes));
    const std::optional<std::string> read = platform::ReadWholeFile(path);
    EXPECT_EQ(read, bytes);
    cfg::PBLocalData parsed;
    EXPECT_TRUE(schema::ParseBinary(read.value_or(""), parsed));
    return parsed;
}

TEST(SaveFileRoundTrip, NewPlayerFromTheSampleCatalogue) {
    const cfg::PBItems items = SampleCatalogue();
    platform::log::Capture log;
    const DateTime login = Utc(2024, 3, 1, 9, 30);
    cfg::PBKxPlayer player = CreateDefaultPlayerData(items, login);
    EXPECT_FALSE(log.Contains("no permanent item")); // every timed item of the sample has its kind's base row

    const schema::config::ItemCatalog catalog(items);
    EXPECT_EQ(player.level(), 1);
    EXPECT_EQ(player.diamond(), catalog.GetItem(11)->init_num());
    EXPECT_EQ(player.star(), catalog.GetItem(12)->init_num());
    EXPECT_EQ(player.life(), catalog.GetItem(13)->init_num());
    std::set<int32_t> expectedProps;
    for (const auto& entry : items.items()) {
        const auto type = entry.value().type();
        if (type == cfg::EItemType_Prop || type == cfg::EItemType_MakeUp || type == cfg::EItemType_Match3BG) {
            expectedProps.insert(entry.key());
        }
    }
    std::set<int32_t> props;
    for (const auto& [id, count] : player.props()) {
        props.insert(id);
    }
    EXPECT_EQ(props, expectedProps);
    for (const auto& [id, start] : player.limititem_record()) {
        EXPECT_LT(catalog.GetItem(id)->validtime(), 0) << id; // periods belong to permanent items
    }

    // A first session's worth of record rules.
    CompleteLoadedRecord(player, login, std::vector<int32_t>{1, 2, 3});
    InitLifePurchaseRecord(player, login);
    UpdateReminder(player, 14, ToUnixSeconds(login) - 60, ToUnixSeconds(login) + 86'400, login);
    AddThemePackRecord(player, 2, 7, login);
    CountSevenDayLogin(player, login);
    SetPuzzlePieceState(player, 3, true);
    player.set_totalpass_data_v2(WithTotalPassRewardClaimed(NewTotalPassValue(9), 39));
    player.set_rate_score(-0.0f);

    cfg::PBLocalData local;
    *local.mutable_player_data() = player;
    MarkPlayerDataSaved(local);
    RecordUnlockEffect(local, 2, kUnlockEffectTaskMap);
    RecordUnlockEffect(local, 1, kUnlockEffectChapterScreen);
    AddExtraStep5(local, login);
    StampWriter(local, "device-1", "0.9.0");

    EXPECT_EQ(FindBrokenInvariant(local), std::nullopt) << "a valid save is never refused";
    const cfg::PBLocalData read = WriteAndRead(local);
    EXPECT_TRUE(schema::MessageEquals(read, local));
    EXPECT_EQ(read.chapter_unlock_effect_play(0).key(), 2); // the insertion order is part of the record
    EXPECT_EQ(schema::SerializeDeterministic(read), schema::SerializeDeterministic(local));
}

TEST(SaveFileRoundTrip, EveryFieldSet) {
    cfg::PBLocalData local;
    FillAllFields(local, 6);
    const cfg::PBLocalData read = WriteAndRead(local);
    EXPECT_TRUE(schema::MessageEquals(read, local));
    EXPECT_EQ(schema::SerializeDeterministic(read), schema::SerializeDeterministic(local));
}

} // namespace
} // namespace orvel::test
