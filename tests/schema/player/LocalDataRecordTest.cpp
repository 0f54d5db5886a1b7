// Rules of the local file record: cloud-save bookkeeping, bound accounts, once-only attribution events,
// chapter unlock effects and the extra-moves counter.

#include "PlayerTestSupport.h"

#include "schema/player/LocalDataRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

::Orvel::PBAccount Account(int32_t type, const char* id) {
    ::Orvel::PBAccount account;
    account.set_type(type);
    account.set_account(id);
    return account;
}

TEST(LocalDataRecord, ChapterUnlockEffectBits) {
    cfg::PBLocalData local;
    EXPECT_FALSE(FindUnlockEffect(local, kUnlockEffectChapterScreen)); // an empty map
    RecordUnlockEffect(local, 5, kUnlockEffectChapterScreen);
    // Recording sets the effect's own bit, 4, and also bit 2, which gives 6. The task map effect
    // adds 8 and makes 14, so the two share one entry for the chapter.
    EXPECT_EQ(local.chapter_unlock_effect_play(0).value(), 6);
    RecordUnlockEffect(local, 5, kUnlockEffectTaskMap);
    EXPECT_EQ(local.chapter_unlock_effect_play(0).value(), 14);
    EXPECT_TRUE(ClearUnlockEffect(local, 5, kUnlockEffectChapterScreen));
    // Clearing takes out only the bit of the named effect: 14 - 4 = 10. The shared 2 stays, so a
    // value other than zero does not mean that an effect is still pending.
    EXPECT_EQ(local.chapter_unlock_effect_play(0).value(), 10);
    EXPECT_FALSE(FindUnlockEffect(local, kUnlockEffectChapterScreen));
    EXPECT_EQ(FindUnlockEffect(local, kUnlockEffectTaskMap), 5);
    EXPECT_FALSE(ClearUnlockEffect(local, 6, kUnlockEffectTaskMap)); // no entry: left alone
    // The failed clear for chapter 6 must not leave an empty entry behind, so the count is still
    // 1.
    EXPECT_EQ(local.chapter_unlock_effect_play_size(), 1);
}

// Entries are kept in a repeated field and searched from the front. Key 9 was recorded before 3
// and is found first; a map sorted by key would answer 3.
TEST(LocalDataRecord, UnlockEffectsAreFoundInTheOrderTheyWereRecorded) {
    cfg::PBLocalData local;
    RecordUnlockEffect(local, 0, kUnlockEffectChapterScreen); // key 0 is never reported
    RecordUnlockEffect(local, 9, kUnlockEffectChapterScreen);
    RecordUnlockEffect(local, 3, kUnlockEffectChapterScreen);
    EXPECT_EQ(FindUnlockEffect(local, kUnlockEffectChapterScreen), 9);
    ClearUnlockEffect(local, 9, kUnlockEffectChapterScreen);
    EXPECT_EQ(FindUnlockEffect(local, kUnlockEffectChapterScreen), 3);
    ClearUnlockEffect(local, 3, kUnlockEffectChapterScreen);
    // The entry for key 0 still has its bit set here, yet the search reports nothing.
    EXPECT_FALSE(FindUnlockEffect(local, kUnlockEffectChapterScreen));
    EXPECT_EQ(local.chapter_unlock_effect_play_size(), 3); // entries are never removed
}

// An account is identified by type and id together. The exact pair is refused the second time,
// while another id of the same type is stored beside the first, so three of the four saves remain.
TEST(LocalDataRecord, BoundAccounts) {
    cfg::PBLocalData local;
    EXPECT_TRUE(SaveAccountData(local, Account(1, "g-1")));
    EXPECT_FALSE(SaveAccountData(local, Account(1, "g-1")));
    EXPECT_TRUE(SaveAccountData(local, Account(1, "g-2")));
    EXPECT_TRUE(SaveAccountData(local, Account(2, "f-1")));
    EXPECT_EQ(local.account_data_size(), 3);
    EXPECT_EQ(GetAccountData(local, 1)->account(), "g-1"); // the first of the type
    EXPECT_EQ(GetAccountData(local, 3), nullptr);
    // Type 2 and the id g-1 both occur, but in different entries, so nothing matches and nothing
    // is removed.
    EXPECT_FALSE(RemoveAccountData(local, Account(2, "g-1")));
    EXPECT_TRUE(RemoveAccountData(local, Account(1, "g-1")));
    // Removal keeps the order of the rest: g-2 moves up and becomes the first of type 1.
    EXPECT_EQ(GetAccountData(local, 1)->account(), "g-2");
}

TEST(LocalDataRecord, OnceOnlyAttributionEvents) {
    cfg::PBLocalData local;
    EXPECT_FALSE(HasSendAdjustEvent(local, "tok1", "TotalPayment_5"));
    // Tokens and event names go into one list of strings, and the lookup receives both. tok1 was
    // never saved, so its hit below comes from the name; tok2 hits by token although its event was
    // never listed.
    SaveHasSendAdjustEvent(local, "TotalPayment_5"); // an older file listed the event name
    SaveHasSendAdjustEvent(local, "tok2");
    EXPECT_TRUE(HasSendAdjustEvent(local, "tok1", "TotalPayment_5"));
    EXPECT_TRUE(HasSendAdjustEvent(local, "tok2", "TotalPayment_10"));
    EXPECT_FALSE(HasSendAdjustEvent(local, "tok3", "Level_5"));
    SaveHasSendAdjustEvent(local, "Level_5");
    EXPECT_FALSE(HasSendAdjustEvent(local, "tok3", "Level_5")); // other events count by token only
}

