#pragma once
// The texts of one string table in one locale.
//
// Source form, one file per table and locale, content/Localization/<Table>_<locale>.json:
//   {
//     "table": "Match3",
//     "locale": "en",
//     "entries": { "UI_AppVersion": "Version {0} ({1})", "ui_signin_google": "Sign in with Google" }
//   }
// Entry texts are composite formats (see CompositeFormat.h) when the reader gives arguments or variables,
// and plain text otherwise.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::platform::l10n {

class StringTable {
public:
    StringTable() = default;
    StringTable(std::string name, std::string localeCode);

    // Reads the JSON form from bytes; logs one line naming `origin` and returns nullopt when the bytes are
    // not a table (bad JSON, no name or locale, a text that is not a string).
    static std::optional<StringTable> Parse(std::string_view bytes, std::string_view origin = "string table");

    struct Header {
        std::string name;
        std::string localeCode;
    };
    // Only the table's name and locale, read without its entries (they usually come first); logs one line
    // naming `origin` and returns nullopt when the bytes name no table or locale.
    static std::optional<Header> ReadHeader(std::string_view bytes, std::string_view origin = "string table");

    const std::string& Name() const { return m_name; }
    const std::string& LocaleCode() const { return m_localeCode; }

    // The entry's text, or nullptr when the key is absent.
    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string text);
    size_t Size() const { return m_entries.size(); }
    // Every key, sorted.
    std::vector<std::string> Keys() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string m_name;
    std::string m_localeCode;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_entries;
};

} // namespace orvel::platform::l10n
