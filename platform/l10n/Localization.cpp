/*
 * Keeps the locale list, the index of the selected locale and two stores of string tables: parsed
 * ones, and raw bytes still waiting. ParseKept moves bytes from the waiting store to the parsed
 * one, either when SelectLocaleAt picks their locale or when FindTable asks for them, so even
 * const lookups can change both stores. GetString and GetStringArgs go through FindOrReport and
 * FindEntry to FindTable, using the selected locale's code. Returned pointers refer into these
 * containers, so they should not be held across calls that change locales or tables.
 */
#include "platform/l10n/Localization.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace orvel::platform::l10n {

// The new list is built and checked in a local vector and moved into place only after its last
// entry passes, so a failed load leaves both the old list and the selection as they were.
bool Localization::LoadLocales(std::string_view bytes) {
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    auto list = json.is_object() ? json.find("locales") : json.end();
    if (json.is_discarded() || !json.is_object() || list == json.end() || !list->is_array()) {
        log::Error("[Localization] locales: needs an object with a \"locales\" array");
        return false;
    }
    std::vector<Locale> locales;
    for (const auto& entry : *list) {
        auto code = entry.is_object() ? entry.find("code") : entry.end();
        auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (code == entry.end() || !code->is_string() || code->get_ref<const std::string&>().empty() ||
            name == entry.end() || !name->is_string()) {
            // Every earlier entry was pushed, so the size is the zero-based position of this one:
            // a bad third entry is reported as entry 2.
            log::Error("[Localization] locales: entry {} needs a \"code\" and a \"name\"", locales.size());
            return false;
        }
        for (const Locale& known : locales) {
            if (known.code == code->get_ref<const std::string&>()) {
                log::Error("[Localization] locales: \"{}\" is listed twice", known.code);
                return false;
            }
        }
        locales.push_back({code->get<std::string>(), name->get<std::string>()});
    }

    // Keep the selection on the same locale when it is still listed.
    std::string selectedCode = SelectedLocale() ? SelectedLocale()->code : std::string();
    m_locales = std::move(locales);
    // The index is looked up again by code because the order may differ: with "en" selected at 0
    // and a new list of "ar", "en", it becomes 1. No event is raised for this move. If nothing was
    // selected, the code is empty and matches nothing, since empty codes were refused above.
    m_selected = -1;
    for (size_t i = 0; i < m_locales.size(); ++i)
        if (m_locales[i].code == selectedCode)
            m_selected = static_cast<int>(i);

    auto fallback = json.find("default");
    // Going through SelectLocale means the default's kept tables are parsed and the callbacks run
    // before this returns. An unlisted default only warns; the new list still stands.
    if (m_selected < 0 && fallback != json.end() && fallback->is_string() &&
        !SelectLocale(fallback->get_ref<const std::string&>()))
        log::Warning("[Localization] locales: default \"{}\" is not listed", fallback->get<std::string>());
    return true;
}

// Replacing in place leaves all indices valid, m_selected included. Appending may reallocate the
// vector, which invalidates pointers from FindLocale and SelectedLocale.
void Localization::AddLocale(Locale locale) {
    for (Locale& known : m_locales) {
        if (known.code == locale.code) {
            known = std::move(locale);
            return;
        }
    }
    m_locales.push_back(std::move(locale));
}

const Locale* Localization::FindLocale(std::string_view code) const {
    for (const Locale& locale : m_locales)
        if (locale.code == code)
            return &locale;
    return nullptr;
}

const Locale* Localization::SelectedLocale() const {
    return m_selected >= 0 && m_selected < static_cast<int>(m_locales.size()) ? &m_locales[m_selected] : nullptr;
}

bool Localization::SelectLocale(std::string_view code) {
    for (size_t i = 0; i < m_locales.size(); ++i)
        if (m_locales[i].code == code)
            return SelectLocaleAt(static_cast<int>(i));
    log::Warning("[Localization] no locale \"{}\"", code);
    return false;
}

bool Localization::SelectLocaleAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_locales.size()))
        return false;
    if (index == m_selected)
        return true;
    m_selected = index;
    // Parsing comes before the callbacks, so text re-rendered in them finds this locale's tables
    // already in m_tables.
    ParseKept(m_locales[index].code);
    // A copy: a callback may add locales, which moves the list.
    Locale selected = m_locales[index];
    m_localeChanged.Invoke(selected);
    return true;
}

SubscriptionId Localization::SubscribeLocaleChanged(LocaleChangedCallback callback) {
    return m_localeChanged.Add(std::move(callback));
}

void Localization::UnsubscribeLocaleChanged(SubscriptionId id) {
    m_localeChanged.Remove(id);
}

bool Localization::LoadStringTable(std::string_view bytes, std::string_view origin) {
    std::optional<StringTable> table = StringTable::Parse(bytes, origin);
    if (!table)
        return false;
    AddStringTable(std::move(*table));
    return true;
}

