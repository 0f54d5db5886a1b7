/*
 * Holds one save record in memory and mirrors it to an enciphered file. InitData comes first: it
 * reads and checks the file, or falls back, and leaves a record in place. The methods that change
 * the record pass RequireRecord, edit it in memory and rewrite the whole file through WriteBytes,
 * so a failed write loses nothing until the process ends. Preferences, the language choice and the
 * level-entry JSON file are stored apart from the record and work without it.
 */
#include "shell/storage/LocalData.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "schema/MessageCodec.h"
#include "schema/config/LanguageTable.h"
#include "schema/player/LocalDataRecord.h"
#include "schema/player/RecordSetup.h"
#include "schema/player/SaveInvariants.h"
#include "shell/common/IAdjustEventNames.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/SystemLanguage.h"

#include <nlohmann/json.hpp>

#include "PBItem.pb.h"
#include "PBKxLocalization.pb.h"

#include <charconv>
#include <system_error>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace fs = std::filesystem;
namespace log = platform::log;
namespace record = schema::player;

// The numbers of a dotted version ("0.4.0"), or nothing when a part is not a number.
std::optional<std::vector<int>> ParseDottedVersion(std::string_view text) {
    // Walks the text part by part: "0.4.0" gives {0, 4, 0}. An empty part refuses the whole text,
    // so "", "1." and "1..2" all give nothing.
    std::vector<int> parts;
    while (true) {
        const size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops quietly at the first character that is no digit, so the end pointer
        // must reach the end of the part to refuse "4b". It also accepts a minus sign, hence the
        // test for negative values; a number too large for int arrives as an error code.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4) {
        return std::nullopt;
    }
    return parts;
}

} // namespace

LocalData::LocalData(LocalDataServices services)
    : m_services(std::move(services)), m_aes(m_services.device.GetSettings().aesKey) {}

LocalData::~LocalData() = default;

// --- the save file ---

fs::path LocalData::GetLocalDataPath() const {
    return m_services.device.DataFolder() / FileName;
}

fs::path LocalData::GetKeptLocalDataPath() const {
    return m_services.device.DataFolder() / KeptFileName;
}

// Tells only that the file is there, not that it can be read; CheckSaveFile answers that. An error
// during the look-up counts as no file.
bool LocalData::HasLocalData() const {
    std::error_code ec;
    return fs::exists(GetLocalDataPath(), ec);
}

// Removing a file that does not exist is no error for the filesystem library, so a repeated delete
// stays silent.
void LocalData::DeleteBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::remove(path, ec); ec) {
        log::Error("LocalData: cannot delete {}: {}", path.string(), ec.message());
    }
}

// Three gates in a fixed order: decipher, parse, check the invariants. A wrong key can by chance
// leave padding that looks right, so the later gates are needed too. `reason` has a meaning only
// when the result is null.
std::unique_ptr<cfg::PBLocalData> LocalData::ParseSaveFile(const AES& aes, std::string_view bytes,
                                                           std::string& reason) {
    const std::optional<std::string> plain = aes.Decrypt(bytes, &reason);
    if (!plain) {
        return nullptr;
    }
    auto data = std::make_unique<cfg::PBLocalData>();
    if (!schema::ParseBinary(*plain, *data)) {
        reason = "the deciphered bytes are no save record";
        return nullptr;
    }
    if (const std::optional<std::string> broken = record::FindBrokenInvariant(*data)) {
        reason = "the record is damaged (" + *broken + ")";
        return nullptr;
    }
    return data;
}

// `bytes` receives the file exactly as stored, still enciphered, even when the record in it is
// then refused. InitData uses that to copy a good save without enciphering it again.
std::unique_ptr<cfg::PBLocalData> LocalData::ReadFile(const fs::path& path, std::string& bytes,
                                                      std::string& reason) const {
    std::optional<std::string> read = platform::ReadWholeFile(path);
    if (!read) {
        reason = "the file cannot be read";
        return nullptr;
    }
    bytes = std::move(*read);
    return ParseSaveFile(m_aes, bytes, reason);
}

