#pragma once
// Two operations on a localized label (a Text bound to a localized string): switching the entry key and
// filling a local variable, for panels that show keys and numbers chosen at run time. The label re-renders
// on its own when either changes.
//
//   LocalizedStringExtensions::SetKey(*label, "UI_Level_Goal");
//   LocalizedStringExtensions::SetVariable<int32_t>(*label, "num", 12);
//   LocalizedStringExtensions::SetVariable<std::string>(*label, "chip", "Chip_Red");   // a nested string's key

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Text.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace orvel::shell {

class LocalizedStringExtensions {
public:
    // The entry key becomes `key` when the label's string names a table; otherwise nothing changes.
    static void SetKey(platform::ui::Text& label, std::string_view key);

    // When the label's string has a variable `name`: a variable of exactly type T takes `value`; a nested
    // string takes a text `value` as its entry key. Anything else (no string, no such variable, another
    // type) changes nothing.
    template <class T> static void SetVariable(platform::ui::Text& label, std::string_view name, const T& value);
};

template <class T>
void LocalizedStringExtensions::SetVariable(platform::ui::Text& label, std::string_view name, const T& value) {
    using Variable = platform::l10n::LocalizedString::Variable;
    using Nested = platform::l10n::LocalizedString::Nested;
    platform::l10n::LocalizedString* localized = label.GetLocalizedString();
    const Variable* variable = localized != nullptr ? localized->FindVariable(name) : nullptr;
    if (variable == nullptr) {
        return;
    }
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if (const auto* nested = std::get_if<Nested>(variable)) {
            localized->SetVariable(name, Nested{nested->table, std::string(value)});
            return;
        }
        if (std::holds_alternative<std::string>(*variable)) {
            localized->SetVariable(name, std::string(value));
        }
    } else {
        if (std::holds_alternative<T>(*variable)) {
            localized->SetVariable(name, value);
        }
    }
}

} // namespace orvel::shell
