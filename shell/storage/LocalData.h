#pragma once
// The local store: the enciphered save file "localdata", the typed preference accessors, the language
// choice and the level-entry record "localdata_enterlevel".
//
// Save file: the whole file is the AES-128-ECB/PKCS#7 encipherment (AES.h, key from the settings) of the
// binary form of one PBLocalData, with nothing around it. InitData reads it once per sign-in; every change
// made here rewrites the whole file at once, through WriteFileAtomic (temporary file, flush, rename), so an
// interruption leaves the previous save whole. A file that cannot be read (damaged, cut short, written with
// another key, or a record that breaks the save's invariants: SaveInvariants.h) is logged and kept aside
// under another name. The last file that was read well is kept beside it as "localdata.good" (written after
// each good read, never from a refused file); it loads in place of a refused file, and only without it does
// an empty record take the file's place: the player's progress is never silently destroyed.
//
//   LocalData local({.device = device, .prefs = prefs, .clock = engine.GetClock()});
//   local.InitData();                              // on both sign-in roads
//   cfg::PBKxPlayer* player = local.GetPlayerData();  // the live record: the player state works on it
//   local.SavePlayerData(*player);                 // marks it for upload and writes the file
//
// Record objects handed out (GetPlayerData, GetVersionData, ...) stay valid for the process, also when a
// later InitData installs a record read anew.
//
// Main thread only; file reads and writes are synchronous.

#include "platform/core/DateTime.h"
#include "platform/device/Environment.h"
#include "shell/storage/AES.h"

#include "PBHttp.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class Clock;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::device {
class Device;
}
namespace orvel::platform::l10n {
class Localization;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::shell {

class ConfigManager;
class IAdjustEventNames;

struct LocalDataServices {
    platform::device::Device& device;                     // data folder, device id, app version, the cipher key
    platform::prefs::Preferences& prefs;                  // the key-value store
    const platform::Clock& clock;                         // the device's UTC time
    platform::l10n::Localization* localization = nullptr; // the language choice selects its locale
    platform::assets::AssetCatalog* catalog = nullptr;    // the language table, read before the config cache
    platform::device::Environment environment = platform::device::ProcessEnvironment(); // system language
};

class LocalData {
public:
    static constexpr std::string_view FileName = "localdata";
    static constexpr std::string_view KeptFileName = "localdata.good";
    static constexpr std::string_view EnterMatchFileName = "localdata_enterlevel";
    static constexpr std::string_view kPlayerLanguageKey = "PlayerLanguage";

    // Account kinds of `account_data` (Network.EAccount).
    static constexpr int32_t kAccountGoogle = 1;
    static constexpr int32_t kAccountFacebook = 2;
    static constexpr int32_t kAccountApple = 3;

    // The level being played, as the level-entry file records it.
    struct EnterMatch3Data {
        int32_t level_pos_id = 0;
        uint32_t seed_id = 0;
        std::string level_type; // "normal_lv", "hard_lv", ...
        bool operator==(const EnterMatch3Data&) const = default;
    };

    explicit LocalData(LocalDataServices services);
    ~LocalData();
    LocalData(const LocalData&) = delete;
    LocalData& operator=(const LocalData&) = delete;

    // --- collaborators made later ---
    // The config cache, for the item catalogue of a new player's record.
    void SetConfigManager(ConfigManager* configs) { m_configs = configs; }
    // The attribution token table; none: every token is nameless.
    void SetAdjustEventNames(const IAdjustEventNames* names) { m_adjustEventNames = names; }

    // --- the save file ---
    // Reads the file into memory and keeps a copy of it as the last good save. A missing file gives an empty
    // record, written at once. An unreadable one is kept aside; when no record is in memory yet, the last good
    // save takes its place (or, without one, an empty record), written at once. A second call re-reads the
    // file; when it cannot, the record in memory stays and is written.
    void InitData();
    bool HasLocalData() const;
    // Why InitData would refuse the save file, or nothing (also when there is none). Reads, changes nothing.
    std::optional<std::string> CheckSaveFile() const;
    // The record a save file's bytes hold, or null with the reason they are refused (cipher, parse or a
    // broken invariant of the record).
    static std::unique_ptr<::Orvel::Match3::Config::PBLocalData> ParseSaveFile(const AES& aes, std::string_view bytes,
                                                                               std::string& reason);
    std::filesystem::path GetLocalDataPath() const;
    // The copy of the last save that was read well.
    std::filesystem::path GetKeptLocalDataPath() const;
    static void DeleteBytes(const std::filesystem::path& path);
    // Rewrites the whole file from the record in memory, stamped with this device and version. False (logged)
    // when it could not be written: the previous file stays, the record in memory keeps the change.
    bool WriteBytes();
    bool IsLoaded() const { return m_pbLocalData != nullptr; }
    // The record in memory, or null before InitData.
    const ::Orvel::Match3::Config::PBLocalData* Record() const { return m_pbLocalData.get(); }