// Nothing means either a good save or no save at all; a text is the reason an existing file was
// refused. The record in memory is not touched.
std::optional<std::string> LocalData::CheckSaveFile() const {
    std::error_code ec;
    if (!fs::exists(GetLocalDataPath(), ec)) {
        return std::nullopt;
    }
    std::string bytes;
    std::string reason;
    if (!ReadFile(GetLocalDataPath(), bytes, reason)) {
        return reason;
    }
    return std::nullopt;
}

// Ends with a record in memory whatever the disk holds. The order of preference is the save file,
// the record already in memory, the kept copy, and last an empty record. Each source but the first
// is written back to the save file before the method returns.
void LocalData::InitData() {
    const fs::path path = GetLocalDataPath();
    const fs::path keptPath = GetKeptLocalDataPath();
    std::error_code ec;
    bool writeNow = false;
    if (fs::exists(path, ec)) {
        std::string bytes;
        std::string reason;
        if (std::unique_ptr<cfg::PBLocalData> data = ReadFile(path, bytes, reason)) {
            // Pointers from GetPlayerData and GetVersionData lead into the old record. Moving it
            // to the retired list instead of freeing it keeps them valid after a reload, but
            // changes made through them no longer reach the save.
            if (m_pbLocalData) {
                m_retired.push_back(std::move(m_pbLocalData));
            }
            m_pbLocalData = std::move(data);
            // The copy a later refused file falls back on: this file, as it was read.
            if (platform::ReadWholeFile(keptPath) != bytes && !platform::WriteFileAtomic(keptPath, bytes)) {
                // Only a warning, since the record itself loaded well and just the fallback is out
                // of date. A kept copy with the same bytes is not written again.
                log::Warning("LocalData: the last good save could not be kept as {}", keptPath.string());
            }
        } else {
            log::Error("LocalData: the save {} cannot be read: {}", path.string(), reason);
            // Whatever replaces it, the unreadable file itself is not lost.
            if (const std::optional<fs::path> aside = platform::KeepAside(path)) {
                log::Warning("LocalData: the unreadable save is kept as {}", aside->string());
            } else {
                log::Error("LocalData: the unreadable save could not be kept aside");
            }
            // The record in memory is newer than any file; without one, the last save that was read well.
            if (!m_pbLocalData && fs::exists(keptPath, ec)) {
                std::string keptBytes;
                std::string keptReason;
                // The kept copy passes the same three gates as the save, so a damaged one is
                // refused as well and the empty record below takes over.
                if (std::unique_ptr<cfg::PBLocalData> kept = ReadFile(keptPath, keptBytes, keptReason)) {
                    log::Warning("LocalData: the last good save {} loads in its place", keptPath.string());
                    m_pbLocalData = std::move(kept);
                } else {
                    log::Error("LocalData: the last good save {} cannot be read either: {}", keptPath.string(),
                               keptReason);
                }
            }
            // Written at once: a kill before the next save must not find the file missing and start anew.
            writeNow = true;
        }
    }
    // Reached on a first start, or when neither file could be used. The new record has no player
    // data, so GetPlayerData returns null until SavePlayerData stores some.
    if (!m_pbLocalData) {
        m_pbLocalData = std::make_unique<cfg::PBLocalData>();
        writeNow = true;
    }
    if (writeNow) {
        // The result is not needed: WriteBytes logs a failure itself, and the game runs on from
        // memory.
        WriteBytes();
    }
    // Refreshed on each call, also when a record was already loaded. The login time is what
    // CreateDefaultPlayerData later passes on for a new player.
    m_deviceUniqueIdentifier = m_services.device.DeviceId();
    m_applicationVersion = std::string(m_services.device.AppVersion());
    m_loginTime = m_services.clock.UtcNow();
}

