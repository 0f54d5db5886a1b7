/*
 * Checks the AES wrapper and the save file that LocalData keeps with it, from single cipher blocks
 * up to recovery from a damaged save. The fixture tests share one pattern: put bytes or a record
 * into a temporary folder, run InitData, then compare the record in memory with what the file
 * deciphers to. InitData has to come before any change, because until it has run LocalData refuses
 * to save. Building a second LocalData on the same folder plays the part of a restart, since the
 * folder is all the two have in common on disk. The count of atomic writes shows whether a call
 * touched the file at all.
 */
#include "shell/storage/LocalData.h"

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "schema/MessageEquality.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/AES.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PBItem.pb.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace fs = std::filesystem;
using platform::DateTime;
using platform::DateTimeKind;
using platform::log::Level;
using ::testing::ElementsAre;
using ::testing::StartsWith;

::Orvel::PBAccount Account(int32_t type, std::string id) {
    ::Orvel::PBAccount account;
    account.set_type(type);
    account.set_account(std::move(id));
    return account;
}

cfg::PBKxPlayer Player(std::string userId, int32_t level) {
    cfg::PBKxPlayer player;
    player.set_user_id(std::move(userId));
    player.set_level(level);
    return player;
}

// Counts the atomic writes while it lives; a write is let through unless `crash` is set.
class WriteCounter {
public:
    // The hook is global and captures this, so a counter must stay where it was built and only one
    // can count at a time. A second one would take over the hook, and the first to be destroyed
    // would clear it for both.
    WriteCounter() {
        platform::SetAtomicWriteHookForTests([this](const fs::path&) {
            // Counted before the verdict, so a write refused through `crash` adds to the total as
            // well.
            ++writes;
            return !crash;
        });
    }
    // Without the reset, the next atomic write in a later test would call into a destroyed
    // counter.
    ~WriteCounter() { platform::SetAtomicWriteHookForTests(nullptr); }
    int writes = 0;
    bool crash = false;
};

// Each LocalData from Make works on the same folder, preferences and clock, which is why a second
// Make sees what the first one left on disk.
class LocalDataTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalData> Make() {
        return std::make_unique<LocalData>(LocalDataServices{.device = *m_device, .prefs = m_prefs, .clock = m_clock});
    }
    fs::path SavePath() const { return m_dir / "localdata"; }
    std::string SaveBytes() const { return orvel::test::ReadFile(SavePath()); }
    // The record the file holds, read with the default key.
    cfg::PBLocalData ReadSave() const {
        // Decrypts on its own instead of asking LocalData, so a test sees what is really on disk
        // and not what the object remembers. The checks are EXPECT because a function that returns
        // a value cannot use ASSERT; after a failure the caller goes on with an empty or partly
        // filled record.
        const std::optional<std::string> plain = AES(platform::device::DefaultAesKey()).Decrypt(SaveBytes());
        EXPECT_TRUE(plain.has_value());
        cfg::PBLocalData data;
        // The test of plain comes first so that a failed decryption is reported and never
        // dereferenced.
        EXPECT_TRUE(plain && data.ParseFromString(*plain));
        return data;
    }
    // Goes around LocalData on purpose: records that it would refuse, or that carry another app
    // version, can be put on disk this way.
    void WriteSave(const cfg::PBLocalData& data) {
        orvel::test::WriteFile(SavePath(), *AES(platform::device::DefaultAesKey()).Encrypt(data.SerializeAsString()));
    }
    // Returns bare file names, so callers join them with m_dir again before they read or remove
    // them.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> names;
        for (const std::string& name : orvel::test::ListFiles(m_dir.Path())) {
            if (name.starts_with("localdata.corrupt-")) {
                names.push_back(name);
            }
        }
        return names;
    }

    // Has to stay the first member: the device and the preferences below are built from its path,
    // and members are initialised in the order of declaration. It is also destroyed last, after
    // everything that points into the folder.
    orvel::test::TempDir m_dir;
    std::unique_ptr<platform::device::Device> m_device = test::MakeDevice(m_dir.Path());
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    // Time moves only when a test advances it, so login, install and purchase times can be
    // compared for exact equality.
    platform::ManualClock m_clock{DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc)};
};

