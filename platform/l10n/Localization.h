#pragma once
// The localization system: the locales, the selected locale and the string tables of every locale.
//
// Loading is independent of files: the asset catalog (or a test) hands over bytes.
//   Localization loc;
//   loc.LoadLocales(localesBytes);             // content/Localization/Locales.json
//   loc.LoadStringTable(match3EnBytes);        // content/Localization/Match3_en.json, one per table and locale
//   loc.KeepStringTable(match3FrBytes);        // or kept as bytes, parsed once "fr" is selected or looked up
//   loc.SelectLocale("en");
//   loc.GetString("Match3", "UI_AppVersion", "1.0.3", 17);   // "Version 1.0.3 (17)"
//
// Locales file:
//   { "locales": [ { "code": "ar", "name": "Arabic (ar)" }, { "code": "en", "name": "English (en)" } ],
//     "default": "en" }
// The order of "locales" is the order of the available locales: the game stores a player's language as an
// index into it. "default" (optional) is selected when the file is loaded and nothing is selected yet.
//
// A key that is missing (or a table not loaded for the selected locale) shows as the key itself, so the gap is
// visible on screen, and is logged once per table, locale and key.
//
// Main thread only. Locale-changed callbacks run inside SelectLocale, after the new locale is selected.

#include "platform/l10n/CallbackList.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Locale.h"
#include "platform/l10n/StringTable.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::l10n {

class Localization {
public:
    // ---- locales ----

    // Replaces the locale list with the file's; false (and a log line) for a bad file, which changes nothing.
    bool LoadLocales(std::string_view bytes);
    // Appends a locale; a code already listed replaces that entry in place.
    void AddLocale(Locale locale);
    const std::vector<Locale>& AvailableLocales() const { return m_locales; }
    const Locale* FindLocale(std::string_view code) const;

    // ---- selected locale ----

    // nullptr before a locale is selected.
    const Locale* SelectedLocale() const;
    // Index into AvailableLocales(), -1 when none is selected.
    int SelectedLocaleIndex() const { return m_selected; }
    // Selecting an unknown code or an index out of range changes nothing and returns false. Selecting the
    // locale already selected returns true and raises no event.
    bool SelectLocale(std::string_view code);
    bool SelectLocaleAt(int index);

    using LocaleChangedCallback = std::function<void(const Locale& selected)>;
    SubscriptionId SubscribeLocaleChanged(LocaleChangedCallback callback);
    void UnsubscribeLocaleChanged(SubscriptionId id);

    // ---- string tables ----

    // Adds a table (a table of the same name and locale is replaced). False for bad bytes; see StringTable.
    bool LoadStringTable(std::string_view bytes, std::string_view origin = "string table");
    // Keeps a table's bytes and parses them when their locale is selected or first looked up, so that a
    // start parses the tables of its own locale only. False (and a log line) when the bytes name no table
    // and locale, or when they are of the selected locale and bad; a kept table whose entries are bad is
    // logged when it is parsed and stays missing.
    bool KeepStringTable(std::string bytes, std::string origin = "string table");
    void AddStringTable(StringTable table);
    const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;

    // ---- lookup (selected locale) ----

    // The entry's text, or nullptr when there is none (nothing is logged).
    const std::string* FindEntry(std::string_view table, std::string_view key) const;
    // The entry's text as it stands; the key when it is missing.
    std::string GetString(std::string_view table, std::string_view key) const;
    // The entry's text formatted with positional arguments; the key when it is missing.
    std::string GetStringArgs(std::string_view table, std::string_view key, std::span<const FormatArg> args) const;
    template <class... Args>
    std::string GetString(std::string_view table, std::string_view key, const Args&... args) const {
        const FormatArg list[] = {FormatArg(args)...};
        return GetStringArgs(table, key, list);
    }

private:
    // The entry's text, or nullptr after logging the miss once.
    const std::string* FindOrReport(std::string_view table, std::string_view key) const;
    // Parses the kept bytes of the locale's tables (of `table` only, unless it is empty).
    void ParseKept(std::string_view localeCode, std::string_view table = {}) const;
    void Store(StringTable table) const;

    struct Source {
        std::string bytes;
        std::string origin;
    };

    std::vector<Locale> m_locales;
    int m_selected = -1;
    CallbackList<const Locale&> m_localeChanged;
    // table name -> locale code -> table; filled from m_kept as locales are asked for.
    mutable std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> m_tables;
    // table name -> locale code -> bytes not parsed yet
    mutable std::map<std::string, std::map<std::string, Source, std::less<>>, std::less<>> m_kept;
    mutable std::set<std::string, std::less<>> m_reportedMisses;
};

} // namespace orvel::platform::l10n