// Serialises and enciphers the whole record each time; there are no partial writes. False means
// the file on disk is still the previous one, or missing if there was none.
bool LocalData::WriteBytes() {
    if (!RequireRecord("WriteBytes")) {
        return false;
    }
    // InitData may write before it has set these two fields, so they are filled here on demand.
    if (m_deviceUniqueIdentifier.empty()) {
        m_deviceUniqueIdentifier = m_services.device.DeviceId();
    }
    if (m_applicationVersion.empty()) {
        m_applicationVersion = std::string(m_services.device.AppVersion());
    }
    // The stamp goes into the record itself and so has to come before SerializeAsString to reach
    // the file.
    record::StampWriter(*m_pbLocalData, m_deviceUniqueIdentifier, m_applicationVersion);
    const std::optional<std::string> cipher = m_aes.Encrypt(m_pbLocalData->SerializeAsString());
    const fs::path path = GetLocalDataPath();
    // Without a cipher text the write is skipped altogether, so an unusable key cannot replace an
    // existing save.
    if (!cipher || !platform::WriteFileAtomic(path, *cipher)) {
        log::Error("LocalData: the save could not be written to {}; the change stays in memory", path.string());
        return false;
    }
    return true;
}

// The guard of the methods that change the record. The plain readers do not use it: without a
// record they return null, false or another neutral value and log nothing.
bool LocalData::RequireRecord(std::string_view operation) const {
    if (!m_pbLocalData) {
        log::Error("LocalData.{}: no save record is loaded (InitData has not run)", operation);
        return false;
    }
    return true;
}

// --- the player record ---

cfg::PBKxPlayer* LocalData::GetPlayerData() {
    // The presence test comes first because mutable_player_data would create an empty message, and
    // the record would from then on claim to have player data. Edits through the pointer reach the
    // disk with the next write.
    return m_pbLocalData && m_pbLocalData->has_player_data() ? m_pbLocalData->mutable_player_data() : nullptr;
}

const cfg::PBPlayerVersion* LocalData::GetVersionData() const {
    return m_pbLocalData && m_pbLocalData->has_version_data() ? &m_pbLocalData->version_data() : nullptr;
}

bool LocalData::IsServerData() const {
    return m_pbLocalData && record::IsServerData(*m_pbLocalData);
}

// Without a record the player counts as a guest, just as with an empty account list.
bool LocalData::IsGuestAccount() const {
    return !m_pbLocalData || m_pbLocalData->account_data().empty();
}

bool LocalData::IsPlayerDataDirty() const {
    return m_pbLocalData && m_pbLocalData->player_data_dirty();
}

bool LocalData::SavePlayerData(const cfg::PBKxPlayer& player) {
    if (!RequireRecord("SavePlayerData")) {
        return false;
    }
    // Callers may edit the object from GetPlayerData in place and pass it back; comparing
    // addresses then skips copying the message onto itself. The presence test is needed because
    // player_data() of an unset field refers to a shared default instance.
    if (!m_pbLocalData->has_player_data() || &player != &m_pbLocalData->player_data()) {
        *m_pbLocalData->mutable_player_data() = player;
    }
    // Counts calls that got this far, whether or not the write succeeds.
    ++m_saveCount;
    record::MarkPlayerDataSaved(*m_pbLocalData);
    return WriteBytes();
}

// Stores the player together with its version and marks the record as synced, where the shorter
// overload marks a local save. It leaves m_saveCount alone.
bool LocalData::SavePlayerData(const cfg::PBKxPlayer& player, const cfg::PBPlayerVersion& version,
                               const google::protobuf::RepeatedPtrField<::Orvel::PBAccount>* accounts) {
    if (!RequireRecord("SavePlayerData")) {
        return false;
    }
    if (!m_pbLocalData->has_player_data() || &player != &m_pbLocalData->player_data()) {
        *m_pbLocalData->mutable_player_data() = player;
    }
    record::MarkPlayerDataSynced(*m_pbLocalData, version, accounts);
    return WriteBytes();
}

