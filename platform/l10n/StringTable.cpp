/*
 * Turns the JSON form of a string table into a StringTable, or reads just its name and locale.
 * TableReader receives the parser's events, tracks its place by depth and current top-level field,
 * and records problems instead of stopping at them, except for syntax errors. Parse and ReadHeader
 * ignore the parser's own result and ask the reader, because a header read that stops early also
 * counts as an unfinished parse. Parse then moves the collected entries into the table's hash map.
 */
#include "platform/l10n/StringTable.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::platform::l10n {
namespace {

// Reads a table's JSON as events, straight into its entries: no document is built. With `headerOnly` it
// stops once the name and the locale are read. Problems are noted as they come and reported in the order
// Parse checks them.
class TableReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TableReader(bool headerOnly) : m_headerOnly(headerOnly) {}

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    // A text counts only as the table name, the locale or a direct child of "entries". Elsewhere
    // it goes to Scalar, which marks a bare top-level string as a problem and ignores texts in
    // unknown fields.
    bool string(string_t& text) override {
        if (m_depth == 1 && m_field == Field::Table) {
            name = std::move(text);
        } else if (m_depth == 1 && m_field == Field::Locale) {
            locale = std::move(text);
        } else if (InEntries()) {
            // Moving the key out is fine because the parser reports a new key before the next
            // value in the object.
            entries.emplace_back(std::move(m_entryKey), std::move(text));
            return true;
        } else {
            return Scalar();
        }
        // A header read stops here once it has both.
        return !(m_headerOnly && HasHeader());
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& text) override {
        if (m_depth == 1) {
            // The field stays set while its value is read, including nested containers, so depth
            // and field together tell where a value belongs.
            m_field = text == "table"     ? Field::Table
                      : text == "locale"  ? Field::Locale
                      : text == "entries" ? Field::Entries
                                          : Field::Other;
        } else if (InEntries()) {
            m_entryKey = std::move(text);
        }
        return true;
    }
    // Syntax errors share the flag for a wrong top-level value, so both are reported as "not a
    // JSON object", ahead of any other problem.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        m_notObject = true;
        return false;
    }

    // An empty name or locale counts as missing, which is also how Scalar cancels one by clearing
    // it.
    bool HasHeader() const { return !m_notObject && !name.empty() && !locale.empty(); }
    // The first problem, as Parse reports it; empty when the bytes make a table.
    std::string Problem() const {
        if (m_notObject) {
            return "not a JSON object";
        }
        if (!HasHeader()) {
            return "needs a \"table\" and a \"locale\" name";
        }
        if (m_entriesNotObject) {
            return "\"entries\" is not an object";
        }
        if (m_badEntry) {
            return "entry \"" + *m_badEntry + "\" is not a string";
        }
        return {};
    }

    std::string name;
    std::string locale;
    std::vector<std::pair<std::string, std::string>> entries;

private:
    enum class Field { Other, Table, Locale, Entries };

    // Depth 2 alone is not enough: the strings of "entries": ["a"] are at depth 2 as well, but
    // m_entriesObject is false there.
    bool InEntries() const { return m_depth == 2 && m_field == Field::Entries && m_entriesObject; }
    // A value that is not a text where one is asked for, or the start of a container.
    bool Scalar() {
        if (m_depth == 0) {
            m_notObject = true;
        } else if (m_depth == 1 && m_field == Field::Table) {
            name.clear();
        } else if (m_depth == 1 && m_field == Field::Locale) {
            locale.clear();
        } else if (m_depth == 1 && m_field == Field::Entries) {
            m_entriesNotObject = true;
        } else if (InEntries() && !m_badEntry) {
            // Only the first bad entry is kept, and by copy, since m_entryKey is overwritten by
            // the next key.
            m_badEntry = m_entryKey;
        }
        return true;
    }
    // A container where a text belongs is handled as a wrong value before the depth grows. For
    // "entries": {"a": {"b": "c"}}, the inner object opens at depth 2 and marks "a" as bad; "b"
    // and "c" then lie at depth 3 and are ignored. A top-level object is the one container that
    // passes at depth 0.
    bool Open(bool object) {
        if (m_depth == 1 && m_field == Field::Entries && object) {
            m_entriesObject = true;
        } else if (m_depth > 0 || !object) {
            Scalar();
        }
        ++m_depth;
        return true;
    }
    bool Close() {
        --m_depth;
        // Back at depth 1 the value of "entries" has ended, so the flag is reset before another
        // field can be read.
        if (m_depth == 1 && m_field == Field::Entries) {
            m_entriesObject = false;
        }
        return true;
    }

    const bool m_headerOnly;
    int m_depth = 0;
    Field m_field = Field::Other;
    bool m_entriesObject = false;
    std::string m_entryKey;
    bool m_notObject = false;
    bool m_entriesNotObject = false;
    std::optional<std::string> m_badEntry;
};

} // namespace

StringTable::StringTable(std::string name, std::string localeCode)
    : m_name(std::move(name)), m_localeCode(std::move(localeCode)) {}

std::optional<StringTable> StringTable::Parse(std::string_view bytes, std::string_view origin) {
    TableReader reader(false);
    nlohmann::json::sax_parse(bytes, &reader);
    if (std::string problem = reader.Problem(); !problem.empty()) {
        log::Error("[Localization] {}: {}", origin, problem);
        return std::nullopt;
    }
    StringTable table(std::move(reader.name), std::move(reader.locale));
    table.m_entries.reserve(reader.entries.size());
    // Entries arrive in file order and Set overwrites, so the last text wins when a key is
    // repeated.
    for (auto& [key, text] : reader.entries) {
        table.Set(std::move(key), std::move(text));
    }
    return table;
}

// Reading stops at the second of the two names, so errors after that point go unnoticed here and
// surface in Parse. If "entries" comes first, it is read through and its texts are dropped with
// the reader.
std::optional<StringTable::Header> StringTable::ReadHeader(std::string_view bytes, std::string_view origin) {
    TableReader reader(true);
    nlohmann::json::sax_parse(bytes, &reader);
    if (!reader.HasHeader()) {
        log::Error("[Localization] {}: {}", origin, reader.Problem());
        return std::nullopt;
    }
    return Header{std::move(reader.name), std::move(reader.locale)};
}

// The pointer refers to the stored text, so a later Set of the same key changes what it shows.
const std::string* StringTable::Find(std::string_view key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        keys.push_back(entry.first);
    // The hash map has no stable order, so sorting is what makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void StringTable::Set(std::string key, std::string text) {
    m_entries.insert_or_assign(std::move(key), std::move(text));
}

} // namespace orvel::platform::l10n
