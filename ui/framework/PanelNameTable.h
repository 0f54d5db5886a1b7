#pragma once
// Which asset names each panel class opens: one table keyed by class name, so that typed calls
// (`UIManager::Open<UIKxMall>()`) find the asset name without spelling it.
//
//   const PanelNames* names = PanelNameTable::Find("UIActivityBigExchangePanel");
//   names->Name;    // "UI_ActivityBigExchangePanel8": the last name assigned to the class
//   names->Names;   // the extra names of the classes that only list several assets (plots)
//
// Classes of the features above the framework resolve as soon as they declare their class name (see UIInfo in
// UIManager.h). The table is read-only after its first use; main thread only.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui {

struct PanelNameEntry {
    enum class Kind : unsigned char {
        Assign,   // becomes the class's Name (a later assignment replaces it)
        ListOnly, // joins the class's Names list
    };
    std::string_view className;
    std::string_view uiName;
    Kind kind = Kind::Assign;
};

struct PanelNames {
    std::string Name;               // empty for the classes with only a list
    std::vector<std::string> Names; // in table order
};

class PanelNameTable {
public:
    // Every entry, in the order the names are assigned.
    static std::span<const PanelNameEntry> Entries();
    // The names of a class; null for a class the table does not list.
    static const PanelNames* Find(std::string_view className);
    // Number of classes listed.
    static size_t ClassCount();
};

} // namespace orvel::ui