// Builds the record and returns it without storing it; SavePlayerData has to be called for that.
// Run InitData first, or the login time passed on is not yet set.
cfg::PBKxPlayer LocalData::CreateDefaultPlayerData() {
    const cfg::PBItems* items = m_configs ? m_configs->Get<cfg::PBItems>() : nullptr;
    if (items == nullptr) {
        log::Error("LocalData.CreateDefaultPlayerData: no item catalogue; the new record starts without items");
        return record::CreateDefaultPlayerData(cfg::PBItems(), m_loginTime);
    }
    return record::CreateDefaultPlayerData(*items, m_loginTime);
}

// --- bound accounts ---

const ::Orvel::PBAccount* LocalData::GetAccountData(int32_t accountType) const {
    return m_pbLocalData ? record::GetAccountData(*m_pbLocalData, accountType) : nullptr;
}

bool LocalData::SaveAccountData(const ::Orvel::PBAccount& account) {
    if (!RequireRecord("SaveAccountData")) {
        return false;
    }
    // When the helper returns false nothing is written and the call still succeeds. The result is
    // false only without a record or after a failed write.
    return !record::SaveAccountData(*m_pbLocalData, account) || WriteBytes();
}

bool LocalData::RemoveAccountData(const ::Orvel::PBAccount& account) {
    if (!RequireRecord("RemoveAccountData")) {
        return false;
    }
    return !record::RemoveAccountData(*m_pbLocalData, account) || WriteBytes();
}

// --- mute switches ---

bool LocalData::IsSoundMute() const {
    return m_pbLocalData && m_pbLocalData->sound_mute();
}

bool LocalData::IsMusicMute() const {
    return m_pbLocalData && m_pbLocalData->music_mute();
}

// Writes the file even when the switch already had this value. A failed write is only logged, and
// the switch still holds for this session.
void LocalData::SetSoundMute(bool mute) {
    if (RequireRecord("SetSoundMute")) {
        m_pbLocalData->set_sound_mute(mute);
        WriteBytes();
    }
}

void LocalData::SetMusicMute(bool mute) {
    if (RequireRecord("SetMusicMute")) {
        m_pbLocalData->set_music_mute(mute);
        WriteBytes();
    }
}

// --- chapter unlock effects ---

bool LocalData::HasUnlockEffectInUIChapter(int32_t& chapterId) const {
    const std::optional<int32_t> found =
        m_pbLocalData ? record::FindUnlockEffect(*m_pbLocalData, record::kUnlockEffectChapterScreen) : std::nullopt;
    // The output is set on both paths, to 0 when nothing was found, so callers must go by the
    // return value and not by what they passed in.
    chapterId = found.value_or(0);
    return found.has_value();
}

bool LocalData::HasUnlockEffectInUITaskGroupChapter(int32_t& chapterId) const {
    const std::optional<int32_t> found =
        m_pbLocalData ? record::FindUnlockEffect(*m_pbLocalData, record::kUnlockEffectTaskMap) : std::nullopt;
    chapterId = found.value_or(0);
    return found.has_value();
}

// The constant passed to the helper keeps the marks of the chapter screen and the task map apart,
// so recording or clearing one leaves the other pending.
void LocalData::RecordUnlockEffect2UIChapter(int32_t chapterId) {
    if (RequireRecord("RecordUnlockEffect2UIChapter")) {
        record::RecordUnlockEffect(*m_pbLocalData, chapterId, record::kUnlockEffectChapterScreen);
        WriteBytes();
    }
}

void LocalData::RecordUnlockEffect2UITaskGroupChapter(int32_t chapterId) {
    if (RequireRecord("RecordUnlockEffect2UITaskGroupChapter")) {
        record::RecordUnlockEffect(*m_pbLocalData, chapterId, record::kUnlockEffectTaskMap);
        WriteBytes();
    }
}