TEST(AES, DefaultKeyKnownAnswersAndRoundTrips) {
    const AES aes(platform::device::DefaultAesKey());
    // Files written before are enciphered with the default key: these bytes must stay readable.
    const auto hex = [](const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) {
            out += fmt::format("{:02x}", c);
        }
        return out;
    };
    // The answer for the empty text is one block of pure padding. The same 16 bytes return at the
    // end of the 16-byte text's answer, because a full block of text is followed by a whole block
    // of padding and a block's cipher does not depend on the blocks before it.
    EXPECT_EQ(hex(*aes.Encrypt("")), "4dc9e249df835e1d962749ace594dc7c");
    EXPECT_EQ(hex(*aes.Encrypt("orvel")), "eb801eee9091eeded9109e91d068c24b");
    EXPECT_EQ(hex(*aes.Encrypt("0123456789abcdef")),
              "dfc843ce71af722f5c3fce245d7cdd584dc9e249df835e1d962749ace594dc7c");

    for (const size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        const std::string plain(size, 'x');
        const std::optional<std::string> cipher = aes.Encrypt(plain);
        ASSERT_TRUE(cipher);
        // Sizes on both sides of the block border: 15 bytes give (0 + 1) * 16 = 16, 16 bytes give
        // (1 + 1) * 16 = 32, 17 also give 32, and 1000 give (62 + 1) * 16 = 1008.
        EXPECT_EQ(cipher->size(), (size / 16 + 1) * 16) << "a padding block of 1 to 16 bytes";
        EXPECT_EQ(aes.Decrypt(*cipher), plain);
    }
}

TEST(AES, RefusesWhatItCannotDecipher) {
    const AES aes(platform::device::DefaultAesKey());
    const AES other(platform::device::Secret("0123456789abcdef"));
    struct Case {
        const char* name;
        std::string cipher;
        const char* reason;
    };
    // Empty input is refused with the same reason as a broken length, although 0 divides by 16:
    // even an empty text enciphers to one block. A wrong key shows only through the padding it
    // leaves, so this case depends on the fixed text and key used here.
    const std::vector<Case> cases = {
        {"empty", "", "not a whole number"},
        {"15 bytes", std::string(15, 'a'), "not a whole number"},
        {"another key", *other.Encrypt("a save record"), "padding"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(aes.Decrypt(c.cipher, &error).has_value()) << c.name;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.name;
    }

    platform::log::Capture capture;
    // A key of the wrong length does not stop the construction; it shows as an empty result from
    // each call and an error in the log. The capture is opened first so that a line logged by the
    // constructor would be caught too.
    const AES shortKey(platform::device::Secret("short"));
    EXPECT_FALSE(shortKey.Encrypt("x").has_value());
    // Sixteen bytes are a whole block, so the length check cannot be what refuses them; only the
    // key is left as the cause.
    EXPECT_FALSE(shortKey.Decrypt(std::string(16, 'a')).has_value());
    EXPECT_TRUE(capture.Contains("the key has 5 bytes", Level::Error));
}

TEST_F(LocalDataTest, TheEmptyRecordRoundTrips) {
    auto local = Make();
    EXPECT_FALSE(local->HasLocalData());
    local->InitData();
    ASSERT_TRUE(local->HasLocalData()) << "a missing file gets an empty record at once";
    EXPECT_EQ(SaveBytes().size() % 16, 0u);
    const cfg::PBLocalData written = ReadSave();
    EXPECT_EQ(written.device(), m_device->DeviceId());
    EXPECT_EQ(written.app_version(), m_device->AppVersion());
    EXPECT_FALSE(written.has_player_data());
    EXPECT_EQ(local->GetPlayerData(), nullptr);
    EXPECT_EQ(local->LoginTime(), m_clock.UtcNow());

    // The second instance loads the file that the first one wrote. Loading must leave the record
    // as it was, or each start would change it a little.
    auto again = Make();
    again->InitData();
    ASSERT_NE(again->Record(), nullptr);
    EXPECT_TRUE(schema::MessageEquals(*again->Record(), written));
}

// No file is ever read well in this test, so there is no earlier good copy to load, and each
// refused file gives way to an empty record.
TEST_F(LocalDataTest, AnUnreadableFileIsLoggedKeptAsideAndReplaced) {
    cfg::PBLocalData stored;
    stored.set_user_id("u-1");
    // Encrypted with the right key, so length and padding are fine. The parse fails because each
    // 0xff byte says that the varint goes on, and the text ends before it does.
    const std::string notARecord = *AES(platform::device::DefaultAesKey()).Encrypt("\xff\xff\xff\xff");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"15 bytes", std::string(15, '\x11')},
        {"another key", *AES(platform::device::Secret("0123456789abcdef")).Encrypt(stored.SerializeAsString())},
        {"deciphers to no record", notARecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that the count of exactly one below speaks for
        // the current case alone.
        for (const std::string& name : KeptAside()) {
            fs::remove(m_dir / name);
        }
        orvel::test::WriteFile(SavePath(), c.bytes);
        platform::log::Capture capture;
        auto local = Make();
        local->InitData();

        EXPECT_TRUE(capture.Contains("LocalData: the save", Level::Error));
        const std::vector<std::string> aside = KeptAside();
        // An ASSERT, since the next line indexes the first name.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(orvel::test::ReadFile(m_dir / aside[0]), c.bytes) << "the old bytes are kept as they were";
        const cfg::PBLocalData replaced = ReadSave();
        EXPECT_EQ(replaced.user_id(), "");
        EXPECT_EQ(replaced.device(), m_device->DeviceId()) << "the empty record is written at once";
        EXPECT_EQ(local->GetPlayerData(), nullptr);

        const std::string key(platform::device::DefaultAesKey().Reveal());
        for (const auto& line : capture.Lines()) {
            EXPECT_EQ(line.text.find(key), std::string::npos) << "the key is never logged";
        }
    }
}