TEST(LocalDataRecord, ExtraMovesCounter) {
    cfg::PBLocalData local;
    // The first use stores its time, and later uses raise the number but return that same first
    // time.
    ExtraStepCount count = AddExtraStep5(local, Utc(2024, 3, 1, 10));
    EXPECT_EQ(count.numbers, 1);
    EXPECT_EQ(count.firstTime, Utc(2024, 3, 1, 10));
    count = AddExtraStep5(local, Utc(2024, 3, 2));
    EXPECT_EQ(count.numbers, 2);
    EXPECT_EQ(count.firstTime, Utc(2024, 3, 1, 10));
    // At the top of the range the counter stays put. Adding one more to a signed INT32_MAX would
    // be undefined behaviour.
    local.mutable_extra_step5()->set_numbers(INT32_MAX);
    EXPECT_EQ(AddExtraStep5(local, Utc(2024, 3, 3)).numbers, INT32_MAX);
}

TEST(LocalDataRecord, StoringThePlayerRecord) {
    cfg::PBLocalData local;
    EXPECT_FALSE(IsServerData(local));
    // Player data alone does not make the file a server copy; it takes a user id.
    local.mutable_player_data()->set_level(3);
    EXPECT_FALSE(IsServerData(local)); // a guest that never uploaded
    local.mutable_player_data()->set_user_id("QT42");
    // Saving copies the user id from the player data to the outer record and marks the data as not
    // yet uploaded. The dirty mark stays until MarkPlayerDataSynced clears it.
    MarkPlayerDataSaved(local);
    EXPECT_EQ(local.user_id(), "QT42");
    EXPECT_TRUE(local.player_data_dirty());
    EXPECT_TRUE(IsServerData(local));

    SaveAccountData(local, Account(1, "g-1"));
    cfg::PBPlayerVersion stamp;
    stamp.set_device("dev");
    stamp.set_version(4);
    MarkPlayerDataSynced(local, stamp, nullptr); // no list: the bound accounts stay
    EXPECT_FALSE(local.player_data_dirty());
    EXPECT_EQ(local.version_data().version(), 4);
    EXPECT_EQ(local.account_data_size(), 1);
    google::protobuf::RepeatedPtrField<::Orvel::PBAccount> server;
    *server.Add() = Account(2, "f-1");
    *server.Add() = Account(3, "a-1");
    // A list that is given replaces the stored accounts instead of merging: g-1 disappears and the
    // two server entries remain in their order. A null list and an empty one must therefore not be
    // confused.
    MarkPlayerDataSynced(local, stamp, &server);
    ASSERT_EQ(local.account_data_size(), 2);
    EXPECT_EQ(local.account_data(1).account(), "a-1");

    StampWriter(local, "device-7", "1.2.3");
    EXPECT_EQ(local.device(), "device-7");
    EXPECT_EQ(local.app_version(), "1.2.3");
}

// The choice rests on the stamp of the last sync: without one the server's copy is taken, even
// when it names this device. With one, the local copy is kept if the live device wrote the
// server's copy or if the local version has caught up, and otherwise the player is asked.
TEST(LocalDataRecord, ChoosingBetweenTheLocalAndTheServerCopy) {
    struct Case {
        bool localStamp;
        const char* serverDevice;
        int32_t localVersion, serverVersion;
        SaveCopyChoice choice;
    };
    const Case cases[] = {
        {true, "this", 3, 5, SaveCopyChoice::KeepLocal},  // this device made the server's copy
        {true, "other", 5, 5, SaveCopyChoice::KeepLocal}, // the local copy has seen every upload
        {true, "other", 3, 5, SaveCopyChoice::AskPlayer},
        {false, "this", 0, 5, SaveCopyChoice::TakeServer},
    };
    for (const Case& c : cases) {
        cfg::PBLocalData local;
        local.set_device("this"); // the stored device is never consulted, the live one is
        // The stamp is written only on demand, because touching it through the mutable accessor
        // would already make it present and the last case would no longer test a missing one.
        if (c.localStamp) {
            local.mutable_version_data()->set_device("this");
            local.mutable_version_data()->set_version(c.localVersion);
        }
        cfg::PBPlayerVersion server;
        server.set_device(c.serverDevice);
        server.set_version(c.serverVersion);
        EXPECT_EQ(ChooseSaveCopy(local, "this", server), c.choice) << c.serverDevice << c.localVersion;
    }
    // The stored device equals the server's, but the live one does not. Using the stored name
    // would keep the local copy; with the live name and version 3 behind 5 the player must be
    // asked. The stamp has no device, yet it still counts as present.
    cfg::PBLocalData local;
    local.set_device("this");
    local.mutable_version_data()->set_version(3);
    cfg::PBPlayerVersion server;
    server.set_device("this");
    server.set_version(5);
    EXPECT_EQ(ChooseSaveCopy(local, "new-device", server), SaveCopyChoice::AskPlayer);
}

} // namespace
} // namespace orvel::test