void LocalData::ClearUnlockEffectFromUIChapter(int32_t chapterId) {
    // Recording rewrites the file each time, while clearing does so only when the helper returns
    // true; clearing a mark that is not there costs no write.
    if (RequireRecord("ClearUnlockEffectFromUIChapter") &&
        record::ClearUnlockEffect(*m_pbLocalData, chapterId, record::kUnlockEffectChapterScreen)) {
        WriteBytes();
    }
}

void LocalData::ClearUnlockEffectFromUITaskGroupChapter(int32_t chapterId) {
    if (RequireRecord("ClearUnlockEffectFromUITaskGroupChapter") &&
        record::ClearUnlockEffect(*m_pbLocalData, chapterId, record::kUnlockEffectTaskMap)) {
        WriteBytes();
    }
}

// --- once-only attribution events ---

bool LocalData::HasSendAdjustEvent(std::string_view token) const {
    // False also covers the case that no record is loaded, so it does not prove that the event was
    // never sent.
    if (!m_pbLocalData) {
        return false;
    }
    // The lookup gets the token and its readable name; with no source of names set, the name is
    // empty and the token has to do.
    const std::string name = m_adjustEventNames ? m_adjustEventNames->GetEventName(token) : std::string();
    return record::HasSendAdjustEvent(*m_pbLocalData, token, name);
}

void LocalData::SaveHasSendAdjustEvent(std::string_view token) {
    if (RequireRecord("SaveHasSendAdjustEvent")) {
        record::SaveHasSendAdjustEvent(*m_pbLocalData, token);
        WriteBytes();
    }
}

// --- extra moves ---

void LocalData::AddExtraStep5(int32_t& count, platform::DateTime& firstTime) {
    if (!RequireRecord("AddExtraStep5")) {
        // Both outputs are set on this path too, so a caller never reads stale values.
        count = 0;
        firstTime = platform::DateTime();
        return;
    }
    const record::ExtraStepCount counted = record::AddExtraStep5(*m_pbLocalData, m_services.clock.UtcNow());
    // The new count stands in memory even when this write fails, and the outputs below report it
    // either way.
    WriteBytes();
    count = counted.numbers;
    firstTime = platform::DateTime::SpecifyKind(counted.firstTime, platform::DateTimeKind::Utc);
}

// True when the version stored in the record is lower than 0.4.0. Parts compare as numbers:
// "0.3.9" is lower because 3 < 4, while "0.10.0" is not because 10 > 4. A missing or malformed
// version, as in a new record, asks for no reset.
bool LocalData::IsTaskNeedReset() const {
    if (!m_pbLocalData) {
        return false;
    }
    const std::optional<std::vector<int>> stored = ParseDottedVersion(m_pbLocalData->app_version());
    if (!stored) {
        return false;
    }
    // A part the text leaves out counts below 0, so "0.4" is lower than "0.4.0".
    const std::vector<int> reset = {0, 4, 0};
    for (size_t i = 0; i < 4; ++i) {
        const int a = i < stored->size() ? (*stored)[i] : -1;
        const int b = i < reset.size() ? reset[i] : -1;
        if (a != b) {
            return a < b;
        }
    }
    return false;
}

// Removes the save file and all preferences, the language choice included. The record in memory
// stays, so the next write creates the file again. The kept copy stays too, but InitData turns to
// it only when a save file exists and is refused.
void LocalData::Clear() {
    DeleteBytes(GetLocalDataPath());
    m_services.prefs.DeleteAll();
    m_services.prefs.Save();
}

// --- preferences ---

int LocalData::GetInt(std::string_view key, int defaultValue) const {
    return m_services.prefs.GetInt(key, defaultValue);
}

void LocalData::SetInt(std::string_view key, int value) {
    m_services.prefs.SetInt(key, value);
}