bool Localization::KeepStringTable(std::string bytes, std::string origin) {
    std::optional<StringTable::Header> header = StringTable::ReadHeader(bytes, origin);
    if (!header) {
        return false;
    }
    const Locale* selected = SelectedLocale();
    // ParseKept ran for this locale when it was selected, so its tables are parsed right away
    // instead of waiting for a lookup.
    if (selected != nullptr && selected->code == header->localeCode) {
        return LoadStringTable(bytes, origin);
    }
    // Later bytes replace earlier ones still waiting for the same table and locale. A table
    // already parsed stays in m_tables until these bytes are parsed over it.
    m_kept[header->name].insert_or_assign(std::move(header->localeCode), Source{std::move(bytes), std::move(origin)});
    return true;
}

void Localization::AddStringTable(StringTable table) {
    // Newer than any kept bytes of the same table and locale.
    if (auto kept = m_kept.find(table.Name()); kept != m_kept.end()) {
        if (auto it = kept->second.find(table.LocaleCode()); it != kept->second.end()) {
            // If the old bytes stayed, the next FindTable would parse them and overwrite the table
            // being added.
            kept->second.erase(it);
        }
    }
    Store(std::move(table));
}

// Touches m_tables only, because ParseKept calls it while iterating over m_kept.
void Localization::Store(StringTable table) const {
    auto& byLocale = m_tables[table.Name()];
    // The key is a copy because the table holding the original is moved in the next call.
    std::string code = table.LocaleCode();
    byLocale.insert_or_assign(std::move(code), std::move(table));
}

void Localization::ParseKept(std::string_view localeCode, std::string_view table) const {
    const auto parse = [this, localeCode](std::map<std::string, Source, std::less<>>& byLocale) {
        auto it = byLocale.find(localeCode);
        if (it == byLocale.end()) {
            return;
        }
        // The bytes leave m_kept before they are parsed, so bad ones are logged once and not tried
        // again on each lookup.
        const Source source = std::move(it->second);
        byLocale.erase(it);
        if (std::optional<StringTable> parsed = StringTable::Parse(source.bytes, source.origin)) {
            Store(std::move(*parsed));
        }
    };
    // An empty name stands for every table. It cannot hide a kept one, since ReadHeader refuses
    // empty table names.
    if (table.empty()) {
        for (auto& [name, byLocale] : m_kept) {
            parse(byLocale);
        }
    } else if (auto kept = m_kept.find(table); kept != m_kept.end()) {
        parse(kept->second);
    }
}

const StringTable* Localization::FindTable(std::string_view table, std::string_view localeCode) const {
    // Runs even if the table is already parsed, so bytes kept later still replace it on the next
    // lookup.
    ParseKept(localeCode, table);
    auto byLocale = m_tables.find(table);
    if (byLocale == m_tables.end())
        return nullptr;
    auto it = byLocale->second.find(localeCode);
    return it == byLocale->second.end() ? nullptr : &it->second;
}

const std::string* Localization::FindEntry(std::string_view table, std::string_view key) const {
    const Locale* locale = SelectedLocale();
    const StringTable* strings = locale ? FindTable(table, locale->code) : nullptr;
    return strings ? strings->Find(key) : nullptr;
}

const std::string* Localization::FindOrReport(std::string_view table, std::string_view key) const {
    if (const std::string* text = FindEntry(table, key))
        return text;
    const Locale* locale = SelectedLocale();
    std::string code = locale ? locale->code : std::string();
    // The separator keeps the parts apart: without it, table "a" with key "bc" and table "ab" with
    // key "c" would share an id when no locale is selected.
    std::string id = std::string(table) + '\x1f' + code + '\x1f' + std::string(key);
    // The insert succeeds only the first time, so a repeated miss stays quiet. The same key is
    // reported again under another locale, because the code is part of the id.
    if (m_reportedMisses.insert(std::move(id)).second) {
        if (!locale)
            log::Warning("[Localization] no locale selected for \"{}\" of table \"{}\"", key, table);
        else if (!FindTable(table, code))
            log::Warning("[Localization] table \"{}\" is not loaded for \"{}\" (key \"{}\")", table, code, key);
        else
            log::Warning("[Localization] no entry \"{}\" in table \"{}\" for \"{}\"", key, table, code);
    }
    return nullptr;
}

std::string Localization::GetString(std::string_view table, std::string_view key) const {
    const std::string* text = FindOrReport(table, key);
    return text ? *text : std::string(key);
}

std::string Localization::GetStringArgs(std::string_view table, std::string_view key,
                                        std::span<const FormatArg> args) const {
    const std::string* text = FindOrReport(table, key);
    if (!text)
        return std::string(key);
    // Without arguments the text skips formatting, so a "{0}" in it comes back as written.
    return args.empty() ? *text : FormatArgs(*text, args);
}

} // namespace orvel::platform::l10n
