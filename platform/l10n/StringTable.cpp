#include "platform/l10n/StringTable.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::platform::l10n {

StringTable::StringTable(std::string name, std::string localeCode)
    : m_name(std::move(name)), m_localeCode(std::move(localeCode)) {}

std::optional<StringTable> StringTable::Parse(std::string_view bytes, std::string_view origin) {
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log::Error("[Localization] {}: not a JSON object", origin);
        return std::nullopt;
    }
    auto name = json.find("table");
    auto locale = json.find("locale");
    auto entries = json.find("entries");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        locale == json.end() || !locale->is_string() || locale->get_ref<const std::string&>().empty()) {
        log::Error("[Localization] {}: needs a \"table\" and a \"locale\" name", origin);
        return std::nullopt;
    }
    if (entries != json.end() && !entries->is_object()) {
        log::Error("[Localization] {}: \"entries\" is not an object", origin);
        return std::nullopt;
    }
    StringTable table(name->get<std::string>(), locale->get<std::string>());
    if (entries != json.end()) {
        for (auto& [key, text] : entries->items()) {
            if (!text.is_string()) {
                log::Error("[Localization] {}: entry \"{}\" is not a string", origin, key);
                return std::nullopt;
            }
            table.Set(key, text.get<std::string>());
        }
    }
    return table;
}

const std::string* StringTable::Find(std::string_view key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void StringTable::Set(std::string key, std::string text) {
    m_entries.insert_or_assign(std::move(key), std::move(text));
}

} // namespace orvel::platform::l10n