bool LocalData::GetBool(std::string_view key, bool defaultValue) const {
    // Booleans are stored as 1 and 0, and only exactly 1 reads as true: a stored 2 is false,
    // whatever the default.
    return m_services.prefs.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalData::SetBool(std::string_view key, bool value) {
    m_services.prefs.SetInt(key, value ? 1 : 0);
}

std::string LocalData::GetString(std::string_view key, std::string_view defaultValue) const {
    return m_services.prefs.GetString(key, defaultValue);
}

void LocalData::SetString(std::string_view key, std::string_view value) {
    m_services.prefs.SetString(key, value);
}

// --- language ---

int LocalData::InitLanguage() {
    // A stored choice wins and skips detection. Otherwise the system language and the localisation
    // table, null without a catalog, decide, and Setlanguage stores the outcome like a choice of
    // the player's.
    int language = GetInt(kPlayerLanguageKey, schema::config::kNoLanguageChoice);
    if (language == schema::config::kNoLanguageChoice) {
        const SystemLanguage system = DetectSystemLanguage(m_services.environment);
        log::Info("systemLanguage:{}", SystemLanguageName(system));
        // The config cache does not exist yet at this point of start-up.
        std::unique_ptr<cfg::PBLocalizationSettings> table;
        if (m_services.catalog != nullptr) {
            table = ConfigManager::GetStatic<cfg::PBLocalizationSettings>(*m_services.catalog);
        }
        language = schema::config::ChooseStartupLanguage(table.get(), language, static_cast<int32_t>(system));
    }
    Setlanguage(language);
    return language;
}

// Selecting is skipped without a localisation service or for an index outside its locales; the
// index is still remembered and stored.
void LocalData::Setlanguage(int index) {
    platform::l10n::Localization* localization = m_services.localization;
    if (localization != nullptr && index >= 0 && index < static_cast<int>(localization->AvailableLocales().size())) {
        localization->SelectLocaleAt(index);
    }
    m_curLanguageID = index;
    SetInt(kPlayerLanguageKey, index);
    // Saved explicitly, as SetInt here only hands the value to the preferences.
    m_services.prefs.Save();
}

// --- the level-entry record ---

fs::path LocalData::GetEnterMatch3Path() const {
    return m_services.device.DataFolder() / EnterMatchFileName;
}

std::string LocalData::EnterMatch3Json(const EnterMatch3Data& data) {
    // The ordered variant keeps members in the order they are added; the plain json type would
    // sort them and put level_type before seed_id.
    nlohmann::ordered_json json;
    json["level_pos_id"] = data.level_pos_id;
    json["seed_id"] = data.seed_id;
    json["level_type"] = data.level_type;
    return json.dump();
}

void LocalData::WriteEnterMatch3(const EnterMatch3Data& data) {
    if (!platform::WriteFileAtomic(GetEnterMatch3Path(), EnterMatch3Json(data))) {
        log::Error("LocalData: the level-entry record could not be written");
    }
}

std::optional<LocalData::EnterMatch3Data> LocalData::GetEnterMatch3Data() const {
    const fs::path path = GetEnterMatch3Path();
    std::error_code ec;
    // No file is the ordinary case and gives nothing without a log line; a file that cannot be
    // read or parsed is logged as an error.
    if (!fs::exists(path, ec)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        log::Error("LocalData: the level-entry record {} cannot be read", path.string());
        return std::nullopt;
    }
    // Malformed text, a top level that is no object and a member of the wrong type all throw and
    // end in the one handler below, so a half-read record is never returned.
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        if (!json.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        // Members the text leaves out keep their defaults.
        EnterMatch3Data data;
        data.level_pos_id = json.value("level_pos_id", data.level_pos_id);
        data.seed_id = json.value("seed_id", data.seed_id);
        data.level_type = json.value("level_type", data.level_type);
        return data;
    } catch (const std::exception& e) {
        log::Error("LocalData: the level-entry record {} cannot be parsed: {}", path.string(), e.what());
        return std::nullopt;
    }
}

void LocalData::DeleteEnterMatch3() {
    DeleteBytes(GetEnterMatch3Path());
}

} // namespace orvel::shell