    // --- the player record ---
    // The live player record, or null (before InitData, or none stored).
    ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData();
    // The server version stamp, or null.
    const ::Orvel::Match3::Config::PBPlayerVersion* GetVersionData() const;
    bool IsServerData() const;
    bool IsGuestAccount() const;
    bool IsPlayerDataDirty() const;
    // Local saves (the one-argument SavePlayerData) since start: an upload that sees it move while its post
    // was under way keeps the dirty mark.
    uint64_t SaveCount() const { return m_saveCount; }
    // A local save: the record becomes the stored one (no copy when it is the live record already), marked
    // as not yet uploaded; then the file is written.
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player);
    // After a confirmed upload, account creation or an adopted server copy: stored, clean, with the stamp,
    // and the bound accounts replaced when a list is given; then the file is written.
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player,
                        const ::Orvel::Match3::Config::PBPlayerVersion& version,
                        const google::protobuf::RepeatedPtrField<::Orvel::PBAccount>* accounts);
    // A new player's record from the item catalogue of the config cache, installed at LoginTime. Neither
    // stored nor written.
    ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData();

    // --- bound accounts ---
    const ::Orvel::PBAccount* GetAccountData(int32_t accountType) const;
    // Appends and writes unless an equal account (same type and id) is listed; then nothing happens.
    bool SaveAccountData(const ::Orvel::PBAccount& account);
    // Removes the first equal account and writes; without one nothing happens.
    bool RemoveAccountData(const ::Orvel::PBAccount& account);

    // --- mute switches (false without a record) ---
    bool IsSoundMute() const;
    bool IsMusicMute() const;
    void SetSoundMute(bool mute);
    void SetMusicMute(bool mute);

    // --- chapter unlock effects ---
    // The first chapter, in entry order, whose effect still plays on the chapter screen (bit 4) or on the
    // task-group map (bit 8); `chapterId` is 0 when there is none.
    bool HasUnlockEffectInUIChapter(int32_t& chapterId) const;
    bool HasUnlockEffectInUITaskGroupChapter(int32_t& chapterId) const;
    void RecordUnlockEffect2UIChapter(int32_t chapterId);
    void RecordUnlockEffect2UITaskGroupChapter(int32_t chapterId);
    void ClearUnlockEffectFromUIChapter(int32_t chapterId);
    void ClearUnlockEffectFromUITaskGroupChapter(int32_t chapterId);

    // --- once-only attribution events ---
    bool HasSendAdjustEvent(std::string_view token) const;
    void SaveHasSendAdjustEvent(std::string_view token);

    // --- extra moves bought on the level-fail panel ---
    // Counts one purchase; `count` and `firstTime` (UTC) receive the totals.
    void AddExtraStep5(int32_t& count, platform::DateTime& firstTime);

    // Whether the version that last wrote the record is below 0.4.0.
    bool IsTaskNeedReset() const;
    // Deletes the save file and every preference (flushed). The record in memory stays.
    void Clear();

    // --- sign-in state ---
    // The moment of the last InitData (UTC).
    platform::DateTime LoginTime() const { return m_loginTime; }
    bool NeedFirstSession15() const { return m_needFirstSession15; }
    void SetNeedFirstSession15(bool value) { m_needFirstSession15 = value; }

    // --- preferences (setters do not flush the store) ---
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // True exactly when the stored number (or the default as 1 or 0) is 1.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // --- language ---
    // The stored choice, or at the first start the language of the system as the language table maps it
    // (index 2 when no offered row matches); selected and stored.
    int InitLanguage();
    // Selects the locale at the index when the localization has one; stores the index either way and flushes
    // the store.
    void Setlanguage(int index);
    int curLanguageID() const { return m_curLanguageID; }

    // --- the level-entry record ---
    // The whole content of "localdata_enterlevel": {"level_pos_id":12,"seed_id":7,"level_type":"normal_lv"}.
    static std::string EnterMatch3Json(const EnterMatch3Data& data);
    void WriteEnterMatch3(const EnterMatch3Data& data);
    // Nothing when the file is absent, or (logged, the file left in place) when it cannot be read.
    std::optional<EnterMatch3Data> GetEnterMatch3Data() const;
    void DeleteEnterMatch3();
    std::filesystem::path GetEnterMatch3Path() const;

private:
    bool RequireRecord(std::string_view operation) const;
    // The record of a save file (`bytes`: the file as read), or null with the reason.
    std::unique_ptr<::Orvel::Match3::Config::PBLocalData> ReadFile(const std::filesystem::path& path,
                                                                   std::string& bytes, std::string& reason) const;

    LocalDataServices m_services;
    AES m_aes;
    ConfigManager* m_configs = nullptr;
    const IAdjustEventNames* m_adjustEventNames = nullptr;

    std::unique_ptr<::Orvel::Match3::Config::PBLocalData> m_pbLocalData;
    // Records replaced by a later InitData: what was handed out of them stays valid.
    std::vector<std::unique_ptr<::Orvel::Match3::Config::PBLocalData>> m_retired;
    std::string m_deviceUniqueIdentifier;
    std::string m_applicationVersion;
    platform::DateTime m_loginTime;
    bool m_needFirstSession15 = false;
    uint64_t m_saveCount = 0;
    int m_curLanguageID = -1;
};

} // namespace orvel::shell
