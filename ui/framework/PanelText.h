#pragma once
// Small helpers the panels share: texts of the "Match3" table, showing and hiding bound children, and
// picture lists (an object whose child i is picture i).

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/widgets/Text.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::ui {

// The entry of the "Match3" table in the running localization, formatted with `args`; the key itself when
// nothing is loaded.
std::string Match3Text(std::string_view key, std::span<const platform::l10n::FormatArg> args = {});
template <class... Args> std::string Match3TextOf(std::string_view key, const Args&... args) {
    const platform::l10n::FormatArg list[] = {platform::l10n::FormatArg(args)...};
    return Match3Text(key, list);
}

void SetActive(platform::GameObject* object, bool active);
template <class T> void SetActive(const platform::ObjectRef<T>& ref, bool active) {
    if (T* target = ref.Get()) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            SetActive(target, active);
        } else {
            SetActive(target->GetGameObject(), active);
        }
    }
}
template <class T> bool IsActive(const platform::ObjectRef<T>& ref) {
    T* target = ref.Get();
    if constexpr (std::is_same_v<T, platform::GameObject>) {
        return target != nullptr && target->IsActiveSelf();
    } else {
        return target != nullptr && target->GetGameObject()->IsActiveSelf();
    }
}
void SetText(const platform::ObjectRef<platform::ui::Text>& text, const std::string& value);
// Sets the label's entry key (a localized label), or writes the key's text into a plain one.
void SetKey(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key);
// Binds the label to the "Match3" entry `key` with its named integer variables, all set in one change (the
// entry formats once every variable it names is there).
void SetKeyWithVariables(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key,
                         std::initializer_list<std::pair<std::string_view, int32_t>> variables);
// Shows child `index` of a picture list and hides the others.
void ShowPicture(platform::GameObject* list, int index);
// The index of the shown picture, -1 for none.
int ShownPicture(const platform::GameObject* list);

} // namespace orvel::ui
