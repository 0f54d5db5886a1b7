/*
 * The text helpers resolve keys through the current UISystem's localization at each call, and the
 * visibility helpers touch only objects whose own active flag differs from the wanted one. The
 * setters do nothing for an unset label or object, so a panel can call them for children its
 * prefab lacks.
 */
#include "ui/framework/PanelText.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/text/LocalizedStringExtensions.h"

namespace orvel::ui {

std::string Match3Text(std::string_view key, std::span<const platform::l10n::FormatArg> args) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization == nullptr) {
        return std::string(key);
    }
    return args.empty() ? localization->GetString("Match3", key) : localization->GetStringArgs("Match3", key, args);
}

void SetActive(platform::GameObject* object, bool active) {
    if (object != nullptr && object->IsActiveSelf() != active) {
        object->SetActive(active);
    }
}

void SetText(const platform::ObjectRef<platform::ui::Text>& text, const std::string& value) {
    if (platform::ui::Text* target = text.Get()) {
        target->SetText(value);
    }
}

void SetKey(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key) {
    platform::ui::Text* target = text.Get();
    if (target == nullptr) {
        return;
    }
    // A label with a localized entry keeps it and only changes its key; a plain label gets the
    // text as resolved now, or the key itself while no localization is loaded.
    if (target->GetLocalizedString() != nullptr) {
        shell::LocalizedStringExtensions::SetKey(*target, key);
    } else {
        target->SetText(Match3Text(key));
    }
}

void SetKeyWithVariables(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key,
                         std::initializer_list<std::pair<std::string_view, int32_t>> variables) {
    platform::ui::Text* target = text.Get();
    if (target == nullptr) {
        return;
    }
    platform::l10n::LocalizedString entry("Match3", std::string(key));
    for (const auto& [name, value] : variables) {
        entry.SetVariable(name, value);
    }
    target->SetLocalizedString(entry);
}

// An index outside the list, such as -1, hides every picture. With three children and index 1,
// child 1 is shown and children 0 and 2 are hidden.
void ShowPicture(platform::GameObject* list, int index) {
    if (list == nullptr) {
        return;
    }
    for (size_t i = 0; i < list->GetChildCount(); ++i) {
        SetActive(list->GetChild(i), static_cast<int>(i) == index);
    }
}

int ShownPicture(const platform::GameObject* list) {
    if (list == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < list->GetChildCount(); ++i) {
        // Reads the child's own flag, so the answer does not depend on the list itself being
        // visible; with several active children the lowest index wins.
        if (list->GetChild(i)->IsActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace orvel::ui
