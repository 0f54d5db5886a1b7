#pragma once
// A reference to one localized text (table and entry key) with its local variables: what a localized label
// binds and re-renders when the locale or a variable changes.
//
//   LocalizedString label("Match3", "UI_LevelGoal");        // "Collect {num} {chip}!"
//   label.SetVariable("num", 12);
//   label.SetVariable("chip", LocalizedString::Nested{"", "Chip_Red"});   // "red flowers", same table
//   label.GetLocalizedString(loc);                         // "Collect 12 red flowers!"
//
// Variables are used by name in the entry's text, with the usual alignment and format ("{num:D2}"); a nested
// variable renders another entry (its table empty: the outer string's table) whose text can use the outer
// string's variables in turn, down to a fixed depth. Positional arguments ("{0}") can be given at render time.
// An entry text is formatted only when the string has variables or arguments; otherwise it shows as it stands.
//
// Changed callbacks run when the key, the table or a variable changes (setting an equal value is no change),
// so the bound text can re-render; locale changes come from Localization::SubscribeLocaleChanged.

#include "platform/l10n/CallbackList.h"
#include "platform/l10n/CompositeFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvel::platform::l10n {

class Localization;

class LocalizedString {
public:
    // A variable that is itself a localized text.
    struct Nested {
        std::string table; // empty: the outer string's table
        std::string key;
        friend bool operator==(const Nested&, const Nested&) = default;
    };
    using Variable = std::variant<int32_t, int64_t, float, double, std::string, TimeSpan, Nested>;

    LocalizedString() = default;
    LocalizedString(std::string table, std::string key);

    // ---- reference ----

    const std::string& TableReference() const { return m_table; }
    const std::string& TableEntryReference() const { return m_key; }
    void SetTableReference(std::string table);
    void SetTableEntryReference(std::string key);
    // True when no table is named (such a string has nothing to show).
    bool IsEmpty() const { return m_table.empty(); }

    // ---- local variables (in the order they were first set) ----

    const std::vector<std::pair<std::string, Variable>>& Variables() const { return m_variables; }
    const Variable* FindVariable(std::string_view name) const;
    // Adds the variable or replaces its value (and kind) in place.
    void SetVariable(std::string_view name, Variable value);
    bool RemoveVariable(std::string_view name);

    // ---- rendering ----

    std::string GetLocalizedString(const Localization& localization) const;
    std::string GetLocalizedString(const Localization& localization, std::span<const FormatArg> args) const;

    // ---- change event ----

    SubscriptionId SubscribeChanged(std::function<void()> callback);
    void UnsubscribeChanged(SubscriptionId id);

private:
    std::string m_table;
    std::string m_key;
    std::vector<std::pair<std::string, Variable>> m_variables;
    CallbackList<> m_changed;
};

} // namespace orvel::platform::l10n
