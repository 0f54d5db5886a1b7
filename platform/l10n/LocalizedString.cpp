/*
 * Renders a table and key reference to text by fetching the entry from a Localization and filling
 * in the string's variables. Render and Resolve call each other: Render formats a text and asks
 * Resolve for each name, and Resolve renders again when the variable is itself a localized text.
 * The depth passed between them ends such chains. Nothing is cached, so each call reflects the
 * current locale, and the setters only store a value and raise the change event.
 */
#include "platform/l10n/LocalizedString.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"

#include <optional>

namespace orvel::platform::l10n {
namespace {

// Nested texts render inside one another; a text that nests itself stops here.
constexpr int MaxNesting = 8;

using VariableList = std::vector<std::pair<std::string, LocalizedString::Variable>>;

std::string Render(const Localization& localization, std::string_view table, std::string_view key,
                   const VariableList& variables, std::span<const FormatArg> args, int depth);

// Returns nullopt for an unknown name and for a nesting that goes too deep; FormatNamed decides
// what is shown then.
std::optional<FormatArg> Resolve(const Localization& localization, std::string_view outerTable,
                                 const VariableList& variables, std::string_view name, int depth) {
    for (const auto& [variableName, value] : variables) {
        if (variableName != name)
            continue;
        return std::visit(
            [&](const auto& v) -> std::optional<FormatArg> {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, LocalizedString::Nested>) {
                    // The outer text renders at depth 0 and each nested one a level deeper, so a
                    // text at depth 8 can no longer nest another. A variable that names its own
                    // entry therefore ends after eight nested renders.
                    if (depth >= MaxNesting) {
                        log::Error("[Localization] variable \"{}\" nests deeper than {}", name, MaxNesting);
                        return std::nullopt;
                    }
                    // An empty table means that of the text being rendered, not always the
                    // label's: inside an entry from "Shop", it means "Shop". Nested texts see the
                    // same variables but get no positional arguments.
                    return std::make_optional<FormatArg>(
                        Render(localization, v.table.empty() ? outerTable : std::string_view(v.table), v.key, variables,
                               {}, depth + 1));
                } else {
                    return std::make_optional<FormatArg>(v);
                }
            },
            value);
    }
    return std::nullopt;
}

std::string Render(const Localization& localization, std::string_view table, std::string_view key,
                   const VariableList& variables, std::span<const FormatArg> args, int depth) {
    // A missing entry gives the key itself, which is then formatted like any other text.
    std::string text = localization.GetString(table, key);
    if (variables.empty() && args.empty())
        return text;
    NamedArgResolver names = [&](std::string_view name) {
        return Resolve(localization, table, variables, name, depth);
    };
    return FormatNamed(text, args, names);
}

} // namespace

LocalizedString::LocalizedString(std::string table, std::string key)
    : m_table(std::move(table)), m_key(std::move(key)) {}

void LocalizedString::SetTableReference(std::string table) {
    if (table == m_table)
        return;
    m_table = std::move(table);
    // Raised after the new value is stored, so a callback that renders this string sees it.
    m_changed.Invoke();
}

void LocalizedString::SetTableEntryReference(std::string key) {
    if (key == m_key)
        return;
    m_key = std::move(key);
    m_changed.Invoke();
}

const LocalizedString::Variable* LocalizedString::FindVariable(std::string_view name) const {
    for (const auto& [variableName, value] : m_variables)
        if (variableName == name)
            return &value;
    return nullptr;
}

void LocalizedString::SetVariable(std::string_view name, Variable value) {
    for (auto& [variableName, current] : m_variables) {
        if (variableName != name)
            continue;
        // The kind counts as well as the value: an int32_t 12 replaced by an int64_t 12 is a
        // change and raises the event.
        if (current == value)
            return;
        current = std::move(value);
        m_changed.Invoke();
        // Returning here keeps the loop from going on over a list that a callback may have
        // changed.
        return;
    }
    m_variables.emplace_back(std::string(name), std::move(value));
    m_changed.Invoke();
}

bool LocalizedString::RemoveVariable(std::string_view name) {
    // SetVariable keeps names unique, so this removes one entry at most.
    auto removed = std::erase_if(m_variables, [&](const auto& entry) { return entry.first == name; });
    if (removed > 0)
        m_changed.Invoke();
    return removed > 0;
}

std::string LocalizedString::GetLocalizedString(const Localization& localization) const {
    return GetLocalizedString(localization, {});
}

std::string LocalizedString::GetLocalizedString(const Localization& localization,
                                                std::span<const FormatArg> args) const {
    return Render(localization, m_table, m_key, m_variables, args, 0);
}

SubscriptionId LocalizedString::SubscribeChanged(std::function<void()> callback) {
    return m_changed.Add(std::move(callback));
}

void LocalizedString::UnsubscribeChanged(SubscriptionId id) {
    m_changed.Remove(id);
}

} // namespace orvel::platform::l10n
