#pragma once
// The key-value preferences store: switches, counters and small texts that outlive the process but do not
// belong in the save file (language choice, streak counters, tutorial and event marks).
//
// Values keep their type. Reading a key with another type than it was stored with gives the default, the
// way the engine's store behaves: SetInt("k", 1) then GetFloat("k", 0.5f) is 0.5f.
//
// Setters only touch memory. The file is written by Save (which does nothing while nothing changed) and on
// destruction, always through WriteFileAtomic, so an interrupted write leaves the previous file whole.
//
//   prefs::Preferences prefs(dataFolder / prefs::kPreferencesFileName);
//   prefs.SetInt("PlayerLanguage", 2);
//   prefs.Save();
//
// Main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orvel::platform::prefs {

inline constexpr std::string_view kPreferencesFileName = "prefs.json";

class Preferences {
public:
    // Reads the file. A missing file starts an empty store; an unreadable one is kept aside under another
    // name, logged, and the store starts empty.
    explicit Preferences(std::filesystem::path file);
    // Writes pending changes, as the engine does when the application quits.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Typed values
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Keys
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Persistence
    // Writes the store when it changed since the last successful write. Returns false (and logs) when the
    // write failed; the changes then stay pending for the next Save.
    bool Save();
    bool IsDirty() const { return m_dirty; }
    const std::filesystem::path& FilePath() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace orvel::platform::prefs