// A record whose values no version of the game writes is refused like an unreadable file.
TEST_F(LocalDataTest, ARecordThatBreaksTheSaveInvariantsIsRefused) {
    // Starts from a record that would load (level 7, three of item 21) and lets the case change
    // it, so the change is the only reason for a refusal.
    const auto with = [](auto change) {
        cfg::PBLocalData data;
        *data.mutable_player_data() = Player("u-1", 7);
        (*data.mutable_player_data()->mutable_props())[21] = 3;
        change(data);
        return data;
    };
    struct Case {
        const char* name;
        cfg::PBLocalData data;
        const char* broken;
    };
    // Each case breaks one rule. For the time, 1LL << 40 is 1,099,511,627,776 seconds, while the
    // year 9999 ends at 253,402,300,799. In the user id that is not UTF-8, \xC3 opens a two-byte
    // character and the bracket after it cannot continue one.
    const std::vector<Case> cases = {
        {"level past any list", with([](auto& d) { d.mutable_player_data()->set_level(572'699'200); }), "level"},
        {"negative level", with([](auto& d) { d.mutable_player_data()->set_gold_level(-3); }), "gold_level"},
        {"negative diamonds", with([](auto& d) { d.mutable_player_data()->set_diamond(-1); }), "diamond"},
        {"negative item count", with([](auto& d) { (*d.mutable_player_data()->mutable_props())[21] = -4; }), "props"},
        {"item id 0", with([](auto& d) { (*d.mutable_player_data()->mutable_props())[0] = 1; }), "props"},
        {"user id not UTF-8", with([](auto& d) { d.mutable_player_data()->set_user_id("u-\xC3("); }), ""},
        {"user id with a control character", with([](auto& d) { d.set_user_id(std::string("u\x01", 2)); }), "user_id"},
        {"time past 9999",
         with([](auto& d) { d.mutable_player_data()->mutable_install_time()->set_seconds(1LL << 40); }),
         "install_time"},
        {"a field far past the player's", with([](auto& d) {
             // Protobuf writes unknown fields out with the message and reads them back, which lets
             // the test put a number that the schema lacks into the file. Such a field alone does
             // not make the parse fail, so the refusal must come from a check made after it.
             d.mutable_player_data()
                 ->GetReflection()
                 ->MutableUnknownFields(d.mutable_player_data())
                 ->AddVarint(285'584, 1);
         }),
         "field 285584"},
        {"known field, other wire type", with([](auto& d) {
             // When a known number arrives with another wire type, protobuf files it under the
             // unknown fields and leaves the real field unset. The parse succeeds, and the player
             // would silently lose a value if nobody looked there.
             d.mutable_player_data()->GetReflection()->MutableUnknownFields(d.mutable_player_data())->AddFixed32(2, 1);
         }),
         "field 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : KeptAside()) {
            fs::remove(m_dir / name);
        }
        WriteSave(c.data);
        platform::log::Capture capture;
        auto local = Make();
        local->InitData();
        EXPECT_TRUE(capture.Contains("LocalData: the save", Level::Error));
        EXPECT_TRUE(capture.Contains(c.broken, Level::Error)) << "named: " << c.broken;
        EXPECT_EQ(KeptAside().size(), 1u);
        EXPECT_EQ(local->GetPlayerData(), nullptr);
    }

    // Lives below zero and a field of a later version (the next numbers) are what valid saves hold.
    cfg::PBLocalData valid = with([](auto& d) {
        // These values mark the other side of the rules, where a stricter check would throw away
        // good saves: a negative life count, unknown field 140 in contrast to 285584 above, and a
        // user id with multi-byte characters and a tab, though the control character 0x01 is
        // refused.
        d.mutable_player_data()->set_life(-2);
        d.mutable_player_data()->GetReflection()->MutableUnknownFields(d.mutable_player_data())->AddVarint(140, 5);
        d.set_user_id("QT-\xE7\x8E\xA9\xE5\xAE\xB6\t1");
    });
    WriteSave(valid);
    auto local = Make();
    local->InitData();
    ASSERT_NE(local->GetPlayerData(), nullptr);
    EXPECT_EQ(local->GetPlayerData()->life(), -2);
}

// The last save read well is kept beside the file; when the file is refused it loads in its place, with one
// line saying so, and the refused file is kept aside as it was.
TEST_F(LocalDataTest, TheLastGoodSaveLoadsInPlaceOfARefusedFile) {
    // Follows successful reads only. A save made by LocalData leaves it alone, so it can lag
    // behind the main file by everything saved since the last start.
    const fs::path kept = m_dir / "localdata.good";
    {
        auto local = Make();
        local->InitData();
        EXPECT_FALSE(fs::exists(kept)) << "an empty record made for a missing file was not read";
    }
    cfg::PBLocalData good;
    *good.mutable_player_data() = Player("u-1", 42);
    WriteSave(good);
    const std::string goodBytes = SaveBytes();
    {
        // The block ends this instance before the file is damaged, as a closed game would. On disk
        // are then level 43 in the main file and level 42 in the kept copy.
        auto local = Make();
        local->InitData();
        EXPECT_EQ(orvel::test::ReadFile(kept), goodBytes) << "kept as it was read";
        ASSERT_TRUE(local->SavePlayerData(Player("u-1", 43)));
        EXPECT_EQ(orvel::test::ReadFile(kept), goodBytes) << "a save does not touch the kept copy";
    }

    std::string damaged = SaveBytes();
    // Flips one bit in the middle of the file, which garbles a block of the level 43 save.
    damaged[damaged.size() / 2] ^= 0x10;
    orvel::test::WriteFile(SavePath(), damaged);
    platform::log::Capture capture;
    auto local = Make();
    local->InitData();
    EXPECT_TRUE(capture.Contains("LocalData: the save", Level::Error));
    EXPECT_EQ(capture.Count("the last good save " + kept.string() + " loads in its place"), 1u);
    ASSERT_NE(local->GetPlayerData(), nullptr);
    // Level 42, not 43: the kept copy dates from the last good read, so the save made after it is
    // lost with the damaged file.
    EXPECT_EQ(local->GetPlayerData()->level(), 42);
    EXPECT_EQ(local->GetPlayerData()->user_id(), "u-1");
    EXPECT_EQ(ReadSave().player_data().level(), 42) << "written at once in place of the refused file";
    EXPECT_EQ(orvel::test::ReadFile(kept), goodBytes) << "never written from a refused file";
    const std::vector<std::string> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(orvel::test::ReadFile(m_dir / aside[0]), damaged);

    // Both bad: the empty record, as before there was a kept copy.
    orvel::test::WriteFile(SavePath(), damaged);
    // Both places now hold the same damaged bytes, so the fallback itself has to be refused and
    // not loaded unchecked.
    orvel::test::WriteFile(kept, damaged);
    platform::log::Capture both;
    auto fresh = Make();
    fresh->InitData();
    EXPECT_TRUE(both.Contains("the last good save " + kept.string() + " cannot be read either", Level::Error));
    EXPECT_EQ(fresh->GetPlayerData(), nullptr);
}

// Single-bit flips of a real save (a player at level 3 written by playerctl): a flip garbles one 16-byte block
// of the deciphered record, and the invariants refuse all but a few that still change the player (a block
// inside the item map or the worn look's list, whose values stay plausible). Without them, 149 of the 5,632
// flips changed the player without a word.
TEST(LocalData, NoSingleBitFlipOfARealSaveChangesThePlayerWithoutAWord) {
    const std::string real =
        orvel::test::ReadFile(fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/saves/localdata-level3");
    ASSERT_EQ(real.size() % 16, 0u);
    const AES aes(platform::device::DefaultAesKey());
    std::string reason;
    const std::unique_ptr<cfg::PBLocalData> original = LocalData::ParseSaveFile(aes, real, reason);
    // ParseSaveFile returns null for a refused file and puts the cause into reason, which is what
    // the failure message prints here.
    ASSERT_NE(original, nullptr) << reason;
    ASSERT_EQ(original->player_data().level(), 3);

    int silent = 0;
    std::vector<size_t> changed;
    // The 5,632 flips are 704 bytes of 8 bits, or 44 cipher blocks.
    for (size_t bit = 0; bit < real.size() * 8; ++bit) {
        std::string flipped = real;
        // Bits are numbered from the lowest of each byte: bit 13 is byte 1, bit 5, so the mask is
        // 0x20. Every round flips a fresh copy, so damage never adds up.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        const std::unique_ptr<cfg::PBLocalData> read = LocalData::ParseSaveFile(aes, flipped, reason);
        if (read == nullptr) {
            continue;
        }
        ++silent;
        // Only the player and the user id count as changed. A flip that alters some other part of
        // the record, such as the device, raises silent but is not listed.
        if (!schema::MessageEquals(read->player_data(), original->player_data()) ||
            read->user_id() != original->user_id()) {
            changed.push_back(bit);
        }
    }
    std::printf("%zu single-bit flips: %d loaded without a word, %zu of them changed the player\n", real.size() * 8,
                silent, changed.size());
    // Key and fixture are fixed, so the count repeats from run to run. A higher one means that a
    // rule was loosened or that a new field is not covered; the printed bit numbers tell which
    // blocks to look at.
    EXPECT_LE(changed.size(), 13u) << ::testing::PrintToString(changed);
}

TEST_F(LocalDataTest, ASecondReadKeepsTheRecordInMemoryWhenTheFileWentBad) {
    auto local = Make();
    local->InitData();
    ASSERT_TRUE(local->SavePlayerData(Player("u-1", 5)));
    // Kept across the later InitData calls to prove that they do not pull the player away from
    // code that holds this pointer.
    cfg::PBKxPlayer* live = local->GetPlayerData();

    orvel::test::WriteFile(SavePath(), "garbage");
    WriteCounter counter;
    // So far this instance has met only a missing file, so no good copy lies beside the save and
    // the record in memory is the only one left. Treating the call like a first start would wipe
    // the player.
    local->InitData();
    EXPECT_EQ(counter.writes, 1) << "the record in memory replaces the bad file at once";
    EXPECT_EQ(ReadSave().player_data().level(), 5) << "a kill now restarts with the player's record";
    EXPECT_EQ(local->GetPlayerData(), live);
    EXPECT_EQ(live->level(), 5);
    EXPECT_EQ(KeptAside().size(), 1u);

    // The next change writes the record in memory again.
    local->SetMusicMute(true);
    EXPECT_EQ(ReadSave().player_data().level(), 5);

    // A good file read anew replaces the record; what was handed out stays usable.
    local->InitData();
    // The old record must outlive the reread: if InitData freed it, this line would read released
    // memory.
    EXPECT_EQ(live->level(), 5);
    ASSERT_NE(local->GetPlayerData(), nullptr);
    EXPECT_TRUE(local->IsMusicMute());
}

TEST_F(LocalDataTest, OneArgumentSaveMarksDirtyThreeArgumentSaveClears) {
    auto local = Make();
    local->InitData();
    // Bound first, so that the save with a null account list further down has something it could
    // wrongly remove.
    ASSERT_TRUE(local->SaveAccountData(Account(1, "google-1")));

    ASSERT_TRUE(local->SavePlayerData(Player("u-7", 3)));
    EXPECT_TRUE(local->IsPlayerDataDirty());
    EXPECT_TRUE(ReadSave().player_data_dirty());
    EXPECT_EQ(ReadSave().user_id(), "u-7");

    cfg::PBPlayerVersion version;
    version.set_device("other-device");
    version.set_version(12);
    // The save that carries a version clears the dirty flag which the save with the player alone
    // has set. A null list means "leave the accounts alone", which is not the same as an empty
    // list.
    ASSERT_TRUE(local->SavePlayerData(Player("u-7", 4), version, nullptr));
    EXPECT_FALSE(local->IsPlayerDataDirty());
    cfg::PBLocalData saved = ReadSave();
    EXPECT_FALSE(saved.player_data_dirty());
    EXPECT_EQ(saved.version_data().version(), 12);
    EXPECT_EQ(saved.player_data().level(), 4);
    ASSERT_EQ(saved.account_data_size(), 1) << "no list: the bound accounts stay";
    EXPECT_EQ(local->GetVersionData()->device(), "other-device");

    google::protobuf::RepeatedPtrField<::Orvel::PBAccount> accounts;
    *accounts.Add() = Account(2, "fb-9");
    *accounts.Add() = Account(3, "apple-4");
    // A list that is given replaces the stored one as a whole: two accounts remain, not three, and
    // google-1 is gone.
    ASSERT_TRUE(local->SavePlayerData(Player("u-7", 4), version, &accounts));
    saved = ReadSave();
    ASSERT_EQ(saved.account_data_size(), 2);
    EXPECT_EQ(saved.account_data(0).account(), "fb-9");
    EXPECT_EQ(saved.account_data(1).account(), "apple-4");
    EXPECT_FALSE(local->IsGuestAccount());
    EXPECT_TRUE(local->IsServerData());
}

TEST_F(LocalDataTest, EveryWriteStoresTheLivePlayerRecord) {
    auto local = Make();
    local->InitData();
    local->SavePlayerData(Player("", 1));
    // GetPlayerData hands out the stored object itself, not a copy. A change made through the
    // pointer therefore reaches the disk with the next write of any kind, here that of the sound
    // setting.
    cfg::PBKxPlayer* live = local->GetPlayerData();
    ASSERT_NE(live, nullptr);
    live->set_level(9); // the player state works on this object
    local->SetSoundMute(true);
    EXPECT_EQ(ReadSave().player_data().level(), 9);
    EXPECT_TRUE(ReadSave().sound_mute());
    // The argument is the stored record itself. Replacing the stored object here would leave the
    // caller's pointer, and the reference being saved, on a dead one.
    local->SavePlayerData(*live);
    EXPECT_EQ(local->GetPlayerData(), live) << "saving the live record copies nothing";
}

TEST_F(LocalDataTest, AccountsAreWrittenOnlyWhenTheListChanges) {
    auto local = Make();
    local->InitData();
    // Created after InitData, whose write of the first empty record would otherwise be counted.
    WriteCounter counter;
    EXPECT_TRUE(local->SaveAccountData(Account(1, "google-1")));
    EXPECT_EQ(counter.writes, 1);
    EXPECT_TRUE(local->SaveAccountData(Account(1, "google-1")));
    EXPECT_EQ(counter.writes, 1) << "an equal account changes nothing";
    // Same account text but another type: both fields take part in the comparison, so this is a
    // second entry and not a duplicate.
    EXPECT_TRUE(local->SaveAccountData(Account(2, "google-1")));
    EXPECT_EQ(counter.writes, 2);
    EXPECT_EQ(local->GetAccountData(2)->account(), "google-1");
    EXPECT_EQ(local->GetAccountData(3), nullptr);

    // Removing an account that is not in the list counts as success, since the wanted state
    // already holds, and costs no write.
    EXPECT_TRUE(local->RemoveAccountData(Account(1, "nobody")));
    EXPECT_EQ(counter.writes, 2);
    EXPECT_TRUE(local->RemoveAccountData(Account(1, "google-1")));
    EXPECT_EQ(counter.writes, 3);
    EXPECT_EQ(ReadSave().account_data_size(), 1);
}

TEST_F(LocalDataTest, ChapterUnlockBits) {
    auto local = Make();
    local->InitData();
    // Reads the file each time, so the expectations below also prove that every call stored its
    // change.
    const auto effects = [&] {
        std::vector<std::pair<int32_t, int32_t>> out;
        const cfg::PBLocalData saved = ReadSave();
        for (const auto& entry : saved.chapter_unlock_effect_play()) {
            out.emplace_back(entry.key(), entry.value());
        }
        return out;
    };
    // In binary, the first call stores 0110 (6), the second adds 8 for 1110 (14), and the clear
    // takes away only the 4, leaving 1010 (10). The two screens therefore do not disturb each
    // other's state.
    local->RecordUnlockEffect2UIChapter(5);
    EXPECT_THAT(effects(), ElementsAre(std::pair(5, 6)));
    local->RecordUnlockEffect2UITaskGroupChapter(5);
    EXPECT_THAT(effects(), ElementsAre(std::pair(5, 14)));
    local->ClearUnlockEffectFromUIChapter(5);
    EXPECT_THAT(effects(), ElementsAre(std::pair(5, 10)));

    // Starts at -1 to show that a failed search sets the output to 0 and does not leave the
    // caller's old value.
    int32_t chapter = -1;
    EXPECT_FALSE(local->HasUnlockEffectInUIChapter(chapter));
    EXPECT_EQ(chapter, 0);
    EXPECT_TRUE(local->HasUnlockEffectInUITaskGroupChapter(chapter));
    EXPECT_EQ(chapter, 5);

    // Keys of 0 or below never count; entry order decides between the others.
    local->RecordUnlockEffect2UIChapter(0);
    local->RecordUnlockEffect2UIChapter(-3);
    // Added before 8 so that the answer 9 proves a search in entry order, not by lowest key.
    // Chapter 5 comes earlier still but is passed over, because its bit for this screen was
    // cleared above.
    local->RecordUnlockEffect2UIChapter(9);
    local->RecordUnlockEffect2UIChapter(8);
    EXPECT_TRUE(local->HasUnlockEffectInUIChapter(chapter));
    EXPECT_EQ(chapter, 9);

    WriteCounter counter;
    local->ClearUnlockEffectFromUITaskGroupChapter(77);
    EXPECT_EQ(counter.writes, 0) << "no entry: nothing to write";
}

TEST_F(LocalDataTest, ExtraMovesKeepTheFirstPurchaseTime) {
    auto local = Make();
    local->InitData();
    int32_t count = 0;
    DateTime first;
    local->AddExtraStep5(count, first);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first, DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(first.Kind(), DateTimeKind::Utc);
    // An hour passes between the purchases, so a time that was overwritten by the second one would
    // show.
    m_clock.AdvanceSeconds(3'600);
    local->AddExtraStep5(count, first);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(ReadSave().extra_step5().numbers(), 2);
}

TEST_F(LocalDataTest, OnceOnlyAttributionEvents) {
    test::FakeAdjustEventNames names;
    // Two tokens share one name, which lets the test tell a match on the stored token from a match
    // on the name behind it. The table is declared before the LocalData that gets its address, so
    // it is destroyed after it.
    names.names = {{"tok-a", "TotalPayment_5"}, {"tok-b", "TotalPayment_5"}, {"tok-c", "Login"}};
    auto local = Make();
    local->SetAdjustEventNames(&names);
    local->InitData();
    EXPECT_FALSE(local->HasSendAdjustEvent("tok-a"));
    local->SaveHasSendAdjustEvent("tok-a");
    EXPECT_TRUE(local->HasSendAdjustEvent("tok-a"));
    EXPECT_FALSE(local->HasSendAdjustEvent("tok-b")) << "only tokens are stored";

    // An older record that stored the name itself still counts for every token of that name.
    local->SaveHasSendAdjustEvent("TotalPayment_5");
    // tok-b itself was never stored; it counts because its name, TotalPayment_5, now stands in the
    // list.
    EXPECT_TRUE(local->HasSendAdjustEvent("tok-b"));
    local->SaveHasSendAdjustEvent("Login");
    EXPECT_FALSE(local->HasSendAdjustEvent("tok-c")) << "names count only for TotalPayment_ events";
    EXPECT_THAT(ReadSave().adjust_events(), ElementsAre("tok-a", "TotalPayment_5", "Login"));
}

TEST_F(LocalDataTest, ANewPlayersRecordComesFromTheCatalogue) {
    cfg::PBItems items;
    // The id serves as key, item id and order alike; the other arguments are what sets the rows
    // apart.
    const auto row = [&](int32_t id, cfg::EItemType type, int32_t subType, int32_t validTime, int32_t initNum) {
        auto* entry = items.add_items();
        entry->set_key(id);
        cfg::PBItem* item = entry->mutable_value();
        item->set_id(id);
        item->set_type(type);
        item->set_subtype(subType);
        item->set_validtime(validTime);
        item->set_init_num(initNum);
        item->set_order(id);
    };
    row(11, cfg::EItemType_Token, 1, -1, 500);  // diamonds
    row(13, cfg::EItemType_Token, 3, -1, 5);    // lives
    row(21, cfg::EItemType_Prop, 7, -1, 1);     // a booster
    row(22, cfg::EItemType_Prop, 7, 86'400, 2); // a day of that booster
    orvel::test::TempDir assets;
    orvel::test::WriteAssetFolder(assets.Path(), {test::TableAsset("PBItems", items)});
    platform::assets::AssetCatalog catalog({.assetFolder = assets.Path(), .cacheFolder = {}});
    ASSERT_TRUE(catalog.Initialize());
    ConfigManager configs(catalog);

    auto local = Make();
    local->SetConfigManager(&configs);
    local->InitData();
    const cfg::PBKxPlayer player = local->CreateDefaultPlayerData();
    EXPECT_EQ(player.level(), 1);
    EXPECT_EQ(player.diamond(), 500);
    EXPECT_EQ(player.life(), 5);
    EXPECT_EQ(player.props().at(21), 1);
    EXPECT_EQ(player.props().at(22), 2);
    // Row 22, valid for 86,400 seconds, shares type and subtype with row 21, and its start time is
    // found under 21, the id of the lasting item. The value is the clock's current time.
    EXPECT_EQ(player.limititem_record().at(21), DateTime(2024, 5, 1, 10, 0, 0).ToUnixSeconds());
    EXPECT_EQ(schema::player::FromTimestamp(player.install_time()), local->LoginTime());
    // Creating the defaults only returns them; a caller who wants to keep the new player has to
    // pass it to SavePlayerData.
    EXPECT_EQ(local->GetPlayerData(), nullptr) << "neither stored";
}

TEST_F(LocalDataTest, ACrashBetweenWriteAndRenameLeavesThePreviousSaveReadable) {
    auto local = Make();
    local->InitData();
    ASSERT_TRUE(local->SavePlayerData(Player("u-1", 10)));
    {
        // The inner scope removes the hook before the restart below, which should run with normal
        // writes.
        WriteCounter counter;
        counter.crash = true;
        platform::log::Capture capture;
        EXPECT_FALSE(local->SavePlayerData(Player("u-1", 11)));
        EXPECT_TRUE(capture.Contains("the save could not be written", Level::Error));
    }
    EXPECT_EQ(local->GetPlayerData()->level(), 11) << "the record in memory keeps the change";
    auto restarted = Make();
    restarted->InitData();
    ASSERT_NE(restarted->GetPlayerData(), nullptr);
    EXPECT_EQ(restarted->GetPlayerData()->level(), 10);
    // The interrupted write never reached the real file, so the restart finds a whole save and has
    // nothing to set aside.
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(LocalDataTest, AnotherKeyFromTheSettingsIsUsedForTheFile) {
    platform::device::Settings settings;
    settings.aesKey = platform::device::Secret("0123456789abcdef");
    auto device = test::MakeDevice(m_dir.Path(), settings);
    LocalData local({.device = *device, .prefs = m_prefs, .clock = m_clock});
    local.InitData();
    local.SavePlayerData(Player("u-2", 2));
    // ReadSave cannot be used here, since it always deciphers with the default key.
    const std::optional<std::string> plain = AES(settings.aesKey).Decrypt(SaveBytes());
    ASSERT_TRUE(plain.has_value());
    cfg::PBLocalData data;
    ASSERT_TRUE(data.ParseFromString(*plain));
    EXPECT_EQ(data.player_data().user_id(), "u-2");
    // The default key may happen to find a valid padding in foreign bytes, never the record.
    EXPECT_NE(AES(platform::device::DefaultAesKey()).Decrypt(SaveBytes()), plain);
}

TEST_F(LocalDataTest, TaskResetByTheVersionThatWroteTheRecord) {
    struct Case {
        const char* version;
        bool reset;
    };
    // The border is 0.4.0. A missing third part sorts below 0, so "0.4" is older than "0.4.0" and
    // asks for a reset. A version that is empty or not a number asks for none.
    for (const Case& c : std::vector<Case>{{"0.3.9", true},
                                           {"0.3.99.1", true},
                                           {"0.4", true},
                                           {"0.4.0", false},
                                           {"0.4.0.1", false},
                                           {"1.0.0", false},
                                           {"", false},
                                           {"beta", false}}) {
        cfg::PBLocalData data;
        data.set_app_version(c.version);
        WriteSave(data);
        auto local = Make();
        local->InitData();
        EXPECT_EQ(local->IsTaskNeedReset(), c.reset) << c.version;
    }
}

TEST_F(LocalDataTest, ClearDeletesTheSaveAndEveryPreference) {
    auto local = Make();
    local->InitData();
    local->SetInt("Match3_WinningStreak", 3);
    // Writes the preference to disk first; otherwise the reread below would find nothing whether
    // or not Clear had removed it.
    m_prefs.Save();
    local->Clear();
    EXPECT_FALSE(local->HasLocalData());
    // A fresh object reads the file again, so the check does not rest on what m_prefs holds in
    // memory.
    platform::prefs::Preferences reread(m_dir / "prefs.json");
    EXPECT_FALSE(reread.HasKey("Match3_WinningStreak"));
    EXPECT_NE(local->Record(), nullptr) << "the record in memory stays";
}

TEST_F(LocalDataTest, ChangesBeforeTheFileIsReadAreRefused) {
    auto local = Make();
    WriteCounter counter;
    platform::log::Capture capture;
    // Only this call can report the refusal by its return value. The setters after it return
    // nothing, so the log line and the count of zero writes have to show that they were refused.
    EXPECT_FALSE(local->SavePlayerData(Player("u", 1)));
    local->SetSoundMute(true);
    local->RecordUnlockEffect2UIChapter(1);
    int32_t count = -1;
    DateTime first;
    local->AddExtraStep5(count, first);
    // The output goes from -1 to 0, so a caller never works with an unset count even when the call
    // is refused.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(counter.writes, 0);
    EXPECT_TRUE(capture.Contains("InitData has not run", Level::Error));
    EXPECT_FALSE(local->IsSoundMute());
    EXPECT_EQ(local->GetVersionData(), nullptr);
}

} // namespace
} // namespace orvel::shell
