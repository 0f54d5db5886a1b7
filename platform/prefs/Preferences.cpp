/*
 * Keeps typed values in a map in memory, filled from a JSON file at construction and written back
 * as a whole. Reads look only at the map. Changes raise m_dirty, and Save does nothing without
 * that flag, lowers it only after a successful write, and is run a last time by the destructor.
 * ValueFromJson and the visitor in Save are two halves of one format, so a new value type needs a
 * change in both, and in SameValue if == does not suit it.
 */
#include "platform/prefs/Preferences.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// File layout: {"format": 1, "values": {"<key>": {"int": 5}, "<key>": {"float": 0.5}, "<key>": {"string": "x"}}}
// Each value names its type, because JSON alone cannot tell 1 from 1.0f once written. Floats that JSON
// cannot hold (NaN, infinities) are written as the texts "NaN", "Infinity" and "-Infinity".

namespace orvel::platform::prefs {
namespace {

using nlohmann::json;

constexpr int kFormat = 1;

// Takes integers too, so {"float": 1} loads as 1.0f. A text other than the three names gives
// nullopt, and Load then drops the entry.
std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number())
        return j.get<float>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

json FloatToJson(float value) {
    // Every NaN becomes the same text, so its sign and payload bits are not kept.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // A double holds every float exactly, so the number read back and narrowed is the one that was
    // stored.
    return static_cast<double>(value);
}

// One stored value, or nullopt when the entry is not one of ours.
template <class Value> std::optional<Value> ValueFromJson(const json& entry) {
    // Exactly one member, so that begin() below is the type name: {} and {"int": 1, "float": 2}
    // are both refused.
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    auto it = entry.begin();
    const std::string& type = it.key();
    const json& v = it.value();
    // 5.0 is a floating-point number to the JSON library, so {"int": 5.0} falls through to the
    // last nullopt.
    if (type == "int" && v.is_number_integer()) {
        // Large unsigned numbers are checked before any signed conversion: 18446744073709551615
        // read as int64_t would turn into -1 and pass the range test below.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return Value(static_cast<int>(u));
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return Value(static_cast<int>(i));
    }
    if (type == "float") {
        if (auto f = FloatFromJson(v))
            return Value(*f);
        return std::nullopt;
    }
    if (type == "string" && v.is_string())
        return Value(v.get<std::string>());
    return std::nullopt;
}

bool SameValue(const auto& a, const auto& b) {
    // Must come first: std::get<float>(b) below throws when b holds another type.
    if (a.index() != b.index())
        return false;
    // Floats compare by bits. With ==, NaN would differ from itself and mark the store changed at
    // each repeated set, while 0.0f and -0.0f would count as equal and the new sign would be lost.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    // The result is dropped here, so a caller that must know whether the write worked calls Save
    // itself beforehand.
    if (m_dirty)
        Save();
}

void Preferences::Load() {
    std::error_code ec;
    // With an error_code, exists returns false instead of throwing when the path cannot be
    // examined, so that case starts an empty store just like a missing file.
    if (!std::filesystem::exists(m_file, ec))
        return;

    // For files of which nothing can be used. The map is still empty and m_dirty false, so no new
    // file is written until a setter changes something.
    auto keepAside = [this](std::string_view why) {
        auto aside = KeepAside(m_file);
        log::Error("[Prefs] {} {}; kept aside as {}, starting with empty preferences", m_file.string(), why,
                   aside ? aside->string() : std::string("(could not move it)"));
    };

    auto text = ReadWholeFile(m_file);
    if (!text) {
        keepAside("cannot be read");
        return;
    }
    // With exceptions off, bad syntax gives a discarded value, which has to be tested before root
    // is used.
    json root = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        keepAside("is not valid JSON");
        return;
    }
    // The order matters: operator[] throws on an array or a number and inserts a null for a
    // missing key, so the two other tests run ahead of it.
    if (!root.is_object() || !root.contains("values") || !root["values"].is_object()) {
        keepAside("has no \"values\" object");
        return;
    }

    size_t dropped = 0;
    for (const auto& [key, entry] : root["values"].items()) {
        if (auto value = ValueFromJson<Value>(entry)) {
            m_values.emplace(key, std::move(*value));
        } else {
            log::Error("[Prefs] {}: entry \"{}\" is not a typed value; dropped", m_file.string(), key);
            ++dropped;
        }
    }
    if (dropped > 0) {
        // Keep the original for inspection and put the readable entries back in its place at once, so that
        // the store on disk never stands empty while the good values are only in memory.
        auto aside = KeepAside(m_file);
        log::Error("[Prefs] {}: {} unreadable entries; original kept aside as {}", m_file.string(), dropped,
                   aside ? aside->string() : std::string("(could not move it)"));
        // No setter has run, so the flag is raised by hand; without it Save would return at once.
        // If the write fails the flag stays up and a later Save tries again.
        m_dirty = true;
        Save();
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // get_if gives null when the key holds another type, which leads to the default just as a
    // missing key does.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// All setters end here. Storing the value already held leaves m_dirty alone, so repeated sets
// cause no write; SetInt of 1 over a stored 1.0f does count as a change, because the type differs.
void Preferences::Set(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
        m_dirty = true;
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
        m_dirty = true;
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return;
    m_values.erase(it);
    m_dirty = true;
}

// Empties the memory only. The next Save writes a file with no entries; it does not remove the
// file.
void Preferences::DeleteAll() {
    if (m_values.empty())
        return;
    m_values.clear();
    m_dirty = true;
}

bool Preferences::Save() {
    if (!m_dirty)
        return true;

    // An object from the start, not null: an empty store must still write "values": {}, or Load
    // would take the file for a damaged one.
    json values = json::object();
    for (const auto& [key, value] : m_values) {
        std::visit(
            [&values, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each branch builds an object with one member, such as {"int": 5}, the only shape
                // ValueFromJson accepts.
                if constexpr (std::is_same_v<T, int>)
                    values[key] = {{"int", v}};
                else if constexpr (std::is_same_v<T, float>)
                    values[key] = {{"float", FloatToJson(v)}};
                else
                    values[key] = {{"string", v}};
            },
            value);
    }
    json root = {{"format", kFormat}, {"values", std::move(values)}};

    std::string text;
    try {
        text = root.dump(1);
    } catch (const json::type_error&) {
        // JSON holds only UTF-8; other bytes in a key or text are written as replacement characters.
        log::Warning("[Prefs] a key or text is not valid UTF-8; its invalid bytes are stored as U+FFFD");
        text = root.dump(1, ' ', false, json::error_handler_t::replace);
    }
    text += '\n';

    if (!WriteFileAtomic(m_file, text))
        return false;
    m_dirty = false;
    return true;
}

} // namespace orvel::platform::prefs
